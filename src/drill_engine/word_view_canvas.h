#pragma once
// The single-word model of the keyboard drills: one word, typed character
// by character, with the cursor arrow; optionally a character expected
// after it (a line break shows as the return arrow).
#include "drill_engine/exercise_canvas.h"

namespace drill_engine {

class TWordViewCanvas : public TExerciseCanvas {
    Q_OBJECT

public:
    explicit TWordViewCanvas(QWidget* parent = nullptr);

    QChar FinishChar = QChar(0);   // expected after the word; 0 = none, "\r" = a line break

    QString Text() const { return WordList.first().Text; }
    void setText(const QString& text);
    // The character at the cursor was typed: the cursor moves on, and at
    // the end the word is finished (nothing is active any more).
    void NextChar();
    void FontChanged() override;

    const TWordInfo& WordInfo() const { return WordList.first(); }
};

} // namespace drill_engine
