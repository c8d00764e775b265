#pragma once
// A session whose lock the test turns on and off.
#include "platform/desktop/session_lock.h"

namespace platform {

class FakeSessionLock : public SessionLock {
public:
    QString name() const override { return QStringLiteral("fake"); }
    void setLocked(bool locked) { report(locked); }
};

} // namespace platform
