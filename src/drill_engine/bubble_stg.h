#pragma once
// TBubbleStg: the pictures of the bubble games, drawn in code: the three
// bubble styles (42 x 42, transparent), the escape lamps (21 x 20, off and
// on), in a light and a dark version. The cloud games take theirs from
// here too: four clouds (103 x 41: white, grey, dark, sunny bonus), each
// also in flat colours for remote sessions, and the lamps of missed clouds.
#include <QImage>

namespace drill_engine {

class TBubbleStg {
public:
    explicit TBubbleStg(bool dark);

    // The picture of bubble style 1..3 (others: style 1).
    const QImage& Bubble(int style) const;
    bool dark() const { return dark_; }

    QImage Bubble1, Bubble2, Bubble3;
    QImage BubbleOff, BubbleOn;
    QImage WhiteCloud, GrayCloud, DarkCloud, BonusCloud;
    QImage WhiteCloudLowColor, GrayCloudLowColor, DarkCloudLowColor, BonusCloudLowColor;
    QImage CloudOff, CloudOn;

private:
    bool dark_;
};

} // namespace drill_engine
