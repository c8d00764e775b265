#pragma once
// A sound sink that plays nothing, remembers every request and answers
// `succeed`.
#include "toolbox/sounds.h"

#include <QString>
#include <QStringList>

namespace toolbox {

class RecordingSoundSink : public SoundSink {
public:
    bool play(const QString& fileName) override;

    QStringList played;
    bool succeed = true;
};

} // namespace toolbox
