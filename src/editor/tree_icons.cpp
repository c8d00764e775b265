/*
 * Draws the course tree's small pictures once, when TreeIcons is constructed, and keeps them in a
 * vector indexed by tree image number. draw paints each one on a transparent pixmap from its
 * lambda, using the book and page helpers for shared shapes. pixmap() looks up a picture with a
 * range check. icon() combines a normal picture with a selected one. Any slot that makeImages
 * leaves unset stays a null pixmap, which icon() treats as no picture.
 */
#include "editor/tree_icons.h"

#include "editor_session/course_tree_format.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace editor {

namespace {

using Painter = std::function<void(QPainter&)>;

// The painter works directly in pixel coordinates of the kSize pixmap, without scaling.
QPixmap draw(const Painter& paint)
{
    QPixmap pixmap(TreeIcons::kSize, TreeIcons::kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

void book(QPainter& p, const QColor& cover, bool open)
{
    // The outline is a darker shade of the cover colour.
    p.setPen(QPen(cover.darker(150), 1));
    if (open) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 6, 10));
        p.drawRect(QRectF(8.5, 3.5, 6, 10));
        p.setPen(QPen(cover, 1));
        // The loop draws three text lines, at y 6, 8 and 10, on each open page.
        for (int y = 6; y <= 11; y += 2) {
            p.drawLine(QPointF(3, y), QPointF(6, y));
            p.drawLine(QPointF(10, y), QPointF(13, y));
        }
        return;
    }
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1.5, 1.5);
    p.setBrush(Qt::white);
    // The white rectangle is the closed book's title label.
    p.drawRect(QRectF(5.5, 4.5, 6, 3));
}

void page(QPainter& p, const QColor& lines, int lineCount)
{
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(lines, 1));
    // The lines are 2 units apart starting at y 4.5, so five lines end at 12.5, inside the page's
    // bottom edge at 14.5.
    for (int i = 0; i < lineCount; ++i)
        p.drawLine(QPointF(4.5, 4.5 + 2 * i), QPointF(11.5, 4.5 + 2 * i));
}

std::vector<QPixmap> makeImages()
{
    // Default-constructed pixmaps are null, which marks every slot as empty until it is drawn.
    std::vector<QPixmap> images(editor_session::kTreeImageCount);
    // A selected course shows an open book; an unselected one shows the closed book below.
    images[editor_session::tiCourseSelected] = draw([](QPainter& p) { book(p, QColor(30, 90, 170), true); });
    images[editor_session::tiLesson] = draw([](QPainter& p) {
        p.setPen(QPen(QColor(160, 110, 0), 1));
        p.setBrush(QColor(245, 200, 70));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
    });
    images[editor_session::tiExercise] = draw([](QPainter& p) {
        p.setPen(QPen(QColor(20, 110, 40), 1));
        p.setBrush(QColor(200, 240, 200));
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
        p.setPen(QPen(QColor(20, 110, 40), 2));
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7, 10.5), QPointF(11, 5)}));
    });
    images[editor_session::tiDrillOther] = draw([](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(QColor(210, 210, 210));
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    });
    images[editor_session::tiDrillGroupB] = draw([](QPainter& p) { page(p, QColor(60, 60, 200), 5); });
    images[editor_session::tiDrillGroupA] = draw([](QPainter& p) {
        // A single key cap.
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 7), 1.5, 1.5);
        p.setPen(QPen(QColor(30, 30, 30), 1.5));
        p.drawLine(QPointF(6, 9), QPointF(8, 5));
        p.drawLine(QPointF(8, 5), QPointF(10, 9));
    });
    images[6] = draw([](QPainter& p) { page(p, Qt::gray, 3); });
    images[editor_session::tiBold] = draw([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 50, 50));
        p.drawEllipse(QRectF(4, 4, 8, 8));
    });
    images[editor_session::tiDrillGroupC] = draw([](QPainter& p) {
        page(p, QColor(20, 20, 20), 5);
        p.setPen(QPen(QColor(200, 40, 40), 1.5));
        p.drawLine(QPointF(11.5, 10), QPointF(14.5, 14));
    });
    images[9] = draw([](QPainter& p) { page(p, Qt::lightGray, 2); });
    images[editor_session::tiDrillGroupE] = draw([](QPainter& p) {
        p.setPen(QPen(QColor(20, 100, 170), 1));
        p.setBrush(QColor(150, 210, 250));
        p.drawEllipse(QRectF(1.5, 5.5, 8, 8));
        p.drawEllipse(QRectF(8.5, 2.5, 6, 6));
    });
    images[11] = draw([](QPainter& p) { page(p, Qt::lightGray, 4); });
    images[editor_session::tiDrillGroupF] = draw([](QPainter& p) {
        // A stopwatch.
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2.5, 3.5, 11, 11));
        p.drawRect(QRectF(6.5, 0.5, 3, 2));
        p.setPen(QPen(QColor(200, 40, 40), 1.5));
        p.drawLine(QPointF(8, 9), QPointF(8, 5.5));
        p.drawLine(QPointF(8, 9), QPointF(10.5, 10));
    });
    images[editor_session::tiCourse] = draw([](QPainter& p) { book(p, QColor(30, 90, 170), false); });
    images[editor_session::tiDrillGroupD] = draw([](QPainter& p) {
        // A star.
        QPainterPath star;
        // The ten points alternate between radius 7 (tips) and radius 3 (notches), 36 degrees
        // apart, starting straight up. The first tip is (8,1.5) because the centre is at (8,8.5).
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 7.0 : 3.0;
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(8 + r * std::cos(a), 8.5 + r * std::sin(a));
            i == 0 ? star.moveTo(point) : star.lineTo(point);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(170, 110, 0), 1));
        p.setBrush(QColor(250, 200, 40));
        p.drawPath(star);
    });
    return images;
}

} // namespace

// All pictures are drawn here, once, so every later lookup only copies a stored pixmap.
TreeIcons::TreeIcons() : images_(makeImages()) {}

QPixmap TreeIcons::pixmap(int image) const
{
    // An index outside the vector, such as −1, gives a null pixmap rather than a crash.
    if (image < 0 || image >= int(images_.size()))
        return {};
    return images_[size_t(image)];
}

QIcon TreeIcons::icon(int image, int selectedImage) const
{
    QIcon icon;
    const QPixmap normal = pixmap(image);
    // Without a normal picture the icon stays empty, and TreeDrawingModel then shows no
    // decoration.
    if (normal.isNull())
        return icon;
    icon.addPixmap(normal, QIcon::Normal);
    const QPixmap selected = pixmap(selectedImage);
    // When there is no selected picture, a selected row keeps its normal one.
    icon.addPixmap(selected.isNull() ? normal : selected, QIcon::Selected);
    return icon;
}

} // namespace editor
