/*
 * Shows a frameless progress window for long session work. attach gives the session begin, step
 * and finish hooks; begin resets the bar to the step count and records the start tick. Each step
 * advances the bar and shows the window once showAfterMs has passed, and finish hides it again.
 */
#include "editor/progress_window.h"

#include "editor_session/editor_session.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace editor {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), title_(new QLabel(this)), bar_(new QProgressBar(this))
{
    auto* layout = new QVBoxLayout(this);
    QFont font = title_->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    title_->setFont(font);
    layout->addWidget(title_);
    layout->addWidget(bar_);
    setMinimumWidth(360);
}

void ProgressWindow::attach(editor_session::EditorSession& session)
{
    session.setProgressHooks(
        {[this, &session](int steps) {
             begin(session.applicationTitle(), steps, *session.workspace().services.clock);
         },
         [this] { step(); }, [this] { finish(); }});
}

void ProgressWindow::begin(const QString& title, int steps, const platform::Clock& clock)
{
    setWindowTitle(title);
    title_->setText(title);
    bar_->setRange(0, steps);
    bar_->setValue(0);
    clock_ = &clock;
    startedAt_ = clock.tickCount();
}

void ProgressWindow::step()
{
    bar_->setValue(bar_->value() + 1);
    // Example: with showAfterMs at 500 and startedAt_ at 1000, a step at tick 1400 stays hidden
    // and one at 1600 shows the window.
    if (!isVisible() && clock_ && clock_->tickCount() - startedAt_ >= showAfterMs)
        show();
    // Only a window on the screen needs its repaint now; the keys typed
    // meanwhile wait in the queue for the main window.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::finish()
{
    hide();
    // Clearing the clock keeps steps after finish from showing the window until begin runs again.
    clock_ = nullptr;
}

} // namespace editor
