#pragma once
// The parts of a harness run that stand in for the window system and the
// learner: result pages answered at once, sounds that are printed instead of
// played, and the drill's timer left to the script's clock.
#include "toolbox/sounds.h"

#include <QObject>
#include <QTemporaryDir>

namespace drill_run {
struct ResultPageRequest;
}
namespace typing_data {
class TResultItem;
}

namespace coursewright {

// Prints the number of every sound a page asks for. Sounds play only from
// files that exist, so the sound list names empty files of a private folder.
class PrintedSounds : public toolbox::SoundSink {
public:
    // Sounds are on in `state` (the workspace's) and play here while the
    // object lives; then `state` is as it was.
    explicit PrintedSounds(toolbox::SoundState& state);
    ~PrintedSounds() override;
    PrintedSounds(const PrintedSounds&) = delete;
    PrintedSounds& operator=(const PrintedSounds&) = delete;
    bool play(const QString& fileName) override;

private:
    QTemporaryDir folder_;
    toolbox::SoundState& state_;
    const toolbox::SoundState saved_;
};

// The drills' own 100 ms timers would tick in real time; in the harness
// only the script's "wait" moves time on, so their timer events are dropped.
class RealTickBlocker : public QObject {
public:
    RealTickBlocker();
    ~RealTickBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

QString resultPageName(const drill_run::ResultPageRequest& request);
// One line with every figure of a result.
QString resultLine(const typing_data::TResultItem& result);

} // namespace coursewright
