// The custom test without its dialog: defaults and enable rules, the
// validation's first failing message, durations and pack names, and saving
// as the next free "Text" + n, also with several savers at once.
#include "typing_test/custom_test.h"
#include "typing_test/test_text.h"
#include "typing_test/typing_test.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <thread>
#include <unistd.h>

using namespace typing_test;

namespace {

// At exactly 20 characters, this text is the shortest that validation accepts.
const QString kText20 = QStringLiteral("abcdefghijklmnopqrst");   // 20 characters
const QDateTime kNow(QDate(2026, 12, 14), QTime(9, 30, 5));

// Default fields with a text long enough to pass validation, so each case changes only what it
// tests.
CustomTestFields withText(const QString& text = kText20)
{
    CustomTestFields f;
    f.text = text;
    return f;
}

// The definition's keys as stored, with the "Unicode" keys decoded.
QString key(const QString& folder, const QString& base, const QString& name)
{
    // Opens the saved definition afresh for each key. A failed open is reported, but the lookup
    // still runs.
    TtypingTest test(folder, base);
    EXPECT_TRUE(test.open()) << test.error().toStdString();
    return test.value(name);
}

} // namespace

TEST(CustomTestFields, DefaultsAndWhatTheyEnable)
{
    const CustomTestFields f;
    EXPECT_EQ(f.name, QStringLiteral("A Typing Exam"));
    EXPECT_EQ(f.author, QStringLiteral("Korvala"));
    EXPECT_EQ(f.minWpm, 25);
    EXPECT_EQ(f.minAccuracy, 95);
    EXPECT_EQ(f.timeLimit, 5);
    EXPECT_FALSE(f.noTimeLimit);
    EXPECT_FALSE(f.passLimits);
    EXPECT_FALSE(f.lockTime);
    EXPECT_TRUE(f.official);
    EXPECT_EQ(f.speedType, SpeedType::Net);
    EXPECT_TRUE(f.text.isEmpty());

    // The pass-limit controls follow passLimits, and the time-limit controls are turned off once
    // noTimeLimit is set.
    CustomTestEnables e = enablesFor(f);
    EXPECT_FALSE(e.passLimitControls);
    EXPECT_TRUE(e.timeLimitControls);
    CustomTestFields g = f;
    g.passLimits = true;
    g.noTimeLimit = true;
    e = enablesFor(g);
    EXPECT_TRUE(e.passLimitControls);
    EXPECT_FALSE(e.timeLimitControls);

    // Each word counts as five keystrokes: 25 wpm gives 125 kpm.
    EXPECT_EQ(kpmLabel(25), QStringLiteral("125 kpm"));
    EXPECT_EQ(kpmLabel(0), QStringLiteral("0 kpm"));
}

// Checks run in order and only the first failure's message is returned: name, text, text length,
// then minimum speed and accuracy (only when passLimits is set), then time (only when noTimeLimit
// is not set). For example, a blank name and a blank text give only the name message.
TEST(CustomTestValidation, GivesTheFirstRuleTheFieldsBreak)
{
    struct Case {
        const char* what;
        std::function<void(CustomTestFields&)> change;
        QString message;
    };
    const QString name = QStringLiteral("Please enter a test name.");
    const QString text = QStringLiteral("Please enter some text for the typing test.");
    const QString shortText = QStringLiteral("Test text must be at least 20 characters long.");
    const QString wpm = QStringLiteral("Minimum WPM must be greater than 0.");
    const QString accuracy = QStringLiteral("Minimum accuracy must be between 1 and 100 percent.");
    const QString time = QStringLiteral("Time limit must be greater than 0 minutes or select \"No time limit\".");
    // Surrounding whitespace is trimmed before the length is checked. The 19-character case is 23
    // characters long with its spaces and still fails, while " abcdefghijklmnopqrst " passes.
    const QList<Case> cases = {
        {"defaults with a text", [](CustomTestFields&) {}, QString()},
        {"blank name", [](CustomTestFields& f) { f.name = QStringLiteral("  "); }, name},
        {"blank name and text", [](CustomTestFields& f) { f.name.clear(); f.text.clear(); }, name},
        {"blank text", [](CustomTestFields& f) { f.text = QStringLiteral(" \n\t "); }, text},
        {"19 characters", [](CustomTestFields& f) { f.text = QStringLiteral("  abcdefghijklmnopqrs  "); }, shortText},
        {"20 characters", [](CustomTestFields& f) { f.text = QStringLiteral(" abcdefghijklmnopqrst "); }, QString()},
        {"no minimum without limits", [](CustomTestFields& f) { f.minWpm = 0; f.minAccuracy = 0; }, QString()},
        {"no minimum", [](CustomTestFields& f) { f.passLimits = true; f.minWpm = 0; }, wpm},
        {"accuracy 0", [](CustomTestFields& f) { f.passLimits = true; f.minAccuracy = 0; }, accuracy},
        {"accuracy 101", [](CustomTestFields& f) { f.passLimits = true; f.minAccuracy = 101; }, accuracy},
        {"minimum before accuracy", [](CustomTestFields& f) { f.passLimits = true; f.minWpm = 0; f.minAccuracy = 0; }, wpm},
        {"limits in range", [](CustomTestFields& f) { f.passLimits = true; f.minWpm = 1; f.minAccuracy = 100; }, QString()},
        {"time 0", [](CustomTestFields& f) { f.timeLimit = 0; }, time},
        {"time 0 without limit", [](CustomTestFields& f) { f.timeLimit = 0; f.noTimeLimit = true; }, QString()},
    };
    for (const Case& c : cases) {
        // Each case starts again from a fresh valid set of fields, so no change carries over into
        // the next case.
        CustomTestFields f = withText();
        c.change(f);
        EXPECT_EQ(validateCustomTest(f), c.message) << c.what;
    }
}

