/*
 * Builds and runs the fixed-size book window: a white Book panel centred in the window, with a
 * title, a menu panel on its right, OK, Next and Cancel buttons, two Exit buttons and hidden frame
 * shapes. The constructor builds the controls, puts the key filter over routing_, fixes the size,
 * centres the book and sets the starting properties. Each property setter stores its value in a
 * member first, so dark mode and turned-on state can redo the colours from those members later.
 * Page controls are lent through borrowed_, and captureBook lays a frozen picture of the page over
 * the book in three steps.
 */
#include "drill_engine/book_form.h"

#include "drill_engine/debug_log.h"
#include "drill_engine/engine_texts.h"
#include "drill_engine/form_view.h"
#include "drill_engine/look.h"
#include "drill_engine/remote_session.h"
#include "drill_engine/win_color.h"
#include "toolbox/language.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QWindow>

namespace drill_engine {

namespace {

// Paints a pixmap of `size` with `from` at the start and `to` at the end, running top to bottom
// when vertical and left to right otherwise; for {8, 64} vertical the colour changes along the 64
// pixels.
QPixmap gradient(QSize size, const QColor& from, const QColor& to, bool vertical)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, vertical ? 0 : size.width(), vertical ? size.height() : 0);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.fillRect(picture.rect(), fill);
    return picture;
}

// The object names matter: ButtonClick tells the buttons apart by "NextBtn", "OKBtn" and
// "CancelBtn", and the pages look controls up by these names.
template <class T>
T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// BackColor reads back this same Window role, so this is the only place the book's colour is held.
void setFill(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// The key filter is made after buildControls and gets routing_, which views fill in and clear; the
// fixed size comes before layoutBook because layoutBook centres the book in width() and height().
TBookFormEx::TBookFormEx(const settings::TLocalize& texts, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("BookFormEx"));
    setRemoteDesktop(remoteSessionIn(QProcessEnvironment::systemEnvironment()));
    buildControls(texts);
    keyFilter_ = std::make_unique<BookKeyFilter>(this, &routing_);
    // Border single: the book has one size.
    setFixedSize(qMax(kBookWidth, kMinClientWidth), qMax(kBookHeight, kMinClientHeight));
    // With the constants the window is max(790, 780) by max(540, 550) = 790 by 550, so the book
    // lands at 0, 5.
    layoutBook();
    SetTurnedOn(true);
    SetCloseEnabled(false);
    SetTitle(QString());
    // Zero hides all three page buttons until a view sets its own set.
    SetButtons(0);
    ControlsToFront();
    setWindowIcon(QApplication::windowIcon());
}

TBookFormEx::~TBookFormEx()
{
    // The body runs before the QWidget base destructor deletes the children, so the filter goes
    // while the window and its widgets still exist.
    keyFilter_.reset();
}

