/*
 * Checks how one typing result is written as a semicolon-separated line under a "Re" key of a
 * settings store and read back, and how TResults keeps one result per exercise, numbers its
 * records, answers queries and saves them. Records start from textRecord and are altered per case
 * through with or recordWithText. They then go through Save and Load, either in MemorySettings or
 * in a real user file made in a TempDir. Texts in the line escape ";" as "%;". The merge cases
 * agree with the ranks PriorityTest expects, such as TEST over TEXT and TEXT over GAME.
 */
#include "settings/dynamic_settings.h"
#include "support/temp_dir.h"
#include "typing_data/results.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using typing_data::TResultItem;
using typing_data::TResults;

namespace {

// The tests read and write this store's values but never call SaveSettings on it.
struct MemorySettings : settings::TDynamicSettings {
    MemorySettings() { SetFileSettings(QStringLiteral("memory.usr"), -7); }
};

// A full BKM record of format TEXT and sub-type CT with figures easy to find in the stored line;
// for lesson 2, exercise 3 it gives the BkmText line below.
TResultItem textRecord(int lesson, int exercise)
{
    TResultItem r;
    r.IDFormat = QStringLiteral("BKM");
    r.DataFormat = QStringLiteral("TEXT");
    r.SubType = QStringLiteral("CT");
    r.Course = QStringLiteral("course.cnt");
    r.Lesson = lesson;
    r.Exercise = exercise;
    r.Event = 1;
    r.Checked = true;
    r.DateTime = 45000.5;
    r.Duration = 300;
    r.CumulativeTypingTime = 120;
    r.Completed = true;
    r.Passed = true;
    r.TypingTime = 100;
    r.FullTime = 300;
    r.GrossSpeed = 200;
    r.NetSpeed = 180;
    r.Accuracy = 95;
    r.Rhythm = 80;
    r.Efficiency = 70;
    r.DiffIndex = 12;
    r.GrossHits = 500;
    r.Errors = 10;
    r.ErrorFactor = 5;
    return r;
}

// Event and UniqueID are not compared, so a record read back under another number or drill still
// matches.
void expectSame(const TResultItem& a, const TResultItem& b)
{
    EXPECT_EQ(a.IDFormat, b.IDFormat);
    EXPECT_EQ(a.DataFormat, b.DataFormat);
    EXPECT_EQ(a.SubType, b.SubType);
    EXPECT_EQ(a.IDName, b.IDName);
    EXPECT_EQ(a.Course, b.Course);
    EXPECT_EQ(a.Lesson, b.Lesson);
    EXPECT_EQ(a.Exercise, b.Exercise);
    EXPECT_EQ(a.Checked, b.Checked);
    EXPECT_DOUBLE_EQ(a.DateTime, b.DateTime);
    EXPECT_EQ(a.Duration, b.Duration);
    EXPECT_EQ(a.CumulativeTypingTime, b.CumulativeTypingTime);
    EXPECT_EQ(a.TypingTime, b.TypingTime);
    EXPECT_EQ(a.FullTime, b.FullTime);
    EXPECT_EQ(a.Completed, b.Completed);
    EXPECT_EQ(a.Passed, b.Passed);
    EXPECT_EQ(a.GrossSpeed, b.GrossSpeed);
    EXPECT_EQ(a.NetSpeed, b.NetSpeed);
    EXPECT_EQ(a.Accuracy, b.Accuracy);
    EXPECT_EQ(a.Rhythm, b.Rhythm);
    EXPECT_EQ(a.Efficiency, b.Efficiency);
    EXPECT_EQ(a.DiffIndex, b.DiffIndex);
    EXPECT_EQ(a.TestName, b.TestName);
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.GrossHits, b.GrossHits);
    EXPECT_EQ(a.Errors, b.Errors);
    EXPECT_EQ(a.ErrorFactor, b.ErrorFactor);
}

struct LineCase {
    const char* name;
    TResultItem record;
    QString line;   // expected stored line; empty: not checked
};

// Takes r by value, so the record passed in is left as it was and the changed copy is returned.
TResultItem with(TResultItem r, const std::function<void(TResultItem&)>& change)
{
    change(r);
    return r;
}

class RecordLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RecordLineTest, WritesTheLineAndReadsItBack)
{
    MemorySettings s;
    const LineCase& c = GetParam();
    // Save reports 1; Load reports the number it read, 7, and negative values on failure, as
    // RecordReadTest shows.
    ASSERT_EQ(c.record.Save(7, &s), 1);
    if (!c.line.isEmpty()) {
        EXPECT_EQ(s.GetSettingSS(QStringLiteral("Re7")), c.line);
    }
    TResultItem back;
    EXPECT_EQ(back.Load(7, &s), 7);
    expectSame(back, c.record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordLineTest,
    ::testing::Values(
        LineCase{"BkmText", textRecord(2, 3),
                 "BKM;course.cnt;2;3;1;0;1;45000.5;300;CT;0;120;TEXT;4;100;300;0;0;200;180;95;80;70;12;0;500;10;5"},
        LineCase{"NameGame", with(TResultItem(), [](TResultItem& r) {
                     r.IDFormat = "NAME";
                     r.IDName = "bubbles";
                     r.DataFormat = "GAME";
                     // 4000000000 is above 2147483647, so the line must keep the score unsigned.
                     r.Score = 4000000000u;
                     // Completed alone is stored as state 2; in the TIME case Passed alone is 3,
                     // and textRecord, with both, gets 4.
                     r.Completed = true;
                 }),
                 "NAME;bubbles;0;0;0;0;0;0;0;0;GAME;2;0;0;0;0;4000000000;0;0"},
        LineCase{"PlainStd", TResultItem(), " ;0;0;0;0;0;0;STD"},
        LineCase{"PassedTimeOnly", with(TResultItem(), [](TResultItem& r) {
                     r.DataFormat = "TIME";
                     r.SubType = "KB";
                     r.Passed = true;
                     r.TypingTime = 40;
                 }),
                 " ;0;0;0;KB;0;0;TIME;3;40;0;0;0"},
        LineCase{"SeparatorsInTexts", with(textRecord(1, 1), [](TResultItem& r) {
                     // Each ";" in a text is written as "%;", while "=" and a "%" before another
                     // character stay as they are.
                     r.Course = "a;b=c;;d%e.cnt";
                     r.SubType = "x;y";
                 }),
                 "BKM;a%;b=c%;%;d%e.cnt;1;1;1;0;1;45000.5;300;x%;y;0;120;TEXT;4;100;300;0;0;200;180;95;80;70;12;0;500;10;5"},
        LineCase{"TestWithName", with(textRecord(1, 2), [](TResultItem& r) {
                     r.DataFormat = "TEST";
                     // Only the read-back is checked here, not the line.
                     r.TestName = "Speed; part 2";
                 }),
                 ""},
        // A "%" just before the separator would escape it: one space follows.
        LineCase{"TestNameEndingInPercent", with(textRecord(1, 2), [](TResultItem& r) {
                     r.DataFormat = "TEST";
                     r.TestName = "Accuracy 100%";
                 }),
                 "BKM;course.cnt;1;2;1;0;1;45000.5;300;CT;0;120;TEST;4;100;300;0;0;200;180;95;80;70;12;"
                 "Accuracy 100% ;500;10;5"},
        LineCase{"NameEndingInPercent", with(TResultItem(), [](TResultItem& r) {
                     r.IDFormat = "NAME";
                     r.IDName = "Level 50%";
                 }),
                 "NAME;Level 50% ;0;0;0;0;0;0;0;0;STD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultItem, TestNameOutsideTheCodePageGoesToItsOwnKey)
{
    MemorySettings s;
    TResultItem r = textRecord(1, 1);
    r.DataFormat = QStringLiteral("TEST");
    r.TestName = QString::fromUtf8("Скорость");
    ASSERT_EQ(r.Save(3, &s), 1);
    EXPECT_TRUE(s.GetSettingSS(QStringLiteral("Re3")).contains(QLatin1String(";??;")));
    EXPECT_EQ(s.GetSettingUnicode(QStringLiteral("UTestNameRe3")), r.TestName);
    TResultItem back;
    ASSERT_EQ(back.Load(3, &s), 3);
    EXPECT_EQ(back.TestName, r.TestName);
}

// Text fields that end in or hold "%", ";" and "%;", for every kind of
// record that stores a text of its own: each reads back equal through the
// store, and the fields after it keep their places.
struct PercentTextCase {
    const char* text;
    const char* stored;   // the field as written, worked out by hand
};

// A text ending in "%" gets one space, and "50% " gets one too, so reading drops exactly one; each
// ";" gains a "%" of its own, and a "%" already before it, as in "a%;", is not doubled.
const PercentTextCase kPercentTexts[] = {
    {"Accuracy 100%", "Accuracy 100% "}, {"Level 50%", "Level 50% "}, {"%", "% "},
    {"50% ", "50%  "},                   {"a;", "a%;"},               {"a%;", "a%%;"},
    {"%;", "%%;"},                       {"x%;y", "x%%;y"},           {"x;y", "x%;y"},
    {"x%y", "x%y"},                      {";%", "%;% "},              {"100%%", "100%% "},
};

enum class TextKind { Course, IDName, TestName };

// For NAME the course, lesson, exercise and drill are cleared, so the round trip does not rest on
// whether a NAME line keeps them.
TResultItem recordWithText(TextKind kind, const QString& text)
{
    TResultItem r = textRecord(4, 5);
    switch (kind) {
    case TextKind::Course:
        r.Course = text;
        break;
    case TextKind::IDName:
        r.IDFormat = QStringLiteral("NAME");
        r.IDName = text;
        r.Course.clear();
        r.Lesson = r.Exercise = r.Event = 0;
        break;
    case TextKind::TestName:
        r.DataFormat = QStringLiteral("TEST");
        r.TestName = text;
        break;
    }
    return r;
}

TEST(ResultItem, TextFieldsWithPercentAndSeparatorsReadBackEqual)
{
    // Three kinds times twelve texts, each in a fresh store.
    for (TextKind kind : {TextKind::Course, TextKind::IDName, TextKind::TestName}) {
        for (const PercentTextCase& c : kPercentTexts) {
            const QString text = QString::fromLatin1(c.text);
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " text \"" << c.text << '"');
            const TResultItem record = recordWithText(kind, text);
            MemorySettings s;
            TResults results;
            // Added to an empty list the record takes number 0, so it is saved under "Re0".
            results.AddResult(record);
            ASSERT_EQ(results.Save(&s), 1);
            const QString line = s.GetSettingSS(QStringLiteral("Re0"));
            // The field must sit between two ";": an escape that swallowed a separator would shift
            // every later field.
            EXPECT_TRUE(line.contains(u';' + QString::fromLatin1(c.stored) + u';')) << line.toStdString();

            TResults back;
            back.Load(&s);
            ASSERT_EQ(back.count(), 1);
            expectSame(back.at(0), record);
            // Saved again, the line stays the same: nothing drifts.
            ASSERT_EQ(back.Save(&s), 1);
            EXPECT_EQ(s.GetSettingSS(QStringLiteral("Re0")), line);
        }
    }
}

struct ReadCase {
    const char* name;
    const char* line;
    int result;
};

class RecordReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordReadTest, ReportsUnreadableLines)
{
    MemorySettings s;
    // An empty line in the table means Re4 stays unset.
    if (*GetParam().line)
        s.SetSetting(QStringLiteral("Re4"), QString::fromLatin1(GetParam().line));
    TResultItem r;
    EXPECT_EQ(r.Load(4, &s), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RecordReadTest,
    ::testing::Values(ReadCase{"Missing", "", -3}, ReadCase{"LessonNotANumber", "BKM;c;x;1;1;0;1;0;0;0;0;0;STD", -1},
                      ReadCase{"CheckedMissing", "BKM;c;1;1;1;0", -1},
                      ReadCase{"DurationNotANumber", "BKM;c;1;1;1;0;1;0;x;0;0;0;STD", -2},
                      ReadCase{"StateMissing", "X;1;0;0;0;0;0;TIME", -2},
                      ReadCase{"DateNotANumberIsZero", "X;1;abc;0;0;0;0;STD", 4},
                      ReadCase{"ShortTextTailIsAllowed", "X;1;0;0;0;0;0;TEXT;4;1;1;0;0;1;2;3;4;5;-;0", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultItem, OldStateOneMeansCompletedAndPassedAndMissingTailFiguresAreMinusOne)
{
    MemorySettings s;
    // The state here is 1, and the line stops before the later figures.
    s.SetSetting(QStringLiteral("Re1"), QStringLiteral("X;1;0;0;0;0;0;TEXT;1;1;1;0;0;1;2;3;4;5;-;0"));
    TResultItem r;
    ASSERT_EQ(r.Load(1, &s), 1);
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Passed);
    EXPECT_EQ(r.DiffIndex, 0u);
    // Figures missing at the end read as -1, while DiffIndex comes back as 0.
    EXPECT_EQ(r.GrossHits, -1);
    EXPECT_EQ(r.ErrorFactor, -1);
    r.Save(1, &s);
    // Saving again writes the state as 4.
    EXPECT_TRUE(s.GetSettingSS(QStringLiteral("Re1")).startsWith(QLatin1String("X;1;0;0;0;0;0;TEXT;4;")));
}

struct PriorityCase {
    const char* format;
    const char* subType;
    int priority;
};

class PriorityTest : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityTest, RanksByFormatThenSubType)
{
    TResultItem r;
    r.DataFormat = QString::fromLatin1(GetParam().format);
    r.SubType = QString::fromLatin1(GetParam().subType);
    EXPECT_EQ(TResults::GetResultPriority(&r), GetParam().priority);
}

// A sub-type can change the rank: TEXT is 5, with C2 7 and CT 8; TIME is 3, with NK 2 and KB 5;
// REV gives 4 to TEST and STD alike; EXAM gives 0.
INSTANTIATE_TEST_SUITE_P(Formats, PriorityTest,
                         ::testing::Values(PriorityCase{"STD", "0", 1}, PriorityCase{"TIME", "0", 3},
                                           PriorityCase{"GAME", "0", 4}, PriorityCase{"TEXT", "0", 5},
                                           PriorityCase{"TEST", "0", 10}, PriorityCase{"EXAM", "0", 0},
                                           PriorityCase{"TEXT", "C2", 7}, PriorityCase{"TEXT", "CT", 8},
                                           PriorityCase{"TIME", "NK", 2}, PriorityCase{"TIME", "KB", 5},
                                           PriorityCase{"TEST", "REV", 4}, PriorityCase{"STD", "REV", 4}));

TEST(Results, AbsentRecordHasPriorityZero)
{
    // A null record is ranked 0 as well.
    EXPECT_EQ(TResults::GetResultPriority(nullptr), 0);
}

struct MergeCase {
    const char* name;
    std::function<void(TResultItem&)> storedChange, newChange;
    bool replaced;
};

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, KeepsOneResultPerExercise)
{
    TResults results;
    TResultItem stored = textRecord(1, 1);
    GetParam().storedChange(stored);
    results.AddResult(stored);
    TResultItem fresh = textRecord(1, 1);
    // NetSpeed 999 marks the new record, so at(0) tells which one stayed.
    fresh.NetSpeed = 999;
    GetParam().newChange(fresh);
    const int id = results.AddResult(fresh);
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.at(0).NetSpeed == 999, GetParam().replaced);
    // AddResult returns the kept number 0 when it replaces and -1 when it drops the new record;
    // the count stays 1 either way.
    EXPECT_EQ(id, GetParam().replaced ? 0 : -1);
}

// TEST (10) beats TEXT with CT (8), and GAME (4) loses to TEXT with sub-type 0 (5); apart from
// rank, a new TEXT result with GrossSpeed 0, an unchecked one after a checked one, or drill 1
// after a stored drill 3 does not replace here.
INSTANTIATE_TEST_SUITE_P(
    Rules, MergeTest,
    ::testing::Values(
        MergeCase{"EqualPriorityReplaces", [](TResultItem&) {}, [](TResultItem&) {}, true},
        MergeCase{"TextWithoutSpeedNeverReplaces", [](TResultItem&) {}, [](TResultItem& r) { r.GrossSpeed = 0; },
                  false},
        MergeCase{"TestReplacesText", [](TResultItem&) {}, [](TResultItem& r) { r.DataFormat = "TEST"; }, true},
        MergeCase{"GameDoesNotReplaceText", [](TResultItem& r) { r.SubType = "0"; },
                  [](TResultItem& r) { r.DataFormat = "GAME"; }, false},
        MergeCase{"UncheckedDoesNotReplaceChecked", [](TResultItem&) {}, [](TResultItem& r) { r.Checked = false; },
                  false},
        MergeCase{"EarlierDrillDoesNotReplace", [](TResultItem& r) { r.Event = 3; }, [](TResultItem&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Results, ReplacedRecordMovesToTheEnd)
{
    TResults results;
    results.AddResult(textRecord(1, 1));
    results.AddResult(textRecord(1, 2));
    TResultItem again = textRecord(1, 1);
    again.Event = 2;
    // The replaced record keeps number 0 but moves behind 1.2, to position 1.
    EXPECT_EQ(results.AddResult(again), 0);
    EXPECT_EQ(results.at(1).Exercise, 1);
    EXPECT_EQ(results.at(1).Event, 2);
    // Unidentified records are always added.
    TResultItem plain;
    results.AddResult(plain);
    // The two plain records get numbers 2 and 3, so highestID is 3.
    results.AddResult(plain);
    EXPECT_EQ(results.count(), 4);
    EXPECT_EQ(results.highestID(), 3);
}

TEST(Results, StoreWithGapsNumbersNewResultsAboveTheHighest)
{
    MemorySettings s;
    // ReCnt holds the highest record number, not a count: with 3, Re3 is still read, and NextID is
    // 3 + 1 = 4.
    s.SetSetting(QStringLiteral("ReCnt"), 3);
    s.SetSetting(QStringLiteral("Re0"), QStringLiteral("X;1;0;0;0;0;0;STD"));
    s.SetSetting(QStringLiteral("Re2"), QStringLiteral("X;1;0;0;0;0;0;STD"));
    s.SetSetting(QStringLiteral("Re3"), QStringLiteral("X;1;0;0;0;0;0;STD"));
    TResults results;
    results.Load(&s);
    ASSERT_EQ(results.count(), 3);
    EXPECT_EQ(results.at(1).UniqueID, 2u);
    EXPECT_EQ(results.highestID(), 3);
    EXPECT_EQ(results.NextID(), 4u);
    // The new result takes 4 and moves NextID on to 5.
    EXPECT_EQ(results.AddResult(textRecord(1, 1)), 4);
    EXPECT_EQ(results.NextID(), 5u);
}

TEST(Results, UnreadableRecordIsLeftOutButItsNumberIsNotReused)
{
    MemorySettings s;
    s.SetSetting(QStringLiteral("ReCnt"), 5);
    s.SetSetting(QStringLiteral("Re1"), QStringLiteral("X;1;0;0;0;0;0;STD"));
    s.SetSetting(QStringLiteral("Re5"), QStringLiteral("BKM;broken"));
    s.SetSetting(QStringLiteral("Re9"), QStringLiteral("X;1;0;0;0;0;0;STD"));   // above ReCnt
    s.SetSetting(QStringLiteral("Re02"), QStringLiteral("X;1;0;0;0;0;0;STD"));  // not a record key
    TResults results;
    results.Load(&s);
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.highestID(), 1);
    // NextID follows ReCnt 5, not the highest loaded number 1: 5 + 1 = 6, so the number of the
    // broken Re5 is not handed out again.
    EXPECT_EQ(results.NextID(), 6u);
}

TEST(Results, HugeRecordCountReadsOnlyExistingKeys)
{
    MemorySettings s;
    // Only Re2000000000 exists, and it is the one record loaded, keeping its number.
    s.SetSetting(QStringLiteral("ReCnt"), 2147483647);
    s.SetSetting(QStringLiteral("Re2000000000"), QStringLiteral("X;1;0;0;0;0;0;STD"));
    TResults results;
    results.Load(&s);
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.at(0).UniqueID, 2000000000u);
    MemorySettings none;
    none.SetSetting(QStringLiteral("Re0"), QStringLiteral("X;1;0;0;0;0;0;STD"));
    // Loading into the same list drops the record loaded before, so the count falls to 0.
    results.Load(&none);   // no "ReCnt": nothing is read
    EXPECT_EQ(results.count(), 0);
}

TEST(Results, SavedStoreReadsBackFromDisk)
{
    testsupport::TempDir dir;
    const QString path = dir.write("john.usr", "UserName=john\r\n");
    {
        settings::TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, -1), 1);
        TResults results;
        TResultItem r = textRecord(4, 2);
        // ";" and "=" in the course must survive the file format.
        r.Course = QStringLiteral("semi;colon=course");
        results.AddResult(r);
        // A record with no IDFormat reads back with an empty one, as checked below.
        results.AddResult(TResultItem());
        ASSERT_EQ(results.Save(&s), 1);
        ASSERT_EQ(s.SaveSettings(), 1);
    }
    settings::TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, -3), 1);
    TResults back;
    back.Load(&s);
    ASSERT_EQ(back.count(), 2);
    TResultItem expected = textRecord(4, 2);
    expected.Course = QStringLiteral("semi;colon=course");
    expectSame(back.at(0), expected);
    EXPECT_EQ(back.at(1).IDFormat, QString());
    // ReCnt is 1, the number of the second record.
    EXPECT_EQ(s.GetSettingIn(QStringLiteral("ReCnt")), 1);
}

