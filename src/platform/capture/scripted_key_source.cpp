#include "scripted_key_source.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace platform::capture {

namespace {
constexpr qint64 kMaxScriptBytes = 1 << 20;
}

ScriptedKeySource::ScriptedKeySource(KeyboardLayoutService* layouts, QObject* parent)
    : KeySource(layouts, parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ScriptedKeySource::advance);
}

ScriptedKeySource::~ScriptedKeySource() = default;

bool ScriptedKeySource::load(const QString& script)
{
    QList<ScriptStep> steps;
    QString error;
    if (!parseKeyScript(script, layouts(), &steps, &error)) {
        setError(error);
        return false;
    }
    stop();
    steps_ = steps;
    next_ = 0;
    setError({});
    resetModifiers(false);
    return true;
}

bool ScriptedKeySource::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(QStringLiteral("Cannot read the key script \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() > kMaxScriptBytes) {
        setError(QStringLiteral("The key script \"%1\" is larger than 1 MiB.").arg(path));
        return false;
    }
    const QByteArray bytes = file.read(kMaxScriptBytes + 1);
    if (bytes.size() > kMaxScriptBytes) {
        setError(QStringLiteral("The key script \"%1\" is larger than 1 MiB.").arg(path));
        return false;
    }
    return load(QString::fromUtf8(bytes));
}

quint32 ScriptedKeySource::step(const ScriptStep& s)
{
    switch (s.kind) {
    case ScriptStep::Key:
        deliver(RawEvent{RawEvent::Key, s.code, s.down, clock_.tickCount()});
        return 0;
    case ScriptStep::Click:
        deliver(RawEvent{RawEvent::Button, s.code, true, clock_.tickCount()});
        return 0;
    case ScriptStep::Wait:
        clock_.advance(s.ms);
        return s.ms;
    case ScriptStep::SetTime:
        clock_.setNow(s.dayNumber);
        return 0;
    }
    return 0;
}

void ScriptedKeySource::replayAll()
{
    while (!atEnd())
        step(steps_.at(next_++));
}

bool ScriptedKeySource::start()
{
    if (running_)
        return true;
    running_ = true;
    timer_.start(0);
    return true;
}

void ScriptedKeySource::stop()
{
    timer_.stop();
    running_ = false;
}

void ScriptedKeySource::advance()
{
    // Steps run until one asks for a pause; the pause is the timer's delay.
    while (running_ && !atEnd()) {
        const quint32 pause = step(steps_.at(next_++));
        if (pause > 0 || speed_ == 0) {
            timer_.start(int(std::lround(std::min(double(pause) * speed_, 86400000.0))));
            return;
        }
    }
    if (running_ && atEnd()) {
        running_ = false;
        emit finished();
    }
}

} // namespace platform::capture
