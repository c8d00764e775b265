#pragma once
// WORD: the drill text one word at a time in large type, each word typed
// again until it was typed right often enough (the lamps) or as often as
// allowed; then the next word.
#include "drill_engine/older_keyboard_event.h"
#include "drill_engine/word_view_canvas.h"

namespace drill_engine {

class TWordEvent : public TCustomKeyboardEvent {
public:
    TWordEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TWordEvent() override;

    void Load() override;
    void KeyPressed(QChar& key) override;
    void Unload() override;
    int GetCompleted() const override;

    TWordViewCanvas* wordView() const { return WordView; }

    int TextPtr = 0;                // where the next word starts in Text (0-based)
    QString CurWord;
    int Problems = 0;
    int WordFontSize = 36;          // points

protected:
    QString shownLine() const override;
    // The next word, or the same one again.
    void NextWord();
    // The character expected now: the word's, then the finish key; null once done.
    QChar expected() const;

    QPointer<TWordViewCanvas> WordView;

private:
    int typed_ = 0;                 // characters of CurWord (and its finish key) typed
};

} // namespace drill_engine
