#pragma once
// The model area: pages through the drill text word by word and marks the
// word or the character to type next. Positions in the text are 1-based
// where a page starts; the text pointers count characters done.
#include "drill_engine/exercise_canvas.h"

namespace drill_engine {

class TViewCanvas : public TExerciseCanvas {
    Q_OBJECT

public:
    explicit TViewCanvas(QWidget* parent = nullptr);

    // Shows text from BeginPointer characters done; a pointer outside the
    // text (it comes from the user's own files) starts at the beginning.
    void SetText(const QString& AText, int BeginPointer);
    TWordBar Bar() const { return VBar; }
    void setBar(TWordBar bar);

    // Lays out one page from CurCharIndex; NextPageIndex is where the next
    // one starts. A page takes at least its first word.
    void BuildPage() override;
    // The drill accepted the active word (word modes) or character.
    void MoveNext();
    void ShowTipBar();
    void DrawErrornow();
    int GetCompleted() const;

    int TextPointer() const { return vTextPointer; }
    int ParagraphPointer() const { return vParagraphPointer; }
    const QString& Text() const { return VText; }

    int CurCharIndex = 1;
    int NextPageIndex = 1;
    bool TempBar = false;
    bool AutoEnter = true;
    bool RowByRowMode = false;
    int extraspacebetweenwords = 0;

private:
    TWordBar VBar = brWordBar;
    int vTextPointer = 0;
    int vParagraphPointer = 0;
    QString VText;
};

} // namespace drill_engine
