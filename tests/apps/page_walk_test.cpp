// Every page the harness can show, light and dark, grabbed with the layout
// check on: no control reaches outside its parent, no visible neighbours lie
// on each other unless the page means them to, no key is drawn outside its
// keyboard. Each page is one case, named after what it shows.
#include "programs.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One page to grab: its test-case name and the editor arguments that bring it up.
struct Page {
    const char* name;
    QStringList args;   // the picture's file is added; FILE stands for it
};

// Opens a drill of the English course at a node number and feeds it a key script; the default
// script only waits before the grab.
QStringList drill(const char* node, const char* keys = "wait 500")
{
    return {"--course", "english", "--drill", node, "--keys", keys, "--shot", "FILE"};
}
// Selects a course node by file and dotted path, e.g. "english.cnt:1.2", and grabs the editor's
// main window.
QStringList editorNode(const char* path) { return {"--select", path, "--screenshot", "FILE"}; }
// Shows one kind of result page directly and grabs it.
QStringList resultPage(const char* kind) { return {"--result-page", kind, "--result-shot", "FILE"}; }
// The review wizard's choice page, answered and grabbed (a refused choice
// shows its message on the page).
QStringList reviewPage(const char* choice, const QStringList& extra = {})
{
    // `extra` is appended after the fixed arguments, e.g. a policy that disables the review games.
    return QStringList{"--course", "english", "--drill", "13.1.2", "--builder", QString::fromUtf8(choice),
                       "--builder-shot", "FILE", "--keys", "wait 500"}
           + extra;
}
// The keyboard review (it needs no review database) to its result page: its
// key practice ends by its time, while wrong keys keep the time running.
QStringList reviewResult()
{
    // The script is built one line per step, with each command ending in a newline.
    QString keys;
    // 180 rounds of one key followed by a 900 wait add up to 162000 of waiting before Return. The
    // result page relies on the timed practice having ended within that.
    for (int i = 0; i < 180; ++i)
        keys += QStringLiteral("type f\nwait 900\n");
    return {"--course", "english", "--drill", "13.1.2", "--builder", "keys=chosen:fj method=keyboard",
            "--result-shot", "FILE", "--keys", keys + QStringLiteral("key Return\n")};
}

// One node of each kind in the English sample course; the kinds that do not
// run yet show the editor's page only.
const Page kPages[] = {
    {"EditorCourse", editorNode("english.cnt")},
    {"EditorLesson", editorNode("english.cnt:1")},
    {"EditorExercise", editorNode("english.cnt:1.2")},
    {"EditorMessage", editorNode("english.cnt:1.1.1")},
    {"EditorHtmlMessage", editorNode("english.cnt:1.1.2")},
    {"EditorKeyIntro", editorNode("english.cnt:1.2.1")},
    {"EditorKey2", editorNode("english.cnt:1.2.2")},
    {"EditorNewKeys", editorNode("english.cnt:1.2.4")},
    {"EditorWord2", editorNode("english.cnt:2.3.1")},
    {"EditorBubbles", editorNode("english.cnt:2.3.2")},
    {"EditorKeybRow", editorNode("english.cnt:3.3.3")},
    {"EditorWordTris", editorNode("english.cnt:4.3.3")},
    {"EditorClouds", editorNode("english.cnt:7.3.3")},
    {"EditorText2", editorNode("english.cnt:9.2.3")},
    {"EditorAbc", editorNode("english.cnt:11.2.4")},
    {"EditorTest", editorNode("english.cnt:12.2.1")},
    {"EditorBuilder", editorNode("english.cnt:13.1.2")},
    {"EditorExam", editorNode("english.cnt:14.4.1")},
    {"KeyboardWindow", {"--select", "english.cnt:1.2.2", "--keyboard-window", "--keyboard-shot", "FILE", "--screenshot", "main.png"}},
    {"VerifyAll", {"--verify-all", "--screenshot", "FILE"}},
    {"DrillMessage", drill("1.1.1")},
    {"DrillHtmlMessage", drill("1.1.2")},
    {"DrillKeyIntro", drill("1.2.1")},
    {"DrillKey2", drill("1.2.2")},
    {"DrillNewKeys", drill("1.2.4")},
    {"DrillKeybRow", drill("3.3.3")},
    {"DrillWord", drill("4.2.3")},
    {"DrillKeybSentence", drill("4.3.2")},
    {"DrillKeybParagraph", drill("5.3.2")},
    {"DrillKeyboard", drill("6.2.3")},
    {"DrillWord2", drill("2.3.1")},
    {"DrillSentence2", drill("3.3.2")},
    {"DrillSentence", drill("6.3.2")},
    {"DrillParagraph2", drill("7.3.2")},
    {"DrillParagraph", drill("8.3.2")},
    {"DrillText2", drill("9.2.3")},
    {"DrillText", drill("9.2.4")},
    {"DrillEasyExam", drill("14.2.1")},
    {"DrillExam2", drill("14.3.1")},
    {"DrillExam", drill("14.4.1")},
    {"DrillWordTrisCard", drill("4.3.3")},
    {"DrillWordTris", drill("4.3.3", "key space\nwait 3000\ntype as")},
    {"DrillBubblesCard", drill("2.3.2")},
    {"DrillBubbles", drill("2.3.2", "key space\nwait 6000\ntype f")},
    {"DrillAbcCard", drill("11.2.4")},
    {"DrillAbc", drill("11.2.4", "key space\nwait 3000\ntype abcx")},
    {"DrillPipeGameCard", {"--line", "EVENT=PIPEGAME;3", "--seed", "1", "--keys", "wait 500", "--shot", "FILE"}},
    {"DrillPipeGame", {"--line", "EVENT=PIPEGAME;3", "--seed", "1", "--keys", "key space\nwait 3000\ntype as", "--shot", "FILE"}},
    {"DrillPipeGameLost", {"--line", "EVENT=PIPEGAME;3", "--seed", "3", "--keys", "key space\nwait 60000", "--shot", "FILE"}},
    {"DrillCloudsCard", drill("7.3.3")},
    {"DrillClouds", {"--course", "english", "--drill", "7.3.3", "--seed", "2", "--keys", "key space\nwait 15000\ntype ab", "--shot", "FILE"}},
    {"DrillCloudsEnd", {"--course", "english", "--line", "EVENT=CLOUDS;1;english_words_common.txt", "--seed", "2", "--keys", "key space\nwait 61000", "--shot", "FILE"}},
    {"DrillCloudRaceCard", {"--course", "english", "--line", "EVENT=CLOUDRACE;2;english_words_common.txt", "--seed", "2", "--keys", "wait 500", "--shot", "FILE"}},
    {"DrillCloudRace", {"--course", "english", "--line", "EVENT=CLOUDRACE;2;english_words_common.txt", "--seed", "2", "--keys", "key space\nwait 9000\ntype a", "--shot", "FILE"}},
    {"DrillCloudRaceEnd", {"--course", "english", "--line", "EVENT=CLOUDRACE;2;english_words_common.txt", "--seed", "2", "--keys", "key space\nwait 61000", "--shot", "FILE"}},
    {"ReviewPage", reviewPage("keys=chosen:fj method=text")},
    {"ReviewPageRefused", reviewPage("keys=chosen:f\u0436 method=text")},
    {"ReviewPageNoGames", reviewPage("keys=studied method=keyboard", {"--policy", "Games.Review.Disable=1"})},
    {"ReviewKeyboard", {"--course", "english", "--drill", "13.1.2", "--builder", "keys=chosen:fj method=keyboard",
                        "--keys", "type f\nwait 6000", "--shot", "FILE"}},
    {"ReviewResult", reviewResult()},
    {"LessonPage", {"--course", "english", "--lesson", "1", "--keys", "wait 300", "--page-shots", "DIR"}},
    {"ResultExercise", resultPage("exercise")},
    {"ResultGoals", resultPage("goals")},
    {"ResultTest", resultPage("test")},
    {"ResultExam", resultPage("exam")},
    {"ResultTopTen", resultPage("topten")},
    {"PrintPreview", {"--preview-sample", "2", "--shot", "FILE"}},
    {"TypingTestChooser", {"--line", "EVENT=TEST;0;ASK:*.EXM", "--keys", "wait 10", "--shot", "FILE"}},
    {"TypingTestDialog", {"--line", "EVENT=TEST;0;ASK:*.EXM", "--keys", "wait 10", "--chooser-press", "AddTextBtn",
                          "--dialog-shot", "FILE"}},
};