void TBookFormEx::buildControls(const settings::TLocalize& texts)
{
    setFont(look::interfaceFont());
    BackPicTop = named<TImageBox>(this, "BackPicTop");
    BackPicBottom = named<TImageBox>(this, "BackPicBottom");
    BackPicLeft = named<TImageBox>(this, "BackPicLeft");
    BackPicRight = named<TImageBox>(this, "BackPicRight");
    // The book fills the window; the decoration has no room around it.
    for (TImageBox* picture : {BackPicTop, BackPicBottom, BackPicLeft, BackPicRight})
        picture->resize(0, 0);

    // Book keeps the constant size; only its position changes on layout.
    Book = named<QWidget>(this, "Book");
    Book->resize(kBookWidth, kBookHeight);
    Book->setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFill(Book, Qt::white);
    // frozenbook is a sibling of Book, hidden until captureBook mode 2 lays it over the book.
    frozenbook = named<QWidget>(this, "frozenbook");
    FrozenImage = named<TImageBox>(frozenbook, "FrozenImage");
    frozenbook->hide();

    TitleShadingPic = named<TImageBox>(Book, "TitleShadingPic");
    // 599 is where MenuPanel starts, so the shading ends at the menu's left edge.
    TitleShadingPic->setGeometry(0, 0, 599, 64);
    TitleShadingPic->setPicture(gradient({8, 64}, QColor(0xEE, 0xF1, 0xF5), Qt::white, true));
    TitleLbl = named<QLabel>(Book, "TitleLbl");
    TitleLbl->move(24, 14);
    TitleLbl->setFont(look::titleFont());
    TitleLbl->setAttribute(Qt::WA_TranslucentBackground);

    const toolbox::DefinedTexts shown(texts);
    // All three buttons sit on one line at y 460, 80 by 70, and stay hidden until SetButtons shows
    // them.
    auto bookButton = [this](const char* name, int left, const QString& text) {
        auto* button = named<TSpeedButton2>(Book, name);
        button->setGeometry(left, 460, 80, 70);
        button->setFramed(true);
        button->setFont(look::buttonFont());
        button->setText(text);
        button->hide();
        return button;
    };
    // OK and Next share x 517, one on top of the other; Cancel at 437 is exactly one button width
    // to their left.
    OKBtn = bookButton("OKBtn", 517, shown.T(kTextOK));
    NextBtn = bookButton("NextBtn", 517, shown.T(kTextNext));
    CancelBtn = bookButton("CancelBtn", 437, shown.T(kTextCancel));

    buildMenuPanel();

    CloseBtn2 = named<TSpeedButton2>(Book, "CloseBtn2");
    // Where the menu strip's own Exit lies, so that the two look like one.
    CloseBtn2->setGeometry(751, 15, 34, 22);
    CloseBtn2->setFont(look::interfaceFont());
    CloseBtn2->setFramed(true);
    CloseBtn2->setText(QStringLiteral("Exit"));
    // Both Exit buttons go through exitClicked, as does closing from the title bar.
    connect(CloseBtn2, &QAbstractButton::clicked, this, &TBookFormEx::exitClicked);

    // The frames are 6 pixels wide, the same 6 as the offset at which page controls are placed, so
    // they lie along the book's edges outside the page area.
    LeftFrame = named<TShapeBox>(Book, "LeftFrame");
    LeftFrame->setGeometry(0, 0, 6, kBookHeight);
    RightFrame = named<TShapeBox>(Book, "RightFrame");
    RightFrame->setGeometry(kBookWidth - 6, 0, 6, kBookHeight);
    TopFrame = named<TShapeBox>(Book, "TopFrame");
    TopFrame->setGeometry(0, 0, kBookWidth, 6);
    BottomFrame = named<TShapeBox>(Book, "BottomFrame");
    BottomFrame->setGeometry(0, kBookHeight - 6, kBookWidth, 6);
    for (TShapeBox* frame : {LeftFrame, RightFrame, TopFrame, BottomFrame})
        frame->hide();
}

