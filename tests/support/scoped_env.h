#pragma once
// An environment variable changed for one test: set, replaced or removed while
// the object lives, then put back as it was (its value, or its absence), so
// that no test leaves the environment changed for the next.
#include <QByteArray>

namespace testsupport {

class ScopedEnv {
public:
    // A null `value` removes the variable.
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Changes the value again (null removes it); the original still comes back.
    void set(const QByteArray& value);

private:
    QByteArray name_;
    bool had_;
    QByteArray saved_;
};

} // namespace testsupport
