/*
 * Keeps a canvas holding one word: the constructor seeds WordList with an empty entry that setText
 * refills, NextChar walks CharIndex through it and then finishes it, and FontChanged ties the left
 * margin to the font height.
 */
#include "drill_engine/word_view_canvas.h"

namespace drill_engine {

namespace {

constexpr quint32 kMaroon = 0x000080;
constexpr quint32 kGreen = 0x008000;

} // namespace

TWordViewCanvas::TWordViewCanvas(QWidget* parent) : TExerciseCanvas(parent)
{
    TopMargin = 5;
    CursorColor = kGreen;
    ShowActive = true;
    // The cursor arrow needs half a font height left of the word.
    LeftMargin = qRound(fontHeight() * 0.5) + 3;
    X = LeftMargin;
    AddWord(QString());
}

void TWordViewCanvas::setText(const QString& text)
{
    TWordInfo& word = WordList.first();
    word.Text = text;
    word.Color = kMaroon;
    word.EnterFollows = FinishChar == u'\r';
    ActiveWord = 0;
    CharIndex = 0;
    update();
}

void TWordViewCanvas::NextChar()
{
    TWordInfo& word = WordList.first();
    // With a finish key the cursor may rest on the position after the word; e.g. "cat" plus a
    // space takes four calls to finish, without a finish key three.
    const qsizetype limit = FinishChar.unicode() != 0 ? word.Text.size() : word.Text.size() - 1;
    if (CharIndex < limit) {
        ++CharIndex;
    } else {
        ActiveWord = 1;
        word.Mark = wmNone;
        word.Color = FontColor;
    }
    update();
}

void TWordViewCanvas::FontChanged()
{
    LeftMargin = qRound(fontHeight() * 0.5) + 3;
    X = LeftMargin;
    if (!WordList.isEmpty())
        WordList.first().X = LeftMargin;
    TExerciseCanvas::FontChanged();
}

} // namespace drill_engine
