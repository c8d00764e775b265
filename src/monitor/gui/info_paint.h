#pragma once
// What the speed widget paints on its 204 x 204 paint area, from the
// controller's paint state: the dial background (drawn here, not loaded from
// pictures, with the English labels when the artwork is English), the
// needle, the dial value, the day's figures and the word line, or the
// inactive look.
#include "monitor/monitor_view.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QRegion>
#include <QStaticText>
#include <array>
#include <optional>

class QPainter;

namespace monitor::gui {

// The widget's fonts and texts. A text is laid out once and then drawn from
// its glyphs: while typing goes on the dial shows the same few numbers again
// and again, and laying a text out costs far more than drawing it. A window
// keeps one for all its repaints; it forgets its texts once it holds
// kMaxTexts.
class InfoTexts {
public:
    static constexpr int kMaxTexts = 400;
    enum Style { Regular14, Bold14, Bold20, Regular16, kStyles };

    // Draws `text` with its top-left corner at x,y (where the artwork puts it).
    void draw(QPainter& painter, Style style, int x, int y, const QString& text);
    // The same for the figures (counts, times, the dial value): a new one
    // comes at nearly every refresh while typing goes on, so they are not
    // laid out each but put together from the glyphs of the digits and the
    // colon, laid out once; these have no kerning between them and so land
    // on the same pixels. What follows the figures (a speed's unit) is laid
    // out once on its own and drawn after them; a text that does not start
    // with a figure is drawn as draw() does.
    void drawFigures(QPainter& painter, Style style, int x, int y, const QString& text);
    const QFont& font(Style style);
    // QFontMetrics::horizontalAdvance of `text` in the style's font,
    // measured once: measuring lays the text out.
    int advance(Style style, const QString& text);
    // The texts kept laid out or measured (figure characters not counted).
    int size() const { return count_; }

private:
    static constexpr const char* kFigureCharacters = "0123456789:";
    static constexpr int kFigureCount = 11;
    struct Figures {
        bool valid = false;            // all from one font; otherwise figures are laid out as texts
        QRawFont font;
        std::array<quint32, kFigureCount> glyph{};
        std::array<qreal, kFigureCount> advance{};
        qreal ascent = 0;              // from the top to the baseline
    };
    const QStaticText& laidOut(Style style, const QString& text);
    const Figures& figureGlyphs(Style style);

    std::array<std::optional<QFont>, kStyles> fonts_;
    // Makes room for one more text once kMaxTexts are kept.
    void makeRoom();

    std::array<QHash<QString, QStaticText>, kStyles> texts_;
    std::array<QHash<QString, int>, kStyles> advances_;
    int count_ = 0;
    std::array<std::optional<Figures>, kStyles> figures_;
};

// The window's background, of any size.
void paintPanel(QPainter& painter, const QSize& size);
void paintDialBackground(QPainter& painter, bool englishArtwork);
void paintInactiveOverlay(QPainter& painter);
// The dial background, then paintInfoOverBackground.
void paintInfo(QPainter& painter, const WidgetPaintState& state);
// Everything that changes with the state (the needle or the inactive look,
// the labels, the figures and the word line), over a dial background that
// is already there: a window can keep the background in a picture.
void paintInfoOverBackground(QPainter& painter, const WidgetPaintState& state);
// The same for a repaint of the `exposed` area only (in the painter's
// coordinates): parts that lie wholly outside it are not drawn at all.
void paintInfoOverBackground(QPainter& painter, const WidgetPaintState& state, const QRegion& exposed,
                             InfoTexts& texts);
// The part of a window of `size` whose pixels differ between the two
// states: the dial, the figures, the word line, or all of it when the looks
// changed.
QRegion changedArea(const WidgetPaintState& from, const WidgetPaintState& to, const QSize& size);
// Where changedArea stays for a window `width` wide as long as the looks
// stay the same: the dial, the labels, the figures and the word line.
QRect changingArea(int width);

} // namespace monitor::gui
