/*
 * Draws report text and lines through a painter and, when a trace vector is given, records each
 * drawn item; traceLine turns one recorded item into a line of text. The current font is kept as a
 * FontSpec, which the setters change piece by piece. A QFont in pixels is built from it each time
 * the canvas measures or draws, so measurements match what is drawn. setPage points the canvas at
 * a page's painter; with a null painter, drawing calls still record and measuring still works.
 */
#include "reports/report_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

QString quoted(const QString& text)
{
    QString out = text;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash added before each quote.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString styleWords(const DrawnItem& item)
{
    QStringList words;
    if (item.bold)
        words << QStringLiteral("bold");
    if (item.italic)
        words << QStringLiteral("italic");
    if (item.underline)
        words << QStringLiteral("underline");
    if (item.strikeOut)
        words << QStringLiteral("strikeout");
    // A font with no style flags shows as "regular"; several flags join with "+", e.g.
    // "bold+underline".
    return words.isEmpty() ? QStringLiteral("regular") : words.join(QLatin1Char('+'));
}

} // namespace

QString traceLine(const DrawnItem& item)
{
    const QString page = QStringLiteral("page %1 ").arg(item.page);
    if (item.kind == DrawnItem::Kind::Line)
        return page + QStringLiteral("line %1,%2 %3,%4 width %5")
                          .arg(item.x).arg(item.y).arg(item.x2).arg(item.y2).arg(item.lineWidth);
    return page + QStringLiteral("text %1,%2 %3 %4px %5 %6")
                      .arg(item.x).arg(item.y).arg(quoted(item.family)).arg(item.pixelSize)
                      .arg(styleWords(item), quoted(item.text));
}

ReportCanvas::ReportCanvas(int pixelsPerInch, std::vector<DrawnItem>* trace)
    : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96), trace_(trace)
{
}

void ReportCanvas::setPage(QPainter* painter, int page)
{
    painter_ = painter;
    page_ = page;
}

void ReportCanvas::setFont(const FontSpec& font) { font_ = font; }

void ReportCanvas::setStyle(bool bold, bool underline, bool strikeOut)
{
    font_.bold = bold;
    font_.underline = underline;
    font_.strikeOut = strikeOut;
}

void ReportCanvas::setPoints(int points) { font_.points = points; }

void ReportCanvas::setFamily(const QString& family) { font_.family = family; }

int ReportCanvas::pixelSize() const
{
    // Points are 1/72 inch: 10 points at 96 ppi gives round(13.33) = 13 pixels, and at 600 ppi
    // gives 83; the result is never below 1.
    return std::max(1, int(std::lround(font_.points * double(pixelsPerInch_) / 72.0)));
}

QFont ReportCanvas::qfont() const
{
    QFont f(font_.family);
    f.setPixelSize(pixelSize());
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    f.setStrikeOut(font_.strikeOut);
    // The fixed family is also marked fixed pitch, so font matching keeps a monospaced face.
    if (font_.family == kReportFixedFontFamily)
        f.setFixedPitch(true);
    // Whole-pixel advances: the trace and the layout must not depend on how
    // a device happens to hint.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int ReportCanvas::fontHeight() const { return QFontMetrics(qfont()).height(); }

int ReportCanvas::textWidth(const QString& text) const { return QFontMetrics(qfont()).horizontalAdvance(text); }

void ReportCanvas::textOut(int x, int y, const QString& text)
{
    // Empty text is neither drawn nor traced.
    if (text.isEmpty())
        return;
    const QFont f = qfont();
    if (painter_) {
        painter_->setFont(f);
        painter_->setPen(Qt::black);
        // drawText places text by its baseline, so the ascent is added to put the text's top at y.
        painter_->drawText(x, y + QFontMetrics(f).ascent(), text);
    }
    if (trace_) {
        DrawnItem item;
        item.page = page_;
        item.x = x;
        item.y = y;
        item.family = font_.family;
        // The trace records the computed pixel size, not the points, so it shows what was actually
        // drawn at this resolution.
        item.pixelSize = pixelSize();
        item.bold = font_.bold;
        item.italic = font_.italic;
        item.underline = font_.underline;
        item.strikeOut = font_.strikeOut;
        item.text = text;
        trace_->push_back(item);
    }
}

void ReportCanvas::line(int x1, int y1, int x2, int y2, int width)
{
    if (painter_) {
        QPen pen(Qt::black);
        pen.setWidth(width);
        // Flat caps end the line at its end points instead of lengthening it by the pen's width.
        pen.setCapStyle(Qt::FlatCap);
        painter_->setPen(pen);
        painter_->drawLine(x1, y1, x2, y2);
    }
    if (trace_) {
        DrawnItem item;
        item.kind = DrawnItem::Kind::Line;
        item.page = page_;
        item.x = x1;
        item.y = y1;
        item.x2 = x2;
        item.y2 = y2;
        item.lineWidth = width;
        trace_->push_back(item);
    }
}

} // namespace reports
