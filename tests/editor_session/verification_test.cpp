// The material verification: how drill text is cut into words, which drills
// carry material, the report of a small course, and the editor's keys after
// a run over all courses.
#include "course_model/drill_material.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/material_verification.h"
#include "course_model/material_words.h"
#include "editor_session/node_path.h"

#include "course_model/event_loader.h"
#include "course_model/exercise.h"
#include "program_settings/program_settings.h"
#include "platform/dialogs.h"
#include "support/temp_dir.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using editortest::Environment;
using editortest::Installation;

// Each case pairs a drill text with the words materialWords is expected to give. The cases fix
// which characters split words: whitespace, the key-joining marks, U+00FF and NUL. They also fix
// which stay inside a word: punctuation, digits, quotes and brackets. A carriage return becomes a
// word of its own while the line feed after it is dropped as a separator, so "fj\r\njf" gives fj,
// \r, jf.
TEST(GetTheNextWord, CutsAtItsOwnSeparatorsAndKeepsPunctuationInWords)
{
    struct Case {
        QString text;
        QStringList words;
    };
    // U+00FF and U+0000 are built as one-character strings and spliced between words, so one case
    // shows both acting as separators.
    const QString ff = QString(QChar(0x00FF));
    const QString nul = QString(QChar(0));
    // The last two cases show that an empty text and a text of nothing but separators both give an
    // empty list, not a list holding one empty word.
    const Case cases[] = {
        {QStringLiteral("  fj\tjf\ndk  "), {"fj", "jf", "dk"}},
        // Marks that join keys in key drills are separators ...
        {QStringLiteral("a/b*c?d=e\\f-g+h&i"), {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        {QStringLiteral("fj") + ff + QStringLiteral("dk") + nul + QStringLiteral("sl"), {"fj", "dk", "sl"}},
        // ... punctuation and digits are not.
        {QStringLiteral("sad. fjk; 2026, (ok) \"x\""), {"sad.", "fjk;", "2026,", "(ok)", "\"x\""}},
        // A carriage return ends a word and stands alone before one.
        {QStringLiteral("fj\r\njf"), {"fj", "\r", "jf"}},
        {QStringLiteral("\rfj"), {"\r", "fj"}},
        {QStringLiteral("fj\rjf"), {"fj", "\r", "jf"}},
        {QString(), {}},
        {QStringLiteral(" - / "), {}},
    };
    // The input text goes into the failure message so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(course_model::materialWords(c.text), c.words) << c.text.toStdString();
}

// GetTheNextWord returns one word per call and leaves position on the character just after it. For
// "ab cd" the first call gives "ab" with position 2, the space, which is not yet consumed. The
// second call skips the space and gives "cd" with position 5, the text's length. A third call
// finds nothing and gives an empty string.
TEST(GetTheNextWord, MovesThePositionPastEachWord)
{
    const QString text = QStringLiteral("ab cd");
    qsizetype position = 0;
    EXPECT_EQ(course_model::GetTheNextWord(text, position), QStringLiteral("ab"));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(course_model::GetTheNextWord(text, position), QStringLiteral("cd"));
    EXPECT_EQ(position, 5);
    EXPECT_TRUE(course_model::GetTheNextWord(text, position).isEmpty());
}

// checkedWord is expected to strip the $loop$ marker matched without regard to case, wherever it
// stands ("f$Loop$j" gives "fj"). It also strips the quoted ¤|w marker at the front, quotes
// included, and returns a word with neither marker unchanged.
TEST(CheckedWord, TakesOutTheLoopMarkerInAnyCaseAndTheAttributionMarker)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("fj$loop$"), QStringLiteral("fj")},
        {QStringLiteral("$LOOP$fj"), QStringLiteral("fj")},
        {QStringLiteral("f$Loop$j"), QStringLiteral("fj")},
        {QStringLiteral("\"\u00A4|w\"fj"), QStringLiteral("fj")},
        {QStringLiteral("fj"), QStringLiteral("fj")},
    };
    for (const auto& [word, checked] : cases)
        EXPECT_EQ(course_model::checkedWord(word), checked) << word.toStdString();
}

