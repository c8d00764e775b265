#pragma once
// KEYBPARAGRAPH: a text typed line by line on the older keyboard drill page.
// Each line that is not blank becomes the model in turn; at a line's end the
// drill pauses until the next key.
#include "drill_engine/older_keyboard_event.h"

namespace drill_engine {

class TKeybBlockEvent : public TCustomKeybTextEvent {
public:
    using TCustomKeybTextEvent::TCustomKeybTextEvent;

    void Load() override;
    void TextFinished() override;
    int GetCompleted() const override;

    QString CurLine;
    int CurPtr = 0;                 // where the next line starts in Text
    int PrevPtr = 0;                // where the current line started

protected:
    // The next line that is not blank becomes the model; at the text's end
    // the drill is complete and starts again (time budget) or stops.
    void ReadNextLine();
};

class TKeybParagraphEvent : public TKeybBlockEvent {
public:
    using TKeybBlockEvent::TKeybBlockEvent;
    void Load() override;
};

} // namespace drill_engine
