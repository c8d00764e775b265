#pragma once
// ReportCanvas: everything a report draws goes through here. It paints on the
// surface's painter and, when asked, keeps a trace of each drawn text and
// line (page, position in pixels, font and style), which the command line
// prints and the tests read.
//
// Fonts are named explicitly and sized in pixels from points at the
// surface's pixels per inch, so the layout never depends on the screen.
#include <QFont>
#include <QString>
#include <vector>

class QPainter;

namespace reports {

inline const QString kReportFontFamily = QStringLiteral("DejaVu Sans");
inline const QString kReportFixedFontFamily = QStringLiteral("DejaVu Sans Mono");

struct FontSpec {
    QString family = kReportFontFamily;
    int points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontSpec&) const = default;
};

struct DrawnItem {
    enum class Kind { Text, Line };
    Kind kind = Kind::Text;
    int page = 1;
    int x = 0;          // text: the top-left corner; line: its start
    int y = 0;
    int x2 = 0;         // line only: its end and width
    int y2 = 0;
    int lineWidth = 0;
    QString family;     // text only
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString text;
};

// One line of the trace, for example
//   page 1 text 38,45 "DejaVu Sans" 13px bold "Diploma"
//   page 1 line 38,60 729,60 width 6
QString traceLine(const DrawnItem& item);

class ReportCanvas {
public:
    // `trace` may be null: nothing is recorded then.
    ReportCanvas(int pixelsPerInch, std::vector<DrawnItem>* trace);

    // The painter of page `page`; null stops drawing (measuring goes on).
    void setPage(QPainter* painter, int page);

    void setFont(const FontSpec& font);
    const FontSpec& font() const { return font_; }
    void setStyle(bool bold, bool underline = false, bool strikeOut = false);
    void setPoints(int points);
    void setFamily(const QString& family);

    int pixelSize() const;
    // The height of a line of the current font in pixels (ascent + descent).
    int fontHeight() const;
    int textWidth(const QString& text) const;

    // Draws text with its top-left corner at x, y.
    void textOut(int x, int y, const QString& text);
    // A solid line of the given width in pixels.
    void line(int x1, int y1, int x2, int y2, int width);

private:
    QFont qfont() const;

    int pixelsPerInch_;
    std::vector<DrawnItem>* trace_;
    QPainter* painter_ = nullptr;
    int page_ = 1;
    FontSpec font_;
};

} // namespace reports
