#pragma once
// TMissedLcd: the repetition lamps of the key drills. vTotal lamps side by
// side, the first vMissed of them lit; the control takes the lamps' width.
#include <QImage>
#include <QWidget>

namespace drill_engine {

class TMissedLcd : public QWidget {
public:
    explicit TMissedLcd(QWidget* parent = nullptr);

    int Total() const { return vTotal; }
    void SetTotal(int total);
    int Missed() const { return vMissed; }
    void SetMissed(int missed);
    void SetPictures(const QImage& normal, const QImage& missed);
    void setColor(const QColor& color);

    int vTotal = 0;
    int vMissed = 0;
    QImage NormalBmp;
    QImage MissedBmp;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    void describe();
};

} // namespace drill_engine
