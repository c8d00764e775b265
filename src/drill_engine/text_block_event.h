#pragma once
// The text drills that show one block at a time: a line (SENTENCE,
// PARAGRAPH) or a page of up to six lines with the on-screen keyboard below
// (PARAGRAPH2). Credit lines are shown under the model, never typed; empty
// lines are skipped; the drill pauses at every new block.
#include "drill_engine/text_event.h"

#include "typing_data/gui/keyboard.h"

#include <QLabel>
#include <QObject>

namespace drill_engine {

class TTextBlockEvent : public TCustomTextEvent {
public:
    TTextBlockEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TTextBlockEvent() override;

    void Load() override;
    void KeyPressed(QChar& key) override;
    void TextFinished() override;
    int GetCompleted() const override;

    QLabel* copyrightLabel() const { return CopyrightLbl; }

    QString CurLine;
    QString CurCopyright;
    int CurPtr = 0;       // next unread position in the text (0-based)
    int PrevPtr = 0;      // start of the block shown
    bool RepeatRight = false;
    int Repeats = 0;
    int MaxRepeats = 0;

protected:
    // Shows the next line; at the end of the text starts again or stops.
    void nextBlock();

    QPointer<QLabel> CopyrightLbl;
};

class TSentenceEvent : public TTextBlockEvent {
public:
    using TTextBlockEvent::TTextBlockEvent;
    void Load() override;
};

class TParagraphEvent : public TTextBlockEvent {
public:
    using TTextBlockEvent::TTextBlockEvent;
};

class TParagraphEvent2 : public TCustomTextEvent {
public:
    TParagraphEvent2(TEventView& view, const drill_run::DrillRunContext& context);
    ~TParagraphEvent2() override;

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void KeyPressed(QChar& key) override;
    // A key went up; auto-repeat releases of a held key do not count.
    void KeyReleased();
    void TextFinished() override;
    void Unload() override;
    int GetCompleted() const override;

    typing_data::gui::TKeyboard* keyboard() const { return MyKeyboard; }

    QString CurLine;
    QString CurCopyright;
    int CurPtr = 0;
    int PrevPtr = 0;
    bool RepeatRight = false;
    int Repeats = 0;
    int MaxRepeats = 0;

protected:
    void nextParagraph();

    QPointer<typing_data::gui::TKeyboard> MyKeyboard;
    QPointer<QLabel> CopyrightLbl;

private:
    class KeyUpFilter;
    std::unique_ptr<KeyUpFilter> keyUp_;
};

} // namespace drill_engine
