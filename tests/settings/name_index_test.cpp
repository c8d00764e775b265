// Looking names up through the settings file's index: the first line of a name
// wins, letter case does not matter, and every change keeps later lookups and
// the written lines right. Expected files are written out by hand.
#include "settings_fixture.h"

#include "settings/dynamic_settings.h"
#include "settings/name_index.h"

#include <QRandomGenerator>

using namespace settings;
using settingstest::SettingsTest;

namespace {

// One change or check: value nullptr reads `name` and expects `expect`
// (nullptr = missing); otherwise sets `name` to `value` ("" removes the line).
struct Step {
    const char* name;
    const char* value;
    const char* expect;
};

struct ScriptCase {
    const char* label;
    QByteArray before;
    std::vector<Step> steps;
    QByteArray after;
};

Step read(const char* name, const char* expect) { return {name, nullptr, expect}; }
Step set(const char* name, const char* value) { return {name, value, nullptr}; }

const ScriptCase kScripts[] = {
    {"duplicates: the first line wins, the second takes over once the first goes",
     "A=1\r\nb=2\r\na=3\r\n",
     {read("a", "1"), set("A", "9"), read("a", "9"), set("a", ""), read("A", "3"), set("a", "4"), read("b", "2")},
     "b=2\r\na=4\r\n"},
    {"letter case: any case finds the line, the writer's case is stored",
     "Name=x\r\n\xC4pfel=7\r\n",
     {read("NAME", "x"), read("nAmE", "x"), read("\xC3\xA4PFEL", "7"), set("NAME", "y"), read("name", "y")},
     "NAME=y\r\n\xC4pfel=7\r\n"},
    {"removed, then added again: the line goes to the end, the lines after the gap are still found",
     "a=1\r\nb=2\r\nc=3\r\n",
     {set("b", ""), read("b", nullptr), read("c", "3"), set("B", "5"), read("b", "5"), read("c", "3"), read("a", "1")},
     "a=1\r\nc=3\r\nB=5\r\n"},
    {"set after a removal before it changes the right line",
     "[Top]\r\na=1\r\n\r\nb=2\r\nc=3\r\n",
     {set("a", ""), set("c", "7"), set("b", "8"), read("c", "7"), set("d", "4"), set("b", ""), read("d", "4")},
     "[Top]\r\n\r\nc=7\r\nd=4\r\n"},
    {"three lines of one name go one after the other",
     "k=1\r\nx=0\r\nK=2\r\nk=3\r\n",
     {set("k", ""), read("k", "2"), set("k", ""), read("k", "3"), set("k", ""), read("k", nullptr), set("k", "4"),
      read("x", "0")},
     "x=0\r\nk=4\r\n"},
    {"a line whose only name is empty, and a value holding \"=\"",
     "=empty\r\nf=a=b\r\n",
     {read("", "empty"), read("f", "a=b"), set("f", "c=d"), read("f", "c=d"), set("", ""), read("f", "c=d")},
     "f=c=d\r\n"},
};

class NameIndexScripts : public SettingsTest, public ::testing::WithParamInterface<ScriptCase> {};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

TEST_P(NameIndexScripts, ReadsAndWritesTheFirstLineOfEachName)
{
    const ScriptCase& c = GetParam();
    const QString path = dir_.write("index.dyn", c.before);
    {
        TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, 1), 1);
        for (const Step& step : c.steps) {
            if (step.value) {
                EXPECT_EQ(s.SetSetting(text(step.name), text(step.value)), 1);
                continue;
            }
            QString value = "unchanged";
            const int found = s.DynamicFile.ReadValue(text(step.name), value);
            if (step.expect) {
                EXPECT_EQ(found, 1) << step.name;
                EXPECT_EQ(value, text(step.expect)) << step.name;
            } else {
                EXPECT_EQ(found, 0) << step.name;
            }
        }
        ASSERT_EQ(s.DynamicFile.Close(), 2);
    }
    EXPECT_EQ(dir_.read("index.dyn"), c.after) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Table, NameIndexScripts, ::testing::ValuesIn(kScripts));

