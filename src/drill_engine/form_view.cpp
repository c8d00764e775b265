#include "drill_engine/form_view.h"

#include "drill_engine/book_form.h"
#include "platform/dialogs.h"
#include "workspace/workspace.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace drill_engine {

namespace {

// Quitting is the process's, as Qt's own closingDown() is: one flag for the
// pages of every book.
bool terminating = false;

} // namespace

TFormView::TFormView(TBookFormEx& book, workspace::Workspace& workspace) : book_(&book), workspace_(workspace) {}

toolbox::DefinedTexts TFormView::shownTexts() const { return toolbox::DefinedTexts(workspace_.texts); }

TBookFormEx* TFormView::book() const { return book_; }

TFormView::~TFormView()
{
    if (Active) {
        workspace_.services.dialogs->messageBox(QStringLiteral("Destroying an active view!"), QString(),
                                                platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        // Without asking: a refusal here would leave the book with a current
        // view that no longer exists and its controls never given back.
        forceClose();
    }
    if (book_ && book_->currentView() == this)
        book_->setCurrentView(nullptr);
}

void TFormView::KeyPressed(QObject*, QChar&) {}
void TFormView::KeyDown(QObject*, int&, Qt::KeyboardModifiers) {}
void TFormView::KeyReleased(QObject*, int&, Qt::KeyboardModifiers) {}

void TFormView::SetCloseResult(int value)
{
    VCloseResult = value;
    SetExitModal(value != 0);
}

void TFormView::SetExitModal(bool value)
{
    ExitModal = value;
    // The modal loop may be asleep waiting for an event; it must see this.
    if (value)
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
}

bool TFormView::applicationTerminating()
{
    return terminating || QCoreApplication::closingDown() || !QCoreApplication::instance();
}

void TFormView::setApplicationTerminating(bool quitting) { terminating = quitting; }

bool TFormView::Show()
{
    if (SkipShow())
        return true;
    if (book_)
        book_->setCurrentView(this);
    VCloseResult = 0;
    Load();
    AfterLoad();
    if (book_) {
        book_->captureBook(1);
        book_->captureBook(3);
    }
    Active = true;
    return false;
}

int TFormView::ShowModal()
{
    Modal = true;
    // Reset before Show: Show processes events, and an Exit or Esc that
    // arrives while the page loads must end the loop, not be forgotten.
    VCloseResult = 0;
    ExitModal = false;
    if (!Show()) {
        bool cancel = false;
        bool first = true;
        do {
            if (!first) {
                VCloseResult = 0;
                ExitModal = false;
            }
            first = false;
            while (!ExitModal && !applicationTerminating())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
            cancel = false;
            if (applicationTerminating())
                forceClose();   // asking while quitting could refuse forever
            else
                Close(cancel);
        } while (cancel);
    }
    Modal = false;
    return VCloseResult;
}

void TFormView::Close(bool& ACancel)
{
    if (!Active)
        return;
    if (OnCloseQuery) {
        OnCloseQuery(ACancel);
        if (ACancel)
            return;
    }
    forceClose();
}

void TFormView::forceClose()
{
    if (!Active)
        return;
    if (book_)
        emit book_->viewClosing();
    // Unloaded while its book shows a page; a view whose book is gone
    // still lets go of what it holds.
    if (!book_ || book_->currentView())
        Unload();
    if (book_)
        book_->setCurrentView(nullptr);
    if (Modal)
        SetExitModal(true);
    Active = false;
    if (OnClose)
        OnClose(this);
}

void TFormView::Unload()
{
    if (book_)
        book_->borrowedControls().giveBack();
    Loaded = false;
    if (book_)
        book_->captureBook(2);
}

} // namespace drill_engine
