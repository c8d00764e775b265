#include "drill_engine/keyboard_page_layout.h"

namespace drill_engine {

namespace {

// The drill page inside the book's frame, left of the console column.
constexpr int kPageHeight = 528;
constexpr int kKeyboardLeft = 40, kKeyboardWidth = 502;
constexpr int kGap = 4;
// A tip is a 24-pixel picture with its text beside it.
constexpr int kTipLeft = 20, kTipHeight = 24, kTipStep = 26;

} // namespace

KeyboardPageLayout layOutKeyboardPage(int top, int tipRows, QSize hand)
{
    KeyboardPageLayout out;
    int bottom = kPageHeight - kGap;
    const int tipsTop = bottom - (tipRows > 0 ? (tipRows - 1) * kTipStep + kTipHeight : 0);
    for (int row = 0; row < tipRows; ++row)
        out.tips << QPoint(kTipLeft, tipsTop + row * kTipStep);
    if (tipRows > 0)
        bottom = tipsTop - kGap;
    const int handTop = bottom - hand.height();
    // The hand under the middle of the keyboard, whose keys are centred.
    out.hand = QPoint(kKeyboardLeft + (kKeyboardWidth - hand.width()) / 2, handTop);
    out.keyboard = QRect(kKeyboardLeft, top, kKeyboardWidth, qMax(0, handTop - kGap - top));
    return out;
}

} // namespace drill_engine
