#include "drill_engine/keyb_block_event.h"

#include "drill_engine/view_canvas.h"
#include "drill_run/drill_surface.h"
#include "drill_run/letter_groups.h"

#include "typing_data/result_item.h"

namespace drill_engine {

void TKeybBlockEvent::Load()
{
    TCustomKeybTextEvent::Load();
    CurPtr = 0;
    PrevPtr = 0;
    ReadNextLine();
}

void TKeybBlockEvent::ReadNextLine()
{
    for (;;) {
        const bool fromStart = CurPtr == 0;
        const drill_run::BlockLine read = drill_run::readBlockLine(Text, CurPtr);
        if (read.found) {
            PrevPtr = read.start;
            CurPtr = read.next;
            CurLine = read.line;
            setCompleted(GetCompleted());
            ViewCanvas->SetText(CurLine, 0);
            ShowKey(modelChar());
            return;
        }
        PrevPtr = CurPtr = int(Text.size());
        setCompleted(100);
        result().Completed = true;
        // A text without a line to type is done at once: starting it again
        // would find nothing either.
        if (RepeatText && !fromStart) {
            CurPtr = 0;
            continue;
        }
        CurLine.clear();
        ViewCanvas->SetText(QString(), 0);
        ShowKey(QChar());
        if (EventMode() != drill_run::emEnd)
            TimerStop();
        return;
    }
}

int TKeybBlockEvent::GetCompleted() const
{
    return drill_run::completedFromRest(int(Text.size()) - PrevPtr, int(Text.size()));
}

void TKeybBlockEvent::TextFinished()
{
    TimerPause();
    ReadNextLine();
}

void TKeybParagraphEvent::Load()
{
    TKeybBlockEvent::Load();
    // The model shows the line being typed (the whole text would show more
    // than the learner is asked to type).
    placeModel(QRect(kWideModelLeft, kWideModelTop, 510, 80), largeFonts() ? 20 : 14, CurLine, 0);
}

} // namespace drill_engine
