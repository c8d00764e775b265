/*
 * Keeps the typed text as a word list whose last entry is the word being typed, and repaints only
 * the parts that change. AddChar, DelChar and NextWord edit that last word and then call
 * redrawCurrent. redrawCurrent places the word at X and Row, recomputes CurX and schedules
 * repaints of the word's old and new areas and of the caret. When the base reports the area full,
 * NewRow scrolls the words itself. The caret is painted over the base drawing only while the
 * control has focus.
 */
#include "drill_engine/typing_canvas.h"

#include "drill_engine/win_color.h"

#include <QPainter>

namespace drill_engine {

namespace {

// A word longer than this share of the line is broken rather than moved.
constexpr double kLongWordShare = 0.7;

} // namespace

TTypingCanvas::TTypingCanvas(QWidget* parent) : TExerciseCanvas(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    X = LeftMargin;
    CurX = LeftMargin;
    CharIndex = -1;
    AddWord(QString());
    ActiveWord = 0;
    OldWord = CurWord();
}

void TTypingCanvas::AddChar(QChar AChar)
{
    // Space, control codes and the null character are dropped; separators arrive through NextWord
    // instead.
    if (AChar.unicode() <= 32)
        return;
    ensureCurrentWord();
    if (PastRightEdge(CurX + textWidth(QString(AChar)))) {
        const int lineWidth = width() - LeftMargin - RightMargin;
        // Example: with a line width of 400 pixels, a current word wider than 280 pixels is ended
        // and continued on a new row, while a narrower one is moved whole to the next row.
        if (textWidth(CurWord().Text) > kLongWordShare * lineWidth)
            NextWord(sprEnter, wmNone);
        else
            NewRow();
    }
    WordList.last().Text.append(AChar);
    redrawCurrent();
}

void TTypingCanvas::DelChar()
{
    ensureCurrentWord();
    if (CurWord().Text.isEmpty())
        return;
    WordList.last().Text.chop(1);
    redrawCurrent();
}

void TTypingCanvas::NextWord(TSeparator ASeparator, TWordMark AMark)
{
    ensureCurrentWord();
    WordList.last().Mark = AMark;
    redrawCurrent();
    // A space adds one space's width and a tab adds five spaces' width; Enter adds nothing, since
    // the new word starts on a fresh row.
    if (ASeparator == sprSpace)
        CurX += textWidth(QStringLiteral(" "));
    else if (ASeparator == sprTab)
        CurX += textWidth(QStringLiteral("     "));
    X = CurX;
    AddWord(QString());
    // ActiveWord follows the new last word so that NewRow's index adjustment stays correct.
    ActiveWord = int(WordList.size()) - 1;
    if (ASeparator == sprEnter)
        NewRow();
    else
        redrawCurrent();
}

bool TTypingCanvas::NewRow()
{
    if (!TExerciseCanvas::NewRow()) {
        redrawCurrent();
        return false;
    }
    // Scroll: the rows move up by one; what was already scrolled out goes,
    // so exactly one scrolled-out row stays behind.
    QList<TWordInfo> kept;
    int removedBeforeActive = 0;
    for (int i = 0; i < WordList.size(); ++i) {
        TWordInfo word = WordList.at(i);
        // Words at row 0 or above the top are dropped, and every other word moves up one row, so
        // the former first row becomes the kept row 0.
        if (word.Row <= 0) {
            if (i < ActiveWord)
                ++removedBeforeActive;
            continue;
        }
        --word.Row;
        kept.append(word);
    }
    WordList = kept;
    // Shifts ActiveWord back by the number of removed words before it, so it still points at the
    // same word.
    ActiveWord -= removedBeforeActive;
    X = LeftMargin;
    redrawCurrent();
    update();
    return false;
}

void TTypingCanvas::ClearText()
{
    ClearWords();
    Row = 1;
    AddWord(QString());
    ActiveWord = 0;
    CurX = X;
    OldWord = CurWord();
    redrawCurrent();
    update();
}

QRect TTypingCanvas::caretRect() const
{
    return QRect(CurX + 1, RowTop(Row) + 2, 2, fontHeight());
}

void TTypingCanvas::ensureCurrentWord()
{
    if (!WordList.isEmpty())
        return;
    AddWord(QString());
    ActiveWord = 0;
}

void TTypingCanvas::redrawCurrent()
{
    ensureCurrentWord();
    // The old area is invalidated before the word is moved, so a word that jumped to a new row
    // leaves no trace behind.
    update(wordArea(OldWord));
    TWordInfo& word = WordList.last();
    word.X = X;
    word.Row = Row;
    CurX = X + textWidth(word.Text);
    DrawWord(int(WordList.size()) - 1, 1, false);
    OldWord = word;
    // Both the caret as last painted and its new place are repainted, which erases the old caret
    // and draws the new one.
    update(drawnCaret_);
    update(caretRect());
}

void TTypingCanvas::paintEvent(QPaintEvent* event)
{
    TExerciseCanvas::paintEvent(event);
    if (!caretShown_)
        return;
    QPainter painter(this);
    // Remembered so that the next move or loss of focus can erase exactly this rectangle.
    drawnCaret_ = caretRect();
    painter.fillRect(drawnCaret_, winColor(FontColor));
}

void TTypingCanvas::focusInEvent(QFocusEvent* event)
{
    TExerciseCanvas::focusInEvent(event);
    caretShown_ = true;
    update(caretRect());
}

void TTypingCanvas::focusOutEvent(QFocusEvent* event)
{
    TExerciseCanvas::focusOutEvent(event);
    caretShown_ = false;
    update(drawnCaret_);
    update(caretRect());
}

} // namespace drill_engine