// Builds one drill from a single EVENT line and asks drillMaterial for its material. File names
// resolve against the fixture's folder, passed with a trailing '/' as in every other call here.
// The mode defaults to Verify.
class DrillMaterialCases : public ::testing::Test {
protected:
    course_model::DrillMaterial material(const QString& line, course_model::MaterialMode mode = course_model::MaterialMode::Verify)
    {
        course_model::TEventLoader drill(line);
        return course_model::drillMaterial(drill, folder.path() + u'/', mode);
    }
    // gtest makes a new fixture object for each test, so each test writes into a folder of its
    // own.
    testsupport::TempDir folder;
};

// Both the drill kind and the source prefix decide whether material is checked, and both are
// matched regardless of case ("sentence2", "keybuilder", "WordBuilder"). WORD2, sentence2,
// WORDTRIS and CLOUDS drills are read, and WORDTRIS takes a bare file name. Builder, ask and
// Touching sources are skipped. KEYINTRO, MESSAGE, BUBBLES, ABC and PIPEGAME are skipped even with
// a FILE: source. Every skipped case expects an empty text.
TEST_F(DrillMaterialCases, KindsAndSourcesDecideWhatIsChecked)
{
    // The file ends in CRLF so the expected text shows the file content comes back whole, line end
    // included.
    folder.write(QStringLiteral("words.txt"), "fjk\r\n");
    struct Case {
        const char* line;
        bool skipped;
        QString text;
    };
    const Case cases[] = {
        {"EVENT=WORD2;1;fj jf", false, QStringLiteral("fj jf")},
        {"EVENT=sentence2;1;FILE:words.txt", false, QStringLiteral("fjk\r\n")},
        {"EVENT=WORDTRIS;1;words.txt", false, QStringLiteral("fjk\r\n")},
        {"EVENT=CLOUDS;1;FILE:words.txt", false, QStringLiteral("fjk\r\n")},
        {"EVENT=CLOUDS;1;WORDBUILDER:fj", true, QString()},
        {"EVENT=KEY2;1;keybuilder:fj", true, QString()},
        {"EVENT=WORD2;1;WordBuilder:fj", true, QString()},
        {"EVENT=TEXT;1;ask:name", true, QString()},
        {"EVENT=KEY2;1;Touching:fjdk", true, QString()},
        {"EVENT=KEYINTRO;0;FILE:words.txt", true, QString()},
        {"EVENT=MESSAGE;0;FILE:words.txt", true, QString()},
        {"EVENT=BUBBLES;1;FILE:words.txt", true, QString()},
        {"EVENT=ABC;1;FILE:words.txt", true, QString()},
        {"EVENT=PIPEGAME;1;FILE:words.txt", true, QString()},
    };
    for (const Case& c : cases) {
        const course_model::DrillMaterial m = material(QString::fromLatin1(c.line));
        EXPECT_EQ(m.skipped, c.skipped) << c.line;
        EXPECT_EQ(m.text, c.text) << c.line;
    }
}

// For a FILE: source the three flags are expected to be exclusive and ranked, as traced against a
// folder holding T01.txt and mix.txt. "t01.txt" finds T01.txt only under another spelling, so only
// caseMixup is set. "T01.txt" matches exactly but has capitals, so only notLowerCase is set.
// "MIX.txt" has both capitals and a mix-up, yet only caseMixup is set. Names that climb out with
// ../ or are absolute count as missing.
TEST_F(DrillMaterialCases, FileStatusMissingWinsOverCaseMixupWhichWinsOverCapitals)
{
    folder.write(QStringLiteral("T01.txt"), "fj\r\n");
    folder.write(QStringLiteral("mix.txt"), "fj\r\n");
    struct Case {
        const char* line;
        bool missing, caseMixup, notLowerCase;
    };
    const Case cases[] = {
        {"EVENT=WORD2;1;FILE:t01.txt", false, true, false},   // found, spelt otherwise
        {"EVENT=WORD2;1;FILE:T01.txt", false, false, true},   // found as written, capitals
        {"EVENT=WORD2;1;FILE:MIX.txt", false, true, false},   // mix-up wins over capitals
        {"EVENT=WORD2;1;FILE:mix.txt", false, false, false},
        {"EVENT=WORD2;1;FILE:Gone.txt", true, false, false},  // missing wins over capitals
        {"EVENT=WORD2;1;FILE:../../etc/passwd", true, false, false},
        {"EVENT=WORD2;1;FILE:/etc/passwd", true, false, false},
    };
    for (const Case& c : cases) {
        const course_model::DrillMaterial m = material(QString::fromLatin1(c.line));
        // A missing file is not skipped, so the verification still reports it.
        EXPECT_FALSE(m.skipped) << c.line;
        EXPECT_EQ(m.missing, c.missing) << c.line;
        EXPECT_EQ(m.caseMixup, c.caseMixup) << c.line;
        EXPECT_EQ(m.notLowerCase, c.notLowerCase) << c.line;
        // A missing file yields no text, so none of its words are checked.
        if (c.missing) {
            EXPECT_TRUE(m.text.isEmpty()) << c.line;
        }
    }
}

