/*
 * Drives one report window in two modes, a material verification and a review-database build. Each
 * mode starts with a begin call that resets the labels, gauge and log and shows the window
 * centred. The run then writes into the window through the callbacks from hooks() or
 * buildObserver(). Those callbacks capture this, so they must not be called once the window is
 * gone. Double clicks on the log pass through eventFilter to chooseLogLine, which turns a line
 * into a drill path for drillChosen. SaveLogClick puts a header on top of the log and writes it to
 * a chosen file.
 */
#include "editor/review_generator.h"

#include "editor_session/editor_session.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace editor {

// Qt::Window makes this a top-level window even when it has a parent, and the stay-on-top hint
// keeps it above the editor during a run.
TReviewGenerator::TReviewGenerator(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      Label1(new QLabel(this)),
      Label2(new QLabel(QStringLiteral("Course:"), this)),
      CourseFile(new QLabel(this)),
      Label3(new QLabel(QStringLiteral("Please wait..."), this)),
      Gauge1(new QProgressBar(this)),
      LogLabel(new QLabel(QStringLiteral("Test Log "), this)),
      Progress(new QPlainTextEdit(this)),
      SaveLog(new QPushButton(QStringLiteral("Save Log"), this)),
      Close(new QPushButton(QStringLiteral("Close"), this))
{
    // The object names repeat the field names, so each widget can also be found by name with
    // findChild.
    setObjectName(QStringLiteral("ReviewGenerator"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    CourseFile->setObjectName(QStringLiteral("CourseFile"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Progress->setObjectName(QStringLiteral("Progress"));
    SaveLog->setObjectName(QStringLiteral("SaveLog"));
    Close->setObjectName(QStringLiteral("Close"));

    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    CourseFile->setFont(bold);
    // Without wrapping, each log line takes exactly one screen row, so the row that is
    // double-clicked is the line that is chosen.
    Progress->setReadOnly(true);
    Progress->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto* course = new QHBoxLayout;
    course->addWidget(Label2);
    // The stretch factor gives the course name all the spare width of its row.
    course->addWidget(CourseFile, 1);
    layout->addLayout(course);
    layout->addWidget(Label3);
    layout->addWidget(Gauge1);
    layout->addWidget(LogLabel);
    // The log takes all the spare height when the window is resized.
    layout->addWidget(Progress, 1);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(SaveLog);
    buttons->addWidget(Close);
    layout->addLayout(buttons);

    // A double click on a log line goes to the drill it names.
    Progress->viewport()->installEventFilter(this);
    connect(SaveLog, &QPushButton::clicked, this, &TReviewGenerator::SaveLogClick);
    connect(Close, &QPushButton::clicked, this, &TReviewGenerator::CloseClick);
    resize(560, 450);
}

void TReviewGenerator::beginVerification()
{
    setWindowTitle(QStringLiteral("Verify Course Material"));
    // The current width is kept, so a width the user set survives from run to run; only the height
    // is reset.
    resize(width(), 450);
    Label1->setText(QStringLiteral("Verifying ..."));
    Label3->setText(QStringLiteral("Please wait..."));
    CourseFile->clear();
    Progress->clear();
    // The range is 0..100 until the gauge hook sets the run's real maximum.
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    LogLabel->show();
    SaveLog->setEnabled(true);
    Close->setEnabled(true);
    showCentred();
}

void TReviewGenerator::beginReviewBuild(const QString& courseName)
{
    setWindowTitle(QStringLiteral("Review Wizard"));
    // The window is shorter than in verification mode (290 against 450) because the log label is
    // hidden here.
    resize(width(), 290);
    Label1->setText(QStringLiteral("Building the review database ..."));
    Label3->setText(QStringLiteral("Please wait..."));
    CourseFile->setText(courseName);
    Progress->clear();
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    LogLabel->hide();
    // Neither button can be used until endReviewBuild enables Close; Save Log stays off for the
    // whole build.
    SaveLog->setEnabled(false);
    Close->setEnabled(false);
    showCentred();
}

course_model::ReviewBuildObserver TReviewGenerator::buildObserver()
{
    course_model::ReviewBuildObserver observer;
    observer.log = [this](const QString& line) { Progress->appendPlainText(line); };
    // One step per exercise; a course of more than 100 exercises stays at the end.
    observer.advance = [this](int steps) {
        // The value is clamped to the maximum, so with the value at 98, advancing by 5 gives 100,
        // not 103.
        Gauge1->setValue(std::min(Gauge1->value() + steps, Gauge1->maximum()));
        keepShowing();
    };
    observer.state = [this](const QString& text) { Label3->setText(text); };
    return observer;
}

void TReviewGenerator::endReviewBuild()
{
    // The gauge ends full however many steps were reported, even when the course had fewer than
    // 100 exercises.
    Gauge1->setValue(Gauge1->maximum());
    Close->setEnabled(true);
}

bool TReviewGenerator::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the viewport because a scroll area's mouse events arrive there. Returning
    // true consumes the double click, so the editor's own word selection does not happen.
    if (watched == Progress->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // The block number is the zero-based line index, in the same order that logLines returns.
        chooseLogLine(Progress->cursorForPosition(click->position().toPoint()).blockNumber());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TReviewGenerator::chooseLogLine(int index)
{
    // An empty path means the line names no drill. Without a drillChosen callback there is nothing
    // to pass the path to.
    const QString path = editor_session::drillPathOfLogLine(logLines(), index);
    if (path.isEmpty() || !drillChosen)
        return;
    if (!drillChosen(path))
        Label3->setText(QStringLiteral("Drill ") + path + QStringLiteral(" is not in the course tree"));
}

void TReviewGenerator::showCentred()
{
    // The window's top-left is placed at the screen centre minus its own centre. For example, on
    // an available area of 1920x1040 (centre 959,519), a 560x450 window (centre 279,224) is moved
    // to (680,295). With no primary screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // Processing events here lets the window paint before the run blocks the event loop.
    keepShowing();
}

editor_session::VerificationHooks TReviewGenerator::hooks()
{
    editor_session::VerificationHooks h;
    h.log = [this](const QString& line) { Progress->appendPlainText(line); };
    h.activity = [this](const QString& text) {
        Label1->setText(text);
        keepShowing();
    };
    h.state = [this](const QString& text) { Label3->setText(text); };
    h.courseFile = [this](const QString& text) { CourseFile->setText(text); };
    h.gauge = [this](int value, int maximum) {
        // Raising the maximum to at least 1 keeps the range non-empty. With maximum 0 the range
        // becomes 0..1, a value of 7 against a maximum of 5 shows 5, and a value of -2 shows 0.
        Gauge1->setRange(0, std::max(maximum, 1));
        Gauge1->setValue(std::clamp(value, 0, std::max(maximum, 1)));
    };
    return h;
}

QStringList TReviewGenerator::logLines() const
{
    QStringList lines;
    // Each appended line is one text block, so the list follows the log line by line, header lines
    // included.
    for (QTextBlock block = Progress->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void TReviewGenerator::SaveLogClick()
{
    // The clock gives a day number, which is converted to a date and time for the header and the
    // proposed file name.
    const QDateTime now = platform::fromDayNumber(platform::clock().now());
    const QStringList header = editor_session::verificationLogHeader(editor_session::EditorVersion::versionLine(),
                                                     QLocale::system().toString(now, QLocale::ShortFormat));
    // Each use puts the header on top again, whether or not a file is chosen.
    QTextCursor cursor(Progress->document());
    // The header goes in at the very start of the document. Because logLines and the double-click
    // index both read the same document, the line indexes stay consistent after the insert.
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(header.join(u'\n') + u'\n');

    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Save LOG File");
    request.filter = QStringLiteral("Text files (*.txt *.TXT)");
    request.defaultName = editor_session::proposedLogName(now.date());
    // An empty path means the dialog was cancelled; the inserted header stays in the log anyway.
    QString path = platform::dialogs().saveFileName(request);
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".txt", so "log" becomes "log.txt", while "log.TXT" is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    if (!editor_session::saveVerificationLog(path, logLines()))
        platform::dialogs().messageBox(QStringLiteral("The log could not be written to ") + path,
                                       QStringLiteral("Save LOG File"), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
}

// Paint and timer events are handled, but clicks and keys stay queued until the run returns to the
// event loop.
void TReviewGenerator::keepShowing() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace editor