TEST(Results, AssignMovesTheTypedTextAndReplacesAnOldOne)
{
    testsupport::TempDir dir;
    dir.write("John.TT7", "new text");
    dir.write("john.tt2", "old text");
    TResults results;
    // Typed texts are files named from TypedTextBase, ".TT" and the record number; the letter case
    // on disk may differ, as in "john.tt2".
    results.TypedTextBase = dir.file("John");
    TResultItem first = textRecord(1, 1);
    first.DataFormat = QStringLiteral("TEST");
    // NextID of an empty list is 0, so first becomes record 0.
    first.UniqueID = results.NextID();
    results.AddResult(first);   // record 0
    results.AddResult(TResultItem());
    results.AddResult(TResultItem());   // records 1, 2
    // A second result of exercise 1.1 whose typed text the runner saved
    // under number 7: the stored record 0 takes it over.
    TResultItem second = first;
    second.UniqueID = 7;
    second.Event = 2;
    // Replacing record 0 renames John.TT7 to John.TT0.
    EXPECT_EQ(results.AddResult(second), 0);
    EXPECT_EQ(dir.read("John.TT0"), QByteArray("new text"));
    EXPECT_FALSE(dir.exists("John.TT7"));

    // Into a target that already has a typed text (other letter case).
    TResultItem target;
    target.UniqueID = 2;
    TResultItem source = first;
    source.UniqueID = 0;
    // Assign copies the source's fields, moves its typed text over the target's own and keeps the
    // target's number.
    EXPECT_TRUE(target.Assign(source, dir.file("John")));
    EXPECT_EQ(dir.read("john.tt2"), QByteArray("new text"));
    EXPECT_FALSE(dir.exists("John.TT0"));
    EXPECT_EQ(target.UniqueID, 2u);
}

