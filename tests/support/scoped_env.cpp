/*
 * Records whether a variable was set, and its value, before changing it, so that the destructor
 * can restore either case.
 */
#include "support/scoped_env.h"

#include <QtGlobal>

namespace testsupport {

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name))
{
    set(value);
}

ScopedEnv::~ScopedEnv()
{
    // had_ decides rather than saved_, because qgetenv alone cannot tell an empty variable from
    // one that is unset.
    if (had_)
        qputenv(name_.constData(), saved_);
    else
        qunsetenv(name_.constData());
}

void ScopedEnv::set(const QByteArray& value)
{
    // Null removes the variable, while an empty non-null array sets it to an empty string.
    if (value.isNull())
        qunsetenv(name_.constData());
    else
        qputenv(name_.constData(), value);
}

} // namespace testsupport