TEST(TestDuration, IsTheNumberBeforeTheFirstSpaceWithinZeroTo200)
{
    // Leading spaces are skipped and the digits before the first space are read. Anything not
    // wholly a number ("12abc", "abc", empty) gives 0, and the result is held to 0..200: 500 gives
    // 200 and -4 gives 0.
    const QList<std::pair<QString, int>> cases = {
        {QStringLiteral("45 minutes"), 45}, {QStringLiteral("500"), 200},    {QStringLiteral("abc"), 0},
        {QStringLiteral("5 minutes"), 5},   {QStringLiteral("200"), 200},    {QStringLiteral("201 min"), 200},
        {QStringLiteral("0"), 0},           {QStringLiteral("-4 minutes"), 0}, {QString(), 0},
        {QStringLiteral("12abc"), 0},       {QStringLiteral(" 30 Minuten"), 30}, {QStringLiteral("Your choice"), 0},
    };
    for (const auto& [shown, minutes] : cases)
        EXPECT_EQ(parseTestDuration(shown), minutes) << shown.toStdString();
}

TEST(PackName, KeepsLettersDigitsDashAndUnderscoreOfTheTrimmedName)
{
    // The name is trimmed, each inner space becomes an underscore and every other character
    // outside ASCII letters, digits, dash and underscore is dropped, so "Café Über" keeps
    // "Caf_ber". An empty result becomes "TypingTest", and the result is cut to 30 characters.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("My Test: Part 1"), QStringLiteral("My_Test_Part_1")},
        {QStringLiteral("  spaced  out  "), QStringLiteral("spaced__out")},
        {QStringLiteral("a-b_c d"), QStringLiteral("a-b_c_d")},
        {QStringLiteral("Caf\u00E9 \u00DCber/..\\x"), QStringLiteral("Caf_berx")},
        {QStringLiteral("\u00C4\u00D6!?"), QStringLiteral("TypingTest")},
        {QStringLiteral("   "), QStringLiteral("TypingTest")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123")},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safePackName(name), safe) << name.toStdString();
}

TEST(SavingACustomTest, AFolderHoldingOnlyText1GetsText2)
{
    testsupport::TempDir dir;
    dir.write(QStringLiteral("Text1.exm"), "\xEF\xBB\xBFolder");
    const SavedTest saved = saveCustomTest(withText(), dir.path(), kNow);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(saved.baseName, QStringLiteral("Text2"));
    // Each save makes a pair of files with the same base name: the text (.exm) and the definition
    // (.exi).
    EXPECT_TRUE(dir.exists(QStringLiteral("Text2.exm")));
    EXPECT_TRUE(dir.exists(QStringLiteral("Text2.exi")));
    EXPECT_EQ(dir.read(QStringLiteral("Text1.exm")), QByteArray("\xEF\xBB\xBFolder"));
}

TEST(SavingACustomTest, TheNumberIsTheCountPlusOneRaisedPastNamesInUse)
{
    struct Case {
        QStringList present;
        QString expected;
    };
    // Take the second case: two files are present, so numbering starts at 3, and Text3 is free. In
    // the third, "text3.exm" still blocks Text3 regardless of case, so the save moves on to Text4.
    // A lone .exi file also blocks its name.
    const QList<Case> cases = {
        {{}, QStringLiteral("Text1")},
        {{QStringLiteral("Text1.exm"), QStringLiteral("Text5.exm")}, QStringLiteral("Text3")},
        {{QStringLiteral("Text2.exm"), QStringLiteral("text3.exm")}, QStringLiteral("Text4")},
        {{QStringLiteral("Text2.EXM"), QStringLiteral("notes.exm"), QStringLiteral("Text9.exi")}, QStringLiteral("Text3")},
        // A definition whose text is gone still holds its name.
        {{QStringLiteral("Text1.exm"), QStringLiteral("Text2.exi")}, QStringLiteral("Text3")},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        for (const QString& name : c.present)
            dir.write(name, "x");
        const SavedTest saved = saveCustomTest(withText(), dir.path(), kNow);
        ASSERT_TRUE(saved.ok) << saved.message.toStdString();
        EXPECT_EQ(saved.baseName, c.expected) << c.present.join(u' ').toStdString();
        // Saving never writes into the files that were already there.
        for (const QString& name : c.present)
            EXPECT_EQ(dir.read(name), QByteArray("x")) << name.toStdString();
    }
}

TEST(SavingACustomTest, WritesTheNormalisedTextAndEveryKey)
{
    testsupport::TempDir dir;
    CustomTestFields f = withText(QStringLiteral("\u201CQuoted\u201D text \u2014 long enough"));
    f.name = QStringLiteral("  \u03A9mega test ");
    f.author = QStringLiteral("Ann");
    f.passLimits = true;
    f.speedType = SpeedType::Gross;
    f.minWpm = 33;
    f.minAccuracy = 91;
    f.timeLimit = 7;
    f.lockTime = true;
    f.official = false;
    f.preventBackspace = true;
    f.copyright = QStringLiteral("Made by \u00C5sa");
    const SavedTest saved = saveCustomTest(f, dir.path(), kNow);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    // The text is stored in UTF-8 after a byte order mark, with curly quotes made straight and the
    // em dash written as "--".
    EXPECT_EQ(dir.read(QStringLiteral("Text1.exm")), QByteArray("\xEF\xBB\xBF\"Quoted\" text -- long enough"));

    const QList<std::pair<QString, QString>> keys = {
        {QStringLiteral("NameUnicode"), QStringLiteral("\u03A9mega test")},
        {QStringLiteral("Name"), QStringLiteral("?mega test")},
        {QStringLiteral("author"), QStringLiteral("Ann")},
        {QStringLiteral("CopyrightUnicode"), QStringLiteral("Made by \u00C5sa")},
        {QStringLiteral("Copyright"), QStringLiteral("Made by \u00C5sa")},
        {QStringLiteral("PreventBackspace"), QStringLiteral("1")},
        {QStringLiteral("HideResults"), QStringLiteral("0")},
        {QStringLiteral("Time"), QStringLiteral("7")},
        {QStringLiteral("Time.locked"), QStringLiteral("1")},
        {QStringLiteral("mustTypeAll"), QStringLiteral("0")},
        {QStringLiteral("MinAccuracy"), QStringLiteral("91")},
        {QStringLiteral("MinGrossSpeed"), QStringLiteral("33")},
        {QStringLiteral("MinSpeed"), QString()},
        {QStringLiteral("encode"), QStringLiteral("utf8")},
        {QStringLiteral("dateAdded"), QStringLiteral("2026-12-14 09:30:05")},
        {QStringLiteral("userAdded"), QStringLiteral("KVPro")},
    };
    for (const auto& [name, value] : keys)
        EXPECT_EQ(key(dir.path(), QStringLiteral("Text1"), name), value) << name.toStdString();
    TtypingTest test(dir.path(), QStringLiteral("Text1"));
    ASSERT_TRUE(test.open());
    EXPECT_EQ(test.displayName(), QStringLiteral("\u03A9mega test"));
    EXPECT_EQ(test.copyrightLine(), QStringLiteral("Made by \u00C5sa"));
}

TEST(SavingACustomTest, WithoutLimitsTheCriteriaAreEmptyAndTheTimeOpen)
{
    testsupport::TempDir dir;
    CustomTestFields f = withText();
    f.noTimeLimit = true;
    f.lockTime = true;   // disabled with no time limit: not stored
    const SavedTest saved = saveCustomTest(f, dir.path(), kNow);
    ASSERT_TRUE(saved.ok);
    // Without pass limits all three criteria are stored empty. With no time limit, Time is 0 and
    // mustTypeAll is 1.
    for (const char* name : {"MinAccuracy", "MinSpeed", "MinGrossSpeed"})
        EXPECT_EQ(key(dir.path(), saved.baseName, QString::fromLatin1(name)), QString()) << name;
    EXPECT_EQ(key(dir.path(), saved.baseName, QStringLiteral("Time")), QStringLiteral("0"));
    EXPECT_EQ(key(dir.path(), saved.baseName, QStringLiteral("Time.locked")), QStringLiteral("0"));
    EXPECT_EQ(key(dir.path(), saved.baseName, QStringLiteral("mustTypeAll")), QStringLiteral("1"));
}

TEST(SavingACustomTest, AFolderThatCannotBeWrittenGivesTheMessageAndNoTest)
{
    // The root user can write into a folder with no write permission, so the failure this test
    // needs cannot happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    testsupport::TempDir dir;
    const QString folder = dir.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Read and enter only, so creating either file must fail.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const SavedTest saved = saveCustomTest(withText(), folder, kNow);
    // Write permission is given back right after the save, before any check, whatever the result.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.startsWith(QStringLiteral("Cannot create the new Typing Test file."))) << saved.message.toStdString();
    EXPECT_TRUE(saved.message.contains(QDir::toNativeSeparators(folder)));
    // A failed save leaves neither of its two files behind.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

// Six threads save eight tests each into one folder at the same moment. Each text and name carries
// its saver and number, so a file written by two savers would show up as a mismatch when read
// back.
TEST(SavingACustomTest, SaversAtTheSameMomentNeverOverwriteEachOther)
{
    testsupport::TempDir dir;
    constexpr int kSavers = 6;
    constexpr int kEach = 8;
    std::vector<std::thread> savers;
    std::vector<QStringList> made(kSavers);
    for (int s = 0; s < kSavers; ++s) {
        // s is copied into each thread and all else is shared. Each thread appends only to its own
        // made[s], so the lists need no locking.
        savers.emplace_back([&, s] {
            for (int k = 0; k < kEach; ++k) {
                const QString id = QStringLiteral("saver %1 test %2").arg(s).arg(k);
                CustomTestFields f = withText(QStringLiteral("The text of ") + id + QStringLiteral(", long enough."));
                f.name = id;
                const SavedTest saved = saveCustomTest(f, dir.path(), kNow);
                made[s] << (saved.ok ? saved.baseName : QStringLiteral("failed: ") + saved.message);
            }
        });
    }
    for (std::thread& t : savers)
        t.join();
    QSet<QString> names;
    for (int s = 0; s < kSavers; ++s) {
        for (int k = 0; k < kEach; ++k) {
            const QString base = made[s].at(k);
            ASSERT_TRUE(base.startsWith(QLatin1String("Text"))) << base.toStdString();
            names.insert(base);
            // Each test's text and definition are its own saver's.
            const QString id = QStringLiteral("saver %1 test %2").arg(s).arg(k);
            EXPECT_EQ(dir.read(base + QStringLiteral(".exm")),
                      QByteArray("\xEF\xBB\xBF") + (QStringLiteral("The text of ") + id + QStringLiteral(", long enough.")).toUtf8());
            TtypingTest test(dir.path(), base);
            ASSERT_TRUE(test.open());
            EXPECT_EQ(test.displayName(), id);
        }
    }
    // 48 different names, and exactly 48 files of each kind, mean that no save reused or overwrote
    // another's name.
    EXPECT_EQ(names.size(), kSavers * kEach);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.exm")}, QDir::Files).size(), kSavers * kEach);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.exi")}, QDir::Files).size(), kSavers * kEach);
}