TEST(Results, QueriesSelectAndOrderRecords)
{
    TResults results;
    auto add = [&](int lesson, int exercise, double when, const char* format, bool checked, int speed) {
        TResultItem r = textRecord(lesson, exercise);
        r.DateTime = when;
        r.DataFormat = QString::fromLatin1(format);
        r.Checked = checked;
        r.NetSpeed = speed;
        results.AddResult(r);
    };
    // The records differ in time, format, checked state and speed: 2.1 TEXT at 10, 1.2 TEXT at 30,
    // 1.1 TEST unchecked at 20, 3.1 GAME at 5.
    add(2, 1, 10, "TEXT", true, 30);
    add(1, 2, 30, "TEXT", true, 20);
    add(1, 1, 20, "TEST", false, 10);
    add(3, 1, 5, "GAME", true, 99);

    QStringList labels;
    // GetValues gives the two TEXT records in the order added, with "lesson.exercise" labels;
    // GetSortedValues also takes the TEST record and orders by lesson and exercise; the GAME
    // record is in neither. Field names match without regard to case.
    EXPECT_EQ(results.GetValues(QStringLiteral("netspeed"), QStringLiteral("course.cnt"), &labels),
              QStringList({"30", "20"}));
    EXPECT_EQ(labels, QStringList({"2.1", "1.2"}));
    labels.clear();
    EXPECT_EQ(results.GetSortedValues(QStringLiteral("NETSPEED"), QStringLiteral("course.cnt"), &labels),
              QStringList({"10", "20", "30"}));
    EXPECT_EQ(labels, QStringList({"1.1", "1.2", "2.1"}));
    // An unknown field gives "0" for each record taken, and the empty course name takes two here.
    EXPECT_EQ(results.GetValues(QStringLiteral("unknown"), QString()), QStringList({"0", "0"}));

    // true orders by DateTime: 5, 10, 20, 30 gives 3.1, 2.1, 1.1, 1.2; false orders by lesson and
    // then exercise.
    const auto byTime = results.GetCourseResults(QStringLiteral("course.cnt"), true);
    ASSERT_EQ(byTime.size(), 4);
    EXPECT_EQ(byTime[0]->Lesson, 3);
    EXPECT_EQ(byTime[3]->Exercise, 2);
    const auto byNumber = results.GetCourseResults(QStringLiteral("course.cnt"), false);
    EXPECT_EQ(byNumber[0]->Exercise, 1);
    EXPECT_EQ(byNumber[0]->Lesson, 1);
    EXPECT_EQ(byNumber[3]->Lesson, 3);

    // The only TEST record is 1.1.
    ASSERT_NE(results.GetLastTestResult(), nullptr);
    EXPECT_EQ(results.GetLastTestResult()->Lesson, 1);
    // Three of the four records are checked; the TEST record 1.1 is not.
    EXPECT_EQ(results.CheckedExercises(QStringLiteral("course.cnt")), 3);
    EXPECT_TRUE(results.ExerciseChecked(QStringLiteral("course.cnt"), 2, 1));
    EXPECT_FALSE(results.ExerciseChecked(QStringLiteral("course.cnt"), 1, 1));

    TResultItem later = textRecord(2, 1);
    later.Event = 5;
    // A later drill of 2.1 unchecks the stored 2.1.
    results.MarkExerciseUnChecked(later);
    EXPECT_FALSE(results.ExerciseChecked(QStringLiteral("course.cnt"), 2, 1));
}

