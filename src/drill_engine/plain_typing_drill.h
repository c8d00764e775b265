#pragma once
// A plain typing drill: the drill text in one block, typed character by
// character, with the typed part in colour and the next character
// underlined. It stands in for the text drills until the typing canvas
// exists: no analyzer figures, no corrections, no scrolling.
#include "drill_run/timed_event.h"

#include <QLabel>
#include <QPointer>

namespace drill_engine {

class TEventView;

class TPlainTypingDrill : public drill_run::TTimedEvent {
public:
    TPlainTypingDrill(TEventView& view, const drill_run::DrillRunContext& context);

    void Load() override;
    void KeyPressed(QChar& key) override;
    void Unload() override;
    int GetCompleted() const override { return position_ * 100 / qMax<qsizetype>(1, Text.size()); }

    int typed() const { return typed_; }
    int errors() const { return errors_; }

protected:
    void SetEndMessage() override { ShowTypingEndMessage(); }

private:
    void showText();
    QPointer<QLabel> textLabel_;
    qsizetype position_ = 0;
    int typed_ = 0;
    int errors_ = 0;
};

} // namespace drill_engine
