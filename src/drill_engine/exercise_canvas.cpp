/*
 * Lays out and paints the typing area's words without any text control: each TWordInfo carries its
 * own position, row and colour, and paintEvent draws only the words whose area meets the dirty
 * region. Subclasses fill WordList in BuildPage through AddWord and NewRow, which share the layout
 * cursor X and Row; ClearWords resets that cursor and the error mark. DrawWord never paints: it
 * records which single word shows an error and schedules a repaint, and paintWord, paintCharCursor
 * and cursorTextOf then draw. Colours are kept as $BBGGRR values and converted with winColor only
 * at paint time.
 */
#include "drill_engine/exercise_canvas.h"

#include "drill_engine/char_cluster.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

namespace drill_engine {

namespace {

// Compared with EnterLabel: while the label is still this default, paintWord draws the return
// arrow after a line-ending word, and the cursor shows blank spaces instead of the label.
const QString kDefaultEnterLabel = QStringLiteral("«");
// The return arrow shown after a word that ends its line.
const QString kReturnArrow = QString(QChar(0x21B5));
constexpr quint32 kErrorColor = 0x0000FF;   // red

} // namespace

TExerciseCanvas::TExerciseCanvas(QWidget* parent)
    : QWidget(parent), ActiveColor(look::kTextColor), FontColor(look::kTextColor)
{
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    // The background is kept only in the palette, and setAutoFillBackground just above makes Qt
    // fill it before each paint, which is what erases old drawing.
    setColor(look::kDrillBackColor);
    resize(200, 200);
    setFont(look::canvasFont());
    // Starts the layout cursor at the left margin, as ClearWords does.
    X = LeftMargin;
}

quint32 TExerciseCanvas::Color() const
{
    return toWinColor(palette().color(backgroundRole()));
}

void TExerciseCanvas::setColor(quint32 color)
{
    QPalette colors = palette();
    colors.setColor(backgroundRole(), winColor(color));
    setPalette(colors);
    update();
}

int TExerciseCanvas::fontHeight() const
{
    // A font set in points reports a pixel size of -1, so the height then comes from QFontInfo,
    // which resolves the font actually used.
    const int pixels = font().pixelSize();
    return pixels > 0 ? pixels : QFontInfo(font()).pixelSize();
}

int TExerciseCanvas::textWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

QString TExerciseCanvas::WordText(int index) const
{
    // index counts from ActiveWord, e.g. WordText(1) is the word after the active one and
    // WordText(-1) the one before.
    const qsizetype i = qsizetype(ActiveWord) + index;
    return i >= 0 && i < WordList.size() ? WordList.at(i).Text : QString();
}

bool TExerciseCanvas::NextIsEnter() const
{
    return ActiveWord >= 0 && ActiveWord < WordList.size() && WordList.at(ActiveWord).EnterFollows;
}

QString TExerciseCanvas::ActiveString() const
{
    if (ActiveWord < 0 || ActiveWord >= WordList.size())
        return QString();
    const TWordInfo& word = WordList.at(ActiveWord);
    if (CharIndex < 0)
        return word.Text;
    if (CharIndex < word.Text.size())
        return word.Text.mid(CharIndex, 1);
    // One past the text the cursor stands on the separator, e.g. "cat" with CharIndex 3 gives "\r"
    // for a line-ending word and " " otherwise.
    if (CharIndex == word.Text.size())
        return word.EnterFollows ? QStringLiteral("\r") : QStringLiteral(" ");
    return QString();
}

int TExerciseCanvas::RowTop(int row) const
{
    // Rows are 1-based and each takes fontHeight plus 6 pixels: with a 20-pixel font and TopMargin
    // 2, row 3 starts at 26 * 2 + 2 = 54.
    return (fontHeight() + 6) * (row - 1) + TopMargin;
}

bool TExerciseCanvas::PastRightEdge(int x) const
{
    // Windows' client right is the width (one past the last pixel).
    return x > width() - RightMargin;
}

bool TExerciseCanvas::NewRow()
{
    // The top of the row after the next one is where the next row ends, gap included; when that
    // passes the bottom margin, X and Row stay as they are.
    if (height() - BottomMargin < RowTop(Row + 2))
        return true;
    X = LeftMargin;
    ++Row;
    return false;
}

void TExerciseCanvas::AddWord(const QString& text)
{
    // The word takes the current layout position, but AddWord does not move X, so the caller
    // advances it; DefaultClr keeps the starting colour.
    TWordInfo word;
    word.Text = text;
    word.X = X;
    word.Row = Row;
    word.Color = FontColor;
    word.DefaultClr = FontColor;
    WordList.append(word);
}

void TExerciseCanvas::ClearWords()
{
    WordList.clear();
    errorWord_ = -1;
    X = LeftMargin;
    Row = 1;
    update();
}

void TExerciseCanvas::FontChanged()
{
    // The active word takes the current FontColor before BuildPage lays all words out again with
    // the new font metrics.
    if (ActiveWord >= 0 && ActiveWord < WordList.size())
        WordList[ActiveWord].Color = FontColor;
    BuildPage();
    update();
}

void TExerciseCanvas::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // setFont, including the constructor's call, arrives here; inside the constructor only this
    // class's versions run, so the empty base BuildPage is reached.
    if (event->type() == QEvent::FontChange)
        FontChanged();
}