TEST(Results, SortedValueLabelsThinOutAbove25Records)
{
    TResults results;
    for (int i = 0; i < 26; ++i) {
        // i from 0 to 25 gives 1.1 to 1.10, 2.1 to 2.10 and 3.1 to 3.6; i = 10 is 2.1 and i = 20
        // is 3.1.
        TResultItem r = textRecord(1 + i / 10, 1 + i % 10);
        r.GrossSpeed = 100 + i;
        results.AddResult(r);
    }
    QStringList labels;
    // With 26 records, label 1 is left empty while labels 0, 10 and 20 keep their text.
    const QStringList values = results.GetSortedValues(QStringLiteral("GrossSpeed"), QStringLiteral("course.cnt"), &labels);
    ASSERT_EQ(values.size(), 26);
    EXPECT_EQ(labels[0], QStringLiteral("1.1"));
    EXPECT_EQ(labels[1], QString());
    EXPECT_EQ(labels[10], QStringLiteral("2.1"));
    EXPECT_EQ(labels[20], QStringLiteral("3.1"));
}

} // namespace

// The store keeps the records in the user's file as they are stored: a save
// touches only the lines of new or changed records and "ReCnt".
namespace {

// Two records under the highest number 1, a BKM text record and a NAME game record, with "\r\n"
// line ends; the tests compare the file byte for byte.
const QByteArray kStoredUser = "UserName=john\r\n"
                               "ReCnt=1\r\n"
                               "Re0=BKM;course.cnt;1;1;1;0;1;45000.5;300;CT;0;120;TEXT;4;100;300;0;0;200;180;95;80;70;12;0;500;10;5\r\n"
                               "Re1=NAME;bubbles;0;0;1;45001.25;60;0;0;0;GAME;2;50;60;0;0;777;0;0\r\n";

// What the store is to leave in the file after `change`, saved.
QByteArray savedAfter(const std::function<void(TResults&)>& change)
{
    // The inner block ends the settings object before the file is read back; the EXPECTs inside
    // fail the calling test.
    testsupport::TempDir dir;
    const QString path = dir.write("john.usr", kStoredUser);
    {
        settings::TDynamicSettings s;
        EXPECT_EQ(s.SetFileSettings(path, -1), 1);
        TResults results;
        results.Load(&s);
        change(results);
        EXPECT_EQ(results.Save(&s), 1);
        EXPECT_EQ(s.SaveSettings(), 1);
    }
    return dir.read("john.usr");
}

} // namespace

