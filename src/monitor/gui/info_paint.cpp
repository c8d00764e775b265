#include "monitor/gui/info_paint.h"

#include "monitor/needle.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace monitor::gui {

namespace {

constexpr int kPaintAreaSize = kWidgetPaintArea.width();
constexpr QPoint kDialCentre = kNeedleCentre;

// The widget's artwork names a font the desktop may not have; the next
// families keep the figures' width close to it.
QFont widgetFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// Texts are placed by their top-left corner, as the artwork was laid out.
void textAt(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QRect(x, y, kPaintAreaSize * 2, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

const QColor kPanel(0x1f, 0x2a, 0x38);
const QColor kPanelEdge(0x3c, 0x4f, 0x66);
const QColor kFace(0x12, 0x18, 0x22);
const QColor kTick(0xc8, 0xd2, 0xdc);
const QColor kHighTick(0xff, 0x8a, 0x3d);
// The marks go up to this many words per minute; from kFastMark on they
// are drawn as the fast range.
constexpr int kTopMark = 120;
constexpr int kFastMark = 80;

// Where each changing part is drawn, with room for antialiasing and for the
// texts' descents; texts may run on to the right edge.
// The dial, its needle or veil, and its digits (a circle of 48 around 51,50).
QRect dialArea() { return QRect(0, 0, 104, 104); }
// Within it, what a new dial value changes: the needle, a line 2 wide on the
// outer part of the dial up to its tip, and the digits, 20 high, up to three
// of them, in the middle. The needle sweeps the whole dial, so it keeps out
// of the middle where the digits are: it never runs across them. Both stay
// well inside the window's rounded corner, so a repaint of them is a few
// rectangles, not the corner's many rows.
constexpr double kNeedleInnerRadius = 25;
QPoint needleBase(const WidgetPaintState& state)
{
    const double a = state.needleAngle * std::numbers::pi / 180.0;
    return QPoint(int(std::lround(kDialCentre.x() + kNeedleInnerRadius * std::sin(a))),
                  int(std::lround(kDialCentre.y() - kNeedleInnerRadius * std::cos(a))));
}
QRect needleArea(const WidgetPaintState& state)
{
    return QRect(needleBase(state), state.needleTip).normalized().adjusted(-3, -3, 3, 3);
}
QRect digitsArea() { return QRect(kDialCentre.x() - 24, kDialCentre.y() - 17, 48, 34); }
// The language's four labels from y 4 to 61 + 20, from x 95 and 99.
QRect labelsArea(int width) { return QRect(90, 0, width - 90, 82); }
// The three figures from y 24 to 61 + 20, at x 145.
QRect figuresArea(int width) { return QRect(140, 20, width - 140, 62); }
// The word line at 109,80, 16 high.
QRect wordLineArea(int width) { return QRect(104, 76, width - 104, 30); }

} // namespace

const QFont& InfoTexts::font(Style style)
{
    std::optional<QFont>& font = fonts_[style];
    if (!font) {
        static constexpr struct {
            int pixels;
            bool bold;
        } kLooks[kStyles] = {{14, false}, {14, true}, {20, true}, {16, false}};
        font = widgetFont(kLooks[style].pixels, kLooks[style].bold);
    }
    return *font;
}

namespace {

QStaticText prepared(const QString& text, const QFont& font)
{
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font);
    return laidOut;
}

bool isFigureCharacter(QChar c) { return (c >= u'0' && c <= u'9') || c == u':'; }

// The position of a figure character in kFigureCharacters.
int figureIndex(QChar c) { return c == u':' ? 10 : c.unicode() - u'0'; }

} // namespace

void InfoTexts::makeRoom()
{
    if (count_ < kMaxTexts)
        return;
    for (QHash<QString, QStaticText>& each : texts_)
        each.clear();
    for (QHash<QString, int>& each : advances_)
        each.clear();
    count_ = 0;
}

const QStaticText& InfoTexts::laidOut(Style style, const QString& text)
{
    QHash<QString, QStaticText>& texts = texts_[style];
    auto found = texts.find(text);
    if (found == texts.end()) {
        makeRoom();
        found = texts_[style].insert(text, prepared(text, font(style)));
        ++count_;
    }
    return *found;
}

int InfoTexts::advance(Style style, const QString& text)
{
    QHash<QString, int>& advances = advances_[style];
    auto found = advances.constFind(text);
    if (found != advances.constEnd())
        return *found;
    makeRoom();
    ++count_;
    return *advances_[style].insert(text, QFontMetrics(font(style)).horizontalAdvance(text));
}

void InfoTexts::draw(QPainter& painter, Style style, int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    const QStaticText& glyphs = laidOut(style, text);
    painter.setFont(font(style));
    painter.drawStaticText(x, y, glyphs);
}

void InfoTexts::drawFigures(QPainter& painter, Style style, int x, int y, const QString& text)
{
    const Figures& figures = figureGlyphs(style);
    // The figures at the start; a speed may go on with its unit (" WPM").
    const qsizetype count = std::find_if_not(text.begin(), text.end(), isFigureCharacter) - text.begin();
    if (!figures.valid || count == 0) {
        draw(painter, style, x, y, text);
        return;
    }
    // One run of glyphs for the figures, put together from the laid-out
    // characters: no layout, and one draw.
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(count);
    positions.reserve(count);
    qreal at = 0;
    for (const QChar c : QStringView(text).first(count)) {
        const int i = figureIndex(c);
        indexes << figures.glyph[i];
        positions << QPointF(at, 0);
        at += figures.advance[i];
    }
    QGlyphRun run;
    run.setRawFont(figures.font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(x, y + figures.ascent), run);
    if (count == text.size())
        return;
    // The unit is laid out once and drawn where the whole text would have
    // put it: a new speed then lays out nothing.
    const QString rest = text.sliced(count);
    painter.setFont(font(style));
    painter.drawStaticText(QPointF(x + at, y), laidOut(style, rest));
}

const InfoTexts::Figures& InfoTexts::figureGlyphs(Style style)
{
    std::optional<Figures>& known = figures_[style];
    if (known)
        return *known;
    known.emplace();
    // All figure characters laid out once, as a text of them would be: their
    // glyphs, where each starts, and the baseline below the top.
    QTextLayout layout(QString::fromLatin1(kFigureCharacters), font(style));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (!line.isValid() || runs.size() != 1 || runs.first().glyphIndexes().size() != kFigureCount)
        return *known;   // not one font for all of them: laid out as texts
    const QGlyphRun& laidOut = runs.first();
    const QList<quint32> indexes = laidOut.glyphIndexes();
    const QList<QPointF> starts = laidOut.positions();
    const QList<QPointF> advances = laidOut.rawFont().advancesForGlyphIndexes(indexes);
    for (int i = 0; i < kFigureCount; ++i) {
        known->glyph[i] = indexes[i];
        known->advance[i] = i + 1 < kFigureCount ? starts[i + 1].x() - starts[i].x() : advances[i].x();
    }
    known->font = laidOut.rawFont();
    known->ascent = starts.first().y() - line.y();
    known->valid = true;
    return *known;
}

void paintPanel(QPainter& painter, const QSize& size)
{
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, kPanel.lighter(115));
    shade.setColorAt(1, kPanel.darker(125));
    painter.fillRect(QRect(QPoint(0, 0), size), shade);
    // Between the word line and the buttons.
    painter.setPen(QPen(kPanelEdge, 1));
    painter.drawLine(QPointF(24, 108.5), QPointF(size.width() - 24, 108.5));
}

