#pragma once
// The pipe game (drill kind "PIPEGAME"): the keys of the four main rows are
// pipe cells; the learner turns a cell's pipe by pressing its key (Shift
// turns it back) so that the water, advancing on its own, reaches the end.
// The rules live in drill_run::PipeGameRules; this is the game on the page:
// the board, the level messages, score and sound.
#include "drill_engine/game_event.h"
#include "drill_engine/pipe_game_keyboard.h"
#include "drill_run/pipe_rules.h"

#include <QPointer>

namespace drill_engine {

class TPipeGame : public TCustomGameEvent {
public:
    // `tileset`: the tileset file; empty: the one in the installation.
    TPipeGame(TEventView& view, const drill_run::DrillRunContext& context, QString tileset = QString());
    ~TPipeGame() override;

    void Load() override;
    void DoGameTimer() override;
    QString traceState() const override;

    const drill_run::PipeGameRules& game() const { return game_; }
    TPipeGameKeyboard* GameKeyboard() const { return Keyboard; }
    // The tileset's place in the installation.
    static QString tilesetFile(const drill_run::DrillRunContext& context);

protected:
    void GameStart() override;
    void GameKey(QChar key) override;

private:
    void InitializeLevel(int level);
    void showMessage(const QString& line1, const QString& line2);
    void hideMessage();
    void labelCells();

    drill_run::PipeGameRules game_;
    QPointer<TPipeGameKeyboard> Keyboard;
    QString tileset_;
    bool messageShown_ = false;
    QSize messageSize_;
    QPoint messageLinePlace_;
};

} // namespace drill_engine