TEST(ResultStoreFile, SavingWithoutChangeLeavesEveryByte)
{
    // The lambda's check runs on the list as loaded, before the save.
    EXPECT_EQ(savedAfter([](TResults& r) { EXPECT_EQ(r.count(), 2); }), kStoredUser);
    // Records handed out and read, but not changed, are written as they were.
    EXPECT_EQ(savedAfter([](TResults& r) {
                  // Only the BKM record belongs to course.cnt; the NAME record is read through
                  // at() alone.
                  EXPECT_EQ(r.GetCourseResults(QStringLiteral("course.cnt"), false).size(), 1);
                  EXPECT_EQ(r.at(1).Score, 777u);
              }),
              kStoredUser);
}

TEST(ResultStoreFile, SavingTheUntouchedFileDoesNotWriteIt)
{
    testsupport::TempDir dir;
    const QString path = dir.write("john.usr", kStoredUser);
    // An old time stamp: a write, even of the same bytes, would renew it.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    {
        settings::TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, -1), 1);
        TResults results;
        results.Load(&s);
        EXPECT_EQ(results.count(), 2);
        // Setting UserName to the value it already has must not count as a change.
        s.SetSetting(QStringLiteral("UserName"), QStringLiteral("john"));   // the value it has
        ASSERT_EQ(results.Save(&s), 1);
        ASSERT_EQ(s.SaveSettings(), 1);
    }
    // The time stamp is unchanged, so nothing wrote the file.
    EXPECT_EQ(QFileInfo(path).lastModified(), old);
    EXPECT_EQ(dir.read("john.usr"), kStoredUser);
}