void paintDialBackground(QPainter& painter, bool englishArtwork)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The dial: a dark face with a ring of marks, the tens of words per
    // minute as long marks, placed with the needle's own angles.
    painter.setPen(QPen(kPanelEdge, 3));
    painter.setBrush(kFace);
    painter.drawEllipse(QPointF(kDialCentre), 48, 48);
    for (int value = 0; value <= kTopMark; value += 5) {
        const double a = needleAngle(value) * std::numbers::pi / 180.0;
        const bool ten = value % 10 == 0;
        const double inner = ten ? 36 : 40;
        painter.setPen(QPen(value >= kFastMark ? kHighTick : kTick, ten ? 2 : 1));
        painter.drawLine(QPointF(kDialCentre.x() + inner * std::sin(a), kDialCentre.y() - inner * std::cos(a)),
                         QPointF(kDialCentre.x() + 45 * std::sin(a), kDialCentre.y() - 45 * std::cos(a)));
    }
    // The figures' frame on the right.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kPanelEdge, 1));
    painter.drawRoundedRect(QRectF(92.5, 20.5, 124, 58), 6, 6);
    if (englishArtwork) {
        // The English artwork carries its labels, where the language's
        // labels would otherwise be painted.
        painter.setPen(Qt::white);
        painter.setFont(widgetFont(14, true));
        textAt(painter, 95, 4, QStringLiteral("Strikewise"));
        painter.setFont(widgetFont(14, false));
        textAt(painter, 99, 24, QStringLiteral("Words"));
        textAt(painter, 99, 42, QStringLiteral("Time"));
        textAt(painter, 99, 61, QStringLiteral("Speed"));
    }
    painter.restore();
}

