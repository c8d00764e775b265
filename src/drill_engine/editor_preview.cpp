/*
 * Keeps one program-wide record of whether an editor preview runs and which book window shows it,
 * and sets a book window up for a preview. A PreviewGuard made while the record says running only
 * shows the message, raises the recorded window and stays a non-owner; otherwise it claims the
 * record. Only the owning guard sets the book and clears the record when it is destroyed.
 */
#include "drill_engine/editor_preview.h"

#include "drill_engine/book_form.h"
#include "platform/dialogs.h"
#include "workspace/workspace.h"

#include <QPointer>

namespace drill_engine {

namespace {

// The preview that runs, and its book window once it shows: never two
// previews at once in the program.
struct RunningPreview {
    bool running = false;
    QPointer<TBookFormEx> book;
};

RunningPreview& runningPreview()
{
    static RunningPreview preview;
    return preview;
}

} // namespace

void applyEditorPreviewSettings(TBookFormEx& book, const QString& logoFile)
{
    book.setWindowTitle(PreviewTexts::windowTitle());
    book.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    book.AddMenuItem(QStringLiteral("Preview"), PreviewTexts::menuItem());
    QPixmap logo;
    if (!logoFile.isEmpty() && logo.load(logoFile)) {
        book.MenuLogo->setPicture(logo);
        // boundedTo takes the smaller size on each axis: a 300 by 80 logo gets a 171 by 80 box.
        book.MenuLogo->resize(logo.size().boundedTo(QSize(171, 100)));
    }
    book.NextBtn->setEnabled(true);
    book.NextBtn->show();
}

PreviewGuard::PreviewGuard(workspace::Workspace& workspace)
{
    RunningPreview& preview = runningPreview();
    if (preview.running) {
        workspace.services.dialogs->messageBox(PreviewTexts::alreadyRunning(), PreviewTexts::caption(),
                                               platform::MsgButtons::Ok, platform::MsgIcon::Information);
        if (preview.book) {
            preview.book->raise();
            preview.book->activateWindow();
        }
        return;
    }
    preview.running = true;
    owner_ = true;
}

PreviewGuard::~PreviewGuard()
{
    // Resetting clears the flag and the book together.
    if (owner_)
        runningPreview() = {};
}

void PreviewGuard::setBook(TBookFormEx& book)
{
    if (owner_)
        runningPreview().book = &book;
}

bool PreviewGuard::running()
{
    return runningPreview().running;
}

} // namespace drill_engine
