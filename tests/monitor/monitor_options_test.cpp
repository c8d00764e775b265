#include "monitor/monitor_options.h"

#include <gtest/gtest.h>

using monitor::parseMonitorOptions;

TEST(MonitorOptions, CommandLines)
{
    struct Case {
        QStringList args;
        bool valid;
        bool install, autoLogon, status;
        QString user, send;
        QStringList sendArgs;
    };
    const Case cases[] = {
        {{}, true, false, false, false, {}, {}, {}},
        {{"/inst"}, true, true, false, false, {}, {}, {}},
        {{"--inst", "--root", "/opt/k"}, true, true, false, false, {}, {}, {}},
        {{"/INST", "--user", "x"}, false, true, false, false, "x", {}, {}},
        {{"/AutoLogon", "--user", "Ann Lee"}, true, false, true, false, "Ann Lee", {}, {}},
        {{"--send", "KVOrbiton1999.ENABLE", "2"}, true, false, false, false, {}, "KVOrbiton1999.ENABLE", {"2"}},
        {{"--send", "KVOrbiton1999.DISABLE", "--root", "/r"}, true, false, false, false, {}, "KVOrbiton1999.DISABLE", {}},
        {{"--status"}, true, false, false, true, {}, {}, {}},
        {{"--status", "--send", "x"}, false, false, false, true, {}, "x", {}},
        {{"--user"}, false, false, false, false, {}, {}, {}},
        {{"--send"}, false, false, false, false, {}, {}, {}},
        {{"-inst"}, false, false, false, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto o = parseMonitorOptions(c.args);
        const std::string label = c.args.join(u' ').toStdString();
        EXPECT_EQ(o.error.isEmpty(), c.valid) << label << ": " << o.error.toStdString();
        if (!c.valid)
            continue;
        EXPECT_EQ(o.installStart, c.install) << label;
        EXPECT_EQ(o.autoLogon, c.autoLogon) << label;
        EXPECT_EQ(o.status, c.status) << label;
        EXPECT_EQ(o.user, c.user) << label;
        EXPECT_EQ(o.sendName, c.send) << label;
        EXPECT_EQ(o.sendArgs, c.sendArgs) << label;
    }
}