// A line that starts with the quoted ¤|w marker is dropped from the material while the lines after
// it are kept with their CRLF. toLatin1 stores the ¤ as the single byte 0xA4.
TEST_F(DrillMaterialCases, AttributionLinesOfAFileAreNotMaterial)
{
    folder.write(QStringLiteral("a.txt"), QStringLiteral("\"\u00A4|w\"Quoted from somewhere\r\nfj jf\r\n").toLatin1());
    EXPECT_EQ(material(QStringLiteral("EVENT=WORD2;1;FILE:a.txt")).text, QStringLiteral("fj jf\r\n"));
}

// wordsOfExercise is expected to gather words only from WORD2 and WORDTRIS drills that are active
// and whose material is found, in drill order. The KEY2 and NEWKEYS drills, the EVENT_ZZZZ line
// and the missing file add nothing. The file's CRLF adds the trailing "\r" word.
TEST_F(DrillMaterialCases, WordsModeLeavesOutKeyDrillsAndInactiveDrills)
{
    folder.write(QStringLiteral("w.txt"), "salsa fads\r\n");
    course_model::TExercise exercise;
    const course_model::KeyboardContext keyboard{QStringLiteral("qwerty"), QStringLiteral("eng"), QString()};
    exercise.addDrill(QStringLiteral("EVENT=KEY2;1;ffff jjjj"), keyboard);
    exercise.addDrill(QStringLiteral("EVENT=NEWKEYS;1;asdf"), keyboard);
    exercise.addDrill(QStringLiteral("EVENT=WORD2;1;sad dads"), keyboard);
    exercise.addDrill(QStringLiteral("EVENT_ZZZZ=WORD2;1;other words"), keyboard);
    exercise.addDrill(QStringLiteral("EVENT=WORDTRIS;1;w.txt"), keyboard);
    exercise.addDrill(QStringLiteral("EVENT=WORD2;1;FILE:missing.txt"), keyboard);
    EXPECT_EQ(course_model::wordsOfExercise(exercise, folder.path() + u'/'),
              (QStringList{"sad", "dads", "salsa", "fads", "\r"}));
    // The verification itself checks the key drills.
    EXPECT_FALSE(course_model::drillMaterial(*exercise.EventLoaders[0], folder.path() + u'/').skipped);
}

// A course of seven drills, one for each case the report distinguishes.
const char kFixtureCourse[] = "$description=Verify Fixture\r\n$version=7.0\r\n$language=eng\r\n$chapters=1\r\n\r\n"
                              "contents name=Verify Fixture\r\nkeyboard=qwerty.kbd\r\n\r\n"
                              "begin chapter\r\n chapter name=1;Home keys\r\n new keys=fj\r\n"
                              " begin exercise\r\n   type=Words\r\n   duration=3\r\n"
                              "    EVENT=WORD2;1;fff jjj fjf\r\n"
                              "    EVENT=WORD2;1;FILE:missing.txt\r\n"
                              "    EVENT=WORD2;1;FILE:T01.txt\r\n"
                              "    EVENT_ZZZZ=WORD2;1;xyz qqq\r\n"
                              "    EVENT=WORD2;1;FILE:empty.txt\r\n"
                              "    EVENT=WORD2;1;FILE:MIX.txt\r\n"
                              "    EVENT=WORD2;1;FILE:../../etc/passwd\r\n"
                              " end exercise\r\nend chapter\r\n";