void paintInactiveOverlay(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A grey veil over the dial and a pause sign: nothing is measured.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80, 150));
    painter.drawEllipse(QPointF(kDialCentre), 48, 48);
    painter.setBrush(QColor(0xf0, 0xf0, 0xf0));
    // Above the dial value in the middle, which stays readable.
    painter.drawRoundedRect(QRectF(kDialCentre.x() - 9, kDialCentre.y() - 38, 6, 18), 2, 2);
    painter.drawRoundedRect(QRectF(kDialCentre.x() + 3, kDialCentre.y() - 38, 6, 18), 2, 2);
    painter.restore();
}

void paintInfo(QPainter& painter, const WidgetPaintState& state)
{
    paintDialBackground(painter, state.englishArtwork);
    paintInfoOverBackground(painter, state);
}

QRegion changedArea(const WidgetPaintState& from, const WidgetPaintState& to, const QSize& size)
{
    const QRect all(QPoint(0, 0), size);
    if (from.active != to.active || from.englishArtwork != to.englishArtwork || from.scroll != to.scroll
        || from.titleLabel != to.titleLabel || from.wordsLabel != to.wordsLabel || from.timeLabel != to.timeLabel
        || from.speedLabel != to.speedLabel)
        return all;
    QRegion changed;
    if (from.dial != to.dial || from.needleAngle != to.needleAngle || from.needleTip != to.needleTip) {
        changed += needleArea(from);
        changed += needleArea(to);
        changed += digitsArea();
    }
    if (from.words != to.words || from.typingTime != to.typingTime || from.averageSpeed != to.averageSpeed)
        changed += figuresArea(size.width());
    if (from.wordLine != to.wordLine)
        changed += wordLineArea(size.width());
    return changed.intersected(all);
}

QRect changingArea(int width)
{
    return dialArea() | labelsArea(width) | figuresArea(width) | wordLineArea(width);
}

void paintInfoOverBackground(QPainter& painter, const WidgetPaintState& state)
{
    InfoTexts texts;
    paintInfoOverBackground(painter, state, QRect(0, 0, painter.device()->width(), painter.device()->height()),
                            texts);
}

void paintInfoOverBackground(QPainter& painter, const WidgetPaintState& state, const QRegion& exposed,
                             InfoTexts& texts)
{
    // Laying out a text costs more than drawing it: parts outside the
    // exposed area are left out altogether, not only clipped away.
    const int width = painter.device()->width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dial = exposed.intersects(dialArea());
    if (dial) {
        if (state.active) {
            painter.setPen(QPen(Qt::red, 2));
            painter.drawLine(needleBase(state), state.needleTip);
        } else {
            paintInactiveOverlay(painter);
        }
    }
    // The figures show in both looks: inactive, the last ones measured.
    painter.setPen(Qt::white);
    if (!state.englishArtwork && exposed.intersects(labelsArea(width))) {
        texts.draw(painter, InfoTexts::Bold14, 95, 4, state.titleLabel);
        texts.draw(painter, InfoTexts::Regular14, 99, 24, state.wordsLabel);
        texts.draw(painter, InfoTexts::Regular14, 99, 42, state.timeLabel);
        texts.draw(painter, InfoTexts::Regular14, 99, 61, state.speedLabel);
    }
    if (exposed.intersects(figuresArea(width))) {
        texts.drawFigures(painter, InfoTexts::Regular14, 145, 24, state.words);
        texts.drawFigures(painter, InfoTexts::Regular14, 145, 42, state.typingTime);
        texts.drawFigures(painter, InfoTexts::Regular14, 145, 61, state.averageSpeed);
    }
    if (dial) {
        // Centred on the dial, inside the needle's inner end.
        const QString digits = QStringLiteral("%1").arg(state.dial, 2, 10, QLatin1Char('0'));
        const QFontMetrics metrics(texts.font(InfoTexts::Bold20));
        texts.drawFigures(painter, InfoTexts::Bold20, kDialCentre.x() - texts.advance(InfoTexts::Bold20, digits) / 2,
                          kDialCentre.y() - metrics.height() / 2, digits);
    }
    // The word line: the last word or " (...) " in grey while measuring, a
    // notice in yellow while inactive.
    if ((!state.active || state.scroll) && exposed.intersects(wordLineArea(width))) {
        painter.setPen(state.active ? QColor(0xa0, 0xa0, 0xa0) : QColor(Qt::yellow));
        texts.draw(painter, InfoTexts::Regular16, 109, 80, state.wordLine);
    }
    painter.restore();
}

} // namespace monitor::gui
