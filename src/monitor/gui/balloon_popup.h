#pragma once
// A balloon shown next to a window, for desktops without a tray: a small
// frameless note with a title and a text that goes away by itself.
#include <QTimer>
#include <QWidget>

class QLabel;

namespace monitor::gui {

class BalloonPopup : public QWidget {
    Q_OBJECT
public:
    explicit BalloonPopup(QWidget* parent = nullptr);

    // Beside `anchor` (left of it when there is room, else right), or at
    // the bottom right of the screen without one.
    void showNote(const QString& text, const QString& title, int timeoutMs, const QWidget* anchor);
    QString text() const;
    QString title() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* text_;
    QTimer hideTimer_;
};

} // namespace monitor::gui
