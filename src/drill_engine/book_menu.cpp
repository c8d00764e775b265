// The menu strip of the book window: page tabs as flat buttons.
#include "drill_engine/book_form.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"

namespace drill_engine {

namespace {

// Items are 175 by 39 at x 40, with 12 pixels between them; the first top is 49, so the second is
// at 49 + 39 + 12 = 100.
constexpr int kItemLeft = 40;
constexpr int kItemWidth = 175;
constexpr int kItemHeight = 39;
constexpr int kItemGap = 12;
constexpr int kFirstItemTop = 49;

} // namespace

TSpeedButton2* TBookFormEx::findMenuItem(const QString& name) const
{
    // The first live item with the name; deleted items are skipped.
    for (const QPointer<TSpeedButton2>& item : MenuItemList)
        if (item && item->objectName() == name)
            return item;
    return nullptr;
}

void TBookFormEx::AddSmallItems()
{
    // Only flags; AddMenuItem clears FirstSmallItem after the next item and the item geometry does
    // not depend on them.
    AddingSmallItems = true;
    FirstSmallItem = true;
}

void TBookFormEx::AddBigItems()
{
    AddingSmallItems = false;
    FirstSmallItem = false;
}

void TBookFormEx::AddMenuItem(const QString& AName, const QString& ACaption)
{
    // A name already in the list only gets the new caption, so no duplicate item is made.
    if (RenameMenuItem(AName, ACaption))
        return;
    QWidget* menu = Menu ? Menu : MenuPanel;
    auto* item = new TSpeedButton2(menu);
    item->setObjectName(AName);
    item->setText(ACaption);
    item->setCursor(Qt::PointingHandCursor);
    item->setMargin(16);
    item->setFont(look::menuFont());
    item->setNormalColor(winColor(DarkMode() ? 0xE0E0E0 : look::kMenuItemColor));
    item->setHoverColor(winColor(look::kMenuHoverColor));
    item->setDisabledColor(winColor(look::kDisabledColor));
    item->setUnderlined(true);
    int top = kFirstItemTop;
    // The scan from the end finds the last live item and places the new one below it; with none
    // the item goes to the first top.
    for (auto it = MenuItemList.crbegin(); it != MenuItemList.crend(); ++it)
        if (*it) {
            top = (*it)->y() + (*it)->height() + kItemGap;
            break;
        }
    item->setGeometry(kItemLeft, top, kItemWidth, kItemHeight);
    item->show();
    // The click goes to OnMenuClick only when it is set at the time of the click.
    connect(item, &QAbstractButton::clicked, this, [this, item] {
        if (OnMenuClick)
            OnMenuClick(item);
    });
    FirstSmallItem = false;
    MenuItemList.append(item);
}

void TBookFormEx::ActiveMenuItem(const QString& AName)
{
    for (const QPointer<TSpeedButton2>& item : std::as_const(MenuItemList)) {
        if (!item)
            continue;
        QFont font = item->font();
        if (item->objectName() == AName) {
            // The active item is disabled and bold, and the tab picture is moved 8 pixels above it
            // and stacked under it; with no matching name the tab picture stays where it was.
            item->setEnabled(false);
            font.setBold(true);
            item->setFont(font);
            // Underlined only in dark mode.
            item->setUnderlined(DarkMode());
            TabEnabledPic->move(0, item->y() - 8);
            TabEnabledPic->show();
            TabEnabledPic->stackUnder(item);
        } else {
            // Raised so the other items stay above the tab picture.
            item->raise();
            item->setEnabled(true);
            font.setBold(false);
            item->setFont(font);
        }
    }
}

void TBookFormEx::DisableMenuItem(const QString& AName)
{
    TSpeedButton2* item = findMenuItem(AName);
    if (!item)
        return;
    item->setNormalColor(winColor(look::kDisabledColor));
    // Dropping the item's connections to the book removes the click forwarding, so OnMenuClick no
    // longer fires for it.
    item->disconnect(this);
    item->setEnabled(false);
    item->setUnderlined(false);
    item->setHoverColor(winColor(look::kDisabledColor));
    item->setDisabledColor(winColor(look::kDisabledColor));
}

bool TBookFormEx::RenameMenuItem(const QString& AName, const QString& newLabel)
{
    // Every live item with the name is renamed; the result tells whether there was any.
    bool found = false;
    for (const QPointer<TSpeedButton2>& item : std::as_const(MenuItemList))
        if (item && item->objectName() == AName) {
            item->setText(newLabel);
            found = true;
        }
    return found;
}

void TBookFormEx::MenuDestroy()
{
    for (const QPointer<TSpeedButton2>& item : std::as_const(MenuItemList))
        delete item.data();
    MenuItemList.clear();
    TabEnabledPic->hide();
}

bool TBookFormEx::AddMenuPicture(const QString& AFile, const QByteArray& ALink)
{
    QPixmap picture;
    // A file that fails to load leaves the picture and the link unchanged.
    if (!picture.load(AFile))
        return false;
    MenuPic->setPicture(picture);
    // The picture sits at the bottom of the panel, hidden, with its link kept in MenuLink.
    MenuPic->setGeometry(0, MenuPanel->height() - picture.height(), picture.width(), picture.height());
    MenuPic->hide();
    MenuLink = ALink;
    return true;
}

} // namespace drill_engine
