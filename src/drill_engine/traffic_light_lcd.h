#pragma once
// TTrafficLightLcd: the rhythm light of the text drills. Three lamps, red on
// top, yellow, green at the bottom, each with its caption; the lamp of the
// current state is lit, the others are drawn as outlines.
#include <QString>
#include <QWidget>

namespace drill_engine {

class TTrafficLightLcd : public QWidget {
    Q_OBJECT

public:
    // 0 none, 1 green, 2 yellow, 3 red.
    enum : int { StateNone = 0, StateGreen = 1, StateYellow = 2, StateRed = 3 };

    explicit TTrafficLightLcd(QWidget* parent = nullptr);

    int State() const { return state_; }
    // Repaints only when the state changes: it is set at every keystroke.
    void setState(int state);
    int repaints() const { return repaints_; }

    void setCaptions(const QString& green, const QString& yellow, const QString& red);
    QString GreenCaption, YellowCaption, RedCaption;

    // The lamp of a state (1..3): its circle in widget coordinates.
    static QRect lampRect(int state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int state_ = StateNone;
    int repaints_ = 0;
};

} // namespace drill_engine
