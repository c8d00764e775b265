#pragma once
// A locale whose decimal separator is ",", for checking that settings files
// never depend on the user's regional format. Uses an installed fi_FI or
// de_DE locale, else compiles fi_FI once into the build folder with
// localedef (then LOCPATH must point there).
#include "support/scoped_env.h"

#include <QString>
#include <optional>

namespace settingstest {

struct CommaLocale {
    QString name;     // e.g. "fi_FI.UTF-8"
    QString locPath;  // empty when the locale is installed system-wide
};

// Nothing when no such locale can be found or made.
std::optional<CommaLocale> commaLocale();

// Switches the C library of this process to the locale while it lives.
class ScopedCLocale {
public:
    explicit ScopedCLocale(const CommaLocale& locale);
    ~ScopedCLocale();
    bool active() const { return active_; }

private:
    testsupport::ScopedEnv locPath_;
    bool active_ = false;
    QByteArray savedLocale_;
};

} // namespace settingstest
