/*
 * Shows the drill text a page at a time and tracks progress through it. SetText stores the text
 * and its start, and setBar picks how the next item is marked: the active word, a tip shown once
 * per page, no mark, or a per-character mark. BuildPage lays out words from CurCharIndex until the
 * area is full. MoveNext advances the mark and, past the page's last word, builds the next page
 * from NextPageIndex; the text pointer it sets feeds GetCompleted.
 */
#include "drill_engine/view_canvas.h"

#include "drill_engine/model_tokenizer.h"

namespace drill_engine {

TViewCanvas::TViewCanvas(QWidget* parent) : TExerciseCanvas(parent)
{
    ShowActive = true;
}

void TViewCanvas::SetText(const QString& AText, int BeginPointer)
{
    VText = AText;
    const bool inside = BeginPointer >= 0 && BeginPointer <= VText.size();
    vTextPointer = inside ? BeginPointer : 0;
    vParagraphPointer = vTextPointer;
    // CurCharIndex is one-based, so a start of 0 characters done begins the page at index 1.
    CurCharIndex = vTextPointer + 1;
    BuildPage();
}

void TViewCanvas::setBar(TWordBar bar)
{
    VBar = bar;
    switch (bar) {
    case brWordBar:
        ShowActive = true;
        CharIndex = -1;
        LeftMargin = 3;
        break;
    case brTipBar:
    case brNoBar:
        ShowActive = false;
        CharIndex = -1;
        LeftMargin = 3;
        break;
    case brCharBar:
        ShowActive = true;
        CharIndex = 0;
        // Room for the cursor arrow left of the first word.
        LeftMargin = fontHeight() + 3;
        break;
    }
    // The page is laid out again because the margin and the mark may have changed.
    BuildPage();
}

void TViewCanvas::BuildPage()
{
    ClearWords();
    if (VText.isEmpty()) {
        NextPageIndex = CurCharIndex;
        return;
    }
    ActiveWord = 0;
    CharIndex = VBar == brCharBar ? 0 : -1;
    int position = CurCharIndex;
    // If the text runs out on this page, the next page starts past its end, at size + 1.
    int stop = int(VText.size()) + 1;
    ModelToken token;
    while (NextToken(VText, position, token)) {
        if (token.lineBreak) {
            // Line breaks before a page's first word are skipped rather than opening empty rows.
            if (WordList.isEmpty())
                continue;
            WordList.last().EnterFollows = true;
            // A full area, or row-by-row mode, ends the page at the break, so the next page starts
            // there.
            if (NewRow() || RowByRowMode) {
                stop = token.start;
                break;
            }
            continue;
        }
        // The first word of a page stays even when it does not fit, or
        // the page would be empty and the drill never move on.
        if (!WordList.isEmpty() && PastRightEdge(X + textWidth(token.text) + textWidth(QStringLiteral("W"))) &&
            NewRow()) {
            stop = token.start;
            break;
        }
        AddWord(token.text);
        WordList.last().CharPos = position - 1;
        // The word with its following space as the font measures the pair
        // (kerning against the next word's first letter included).
        int ahead = position;
        ModelToken next;
        QString nextText;
        if (NextToken(VText, ahead, next) && !next.lineBreak)
            nextText = next.text;
        // The advance is the width of word, space and next word, minus the next word alone, plus
        // the extra gap; for example, widths of 40 for "cat dog" and 17 for "dog" advance X by 23.
        X += textWidth(token.text + QLatin1Char(' ') + nextText) - textWidth(nextText) + extraspacebetweenwords;
    }
    NextPageIndex = stop;
    ShowTipBar();
}

void TViewCanvas::MoveNext()
{
    if (TempBar) {
        ShowActive = false;
        TempBar = false;
    }
    bool finishedLine = false;
    if (VBar != brCharBar) {
        if (ActiveWord >= 0 && ActiveWord < WordList.size()) {
            // Records whether a line break followed the finished word, so that the paragraph
            // pointer can move to the next word below.
            finishedLine = WordList.at(ActiveWord).EnterFollows;
            if (VBar == brWordBar)
                WordList[ActiveWord].Color = DimColor;
        }
        ++ActiveWord;
        if (ActiveWord < WordList.size()) {
            DrawWord(ActiveWord - 1, 1, false);
            DrawWord(ActiveWord, 1, false);
            DrawWord(ActiveWord + 1, 1, false);
        } else {
            // Past the page's last word, the next page begins where this one stopped.
            CurCharIndex = NextPageIndex;
            BuildPage();
        }
    } else {
        // In character mode, CharIndex may reach the word's length, one past its last letter,
        // before the mark moves on to the next word.
        if (ActiveWord >= 0 && ActiveWord < WordList.size() && CharIndex < WordList.at(ActiveWord).Text.size()) {
            ++CharIndex;
        } else {
            if (ActiveWord >= 0 && ActiveWord < WordList.size())
                WordList[ActiveWord].Color = kVanishedWordColor;
            ++ActiveWord;
            CharIndex = 0;
            DrawWord(ActiveWord - 1, 1, false);
            if (ActiveWord >= WordList.size()) {
                CurCharIndex = NextPageIndex;
                BuildPage();
            }
        }
        DrawWord(ActiveWord, 1, false);
        DrawWord(ActiveWord + 1, 1, false);
    }
    // A word index outside the list, such as on an empty page, sets the pointer to 0.
    vTextPointer = ActiveWord >= 0 && ActiveWord < WordList.size() ? WordList.at(ActiveWord).CharPos : 0;
    if (VBar != brCharBar && finishedLine)
        vParagraphPointer = vTextPointer;
}

void TViewCanvas::ShowTipBar()
{
    if (VBar != brTipBar)
        return;
    // TempBar makes the next MoveNext hide the mark again, so the tip marks only the first word of
    // each page.
    TempBar = true;
    ShowActive = true;
    DrawWord(ActiveWord, 1, false);
}

void TViewCanvas::DrawErrornow()
{
    DrawWord(ActiveWord, 0, true);
    DrawWord(ActiveWord + 1, 1, false);
}

int TViewCanvas::GetCompleted() const
{
    if (VText.isEmpty())
        return 0;
    // The share of characters done, rounded and capped at 100; for example, 37 of 120 gives 31.
    return qMin(100, qRound(double(vTextPointer) / double(VText.size()) * 100.0));
}

} // namespace drill_engine
