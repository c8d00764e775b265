#pragma once
// What the speed widget paints on its 204 x 204 paint area, from a plain
// state: the dial background (drawn here, not loaded from pictures), the
// needle, the dial value, the day's figures and the word line, or the
// inactive look.
#include <QPoint>
#include <QString>

class QPainter;

namespace monitor::gui {

struct InfoPaintState {
    bool active = false;
    // The background carries the English labels itself; otherwise the
    // language's labels are painted over it.
    bool englishArtwork = true;
    // The word line is shown (the user collects words and lets them scroll).
    bool scroll = true;
    int dialValue = 0;          // words per minute, 0-99 shown with two digits
    int needleAngle = 224;      // degrees, clockwise from straight up
    QString words;              // the figures, already formatted
    QString time;
    QString averageSpeed;
    QString wordLine;
    // The labels when the artwork does not carry them (texts 1, 658, 130, 116).
    QString titleLabel;
    QString wordsLabel;
    QString timeLabel;
    QString speedLabel;
};

constexpr int kPaintAreaSize = 204;
constexpr QPoint kDialCentre{51, 50};
constexpr int kNeedleLength = 42;

// The needle's tip for an angle: each product rounded to an integer.
QPoint needleTip(int angleDegrees);

void paintDialBackground(QPainter& painter, bool englishArtwork);
void paintInactiveOverlay(QPainter& painter);
void paintInfo(QPainter& painter, const InfoPaintState& state);

} // namespace monitor::gui
