// The dark desktop look: a palette whose disabled texts are quieter than the
// enabled ones, and check boxes and radio buttons whose frames and marks can
// be told from the dark window they sit on.
#include "platform/gui/dark_desktop.h"
#include "support/contrast.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using testsupport::contrastRatio;
using testsupport::strongestContrast;

TEST(DarkDesktop, DisabledTextIsDimmerThanEnabledText)
{
    const QPalette dark = platform::darkDesktopPalette();
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole behind;
    } pairs[] = {{QPalette::WindowText, QPalette::Window},
                 {QPalette::ButtonText, QPalette::Button},
                 {QPalette::Text, QPalette::Base}};
    for (const auto& pair : pairs) {
        const double enabled = contrastRatio(dark.color(QPalette::Active, pair.text), dark.color(QPalette::Active, pair.behind));
        const double disabled =
            contrastRatio(dark.color(QPalette::Disabled, pair.text), dark.color(QPalette::Disabled, pair.behind));
        EXPECT_GE(enabled, 7.0) << pair.text;
        EXPECT_LT(disabled, enabled) << pair.text;
        EXPECT_GE(disabled, 2.0) << pair.text << ": still legible";
    }
}

// A check box or radio button in the dark look, drawn as the window draws it.
struct Drawn {
    QImage image;
    QRect indicator;
};

template <typename Button>
Drawn draw(QStyle& style, bool checked, bool enabled)
{
    Button button(QStringLiteral("Show Cursor during drill"));
    button.setStyle(&style);
    button.setPalette(platform::darkDesktopPalette());
    button.setChecked(checked);
    button.setEnabled(enabled);
    button.resize(button.sizeHint());
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle::SubElement element =
        std::is_same_v<Button, QRadioButton> ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    return {button.grab().toImage(), style.subElementRect(element, &option, &button)};
}

template <typename Button>
void expectReadable(const char* what)
{
    const std::unique_ptr<QStyle> style(platform::makeDarkDesktopStyle());
    const QPalette dark = platform::darkDesktopPalette();
    const QColor window = dark.color(QPalette::Window);
    const QColor base = dark.color(QPalette::Base);

    // The empty indicator: its frame stands out from the window (3 for the parts of a control).
    const Drawn off = draw<Button>(*style, false, true);
    ASSERT_FALSE(off.indicator.isEmpty()) << what;
    EXPECT_GE(strongestContrast(off.image, off.indicator, window), 3.0) << what;
    EXPECT_GE(strongestContrast(off.image, off.indicator, base), 3.0) << what;

    // The mark, in the middle of the indicator, stands out from the base it lies on.
    const Drawn on = draw<Button>(*style, true, true);
    const QRect middle(on.indicator.center() - QPoint(1, 1), QSize(3, 3));
    EXPECT_GE(strongestContrast(on.image, middle, base), 4.5) << what;
    EXPECT_LT(strongestContrast(off.image, middle, base), 1.5) << what << ": no mark when off";

    // The label is text: 4.5 against the window.
    const QRect label(off.indicator.right() + 4, 0, off.image.width() - off.indicator.right() - 4, off.image.height());
    EXPECT_GE(strongestContrast(off.image, label, window), 4.5) << what;

    // Disabled: quieter than enabled, still to be seen.
    const Drawn disabled = draw<Button>(*style, true, false);
    const double disabledMark = strongestContrast(disabled.image, middle, dark.color(QPalette::Disabled, QPalette::Base));
    EXPECT_LT(disabledMark, strongestContrast(on.image, middle, base)) << what;
    EXPECT_GE(disabledMark, 2.0) << what;
}

TEST(DarkDesktop, CheckBoxesAreReadable) { expectReadable<QCheckBox>("check box"); }

TEST(DarkDesktop, RadioButtonsAreReadable) { expectReadable<QRadioButton>("radio button"); }

} // namespace
