/*
 * Gives book pages their shared behaviour. Load wires the book's OK, Next and Cancel buttons and
 * the key routing to the view, AfterLoad pushes its button set and menu visibility to the book,
 * and Unload undoes both. Clicks and keys end the page with close result 1 (Next, OK, Start,
 * Enter, Space) or 2 (Cancel, Escape). The book picture is one static pixmap shared by every view.
 */
#include "drill_engine/book_view.h"

#include "toolbox/sounds.h"
#include "workspace/workspace.h"

#include <QAbstractButton>

namespace drill_engine {

namespace {

constexpr int kClickSound = 1;

QPixmap& bookPicture()
{
    // Made on first use and shared by all views.
    static QPixmap picture;
    return picture;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void TCustomBookView::setBookPicture(const QPixmap& picture)
{
    bookPicture() = picture;
}

bool TCustomBookView::hasBookPicture()
{
    return !bookPicture().isNull();
}

TCustomBookView::TCustomBookView(TBookFormEx& book, workspace::Workspace& workspace) : TFormView(book, workspace) {}

TCustomBookView::~TCustomBookView()
{
    // Dropping the connections keeps a button click from reaching a view that no longer exists.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        QObject::disconnect(connection);
}

void TCustomBookView::NoButtons()
{
    if (book())
        book()->NextBtn->hide();
    Buttons = 0;
}

void TCustomBookView::SetShowCancel(bool show)
{
    VShowCancel = show;
    // For example Buttons = btnNext (1) with show gives 3.
    Buttons = show ? (Buttons | btnCancel) : (Buttons & ~btnCancel);
}

void TCustomBookView::SetShowOK(bool show)
{
    VShowOK = show;
    // OK and Next swap: 3 (Next and Cancel) with show gives 6 (OK and Cancel), and hiding OK turns
    // 6 back into 3; with neither bit set nothing changes.
    if (show) {
        if (Buttons & btnNext)
            Buttons = (Buttons & ~btnNext) | btnOK;
    } else if (Buttons & btnOK) {
        Buttons = (Buttons & ~btnOK) | btnNext;
    }
}

void TCustomBookView::SetShowPicture(bool show)
{
    VShowPicture = show;
    // The menu follows only when a book picture was set.
    if (hasBookPicture() && book())
        book()->SetMenuVisible(show);
}

void TCustomBookView::routeClick(QAbstractButton* button)
{
    // The connection is kept so clearRouting and the destructor can drop it.
    if (button)
        connections_.append(QObject::connect(button, &QAbstractButton::clicked, [this, button] { ButtonClick(button); }));
}

void TCustomBookView::routeGenericClick(QAbstractButton* button)
{
    if (button)
        connections_.append(
            QObject::connect(button, &QAbstractButton::clicked, [this, button] { GenericButtonClick(button); }));
}

void TCustomBookView::clearRouting()
{
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        QObject::disconnect(connection);
    connections_.clear();
    if (TBookFormEx* b = book()) {
        KeyRouting& routing = b->keyRouting();
        routing.shortCut = nullptr;
        routing.keyDown = nullptr;
        routing.keyPressed = nullptr;
        routing.keyReleased = nullptr;
    }
}

void TCustomBookView::Load()
{
    TFormView::Load();
    TBookFormEx* b = book();
    if (!b)
        return;
    b->SetTurnedOn(true);
    // The stored flags go back through their setters, Cancel before OK, so the button set matches
    // them again.
    SetShowPicture(VShowPicture);
    SetShowCancel(VShowCancel);
    SetShowOK(VShowOK);
    b->SetCloseEnabled(true);
    // Each Load connects the three buttons anew; clearRouting in Unload drops them.
    routeClick(b->NextBtn);
    routeClick(b->OKBtn);
    routeClick(b->CancelBtn);
    KeyRouting& routing = b->keyRouting();
    routing.keyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { KeyDown(sender, key, shift); };
    routing.keyReleased = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        KeyReleased(sender, key, shift);
    };
    routing.shortCut = [this](KeyMessage& message, bool& handled) { ShortCut(message, handled); };
}

void TCustomBookView::AfterLoad()
{
    TFormView::AfterLoad();
    if (TBookFormEx* b = book()) {
        // Only here does the book get the view's buttons and menu; Unload had set them to none.
        b->SetMenuVisible(MenuVisible);
        b->SetButtons(Buttons);
        b->Book->update();
    }
}

void TCustomBookView::Unload()
{
    // The menu, the buttons and the routing go before the base Unload.
    SetShowPicture(false);
    if (TBookFormEx* b = book())
        b->SetButtons(0);
    // No key may reach a page that is not shown.
    clearRouting();
    TFormView::Unload();
    if (TBookFormEx* b = book())
        b->Book->update();
}

void TCustomBookView::ButtonClick(QObject* Sender)
{
    toolbox::PlaySoundNo(workspace().sounds, kClickSound);
    const QString name = Sender ? Sender->objectName() : QString();
    // The result comes from the sender's object name; any other name plays only the sound.
    if (name == QLatin1String("NextBtn") || name == QLatin1String("OKBtn"))
        SetCloseResult(1);
    else if (name == QLatin1String("CancelBtn"))
        SetCloseResult(2);
}

void TCustomBookView::GenericButtonClick(QObject* Sender)
{
    ButtonClick(Sender);
    // A Start button plays the click through ButtonClick and then closes with 1.
    if (Sender && Sender->objectName() == QLatin1String("StartBtn"))
        SetCloseResult(1);
}

void TCustomBookView::ShortCut(KeyMessage& Msg, bool& Handled)
{
    // A key already handled is left alone.
    if (Handled)
        return;
    TBookFormEx* b = book();
    if (Msg.key == Qt::Key_Space && HandleSpace && Msg.modifiers == Qt::NoModifier) {
        // Space without modifiers prefers OK over Next; with neither in the book's set it stays
        // unhandled.
        if (b && (b->Buttons() & btnOK)) {
            ButtonClick(b->OKBtn);
            Handled = true;
        } else if (b && (b->Buttons() & btnNext)) {
            ButtonClick(b->NextBtn);
            Handled = true;
        }
    } else if (isEnter(Msg.key) && HandleEnter) {
        SetCloseResult(1);
        Handled = true;
    } else if (Msg.key == Qt::Key_Escape) {
        SetCloseResult(2);
        Handled = true;
    }
}

} // namespace drill_engine