void TExerciseCanvas::DrawWord(int index, int erase, bool error)
{
    if (index < 0 || index >= WordList.size())
        return;
    // errorWord_ holds a single index, so marking one word takes the mark from any other.
    if (error)
        errorWord_ = index;
    else if (errorWord_ == index)
        errorWord_ = -1;
    // A null EraseRect leaves the union as the word area alone.
    update(wordArea(WordList.at(index)).united(EraseRect(index, erase)));
}

QRect TExerciseCanvas::EraseRect(int index, int erase) const
{
    if (erase <= 0 || index < 0 || index >= WordList.size())
        return QRect();
    const TWordInfo& word = WordList.at(index);
    const bool charCursor = index == ActiveWord && ShowActive && CharIndex >= 0;
    // In character mode the active word's area reaches seven space widths to the left, over the
    // cursor arrow; erase 2 adds two spaces on the right, a line-ending word three more for its
    // return mark, and the height is 1.2 font heights, e.g. 24 pixels for a 20-pixel font.
    const int left = charCursor ? word.X - textWidth(QStringLiteral("       ")) : word.X;
    int right = word.X + textWidth(word.Text);
    if (erase >= 2)
        right += textWidth(QStringLiteral("  "));
    if (word.EnterFollows)
        right += textWidth(QStringLiteral("   "));
    return QRect(QPoint(left, RowTop(word.Row)), QPoint(right - 1, RowTop(word.Row) + qRound(fontHeight() * 1.2) - 1));
}

QRect TExerciseCanvas::wordArea(const TWordInfo& word) const
{
    // A fixed area large enough for any state of the word: seven spaces left for the cursor arrow
    // and, right of the text, five spaces, the return arrow and 3 pixels, down through the 6-pixel
    // row gap where the marks lie.
    const int top = RowTop(word.Row);
    const int left = word.X - textWidth(QStringLiteral("       "));
    const int right = word.X + textWidth(word.Text) + textWidth(QStringLiteral("     ")) + textWidth(kReturnArrow) + 3;
    return QRect(QPoint(left, top), QPoint(right, top + fontHeight() + 6));
}

void TExerciseCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setFont(font());
    for (int i = 0; i < WordList.size(); ++i) {
        // Words with a row of 0 or less are skipped.
        if (WordList.at(i).Row > 0 && event->rect().intersects(wordArea(WordList.at(i))))
            paintWord(painter, i);
    }
}