// SetUp writes the fixture course and the three text files it names into lessons before the
// session starts, so start() finds them. missing.txt is never written.
class Verification : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ASSERTs stop a test whose installation or start failed. The dialogs' messages are
        // put into the failure text so a failed start says why.
        ASSERT_TRUE(install.ok);
        install.dir.write(QStringLiteral("lessons/fixture.cnt"), kFixtureCourse);
        // "fjk;" uses k and ; that the chapter's new keys "fj" do not introduce, which gives the
        // fixture's non-introduced-keys warning. "fj" is clean.
        install.dir.write(QStringLiteral("lessons/T01.txt"), "fjk; fj\r\n");
        // The empty file gives the "drill is empty" fatal error. mix.txt is written in lower case
        // so the course's "MIX.txt" finds it only under another spelling.
        install.dir.write(QStringLiteral("lessons/empty.txt"), "");
        install.dir.write(QStringLiteral("lessons/mix.txt"), "fj jf\r\n");
        session = std::make_unique<editor_session::EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
    }

    // Collects what the hooks receive: every log line and course-file text in order, the last
    // state text and gauge pair, and the count of critical errors that verifyMaterial returns.
    struct Report {
        QStringList log;
        QStringList courseFiles;
        QString state;
        // A value of -1 means the gauge hook was never called.
        int gaugeValue = -1, gaugeMaximum = -1;
        bool gaugeOverflow = false;
        int critical = 0;
    };
    Report verify(const editor_session::VerificationRun& run)
    {
        Report r;
        editor_session::VerificationHooks hooks;
        // The lambdas capture r by reference; they run only inside verifyMaterial, which returns
        // before r is copied out.
        hooks.log = [&r](const QString& line) { r.log << line; };
        hooks.courseFile = [&r](const QString& text) { r.courseFiles << text; };
        hooks.state = [&r](const QString& text) { r.state = text; };
        hooks.gauge = [&r](int value, int maximum) {
            // The overflow flag is sticky, so a later in-range call cannot hide an earlier value
            // above the maximum.
            r.gaugeOverflow = r.gaugeOverflow || value > maximum;
            r.gaugeValue = value;
            r.gaugeMaximum = maximum;
        };
        r.critical = editor_session::verifyMaterial(run, hooks);
        return r;
    }
    // Gives the row-th child, column 0, of node in the session's tree model.
    QModelIndex child(const QModelIndex& node, int row) const { return session->tree().index(row, 0, node); }

    // Members are destroyed in reverse order, so session goes before env and install, which it was
    // built from.
    Installation install;
    Environment env;
    std::unique_ptr<editor_session::EditorSession> session;
};

// Selecting fixture.cnt and preparing without all courses gives a run of that one course. Drill
// 1.1.1 uses only f and j, so it adds no line. The inactive drill 1.1.4 adds none either, although
// "xyz qqq" would warn if it were checked.
TEST_F(Verification, FixtureCourseReportsEachCaseInDrillOrder)
{
    session->select(editor_session::nodeForPath(session->tree(), QStringLiteral("fixture.cnt")));
    const editor_session::VerificationRun run = session->prepareVerification(false);
    ASSERT_EQ(run.courses, QStringList{QStringLiteral("fixture")});
    const Report r = verify(run);
    // The lessons folder from the settings opens the first log line.
    const QString folder = session->programSettings()->CrsPath;
    EXPECT_EQ(r.log, (QStringList{
                         QStringLiteral("+ Analyzing 1 courses - ") + folder,
                         QStringLiteral("+ Folder: ") + run.currentFolder,
                         "+ Analyzing: Verify Fixture [fixture.cnt]",
                         "- Drill 1.1.2 FATAL ERROR: Missing Text FILE:missing.txt",
                         "- Drill 1.1.3 WARNING: Non lowercase file name FILE:T01.txt",
                         "- Drill 1.1.3 WARNING: Word \"fjk;\" has non-introduced keys: k;",
                         "- Drill 1.1.5 FATAL ERROR: WORD2 drill is empty, FILE:empty.txt",
                         "- Drill 1.1.6 ERROR: file name case mixup in filesystem: FILE:MIX.txt",
                         "- Drill 1.1.7 FATAL ERROR: Missing Text FILE:../../etc/passwd",
                         "Test Finished",
                         "There was 4 critical errors!",
                         // Missing twice, empty, case mixup; a lower-case name and a word.
                         "Summary: 1 course(s) verified, 4 critical error(s), 2 warning(s)",
                     }));
    EXPECT_EQ(r.critical, 4);
    EXPECT_EQ(r.state, QStringLiteral("Completed. Click Close to Exit"));
    // The gauge is expected to end exactly at its maximum of 100.
    EXPECT_EQ(r.gaugeValue, 100);
    EXPECT_EQ(r.gaugeMaximum, 100);
    // The last course-file text is the course's name.
    EXPECT_EQ(r.courseFiles.last(), QStringLiteral("Verify Fixture"));
}

