#pragma once
// TFingers: the hand picture of the keyboard drills, with a coloured spot on
// every finger tip; the finger(s) to use now are marked in a strong colour,
// the others pale.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace drill_engine {

struct FingerTipColors {
    QColor pen;
    QColor brush;
};

// The spot of a finger (1..10): by finger family, strong when marked. With
// oneColor (the policy "disable_colorkbd") every marked finger takes the
// little fingers' colours.
FingerTipColors fingerTipColors(int finger, bool marked, bool oneColor);

class TFingers : public QWidget {
public:
    explicit TFingers(QWidget* parent = nullptr);

    int Finger() const { return VFinger; }
    // Marks one finger (-1 or 0: none); the mask is cleared.
    void SetFinger(int finger);
    quint16 Fingers() const { return VFingers; }
    // Marks every finger f whose bit 2^f is set.
    void SetFingers(quint16 mask);
    bool marked(int finger) const;

    const QImage& HandPic() const { return FHandPic; }
    // The control takes the picture's size.
    void SetHandPic(const QImage& picture);

    bool oneColor = false;   // the policy "disable_colorkbd"; the drill sets it from its settings

    int VFinger = -1;
    quint16 VFingers = 0;
    QImage FHandPic;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace drill_engine
