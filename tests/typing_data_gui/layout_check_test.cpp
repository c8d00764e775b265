// The geometric check of a page: controls outside their parent, visible
// neighbours on top of each other, and keys drawn outside their keyboard.
#include "support/test_workspace.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/gui/layout_check.h"
#include "typing_data/keydata_ext.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using typing_data::gui::layoutViolations;

TEST(LayoutCheck, NamesChildrenOutsideTheirParentAndOverlappingSiblings)
{
    QWidget root;
    root.resize(200, 200);
    const auto child = [](QWidget* parent, const char* name, QRect at) {
        auto* w = new QWidget(parent);
        w->setObjectName(QLatin1String(name));
        w->setGeometry(at);
        return w;
    };
    QWidget* panel = child(&root, "Panel", {10, 10, 100, 100});
    child(panel, "A", {0, 0, 50, 50});
    child(panel, "B", {40, 40, 20, 20});        // on A
    child(panel, "C", {90, 90, 20, 20});        // out of Panel at the bottom right
    child(panel, "D", {60, 0, 30, 30});         // beside A: fine
    child(panel, "Hidden", {0, 0, 100, 100})->hide();
    child(panel, "qt_inner", {0, 0, 100, 100});
    child(panel, "Empty", {0, 0, 0, 0});
    child(&root, "Other", {105, 0, 50, 50});    // on Panel's right edge
    child(&root, "Free", {150, 150, 40, 40});
    // Shown as the root shows it: neither is on screen.
    EXPECT_EQ(layoutViolations(&root),
              (QStringList{QStringLiteral("overlap: Panel (10,10 100x100) with Other (105,0 50x50)"),
                           QStringLiteral("overlap: Panel/A (0,0 50x50) with Panel/B (40,40 20x20)"),
                           QStringLiteral("outside: Panel/C (90,90 20x20) in Panel (0,0 100x100)")}));
    // Allowed pairs count in either order; "*" stands for any partner.
    EXPECT_EQ(layoutViolations(&root, {{QStringLiteral("B"), QStringLiteral("A")},
                                        {QStringLiteral("*"), QStringLiteral("Other")},
                                        {QStringLiteral("C"), QStringLiteral("Panel")}}),
              QStringList());
    EXPECT_EQ(layoutViolations(nullptr), QStringList());
}

// A key the grid puts left of the control's edge is named with its caption;
// the other keys, scaled into the control, pass.
TEST(LayoutCheck, NamesAKeyDrawnOutsideItsKeyboard)
{
    testsupport::TestWorkspace isolation;
    auto data = std::make_unique<typing_data::TKeyDataExt>();
    ASSERT_EQ(data->LoadFromFile(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd")), 1);
    QWidget page;
    page.resize(600, 300);
    auto* keyboard = new typing_data::gui::TKeyboard(data.get(), &page, false);
    keyboard->setObjectName(QStringLiteral("Keyboard"));
    keyboard->setGeometry(10, 10, 500, 200);
    EXPECT_EQ(layoutViolations(&page), QStringList());

    typing_data::TKeyInfoExt* moved = data->Keys.front().get();
    moved->X = -40;
    const QStringList faults = layoutViolations(&page);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults.front().startsWith(QStringLiteral("key outside: ") + moved->getCaption(0) + u' '))
        << faults.front().toStdString();
    EXPECT_TRUE(faults.front().endsWith(QStringLiteral(" in Keyboard (0,0 500x200)"))) << faults.front().toStdString();
}

} // namespace