// With 15 exercises of 10 drills each, the gauge must never pass its maximum and must still end at
// 100.
TEST_F(Verification, GaugeStaysWithinItsMaximumForCoursesOfManyDrills)
{
    // 150 drills in one course: more steps than the 100 the course is given.
    QByteArray course = "contents name=Many\r\nbegin chapter\r\n chapter name=1;x\r\n new keys=fj\r\n";
    for (int e = 0; e < 15; ++e) {
        course += " begin exercise\r\n   type=x\r\n";
        for (int d = 0; d < 10; ++d)
            course += "    EVENT=WORD2;1;fj\r\n";
        course += " end exercise\r\n";
    }
    course += "end chapter\r\n";
    install.dir.write(QStringLiteral("lessons/many.cnt"), course);
    // Builds the run directly from the lessons folder, an empty current folder and one course,
    // without a selection or prepareVerification.
    const Report r = verify({session->programSettings()->CrsPath, QString(), {QStringLiteral("many")}});
    EXPECT_FALSE(r.gaugeOverflow);
    EXPECT_EQ(r.gaugeValue, 100);
    EXPECT_EQ(r.critical, 0);
    // No level introduces keys here, so the words are warnings, one line each.
    const qsizetype warnings = r.log.filter(QStringLiteral(" WARNING: Word ")).size();
    EXPECT_GT(warnings, 0);
    // With no critical errors the log ends with "Test Finished" followed directly by the summary,
    // with no "critical errors!" line between them as in the fixture run.
    EXPECT_EQ(r.log.mid(r.log.size() - 2),
              (QStringList{"Test Finished", QStringLiteral("Summary: 1 course(s) verified, 0 critical error(s), "
                                                           "%1 warning(s)")
                                                .arg(warnings)}));
}

// With no node selected there is no course to check.
TEST_F(Verification, NothingSelectedGivesNoCourseToCheck)
{
    EXPECT_TRUE(session->prepareVerification(false).courses.isEmpty());
}

// With g_Changed set, exactly one question is expected, with that text and caption. The queued
// mrYes answer must lead to one call of saveAllChanges.
TEST_F(Verification, AskedFirstWhenTheDrillTextHasUnsavedChanges)
{
    int saved = 0;
    session->saveAllChanges = [&saved] { ++saved; };
    session->g_Changed = true;
    env.dialogs.pushAnswer(platform::mrYes);
    session->prepareVerification(true);
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(env.dialogs.shown()[0].text, QStringLiteral("Do you want to save the changes to course(s)?"));
    EXPECT_EQ(env.dialogs.shown()[0].caption, QStringLiteral("Korvala"));
    EXPECT_EQ(saved, 1);
    // The counter goes out of scope before the session closes.
    session->saveAllChanges = nullptr;
    // Clearing g_Changed as well leaves the session as it was before the test.
    session->g_Changed = false;
}

TEST_F(Verification, AllCoursesIgnoresTheLanguageAndKeepsTheSelectedCoursesKeys)
{
    const QModelIndex english = editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt"));
    // The second child of english.cnt's first child. Selecting it sets the editor's keys to "fj".
    const QModelIndex exercise12 = child(child(english, 0), 1);
    session->select(exercise12);
    ASSERT_EQ(session->G_thekeys, QStringLiteral("fj"));

    const editor_session::VerificationRun run = session->prepareVerification(true);
    // All courses of the lessons folder are expected, in this order, whatever their language.
    EXPECT_EQ(run.courses, (QStringList{"deutsch", "english", "fixture", "keypad"}));
    verify(run);
    // Reading the courses for the check left the user's levels alone.
    EXPECT_EQ(session->G_thekeys, QStringLiteral("fj"));
    session->select(exercise12);
    EXPECT_EQ(session->G_thekeys, QStringLiteral("fj"));
    EXPECT_EQ(session->G_newkeys, QStringLiteral("fj"));
}

TEST(VerificationLog, ProposedNameHasNoSlash)
{
    // The date is written with dashes, so the proposed name holds no '/'.
    EXPECT_EQ(editor_session::proposedLogName(QDate(2026, 4, 7)), QStringLiteral("Test Log 2026-04-07"));
}