TEST_F(SettingsTest, IndexFollowsReloadClearAndMigrate)
{
    const QString path = dir_.write("r.dyn", "a=1\r\nb=2\r\n");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, 1), 1);
    EXPECT_EQ(s.GetSettingIn("b"), 2);
    // Reopening reads the file again: the new lines are found, the old are gone.
    ASSERT_EQ(s.DynamicFile.Close(), 2);
    dir_.write("r.dyn", "b=5\r\nc=6\r\n");
    ASSERT_EQ(s.SetFileSettings(path, 1), 1);
    EXPECT_EQ(s.GetSettingIn("b"), 5);
    EXPECT_EQ(s.GetSettingIn("c"), 6);
    EXPECT_EQ(s.GetSettingSS("a"), QString());
    // After clearing, nothing is found and new names start a fresh file.
    s.DynamicFile.Clear();
    EXPECT_EQ(s.GetSettingSS("b"), QString());
    s.SetSetting("c", 7);
    s.SetSetting("b", 8);
    EXPECT_EQ(s.GetSettingIn("b"), 8);
    EXPECT_EQ(s.DynamicFile.GetAllValues(), QStringList({"c=7", "b=8"}));

    // Header lines that a migration drops do not move the names after them.
    TDynamicSettings m;
    ASSERT_EQ(m.Migrate("[Core_Vendor]\r\nVendor=x\r\n[Student_Data]\r\nScore=5\r\n", 0), 1);
    EXPECT_EQ(m.GetSettingIn("score"), 5);
    m.SetSetting("Vendor", "");
    m.SetSetting("SCORE", 6);
    EXPECT_EQ(m.DynamicFile.GetAllValues(), QStringList({"SCORE=6"}));
}

// Names that compare equal ignoring case share one key, and only those.
TEST(NameIndexKeys, EqualExactlyWhenTheNamesCompareEqualIgnoringCase)
{
    const QStringList names{"abc", "ABC", "aBc", "\u00C4pfel", "\u00E4PFEL", "\u03A3", "\u03C3", "\u03C2",
                            "stra\u00DFe", "STRASSE", "\U0001041C", "\U00010444", "a=b", "", "\u0130", "i"};
    for (const QString& a : names)
        for (const QString& b : names)
            EXPECT_EQ(NameIndex::foldedKey(a) == NameIndex::foldedKey(b), a.compare(b, Qt::CaseInsensitive) == 0)
                << qPrintable(a) << " / " << qPrintable(b);
}

// Random changes against a plain model: a list of lines searched from the top
// for every lookup, the way the file format defines it.
TEST_F(SettingsTest, RandomChangesMatchAFirstMatchScan)
{
    const QStringList names{"a", "A", "b", "B", "c", "\u00C4", "\u00E4", "d"};
    QRandomGenerator random(12345);
    QStringList model{"[Head]", "a=0", "B=1", "A=2", "", "c=3", "b=4"};
    TDynamicSettings s;
    ASSERT_EQ(s.Migrate(model.join("\r\n").toLatin1() + "\r\n", 0), 1);
    auto firstOf = [&model](const QString& name) -> qsizetype {
        for (qsizetype i = 0; i < model.size(); ++i) {
            const qsizetype eq = model[i].indexOf(u'=');
            if (eq >= 0 && QStringView(model[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString name = names[random.bounded(int(names.size()))];
        const int what = random.bounded(10);
        const qsizetype i = firstOf(name);
        if (what < 4) {
            const QString value = i < 0 ? QString() : model[i].mid(model[i].indexOf(u'=') + 1);
            EXPECT_EQ(s.GetSettingSS(name), value) << round;
        } else if (what < 6) {
            s.SetSetting(name, "");
            if (i >= 0)
                model.removeAt(i);
        } else {
            const QString value = QString::number(round);
            s.SetSetting(name, value);
            if (i >= 0)
                model[i] = name + u'=' + value;
            else
                model << name + u'=' + value;
        }
        ASSERT_EQ(s.DynamicFile.GetAllValues(), model) << round;
    }
}

} // namespace
