/*
 * Checks parseMonitorOptions against two tables of command lines. Each accepted line must leave
 * error empty and set the install, auto-logon, status, user and send fields exactly as its row
 * lists. Each refused line must yield the exact error text, which names the offending parameter.
 */
#include "monitor/monitor_options.h"

#include <gtest/gtest.h>

using monitor::parseMonitorOptions;

TEST(MonitorOptions, CommandLines)
{
    struct Case {
        QStringList args;
        bool install, autoLogon, status;
        QString user, send;
        QStringList sendArgs;
    };
    // Fields a row leaves as {} are expected empty or false. The fifth row keeps the trailing "2"
    // as a send argument, while in the sixth, --root and its value after the message name are not
    // taken as send arguments.
    const Case cases[] = {
        {{}, false, false, false, {}, {}, {}},
        {{"/inst"}, true, false, false, {}, {}, {}},
        {{"--inst", "--root", "/opt/k"}, true, false, false, {}, {}, {}},
        {{"/AutoLogon", "--user", "Ann Lee"}, false, true, false, "Ann Lee", {}, {}},
        {{"--send", "KVOrbiton1999.ENABLE", "2"}, false, false, false, {}, "KVOrbiton1999.ENABLE", {"2"}},
        {{"--send", "KVOrbiton1999.DISABLE", "--root", "/r"}, false, false, false, {}, "KVOrbiton1999.DISABLE", {}},
        {{"--status"}, false, false, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto o = parseMonitorOptions(c.args);
        // The joined arguments label each failure, so the failing row can be found.
        const std::string label = c.args.join(u' ').toStdString();
        EXPECT_EQ(o.error, QString()) << label;
        EXPECT_EQ(o.installStart, c.install) << label;
        EXPECT_EQ(o.autoLogon, c.autoLogon) << label;
        EXPECT_EQ(o.status, c.status) << label;
        EXPECT_EQ(o.user, c.user) << label;
        EXPECT_EQ(o.sendName, c.send) << label;
        EXPECT_EQ(o.sendArgs, c.sendArgs) << label;
    }
}

// Each refused command line names what is wrong with it.
TEST(MonitorOptions, RefusedCommandLinesSayWhy)
{
    struct Case {
        QStringList args;
        QString error;
    };
    // --root may accompany --inst (accepted above), but adding --status is refused with the /INST
    // message. An empty --user value counts as missing, and single-dash -inst is unknown.
    const Case cases[] = {
        {{"/INST", "--user", "x"}, "/INST must be the only parameter."},
        {{"--inst", "--root", "/r", "--status"}, "/INST must be the only parameter."},
        {{"--status", "--send", "x"}, "--status and --send cannot be combined."},
        {{"--user"}, "--user needs a value."},
        {{"--user", ""}, "--user needs a value."},
        {{"--send"}, "--send needs a value."},
        {{"--root"}, "--root needs a value."},
        {{"-inst"}, "Unknown parameter: -inst"},
        {{"--user", "Ann", "extra"}, "Unknown parameter: extra"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseMonitorOptions(c.args).error, c.error) << c.args.join(u' ').toStdString();
}
