#pragma once
// A key source that replays a key script (key_script.h) instead of watching
// the desktop: for tests and demonstrations.
//
// The source keeps its own clock. Every event carries the clock's tick count
// when it happens; "wait" and the typing interval move the clock on, and
// "time" sets its calendar date. A program or test that wants the rest of the
// system to live on the script's time installs clock() as the services clock.
// So a replay gives the same events with the same times however fast it runs.
#include "key_source.h"
#include "key_script.h"
#include "platform/clock.h"

#include <QList>
#include <QTimer>

namespace platform::capture {

class ScriptedKeySource : public KeySource {
    Q_OBJECT
public:
    explicit ScriptedKeySource(KeyboardLayoutService* layouts = nullptr, QObject* parent = nullptr);
    ~ScriptedKeySource() override;

    // Parses a script against the active layout and rewinds to its start.
    // False, with errorString() saying why, when it is not valid; the
    // previous script stays then.
    bool load(const QString& script);
    // Reads a UTF-8 script file (at most 1 MiB) and loads it.
    bool loadFile(const QString& path);

    // How fast start() replays: 1.0 keeps the script's pauses, 0.5 halves
    // them, 0 replays without pauses (one step per event-loop turn).
    void setSpeed(double factor) { speed_ = factor < 0 ? 0 : factor; }

    // Replays the rest of the script on the event loop; finished() follows
    // the last event.
    bool start() override;
    void stop() override;
    bool isRunning() const override { return running_; }
    QString name() const override { return QStringLiteral("script"); }

    // Replays the rest of the script at once: every event is emitted before
    // this returns, and the clock ends where the script ends.
    void replayAll();
    bool atEnd() const { return next_ >= steps_.size(); }

    FakeClock& clock() { return clock_; }

signals:
    void finished();

private:
    // Carries out one step; the pause it asks for in ms (0 for none).
    quint32 step(const ScriptStep& s);
    void advance();

    QList<ScriptStep> steps_;
    qsizetype next_ = 0;
    FakeClock clock_;
    QTimer timer_;
    double speed_ = 1.0;
    bool running_ = false;
};

} // namespace platform::capture