TEST(VerificationLog, HeaderLinesInTheirFinalOrder)
{
    // Expects three header lines: the title, the product name before the given version text, and
    // the completion time as given.
    EXPECT_EQ(editor_session::verificationLogHeader(QStringLiteral("12.01 Build 900 Compiled 2026-04-27"),
                                            QStringLiteral("27.04.2026 12:00")),
              (QStringList{"STUDY MATERIAL TEST LOG", "Coursewright 12.01 Build 900 Compiled 2026-04-27",
                           "Test Completed: 27.04.2026 12:00"}));
}

// Each line is expected to be written with CRLF, the last one included. A missing folder, or a
// path that is itself a folder, must give false. The first log is read again at the end and must
// be unchanged.
TEST(VerificationLog, SavedWithCrLfAndAFailedWriteIsReportedAndKeepsTheOldLog)
{
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("log.txt"));
    ASSERT_TRUE(editor_session::saveVerificationLog(path, {QStringLiteral("Test Finished"), QStringLiteral("x")}));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("Test Finished\r\nx\r\n"));
    EXPECT_FALSE(editor_session::saveVerificationLog(dir.file(QStringLiteral("no/such/folder/log.txt")), {"x"}));
    // A folder in the way of the file: nothing can be written there.
    EXPECT_FALSE(editor_session::saveVerificationLog(dir.path(), {"x"}));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("Test Finished\r\nx\r\n"));
}

} // namespace

// A log line names its drill by numbers; its course is the "+ Analyzing:"
// line above it, whatever the header lines Save Log put on top.
TEST(VerificationLog, DrillPathOfALine)
{
    // A drill line gives "file:drill" only with three numbers, each at least 1. The file comes
    // from the last bracketed name of the nearest "+ Analyzing:" line above it, so "Leak [beta]
    // [Leak.cnt]" gives Leak.cnt. Every other line gives an empty string.
    const QStringList log{
        "STUDY MATERIAL TEST LOG",
        "+ Analyzing 2 courses - /x/lessons/",
        "+ Analyzing: Touch Typing in English [english.cnt]",
        "- Drill 1.2.3 WARNING: Word \"fjk;\" has non-introduced keys: k;",
        "- WARNING: Contents filename not lowercase /x/lessons/Leak.cnt",
        "+ Analyzing: Leak [beta] [Leak.cnt]",
        "- Drill 12.10.2 FATAL ERROR: Missing Text FILE:a.txt",
        "- Drill 1.2 FATAL ERROR: no drill number",
        "- Drill 0.1.1 FATAL ERROR: numbers start at 1",
        "Test Finished",
    };
    const char* expected[] = {"", "", "", "english.cnt:1.2.3", "", "", "Leak.cnt:12.10.2", "", "", ""};
    // The two lists are kept index for index, so the loop can read expected[i] for every log line.
    ASSERT_EQ(std::size(expected), size_t(log.size()));
    for (int i = 0; i < log.size(); ++i)
        EXPECT_EQ(editor_session::drillPathOfLogLine(log, i), QString::fromLatin1(expected[i])) << i;
    // Indexes before the first line or past the last give an empty path.
    EXPECT_TRUE(editor_session::drillPathOfLogLine(log, -1).isEmpty());
    EXPECT_TRUE(editor_session::drillPathOfLogLine(log, int(log.size())).isEmpty());
    // A drill line with no course above it names nothing.
    EXPECT_TRUE(editor_session::drillPathOfLogLine({"- Drill 1.1.1 WARNING: x"}, 0).isEmpty());
}

// The summary line always carries all three counts. The heading says "no problems found" only when
// errors and warnings are both 0; warnings alone still get counted, as {2, 0, 7} shows.
TEST(VerificationLog, VerdictLines)
{
    struct Case {
        editor_session::VerificationSummary summary;
        const char* line;
        const char* heading;
    };
    const Case cases[] = {
        {{3, 0, 0}, "Summary: 3 course(s) verified, 0 critical error(s), 0 warning(s)",
         "Verified 3 course(s): no problems found"},
        {{1, 4, 2}, "Summary: 1 course(s) verified, 4 critical error(s), 2 warning(s)",
         "Verified 1 course(s): 4 critical error(s), 2 warning(s)"},
        {{2, 0, 7}, "Summary: 2 course(s) verified, 0 critical error(s), 7 warning(s)",
         "Verified 2 course(s): 0 critical error(s), 7 warning(s)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor_session::verificationSummaryLine(c.summary), QString::fromUtf8(c.line));
        EXPECT_EQ(editor_session::verificationDoneHeading(c.summary), QString::fromUtf8(c.heading));
    }
}
