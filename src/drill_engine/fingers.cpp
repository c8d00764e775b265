/*
 * Draws the hand picture and colours the fingers named by either one finger number or a bit mask;
 * each setter clears the other's value, so only one of the two marks at a time. Colours come from
 * fingerTipColors, which pairs mirrored fingers into colour families, and oneColor gives every
 * marked finger the little-finger family. paintEvent paints in two passes: the whole shapes of
 * marked fingers first, then every finger's nail on top.
 */
#include "drill_engine/fingers.h"

#include "drill_engine/keyboard_drill_pictures.h"
#include "drill_engine/win_color.h"

#include <QPainter>

namespace drill_engine {

namespace {

// $BBGGRR pen and brush, marked and pale, per finger family.
struct FamilyColors {
    quint32 markedPen, markedBrush, palePen, paleBrush;
};
constexpr FamilyColors kLittle{0xB25747, 0xFF997D, 0xCE9A90, 0xFFD0C4};
constexpr FamilyColors kRing{0x313186, 0x5757DC, 0x9090BC, 0xAFAFEC};
constexpr FamilyColors kMiddleLeft{0x28AF81, 0x37DDAD, 0x8FB59C, 0x9DEACE};
constexpr FamilyColors kMiddleRight{0x1F8764, 0x37DDAD, 0x8FB59C, 0x9DEACE};
constexpr FamilyColors kIndex{0xB25B78, 0xFE9FCB, 0xB899B5, 0xFBCBE4};
constexpr FamilyColors kThumb{0x687075, 0xAAB8BF, 0x93B1A6, 0xCBD9E0};

const FamilyColors& familyOf(int finger)
{
    // Fingers pair up mirrored, 1 with 8, 2 with 7 and 4 with 5; 3 and 6 share their brushes but
    // not their marked pen, and any other number takes the kThumb colours.
    switch (finger) {
    case 1:
    case 8:
        return kLittle;
    case 2:
    case 7:
        return kRing;
    case 3:
        return kMiddleLeft;
    case 6:
        return kMiddleRight;
    case 4:
    case 5:
        return kIndex;
    default:
        return kThumb;
    }
}

} // namespace

FingerTipColors fingerTipColors(int finger, bool marked, bool oneColor)
{
    // oneColor changes only marked fingers; unmarked ones keep their family's pale colours.
    const FamilyColors& family = marked && oneColor ? kLittle : familyOf(finger);
    return marked ? FingerTipColors{winColor(family.markedPen), winColor(family.markedBrush)}
                  : FingerTipColors{winColor(family.palePen), winColor(family.paleBrush)};
}

TFingers::TFingers(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fingers"));
    SetHandPic(handPicture(HandStyle::Normal));
}

void TFingers::SetFinger(int finger)
{
    // Skips the repaint when nothing changes; clearing the mask leaves the single finger as the
    // only one marked.
    if (VFinger == finger && VFingers == 0)
        return;
    VFinger = finger;
    VFingers = 0;
    update();
}

void TFingers::SetFingers(quint16 mask)
{
    if (VFingers == mask && VFinger == -1)
        return;
    VFingers = mask;
    // With VFinger -1 no finger of 1 to 10 matches it, so only the mask decides.
    VFinger = -1;
    update();
}

bool TFingers::marked(int finger) const
{
    // Bit n of the mask marks finger n, e.g. mask 0x0018 marks fingers 3 and 4; numbers outside 0
    // to 15 can match only VFinger.
    return finger == VFinger || (finger >= 0 && finger < 16 && (VFingers >> finger & 1u));
}

void TFingers::SetHandPic(const QImage& picture)
{
    FHandPic = picture;
    // The control takes the picture's size, so a new hand picture also resizes it.
    resize(picture.size());
    update();
}

void TFingers::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, FHandPic);
    p.setRenderHint(QPainter::Antialiasing);
    for (int finger = 1; finger <= 10; ++finger) {
        // The finger to use is coloured whole, so it is found at a glance;
        // the others keep only their pale nail.
        if (!marked(finger))
            continue;
        const FingerTipColors colors = fingerTipColors(finger, true, oneColor);
        p.setPen(QPen(colors.pen, 2));
        p.setBrush(colors.brush);
        p.drawPath(fingerShape(finger));
    }
    // Nails come after all whole fingers so that no finger shape covers one; each is an ellipse
    // centred on fingerTip.
    for (int finger = 1; finger <= 10; ++finger) {
        const FingerTipColors colors = fingerTipColors(finger, marked(finger), oneColor);
        p.setPen(QPen(colors.pen, 2));
        p.setBrush(colors.brush);
        const QPoint tip = fingerTip(finger);
        p.drawEllipse(QRect(tip.x() - kFingerTipWidth / 2, tip.y() - kFingerTipHeight / 2, kFingerTipWidth,
                            kFingerTipHeight));
    }
}

} // namespace drill_engine
