// The dark-mode walk over a page's controls and the way back.
#include "drill_engine/book_widgets.h"
#include "drill_engine/dark_mode.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using drill_engine::DarkModeCache;
using drill_engine::controlColor;
using drill_engine::controlFontColor;

// Gives the panel a Window colour of its own with auto-fill on, so the dark walk has a colour to
// read and recolour, unlike the Plain widget below.
QWidget* filledPanel(QWidget* parent, const char* name, const QColor& color)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

// A small page with one control per case the walk treats differently: a white root, a mid-coloured
// panel, a filled label, a panel named CloseBtn, and two TShapeBox controls that differ only in
// their names.
struct Page {
    Page()
    {
        root = filledPanel(nullptr, "Root", Qt::white);
        inner = filledPanel(root, "Inner", QColor(0x14, 0x22, 0x8C));   // $8C2214
        label = new QLabel(QStringLiteral("text"), inner);
        label->setObjectName(QStringLiteral("Caption"));
        label->setAutoFillBackground(true);
        closeButton = filledPanel(root, "CloseBtn", Qt::white);
        shape = new drill_engine::TShapeBox(root);
        shape->setObjectName(QStringLiteral("Divider"));
        topFrame = new drill_engine::TShapeBox(root);
        topFrame->setObjectName(QStringLiteral("TopFrame"));
        plain = new QWidget(root);   // shows its parent: no colour of its own
        plain->setObjectName(QStringLiteral("Plain"));
        root->show();
    }
    // Every other control is a child of root, so Qt's parent ownership frees the whole tree here.
    ~Page() { delete root; }

    QWidget* root;
    QWidget* inner;
    QLabel* label;
    QWidget* closeButton;
    drill_engine::TShapeBox* shape;
    drill_engine::TShapeBox* topFrame;
    QWidget* plain;
};

TEST(DarkWalker, RecoloursTheTreeAndComesBack)
{
    Page page;
    // Kept before the walk so the way back can be checked against the label's own text colour.
    const QColor labelInk = *controlFontColor(page.label);
    DarkModeCache cache;
    drill_engine::ApplyDarkModeToControl(page.root, true, cache);

    EXPECT_EQ(controlColor(page.root)->rgb(), qRgb(0x1E, 0x1E, 0x1E));
    // No byte of $8C2214 is above 150, so each byte gains 40: 0x14 becomes 0x3C, 0x22 becomes 0x4A
    // and 0x8C becomes 0xB4.
    EXPECT_EQ(controlColor(page.inner)->rgb(), qRgb(0x3C, 0x4A, 0xB4));
    EXPECT_EQ(controlFontColor(page.label)->rgb(), qRgb(0xDA, 0xDA, 0xDA));
    EXPECT_FALSE(page.label->autoFillBackground());   // labels become transparent
    EXPECT_FALSE(page.plain->autoFillBackground());   // still shows its parent
    EXPECT_EQ(controlColor(page.closeButton)->rgb(), qRgb(255, 255, 255));   // skipped
    // Both shape boxes are the same type, so hiding only Divider shows the walk tells them apart
    // by name.
    EXPECT_TRUE(page.shape->isHidden());
    EXPECT_FALSE(page.topFrame->isHidden());

    // A second dark walk over controls already seen changes nothing.
    drill_engine::ApplyDarkModeToControl(page.root, true, cache);
    // Run through the table again, 0xB4 would be above 150 and the colour would change, so this
    // shows the cache keeps the walk from darkening twice.
    EXPECT_EQ(controlColor(page.inner)->rgb(), qRgb(0x3C, 0x4A, 0xB4));

    // The light walk takes the saved values back: colours, font colour, auto-fill and visibility.
    drill_engine::ApplyDarkModeToControl(page.root, false, cache);
    EXPECT_EQ(controlColor(page.root)->rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(controlColor(page.inner)->rgb(), qRgb(0x14, 0x22, 0x8C));
    EXPECT_EQ(*controlFontColor(page.label), labelInk);
    EXPECT_TRUE(page.label->autoFillBackground());
    EXPECT_FALSE(page.shape->isHidden());
}

// Once the widget is deleted, the cache no longer finds an entry under its address.
TEST(DarkWalker, CacheForgetsFreedControls)
{
    DarkModeCache cache;
    auto* widget = new QWidget;
    cache.add(widget);
    EXPECT_NE(cache.find(widget), nullptr);
    delete widget;
    EXPECT_EQ(cache.find(widget), nullptr);
}

TEST(DarkWalker, FlatButtonsGetTheirDarkDrawing)
{
    drill_engine::TSpeedButton2 button;
    button.setObjectName(QStringLiteral("GoalBeginBtn"));
    // Run through the table, these bytes would each gain 40, giving 0x68, 0x65 and 0x63, so the
    // dark $DADADA checked below is a fixed ink for buttons.
    button.setNormalColor(QColor(0x40, 0x3D, 0x3B));
    DarkModeCache cache;
    drill_engine::ApplyDarkModeToControl(&button, true, cache);
    EXPECT_TRUE(button.darkDrawing());
    EXPECT_EQ(button.normalColor().rgb(), qRgb(0xDA, 0xDA, 0xDA));
    drill_engine::ApplyDarkModeToControl(&button, false, cache);
    EXPECT_FALSE(button.darkDrawing());
    EXPECT_EQ(button.normalColor().rgb(), qRgb(0x40, 0x3D, 0x3B));
}

} // namespace

namespace {

TEST(DarkWalker, PicturesAreDimmedAndComeBack)
{
    drill_engine::TImageBox image;
    QPixmap light(4, 4);
    light.fill(QColor(0xF0, 0xF0, 0xF0));
    image.setPicture(light);
    DarkModeCache cache;
    drill_engine::ApplyDarkModeToControl(&image, true, cache);
    const QRgb dark = image.picture().toImage().pixel(1, 1);
    // Worked: a grey of 240 scaled by a third gives 80, which is 0x50.
    EXPECT_LT(qGray(dark), 0x60);   // a light picture is scaled by a third
    drill_engine::ApplyDarkModeToControl(&image, false, cache);
    // The exact first pixel returns, so the way back restores the picture itself rather than
    // brightening the dimmed one.
    EXPECT_EQ(image.picture().toImage().pixel(1, 1), QColor(0xF0, 0xF0, 0xF0).rgb());
    EXPECT_FALSE(image.isHidden());
}

} // namespace
