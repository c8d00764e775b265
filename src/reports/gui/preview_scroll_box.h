#pragma once
// The scroll box that holds the page: the mouse wheel moves it by 30 pixels
// a notch, and a change of its client area is announced so that the page
// can be laid out again.
#include <QScrollArea>

namespace reports {

class PreviewScrollBox : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kWheelStep = 30;

    explicit PreviewScrollBox(QWidget* parent = nullptr);

signals:
    void clientResized();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace reports
