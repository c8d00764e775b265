// The tests' scoped environment variable: whatever a test does with the
// variable, afterwards it is exactly as before, absent, empty or set.
#include "support/scoped_env.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace {

constexpr const char* kName = "KORVALA_SCOPED_ENV_TEST";

// The variable as the C library sees it: absent (nullptr) or its bytes.
const char* raw() { return std::getenv(kName); }

TEST(ScopedEnv, PutsBackTheVariableAsItWas)
{
    struct Case {
        const char* what;
        const char* before;   // nullptr: unset
        QByteArray during;    // null: removed
    };
    const Case cases[] = {
        {"unset, then set", nullptr, "/tmp/x"},
        {"unset, then set empty", nullptr, ""},
        {"unset, then removed", nullptr, QByteArray()},
        {"empty, then set", "", "/tmp/x"},
        {"empty, then removed", "", QByteArray()},
        {"set, then changed", "/home/a", "/tmp/x"},
        {"set, then removed", "/home/a", QByteArray()},
    };
    for (const Case& c : cases) {
        if (c.before)
            ::setenv(kName, c.before, 1);
        else
            ::unsetenv(kName);
        {
            testsupport::ScopedEnv variable(kName, c.during);
            if (c.during.isNull())
                EXPECT_EQ(raw(), nullptr) << c.what;
            else
                EXPECT_STREQ(raw(), c.during.constData()) << c.what;
        }
        if (c.before)
            EXPECT_STREQ(raw(), c.before) << c.what;
        else
            EXPECT_EQ(raw(), nullptr) << c.what << ": an unset variable must come back unset, not empty";
    }
    ::unsetenv(kName);
}

TEST(ScopedEnv, ASecondChangeStillPutsBackTheOriginal)
{
    ::unsetenv(kName);
    {
        testsupport::ScopedEnv variable(kName, "first");
        variable.set("second");
        EXPECT_STREQ(raw(), "second");
        variable.set(QByteArray());
        EXPECT_EQ(raw(), nullptr);
        variable.set("");
        EXPECT_STREQ(raw(), "");
    }
    EXPECT_EQ(raw(), nullptr);
}

} // namespace
