#pragma once
// TBookFormEx: the one book window every page runs in. A fixed "book" panel
// with a title, a menu strip on the right and the OK, Next and Cancel
// buttons; the pages bring their own controls (see TFormView). The book
// knows the view it shows and holds the controls that view lends it.
#include "drill_engine/book_widgets.h"
#include "drill_engine/borrowed_controls.h"
#include "drill_engine/key_routing.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace settings {
class TLocalize;
}

namespace drill_engine {

class TFormView;

enum TBookButton : quint8 { btnNext = 1, btnCancel = 2, btnOK = 4 };
using TBookButtonSet = quint8;

class TBookFormEx : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBookWidth = 790;
    static constexpr int kBookHeight = 540;
    static constexpr int kMinClientWidth = 780;
    static constexpr int kMinClientHeight = 550;

    // `texts`: the language texts of the OK, Next and Cancel buttons.
    explicit TBookFormEx(const settings::TLocalize& texts, QWidget* parent = nullptr);
    ~TBookFormEx() override;

    // Controls, by the names the pages use.
    QWidget* Book;
    QWidget* frozenbook;
    TImageBox* FrozenImage;
    TImageBox* BackPicTop;
    TImageBox* BackPicBottom;
    TImageBox* BackPicLeft;
    TImageBox* BackPicRight;
    QLabel* TitleLbl;
    TImageBox* TitleShadingPic;
    TSpeedButton2* OKBtn;
    TSpeedButton2* NextBtn;
    TSpeedButton2* CancelBtn;
    QWidget* MenuPanel;
    TImageBox* MenuBackPic;
    TSpeedButton2* CloseBtn;
    TImageBox* TabEnabledPic;
    TImageBox* TabEnabledPicDark;
    TImageBox* MenuPic;
    TImageBox* MenuLogo;
    TImageBox* TabHoverPic;
    TImageBox* TabGlyphsPic;
    TSpeedButton2* CloseBtn2;
    TShapeBox* LeftFrame;
    TShapeBox* RightFrame;
    TShapeBox* TopFrame;
    TShapeBox* BottomFrame;

    // Properties.
    TBookButtonSet Buttons() const { return buttons_; }
    void SetButtons(TBookButtonSet buttons);
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QString MenuTitle() const { return menuTitle_; }
    void SetMenuTitle(const QString&) {}
    bool MenuVisible() const { return menuVisible_; }
    void SetMenuVisible(bool visible);
    bool CloseEnabled() const { return closeEnabled_; }
    void SetCloseEnabled(bool enabled);
    bool TurnedOn() const { return turnedOn_; }
    void SetTurnedOn(bool on);
    bool DarkMode() const { return darkMode_; }
    void SetDarkMode(bool dark);
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    std::function<void(TSpeedButton2* item)> OnMenuClick;

    QWidget* Menu = nullptr;
    int BookWidth = kBookWidth;
    int BookHeight = kBookHeight;
    bool AddingSmallItems = false;
    bool FirstSmallItem = false;
    bool EnableCapturing = false;
    bool CaptureTaken = false;
    QList<QPointer<TSpeedButton2>> MenuItemList;
    QByteArray MenuLink;
    int MaxTitleWidth = 0;

    // The menu.
    void AddMenuItem(const QString& AName, const QString& ACaption);
    void AddSmallItems();
    void AddBigItems();
    void ActiveMenuItem(const QString& AName);
    void DisableMenuItem(const QString& AName);
    bool RenameMenuItem(const QString& AName, const QString& newLabel);
    void MenuDestroy();
    bool AddMenuPicture(const QString& AFile, const QByteArray& ALink);

    // The view shown; null between pages. Views set it as they show and close.
    TFormView* currentView() const { return currentView_; }
    void setCurrentView(TFormView* view) { currentView_ = view; }

    // Page controls: into the book at 6,6, lent until the page unloads.
    void MoveControl(QWidget* AControl);
    void MoveContents(QWidget* ASource);
    // Every control lent to the book, wherever in it it was moved.
    BorrowedControls& borrowedControls() { return borrowed_; }
    void ControlsToFront();
    void ApplyDarkModeToBookContents();
    // 1 freeze the built page, 2 show the frozen picture, 3 show the book.
    void captureBook(int mode);
    int GetBitsPerPixel() const;
    int GetAlpha() const;
    void SetAlpha(int alpha);

    // Where the keys of the window go; views set and clear it.
    KeyRouting& keyRouting() { return routing_; }
    // Called by the Exit buttons and the title bar's close before the
    // window hides; by default the shown view is told to end.
    std::function<void()> OnExit;

signals:
    // A view is about to unload: its page is still complete (the harness
    // takes its picture here).
    void viewClosing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(const settings::TLocalize& texts);
    void buildMenuPanel();
    void layoutBook();
    void exitClicked();
    TSpeedButton2* findMenuItem(const QString& name) const;
    void repaintPanels();

    TBookButtonSet buttons_ = 0;
    QString title_;
    QString menuTitle_;
    bool menuVisible_ = false;
    bool closeEnabled_ = true;
    bool turnedOn_ = false;
    bool darkMode_ = false;
    KeyRouting routing_;
    std::unique_ptr<BookKeyFilter> keyFilter_;
    QPixmap tabLightPicture_;
    TFormView* currentView_ = nullptr;
    BorrowedControls borrowed_;
};

} // namespace drill_engine
