#include "drill_engine/keyboard_page_layout.h"

#include <QtGlobal>

namespace drill_engine {

namespace {

// The page column inside its shading frame (the console's top, bottom and
// side shadings): what stands on the page stays off them.
constexpr int kFrameBottom = 498;
constexpr int kKeyboardLeft = 40, kKeyboardWidth = 502;
constexpr int kGap = 4;

// The console column: the time panel ends at 158, the buttons begin at 450.
constexpr int kColumnLeft = 606, kColumnRight = 772;
constexpr int kColumnTop = 170, kButtonsTop = 450;
constexpr int kTitleHeight = 18;
constexpr int kLampsGap = 16;

} // namespace

namespace {

// The keyboard between top and bottom. Keys drawn larger than their own size
// only look blurred: a keyboard with room to spare keeps its size and stands
// at the bottom of its room (right above the hand, the finger picture under
// the keys it shows).
QRect keyboardIn(int top, int bottom, QSize keys)
{
    int height = qMax(0, bottom - top);
    if (keys.width() > 0 && keys.height() > 0) {
        const double widthScale = qMin(1.0, double(kKeyboardWidth) / keys.width());
        height = qMin(height, int(keys.height() * widthScale + 0.5));
    }
    return QRect(kKeyboardLeft, bottom - height, kKeyboardWidth, height);
}

} // namespace

KeyboardPageLayout layOutKeyboardPage(int top, QSize hand, QSize keys)
{
    KeyboardPageLayout out;
    const int handTop = kFrameBottom - kGap - hand.height();
    // The hand under the middle of the keyboard, whose keys are centred.
    out.hand = QPoint(kKeyboardLeft + (kKeyboardWidth - hand.width()) / 2, handTop);
    out.keyboard = keyboardIn(top, handTop - kGap, keys);
    return out;
}

QRect layOutKeyboardBelow(int top, QSize keys) { return keyboardIn(top, kFrameBottom - kGap, keys); }

KeyboardConsoleLayout layOutKeyboardConsole(bool lamps, QSize lampsSize)
{
    KeyboardConsoleLayout out;
    out.lampsTitle = QPoint(kColumnLeft, kColumnTop);
    out.lamps = QPoint(kColumnLeft, kColumnTop + kTitleHeight + kGap);
    const int top = lamps ? out.lamps.y() + lampsSize.height() + kLampsGap : kColumnTop;
    out.instructions = QRect(kColumnLeft, top, kColumnRight - kColumnLeft, kButtonsTop - kGap - top);
    return out;
}

} // namespace drill_engine