void TBookFormEx::buildMenuPanel()
{
    MenuPanel = named<QWidget>(Book, "MenuPanel");
    // 599 plus 191 is 790, so the panel ends at the book's right edge.
    MenuPanel->setGeometry(599, 0, 191, kBookHeight);
    MenuBackPic = named<TImageBox>(MenuPanel, "MenuBackPic");
    MenuBackPic->setGeometry(0, 0, 191, kBookHeight);
    MenuBackPic->setPicture(gradient({191, 8}, QColor(0xE4, 0xE7, 0xEB), QColor(0xF6, 0xF7, 0xF9), false));
    // Kept so that leaving dark mode can give TabEnabledPic the light picture back after it was
    // handed the dark one.
    tabLightPicture_ = gradient({191, 8}, Qt::white, QColor(0xF6, 0xF7, 0xF9), false);
    TabEnabledPic = named<TImageBox>(MenuPanel, "TabEnabledPic");
    TabEnabledPic->setGeometry(0, 0, 191, 55);
    TabEnabledPic->setPicture(tabLightPicture_);
    TabEnabledPic->hide();
    TabEnabledPicDark = named<TImageBox>(MenuPanel, "TabEnabledPicDark");
    TabEnabledPicDark->setGeometry(0, 0, 191, 55);
    // This box is never shown; it only holds the dark picture that SetDarkMode copies into
    // TabEnabledPic.
    TabEnabledPicDark->setPicture(gradient({191, 8}, QColor(0x1E, 0x1E, 0x1E), QColor(0x25, 0x25, 0x25), false));
    TabEnabledPicDark->hide();
    TabHoverPic = named<TImageBox>(MenuPanel, "TabHoverPic");
    TabHoverPic->hide();
    TabGlyphsPic = named<TImageBox>(MenuPanel, "TabGlyphsPic");
    TabGlyphsPic->hide();
    MenuPic = named<TImageBox>(MenuPanel, "MenuPic");
    MenuPic->hide();
    MenuLogo = named<TImageBox>(MenuPanel, "MenuLogo");
    // 540 minus 110 puts the logo's top at 430 in the panel.
    MenuLogo->setGeometry(20, kBookHeight - 110, 150, 60);
    MenuLogo->setStretch(false);
    CloseBtn = named<TSpeedButton2>(MenuPanel, "CloseBtn");
    // 751 minus 599 is 152 in panel coordinates, the same point in the window as CloseBtn2.
    CloseBtn->setGeometry(751 - 599, 15, 34, 22);
    CloseBtn->setFont(look::interfaceFont());
    CloseBtn->setText(QStringLiteral("Exit"));
    CloseBtn->setFramed(true);
    connect(CloseBtn, &QAbstractButton::clicked, this, &TBookFormEx::exitClicked);
}

void TBookFormEx::layoutBook()
{
    const int left = (width() - Book->width()) >> 1;   // rounded toward minus infinity
    // For the 790 by 550 window and 790 by 540 book this gives left 0 and top 10 >> 1 = 5.
    const int top = (height() - Book->height()) >> 1;
    Book->move(left, top);
    // frozenbook follows Book, so a frozen picture covers the book exactly.
    frozenbook->setGeometry(Book->geometry());
    FrozenImage->setGeometry(0, 0, Book->width(), Book->height());
    // The four decoration boxes sit just outside the book's edges; right() and bottom() are the
    // last pixels inside, hence the + 1. Being 0 by 0 they take no room.
    BackPicLeft->move(Book->x() - BackPicLeft->width(), Book->y());
    BackPicTop->move(BackPicLeft->x(), Book->y() - BackPicTop->height());
    BackPicRight->move(Book->geometry().right() + 1, Book->y());
    BackPicBottom->move(BackPicLeft->x(), Book->geometry().bottom() + 1);
    MenuPanel->update();
}

void TBookFormEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size is pushed up to the minimum and the layout is left to the resize event that
    // follows.
    if (width() < kMinClientWidth || height() < kMinClientHeight) {
        resize(qMax(width(), kMinClientWidth), qMax(height(), kMinClientHeight));
        return;
    }
    layoutBook();
}

void TBookFormEx::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Menu stays null until the first show; until then SetMenuVisible only records the wish, and
    // it is applied here.
    if (!Menu) {
        Menu = MenuPanel;
        Menu->setVisible(menuVisible_);
    }
}

void TBookFormEx::exitClicked()
{
    // OnExit replaces the default completely; with neither it nor a view, the window is only
    // hidden.
    if (OnExit)
        OnExit();
    else if (currentView_)
        currentView_->SetExitModal(true);
    hide();
}

// The window is only hidden: a page may still run its loop on it, and the
// one who made the window frees it after the run.
void TBookFormEx::closeEvent(QCloseEvent* event)
{
    // Ignoring keeps Qt from closing the window itself; exitClicked does the hiding.
    event->ignore();
    exitClicked();
}

void TBookFormEx::SetButtons(TBookButtonSet buttons)
{
    buttons_ = buttons;
    // For example btnOK | btnCancel = 6 shows OK and Cancel and hides Next.
    const std::pair<TSpeedButton2*, TBookButton> pairs[] = {{NextBtn, btnNext}, {CancelBtn, btnCancel}, {OKBtn, btnOK}};
    for (const auto& [button, bit] : pairs) {
        const bool visible = (buttons & bit) != 0;
        if (visible && button->isHidden())
            button->update();
        button->setVisible(visible);
    }
}

