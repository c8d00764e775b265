#pragma once
// The typing area: what the learner has typed, word by word, with a caret.
// Words never reopen once ended; a word too long for the line is broken,
// a shorter one moves whole to the next row, and a full area scrolls up by
// one row (the row scrolled out stays in the list, at row 0).
#include "drill_engine/exercise_canvas.h"

namespace drill_engine {

class TTypingCanvas : public TExerciseCanvas {
    Q_OBJECT

public:
    explicit TTypingCanvas(QWidget* parent = nullptr);

    // Appends a character to the current word; codes up to the space are
    // ignored.
    void AddChar(QChar AChar);
    // Removes the last character of the current word; an empty word stays
    // empty (an ended word cannot be reopened).
    void DelChar();
    // Ends the current word with that mark and starts a new empty one
    // after the separator.
    void NextWord(TSeparator ASeparator, TWordMark AMark);
    // Scrolls instead of filling up: always false.
    bool NewRow() override;
    void ClearText();

    // The word being typed: the last of WordList.
    const TWordInfo& CurWord() const { return WordList.last(); }
    int CurX = 3;                // caret x: X + width of the current word
    TWordInfo OldWord;           // the current word as last drawn

    // Where our caret stands (2 pixels wide, the font height high), and
    // whether it is shown (only while the control has the focus).
    QRect caretRect() const;
    bool caretShown() const { return caretShown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Moves the current word to the layout position and redraws it, where
    // it was and where it is now, with the caret.
    void redrawCurrent();
    // ClearWords on this canvas leaves no word to type into; start one.
    void ensureCurrentWord();
    bool caretShown_ = false;
    QRect drawnCaret_;
};

} // namespace drill_engine