TExerciseCanvas::CursorText TExerciseCanvas::cursorTextOf(const TWordInfo& word) const
{
    CursorText cursor;
    const qsizetype size = word.Text.size();
    // The cursor covers a whole character cluster, so several code units of one character go
    // together, e.g. "cat" with CharIndex 1 splits into "c", "a" and "t".
    if (CharIndex < size) {
        const qsizetype start = clusterStart(word.Text, CharIndex);
        const qsizetype length = clusterLength(word.Text, start);
        cursor.before = word.Text.left(start);
        cursor.text = word.Text.mid(start, length);
        cursor.after = word.Text.mid(start + length);
        return cursor;
    }
    cursor.before = word.Text;
    if (word.EnterFollows && EnterLabel != kDefaultEnterLabel) {
        cursor.text = EnterLabel;
    } else if (!word.EnterFollows) {
        cursor.text = QStringLiteral("  ");
        cursor.shift = 2;
    } else {
        cursor.text = QStringLiteral("    ");
    }
    return cursor;
}

void TExerciseCanvas::paintCharCursor(QPainter& painter, const TWordInfo& word, bool error) const
{
    const int top = RowTop(word.Row);
    const int baseline = top + fontMetrics().ascent();
    const CursorText cursor = cursorTextOf(word);
    const int x = word.X + textWidth(cursor.before) - cursor.shift;
    const int mid = top + qRound(fontHeight() * 0.5);

    // The box behind the arrow is cleared to the background first, as the arrow itself is drawn
    // anti-aliased.
    painter.fillRect(QRect(QPoint(x - 14, mid - 8), QPoint(x + 3, mid + 8)), palette().color(backgroundRole()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(winColor(CursorColor));
    painter.drawPolygon(QPolygon({QPoint(x - 2, mid), QPoint(x - 14, mid - 8), QPoint(x - 14, mid + 8)}));
    painter.restore();

    // The typed part of the word is gone: only what is still to type shows.
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(winColor(error ? kErrorColor : ActiveColor));
    painter.drawText(QPoint(x, baseline), cursor.text);
    painter.setFont(font());
    // The untyped rest is placed by measuring the part before the cursor and the cursor text
    // together, and is drawn in FontColor.
    if (!cursor.after.isEmpty()) {
        painter.setPen(winColor(FontColor));
        painter.drawText(QPoint(word.X + textWidth(cursor.before + cursor.text), baseline), cursor.after);
    }
}

void TExerciseCanvas::paintWord(QPainter& painter, int index) const
{
    const TWordInfo& word = WordList.at(index);
    if (word.Text.isEmpty())
        return;
    const int top = RowTop(word.Row);
    const int baseline = top + fontMetrics().ascent();
    const bool active = index == ActiveWord && ShowActive;
    const bool error = showsError(index);
    const bool vanished = word.Color == kVanishedWordColor;

    // The active word in character mode gets the cursor, in whole-word mode an underline in
    // ActiveColor; any other word is drawn in its own colour unless that is kVanishedWordColor; an
    // error turns any of the three red.
    if (active && CharIndex >= 0) {
        paintCharCursor(painter, word, error);
    } else if (active) {
        QFont underlined = font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.setPen(winColor(error ? kErrorColor : ActiveColor));
        painter.drawText(QPoint(word.X, baseline), word.Text);
        painter.setFont(font());
    } else if (!vanished) {
        painter.setPen(winColor(error ? kErrorColor : word.Color));
        painter.drawText(QPoint(word.X, baseline), word.Text);
    }

    if (word.Mark != wmNone) {
        QPen pen(winColor(UnderlineColor));
        pen.setWidth(1);
        pen.setStyle(word.Mark == wmUnderLineDot ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        const int right = word.X + textWidth(word.Text) - 1;
        // The mark is two 1-pixel lines just below the font height, dotted for wmUnderLineDot.
        for (int line = 0; line < 2; ++line)
            painter.drawLine(word.X, top + fontHeight() + line, right, top + fontHeight() + line);
    }

    // The arrow shows only with the default EnterLabel, since a custom label is drawn as cursor
    // text instead, and it stays hidden for a vanished word unless that word is active.
    if (word.EnterFollows && EnterLabel == kDefaultEnterLabel && !(vanished && !active)) {
        painter.setPen(winColor(active ? ActiveColor : word.Color));
        painter.drawText(QPoint(word.X + textWidth(word.Text) + 3, baseline), kReturnArrow);
    }
}

} // namespace drill_engine