void TBookFormEx::SetTitle(const QString& title)
{
    title_ = title;
    // The title is first tried at size 20 and drops to 14 only when MaxTitleWidth is set (above 0)
    // and is exceeded; the smaller size is not checked again.
    TitleLbl->setFont(look::titleFont(20));
    TitleLbl->setText(title);
    TitleLbl->adjustSize();
    if (MaxTitleWidth > 0 && TitleLbl->width() > MaxTitleWidth) {
        TitleLbl->setFont(look::titleFont(14));
        TitleLbl->adjustSize();
    }
    // The light shading shows only with a title and not in dark mode.
    TitleShadingPic->setVisible(!title.isEmpty() && !darkMode_);
}

void TBookFormEx::SetCloseEnabled(bool enabled)
{
    closeEnabled_ = enabled;
    // One flag covers both Exit buttons.
    CloseBtn->setVisible(enabled);
    CloseBtn2->setVisible(enabled);
}

void TBookFormEx::SetTurnedOn(bool on)
{
    turnedOn_ = on;
    // On means white, or black in dark mode; off uses the turned-off colour in either mode.
    if (on)
        SetBackColor(darkMode_ ? QColor(Qt::black) : QColor(Qt::white));
    else
        SetBackColor(winColor(look::kTurnedOffColor));
}

QColor TBookFormEx::BackColor() const
{
    return Book->palette().color(QPalette::Window);
}

void TBookFormEx::SetBackColor(const QColor& color)
{
    // An unchanged colour sets nothing and repaints nothing.
    if (BackColor() == color)
        return;
    setFill(Book, color);
    Book->update();
}

void TBookFormEx::SetMenuVisible(bool visible)
{
    DebugLog(visible ? QStringLiteral("TBookFormEx.SetMenuVisible;") : QStringLiteral("TBookFormEx.SetMenuVisible off;"));
    // Only showing an already visible menu is skipped; hiding always runs.
    if (menuVisible_ && visible)
        return;
    menuVisible_ = visible;
    // In light mode each call puts the live items back to the normal menu colour; deleted items
    // are skipped through QPointer.
    if (!darkMode_)
        for (const QPointer<TSpeedButton2>& item : std::as_const(MenuItemList))
            if (item)
                item->setNormalColor(winColor(look::kMenuItemColor));
    (Menu ? Menu : MenuPanel)->setVisible(visible);
}

void TBookFormEx::SetDarkMode(bool dark)
{
    darkMode_ = dark;
    // One ink serves the page buttons, the Exit buttons and the title.
    const QColor buttonInk = dark ? winColor(0xE0E0E0) : QColor(Qt::black);
    for (TSpeedButton2* button : {OKBtn, NextBtn, CancelBtn, CloseBtn, CloseBtn2}) {
        button->setNormalColor(buttonInk);
        button->setDarkDrawing(dark);
    }
    QPalette title = TitleLbl->palette();
    title.setColor(QPalette::WindowText, buttonInk);
    TitleLbl->setPalette(title);
    if (dark) {
        SetBackColor(winColor(0x1E1E1E));
        setFill(MenuPanel, winColor(0x252525));
        MenuBackPic->hide();
        setFill(this, winColor(0x1A1A1A));
        TitleShadingPic->hide();
        BackPicBottom->hide();
        TabHoverPic->hide();
        MenuLogo->hide();
        // QPixmap copies share their data and cache key, which is what the light branch compares
        // below.
        TabEnabledPic->setPicture(TabEnabledPicDark->picture());
        for (const QPointer<TSpeedButton2>& item : std::as_const(MenuItemList))
            if (item)
                item->setNormalColor(winColor(0xE0E0E0));
    } else {
        TopFrame->hide();
        LeftFrame->hide();
        BottomFrame->hide();
        // The tab still holds the dark picture, that is, dark mode is being left; it is hidden
        // before it gets the light picture back.
        if (TabEnabledPic->picture().cacheKey() == TabEnabledPicDark->picture().cacheKey())
            TabEnabledPic->hide();
        TabEnabledPic->setPicture(tabLightPicture_);
        SetBackColor(turnedOn_ ? QColor(Qt::white) : winColor(look::kTurnedOffColor));
        // Without autofill the panel and the window stop painting the dark fills, and the menu
        // gradient shows again.
        MenuPanel->setAutoFillBackground(false);
        MenuBackPic->show();
        setAutoFillBackground(false);
        TitleShadingPic->setVisible(!title_.isEmpty());
        for (const QPointer<TSpeedButton2>& item : std::as_const(MenuItemList))
            if (item)
                item->setNormalColor(winColor(look::kMenuItemColor));
        MenuLogo->show();
    }
    repaintPanels();
    // Events are run here so the new colours are painted before the call returns.
    QCoreApplication::processEvents();
}

