#pragma once
// WordTris (drill kind "WORDTRIS"): words fall down a column of ten rows;
// the learner types each one and confirms it with a space before it
// reaches the pile. The rules live in drill_run::WordTrisGame; this is the
// game on the page: the column, the large word below it, sounds, score and
// the word analysis.
#include "drill_engine/game_event.h"
#include "drill_engine/word_view_canvas.h"
#include "drill_engine/wordtris_board.h"
#include "drill_run/wordtris_rules.h"

#include <QPointer>

namespace drill_engine {

class TWTrisEvent : public TCustomGameEvent {
public:
    TWTrisEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TWTrisEvent() override;

    void Load() override;
    void DoGameTimer() override;
    QString traceState() const override;

    const drill_run::WordTrisGame& game() const { return game_; }
    WordTrisBoard* board() const { return Board; }
    TWordViewCanvas* wordCanvas() const { return WordCanvas; }

protected:
    void GameStart() override;
    void GameKey(QChar key) override;

private:
    void NewWord();
    void DrawRows();

    drill_run::WordTrisGame game_;
    QPointer<WordTrisBoard> Board;
    QPointer<TWordViewCanvas> WordCanvas;
};

} // namespace drill_engine
