#include "drill_engine/form_view.h"

#include "drill_engine/book_form.h"
#include "platform/dialogs.h"
#include "workspace/workspace.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace drill_engine {

platform::ProgramWide<ViewState>& viewStateHolder()
{
    static platform::ProgramWide<ViewState> holder;
    return holder;
}

ViewState& viewState()
{
    return viewStateHolder().get();
}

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
    if (viewState().current == this)
        viewState().current = nullptr;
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
    return viewState().terminating || QCoreApplication::closingDown() || !QCoreApplication::instance();
}

bool TFormView::Show()
{
    if (SkipShow())
        return true;
    viewState().current = this;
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
    if (viewState().current)
        Unload();
    viewState().current = nullptr;
    if (Modal)
        SetExitModal(true);
    Active = false;
    if (OnClose)
        OnClose(this);
}

void TFormView::Unload()
{
    RestoreControls();
    Loaded = false;
    if (book_)
        book_->captureBook(2);
}

bool TFormView::MoveControl(QWidget* AControl, QWidget* ADest, int AddX, int AddY)
{
    if (!AControl || !ADest)
        return false;
    ViewState& state = viewState();
    state.movedControls.append(AControl);
    state.movedParents.append(AControl->parentWidget());
    const QPoint place = AControl->pos() + QPoint(AddX, AddY);
    const bool visible = !AControl->isHidden();
    AControl->setParent(ADest);
    AControl->move(place);
    AControl->setVisible(visible);
    return true;
}

void TFormView::MoveContents(QWidget* ASource, QWidget* ADest, int AddX, int AddY, bool darkMode)
{
    if (!ASource || !ADest)
        return;
    for (;;) {
        QWidget* child = nullptr;
        for (QObject* object : ASource->children())
            if (object->isWidgetType() && !static_cast<QWidget*>(object)->isWindow()) {
                child = static_cast<QWidget*>(object);
                break;
            }
        if (!child)
            break;
        MoveControl(child, ADest, AddX, AddY);
    }
    if (darkMode)
        ApplyDarkModeToControl(ADest, true);
}

void TFormView::RestoreControls()
{
    ViewState& state = viewState();
    while (!state.movedControls.isEmpty()) {
        QPointer<QWidget> control = state.movedControls.takeFirst();
        QPointer<QWidget> parent = state.movedParents.takeFirst();
        if (!control)
            continue;
        const bool visible = !control->isHidden();
        control->setParent(parent);   // none: detached
        if (parent)
            control->setVisible(visible);
    }
    state.colorCache.clear();
}

void TFormView::ApplyDarkModeToControl(QWidget* AControl, bool ADarkMode)
{
    drill_engine::ApplyDarkModeToControl(AControl, ADarkMode, viewState().colorCache);
}

} // namespace drill_engine
