#pragma once
// One report page drawn to fit the widget: white paper with the page's
// picture scaled from the page's pixels to the widget's.
#include <QPicture>
#include <QSize>
#include <QWidget>

namespace reports {

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // An empty picture shows blank paper.
    void setPage(const QPicture& page, QSize pageSize);
    // A picture of the page as shown, at the widget's size (for tests and screenshots).
    QImage rendered() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The part `area` of the page as shown, in widget coordinates.
    QImage renderedArea(const QRect& area) const;

    QPicture page_;
    QSize pageSize_;
};

} // namespace reports