// One test case: a page paired with the light or the dark theme.
struct PageCase {
    Page page;
    bool dark;
};

// Each page yields two cases, light first and then dark, so N pages give 2N cases.
std::vector<PageCase> allCases()
{
    std::vector<PageCase> cases;
    for (const Page& page : kPages)
        for (const bool dark : {false, true})
            cases.push_back({page, dark});
    return cases;
}

// Parameterised over PageCase; the instantiation below supplies the cases.
class PageWalk : public testing::TestWithParam<PageCase> {};

TEST_P(PageWalk, NothingOutsideItsParentNothingOnItsNeighbours)
{
    const PageCase& c = GetParam();
    // Each case gets its own fresh copy of the installation, so a page that changes the data
    // cannot affect another case.
    appstest::Install install;
    // A failed copy stops the case here rather than running the editor on a partial install.
    ASSERT_TRUE(install.ok);
    QStringList args = c.page.args;
    // The pattern is anchored, so only an argument that is exactly "FILE" is replaced. Key scripts
    // and other arguments stay as they are. The picture goes to the work folder.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), QStringLiteral("page.png"));
    // A page that grabs several pictures takes a folder; "." is the run's own work folder.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^DIR$")), QStringLiteral("."));
    // The layout check is added to every case. It is what makes the editor print the "layout"
    // lines examined below.
    args << QStringLiteral("--check-layout");
    // Dark cases add the dark theme switch; light cases run with the default theme.
    if (c.dark)
        args << QStringLiteral("--dark");
    const testsupport::CliRun run = install.editor(args);
    // A non-zero exit ends the case with both streams printed, since the checks below would then
    // mean nothing.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // A page was grabbed and checked...
    EXPECT_TRUE(run.out.contains(QStringLiteral("layout ok: "))) << run.out.toStdString();
    // ...and had nothing wrong.
    QStringList faults;
    // Only lines starting with "layout: " count as faults. The success line "layout ok: " does not
    // match, because "ok" comes before the colon.
    for (const QString& line : run.out.split(u'\n'))
        if (line.startsWith(QStringLiteral("layout: ")))
            faults << line;
    // Every fault line is printed together, so one run shows all overlaps found on the page.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every case is instantiated from allCases.
INSTANTIATE_TEST_SUITE_P(EveryPage, PageWalk, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             // Case names join the page name and the theme, e.g. "DrillAbc" and
                             // dark give "DrillAbcDark". gtest requires these names to be unique
                             // and alphanumeric, so each page name must be too.
                             return std::string(info.param.page.name) + (info.param.dark ? "Dark" : "Light");
                         });

} // namespace