TEST(ResultStoreFile, ANewResultAppendsExactlyItsLine)
{
    // Record 2 of exercise 4.2, field by field: BKM, course, lesson 4,
    // exercise 2, drill 1, 0; checked, day 45000.5, 300, CT, 0, 120, TEXT;
    // state 4 (completed and passed), 100, 300, 0, 0; speeds 200 and 180,
    // 95 %, rhythm 80, efficiency 70, difficulty 12, 0; 500 hits, 10 errors, factor 5.
    const QByteArray expected = "UserName=john\r\n"
                                "ReCnt=2\r\n"
                                + kStoredUser.mid(kStoredUser.indexOf("Re0="))
                                + "Re2=BKM;course.cnt;4;2;1;0;1;45000.5;300;CT;0;120;TEXT;4;100;300;0;0;200;180;95;80;70;12;0;500;10;5\r\n";
    // The new result takes number 2, one above ReCnt 1, and ReCnt becomes 2; the older lines stay
    // byte for byte.
    EXPECT_EQ(savedAfter([](TResults& r) { EXPECT_EQ(r.AddResult(textRecord(4, 2)), 2); }), expected);
}

TEST(ResultStoreFile, AReplacedResultRewritesOnlyItsOwnLine)
{
    QByteArray expected = kStoredUser;
    // Drill 2 of exercise 1.1 with a lower net speed takes record 0's place.
    expected.replace("Re0=BKM;course.cnt;1;1;1;0;1;45000.5;300;CT;0;120;TEXT;4;100;300;0;0;200;180;",
                     "Re0=BKM;course.cnt;1;1;2;0;1;45000.5;300;CT;0;120;TEXT;4;100;300;0;0;200;150;");
    EXPECT_EQ(savedAfter([](TResults& r) {
                  TResultItem again = textRecord(1, 1);
                  again.Event = 2;
                  again.NetSpeed = 150;
                  // A later drill replaces record 0 even with a lower net speed, and keeps its
                  // number.
                  EXPECT_EQ(r.AddResult(again), 0);
                  EXPECT_EQ(r.idAt(1), 0u);   // moved to the end of the list
              }),
              expected);
    // A record changed through the pointer the store handed out is saved too.
    expected = kStoredUser;
    // Only the checked field of Re0 changes, from 1 to 0.
    expected.replace("Re0=BKM;course.cnt;1;1;1;0;1;", "Re0=BKM;course.cnt;1;1;1;0;0;");
    EXPECT_EQ(savedAfter([](TResults& r) {
                  TResultItem later = textRecord(1, 1);
                  later.Event = 3;
                  r.MarkExerciseUnChecked(later);
              }),
              expected);
}