void TBookFormEx::repaintPanels()
{
    Book->update();
    MenuPanel->update();
    update();
}

void TBookFormEx::MoveControl(QWidget* AControl)
{
    // borrowed_ records the control and puts it into the book at 6, 6; the book's own controls are
    // then raised over it.
    borrowed_.move(AControl, Book, 6, 6);
    ControlsToFront();
    if (darkMode_)
        borrowed_.applyDarkMode(AControl, true);
}

void TBookFormEx::MoveContents(QWidget* ASource)
{
    // MoveContents moves the source's controls the same way, and in dark mode the page's controls
    // are darkened afterwards.
    borrowed_.moveContents(ASource, Book, 6, 6, darkMode_);
    if (darkMode_)
        ApplyDarkModeToBookContents();
    ControlsToFront();
}

// The page's controls, not the book's own: those have their dark look set
// by the dark mode itself.
void TBookFormEx::ApplyDarkModeToBookContents()
{
    for (const QPointer<QWidget>& control : borrowed_.controls())
        if (control && control->parentWidget() == Book)
            borrowed_.applyDarkMode(control, darkMode_);
}

void TBookFormEx::ControlsToFront()
{
    // Each raise puts that widget on top, so the later ones end above the earlier ones: the frames
    // lie over the buttons, and the buttons over the menu panel.
    for (QWidget* control : std::initializer_list<QWidget*>{MenuPanel, CancelBtn, NextBtn, OKBtn, CloseBtn2, TopFrame,
                                                            BottomFrame, LeftFrame, RightFrame})
        control->raise();
}

void TBookFormEx::captureBook(int mode)
{
    switch (mode) {
    // Mode 1 repaints first so the grab holds the page as built; with the constants the grab is
    // 800 by 600 clipped to 790 by 540.
    case 1:
        if (!EnableCapturing)
            return;
        Book->repaint();
        // The page as it stands, never more than the panel (a larger grab
        // would be stretched into it).
        FrozenImage->setPicture(Book->grab(QRect(0, 0, 800, 600) & Book->rect()));
        FrozenImage->setGeometry(0, 0, frozenbook->width(), frozenbook->height());
        CaptureTaken = true;
        return;
    case 2:
        // Mode 2 needs a capture from mode 1 and uses it up, so each capture is shown at most
        // once.
        if (!EnableCapturing || !CaptureTaken)
            return;
        frozenbook->setGeometry(Book->geometry());
        frozenbook->show();
        frozenbook->raise();
        CaptureTaken = false;
        return;
    case 3:
        // Mode 3 shows the live book again; other modes are ignored.
        Book->show();
        frozenbook->hide();
        QCoreApplication::processEvents();
        return;
    default:
        return;
    }
}

int TBookFormEx::GetBitsPerPixel() const
{
    // The colour depth of the window's paint device, in bits.
    return depth();
}

int TBookFormEx::GetAlpha() const
{
    // Opacity from 0 to 1 becomes 0 to 255; 0.5 gives qRound(127.5) = 128.
    return qRound(windowOpacity() * 255);
}

void TBookFormEx::SetAlpha(int alpha)
{
    // Out-of-range values are clamped: 300 becomes 255, an opacity of 1.0.
    setWindowOpacity(qBound(0, alpha, 255) / 255.0);
}

} // namespace drill_engine
