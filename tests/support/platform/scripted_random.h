#pragma once
// A random source that hands out given numbers: whole numbers from one
// list, reals from another, each in turn; when a list runs out, 0.
#include "platform/random.h"

#include <QList>

namespace testsupport {

class ScriptedRandom : public platform::RandomSource {
public:
    QList<int> whole;
    QList<double> real;

    void randomize() override {}
    void setSeed(quint32) override {}
    int random(int range) override
    {
        if (range <= 0 || whole.isEmpty())
            return 0;
        return qBound(0, whole.takeFirst(), range - 1);
    }
    double randomReal() override { return real.isEmpty() ? 0 : real.takeFirst(); }
};

} // namespace testsupport