TEST(ResultStoreFile, SavingIntoAnotherFileWritesEveryRecord)
{
    MemorySettings from;
    from.SetSetting(QStringLiteral("ReCnt"), 4);
    // State "1" is the older spelling of completed and passed; it is written as "4".
    from.SetSetting(QStringLiteral("Re1"), QStringLiteral("X;1;0;0;0;0;0;TEXT;1;1;1;0;0;1;2;3;4;5;-;0"));
    from.SetSetting(QStringLiteral("Re3"), QStringLiteral("X;0;45000.5;7;C2;0;9;STD"));
    from.SetSetting(QStringLiteral("Re4"), QStringLiteral("BKM;broken"));
    TResults results;
    results.Load(&from);
    MemorySettings to;
    // The target store never held these records, so every readable one is written.
    ASSERT_EQ(results.Save(&to), 1);
    // ReCnt stays 4 though Re4 was unreadable and is left out; Re1's "-" comes back as 0 and its
    // missing tail figures as -1.
    EXPECT_EQ(to.DynamicFile.GetAllValues(),
              QStringList({"ReCnt=4", "Re1=X;1;0;0;0;0;0;TEXT;4;1;1;0;0;1;2;3;4;5;0;0;-1;-1;-1",
                           "Re3=X;0;45000.5;7;C2;0;9;STD"}));
}
