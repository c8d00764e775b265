// ShowDrill and the kind-dependent drill handlers on copies of the sample
// installation. Expected texts, lines and percentages are worked out by hand
// from data/install/lessons/english.cnt and its drill files.
#include "editor_session/drill_key_filter.h"
#include "editor_session/drill_page.h"
#include "editor_session/drill_text_file.h"
#include "editor_session/drill_text_writer.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/editor_session.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "course_model/drill_kinds.h"
#include "course_model/event_loader.h"
#include "support/temp_dir.h"
#include "support/toolbox/recording_sound_sink.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using editor_session::DrillInnerPage;
using editor_session::DrillPage;
using editor_session::EditorSession;

// Each test works on its own copy of the sample installation. editCourse must run before start(),
// because the session reads the course file when it starts.
class DrillShowTest : public ::testing::Test {
protected:
    // The session is not started here, so that a test can change the course file first.
    void SetUp() override { ASSERT_TRUE(install.ok); }
    // Replaces a line of the course copy before the session reads it.
    void editCourse(const QByteArray& from, const QByteArray& to)
    {
        const QString path = install.file(QStringLiteral("lessons/english.cnt"));
        QByteArray bytes = testsupport::readFile(path);
        // Asserting that the original line is present makes a changed sample fail here instead of
        // quietly testing unedited data.
        ASSERT_TRUE(bytes.contains(from));
        bytes.replace(from, to);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile destructor closes the file at the end of this function, before any later
        // start().
        file.write(bytes);
    }
    void start()
    {
        session = std::make_unique<EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
    }
    course_model::TEventLoader& select(const char* path)
    {
        node = editor_session::nodeForPath(session->tree(), QString::fromLatin1(path));
        EXPECT_TRUE(node.isValid()) << path;
        session->select(node);
        return *session->currentDrill;
    }
    // A snapshot of the lessons folder, used to prove that a step created no file.
    QStringList lessonFiles() const { return QDir(install.file(QStringLiteral("lessons"))).entryList(QDir::Files); }

    editortest::Installation install;
    editortest::Environment env;
    std::unique_ptr<EditorSession> session;
    QModelIndex node;
};

// A key drill with a text file opens on the Text page. The file's contents are shown with LF
// breaks, and g_EditorFileName holds the file's full path in the lessons folder. Showing the drill
// asks nothing and marks nothing changed.
TEST_F(DrillShowTest, KeyDrillShowsItsFileAndCountsLineBreaksTwice)
{
    start();
    // "EVENT=KEY2;2;FILE:english01022key2.txt;SPACE;2;3"; the file is 72 bytes
    // in five CR LF lines. 72 div 5 = 14 characters' worth of words, a 30 WPM
    // typist needs 14 / 30 of a minute, of 2 minutes that is 23 %.
    select("english.cnt:1.2.2");
    DrillPage page(*session);
    const editor_session::DrillShowView view = page.ShowDrill();
    EXPECT_EQ(view.page, DrillInnerPage::Text);
    EXPECT_EQ(view.kind, QStringLiteral("KEY2"));
    EXPECT_EQ(view.text, QStringLiteral("fff jjj fff jjj\nfj fj jf jf\nffj jjf fjf jfj\n$loop$\njfj fjf jjf ffj\n"));
    // 14 words' worth × 100 / (30 × 2) = 1400 / 60 = 23 with integer division.
    EXPECT_EQ(view.gauge, 23);
    EXPECT_EQ(view.fontSize, 36);
    EXPECT_TRUE(view.wordWrap);
    EXPECT_EQ(view.areaWidth, 810);
    EXPECT_FALSE(view.cursorVisible);
    EXPECT_TRUE(view.makeEditableVisible);
    EXPECT_EQ(session->g_EditorFileName, install.file(QStringLiteral("lessons/english01022key2.txt")));
    EXPECT_EQ(view.debugLine, QStringLiteral("EVENT=KEY2;2;FILE:english01022key2.txt;SPACE;2;3"));
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    EXPECT_FALSE(session->currentCourse->EditorChanges);
}

// sufficiencyPercent counts characters, with each line break (LF or CR LF) worth 2. It divides
// that count by 5 with integer division to get words, then computes words × 100 / (30 × minutes).
// Empty text or zero minutes gives 0.
TEST_F(DrillShowTest, SufficiencyTable)
{
    struct Case {
        const char* text;
        int minutes;
        int percent;
    } cases[] = {
        {"", 2, 0},
        {"abcdefghijklmnopqrstuvwxyzabcd", 0, 0},   // no duration
        // 150 characters = 30 words = one minute at 30 WPM
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         1, 100},
        // 10 characters with the break as 2: 10 div 5 = 2; 2 × 100 / 30 = 6 (a break of 1 would give 3)
        {"abcd\nabcd", 1, 6},
        {"abcd\r\nabcd", 1, 6},
        // 10 × 4 letters + 9 breaks × 2 = 58 characters; 58 div 5 = 11; 11 × 100 / 30 = 36
        {"abcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd", 1, 36},
        // the same with CR LF, and 2 minutes: 11 × 100 / 60 = 18
        {"abcd\r\nabcd\r\nabcd\r\nabcd\r\nabcd\r\nabcd\r\nabcd\r\nabcd\r\nabcd\r\nabcd", 2, 18},
    };
    // Latin-1 literals feed the function directly, without a session.
    for (const Case& c : cases)
        EXPECT_EQ(editor_session::sufficiencyPercent(QString::fromLatin1(c.text), c.minutes), c.percent) << c.text;
}

// drillTextForArea turns the marker into "(C) " only at the start of a line and leaves a marker in
// the middle of a line untouched. drillTextLinesToStore splits at the breaks and restores the
// marker at line starts, with no empty entry for the trailing break.
TEST_F(DrillShowTest, AttributionLinesShowAsCopyright)
{
    const QString stored = QStringLiteral("\"\u00A4|w\"Korvala texts\nfff \"\u00A4|w\" jjj\n");
    EXPECT_EQ(editor_session::drillTextForArea(stored), QStringLiteral("(C) Korvala texts\nfff \"\u00A4|w\" jjj\n"));
    // And back to the file's lines: only a line start is a marker.
    EXPECT_EQ(editor_session::drillTextLinesToStore(editor_session::drillTextForArea(stored), QStringLiteral("KEY2"), false),
              (QStringList{QStringLiteral("\"\u00A4|w\"Korvala texts"), QStringLiteral("fff \"\u00A4|w\" jjj")}));
}

// filterTypedText replaces each typed character that is not in the allowed set with "_" and sets
// refused. The comparison is case-sensitive ("F" is refused). CR, space and backspace always pass,
// tab does not, and an empty allowed set accepts everything. filtersTypedKeys is false for message
// and key-introduction kinds, in any letter case, and true for KEY2.
TEST_F(DrillShowTest, KeyFilterTable)
{
    struct Case {
        const char* typed;
        const char* allowed;
        const char* result;
        bool refused;
    } cases[] = {
        {"x", "fj", "_", true},  {"f", "fj", "f", false},   {"F", "fj", "_", true},   {"\r", "fj", "\r", false},
        {" ", "fj", " ", false}, {"\b", "fj", "\b", false}, {"\t", "fj", "_", true},  {"x", "", "x", false},
        {"fxj", "fj", "f_j", true},
    };
    for (const Case& c : cases) {
        const editor_session::FilteredText out =
            editor_session::filterTypedText(QString::fromLatin1(c.typed), QString::fromLatin1(c.allowed));
        EXPECT_EQ(out.text, QString::fromLatin1(c.result)) << c.typed;
        EXPECT_EQ(out.refused, c.refused) << c.typed;
    }
    for (const char* kind : {"MESSAGE", "htmlmessage", "KEYINTRO"})
        EXPECT_FALSE(editor_session::filtersTypedKeys(QString::fromLatin1(kind))) << kind;
    EXPECT_TRUE(editor_session::filtersTypedKeys(QStringLiteral("KEY2")));
}

// Key presses are filtered against G_thekeys, which the selection of the drill sets ("fj" here). A
// refused key becomes "_", sets g_Changed and plays one ding.wav while sounds are on. An accepted
// key plays nothing.
TEST_F(DrillShowTest, KeyOutsideTheStudiedKeysBecomesUnderscoreWithDing)
{
    start();
    // The recording sink keeps the name of each sound that is played.
    toolbox::RecordingSoundSink sink;
    env.ws.sounds.sink = &sink;
    env.ws.sounds.SoundsOn = true;
    select("english.cnt:1.2.2");
    EXPECT_EQ(session->G_thekeys, QStringLiteral("fj"));
    DrillPage page(*session);
    page.ShowDrill();
    const editor_session::TypedKeyOutcome refused = page.EditAreaKeyPress(QStringLiteral("x"));
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.text, QStringLiteral("_"));
    EXPECT_EQ(sink.played, QStringList{QStringLiteral("ding.wav")});
    EXPECT_TRUE(session->g_Changed);
    const editor_session::TypedKeyOutcome accepted = page.EditAreaKeyPress(QStringLiteral("f"));
    EXPECT_FALSE(accepted.refused);
    EXPECT_EQ(accepted.text, QStringLiteral("f"));
    EXPECT_EQ(sink.played.size(), 1);

    // With sounds off the key is still refused, but no sound is added.
    env.ws.sounds.SoundsOn = false;
    EXPECT_TRUE(page.EditAreaKeyPress(QStringLiteral("x")).refused);
    EXPECT_EQ(sink.played.size(), 1);

    // The message page of the same lesson takes any key.
    env.ws.sounds.SoundsOn = true;
    // The same page object on a message drill accepts any key and plays nothing.
    select("english.cnt:1.1.1");
    const editor_session::TypedKeyOutcome message = page.EditAreaKeyPress(QStringLiteral("x"));
    EXPECT_FALSE(message.refused);
    EXPECT_EQ(message.text, QStringLiteral("x"));
    EXPECT_EQ(sink.played.size(), 1);
}

// Changing the game into a Word Drill sets WORD2 and a generated file name at position 3, and
// marks the course changed. The next ShowDrill asks whether to create that file. Answering Yes
// writes "Type here" with a CR LF and shows it on the Text page.
TEST_F(DrillShowTest, GameChangedToWordDrillAsksForItsTextFile)
{
    start();
    // "EVENT=BUBBLES;2;none" is drill 2 of exercise 3 of lesson 2: its new
    // file is english + 0 + 2 + 0 + 3 + 2 + word2.
    course_model::TEventLoader& drill = select("english.cnt:2.3.2");
    DrillPage page(*session);
    page.ShowDrill();
    env.dialogs.clear();
    page.DrillTypeChange(int(page.values().kinds.indexOf(QStringLiteral("Word Drill"))));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
    EXPECT_EQ(drill.EventType, QStringLiteral("WORD2"));
    EXPECT_EQ(drill.field(3), QStringLiteral("file:english02032word2.txt"));

    // The answer is queued before ShowDrill, because ShowDrill asks the question.
    env.dialogs.pushAnswer(platform::mrYes);
    const editor_session::DrillShowView view = page.ShowDrill();
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_EQ(env.dialogs.messages()[0], QStringLiteral("Text file english02032word2.txt does not exist yet.\nDo you "
                                                         "want to create a file for this drill now?"));
    const QString path = install.file(QStringLiteral("lessons/english02032word2.txt"));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("Type here\r\n"));
    EXPECT_EQ(session->g_EditorFileName, path);
    EXPECT_EQ(view.page, DrillInnerPage::Text);
    EXPECT_EQ(view.text, QStringLiteral("Type here"));
    // The kind change leaves the record at three positions after the key: kind, duration and file.
    EXPECT_EQ(drill.UpdateString(), QStringLiteral("EVENT=WORD2;2;file:english02032word2.txt"));
}

// Answering No leaves the lessons folder as it was and the text area empty; the question is still
// asked exactly once.
TEST_F(DrillShowTest, AnsweringNoCreatesNoFile)
{
    start();
    select("english.cnt:2.3.2");
    DrillPage page(*session);
    page.DrillTypeChange(int(page.values().kinds.indexOf(QStringLiteral("Word Drill"))));
    const QStringList before = lessonFiles();
    env.dialogs.pushAnswer(platform::mrNo);
    const editor_session::DrillShowView view = page.ShowDrill();
    EXPECT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_EQ(lessonFiles(), before);
    EXPECT_TRUE(view.text.isEmpty());
}

// For each exam kind, position 4 (ENTER here) becomes the cursor flag "true" and position 7 goes
// back to 0. The values at 10 to 15 survive unchanged.
TEST_F(DrillShowTest, ExamKeepsTheGoalPositions)
{
    start();
    // "EVENT=SENTENCE2;4;FILE:english03032sentence2.txt;ENTER;0;0;0;0;0;0;50;80;120;100;1"
    course_model::TEventLoader& drill = select("english.cnt:3.3.2");
    drill.setField(7, QStringLiteral("85"));
    DrillPage page(*session);
    for (const char* kind : {"EXAM", "EASYEXAM", "EXAM2"}) {
        // editorKindIndex gives the kind's index in the editor's kind list, which DrillTypeChange
        // takes.
        page.DrillTypeChange(course_model::editorKindIndex(QString::fromLatin1(kind)));
        EXPECT_EQ(drill.EventType, QString::fromLatin1(kind));
        // Position 7 is reset where it stands; the goals stay in 10 to 15.
        EXPECT_EQ(drill.UpdateString(), QStringLiteral("EVENT=") + QString::fromLatin1(kind)
                                            + QStringLiteral(";4;FILE:english03032sentence2.txt;true;0;0;0;0;0;0;50;80;"
                                                             "120;100;1"))
            << kind;
        // Set to 85 again so that every kind starts from the same record.
        drill.setField(7, QStringLiteral("85"));
    }
}

// With a web address at position 3, the HTML message opens on the Message page and keeps the
// address as it is. No DataFileName is set, no file is created, nothing is asked and no editor
// file is set.
TEST_F(DrillShowTest, HtmlAddressKeepsPositionThreeAndCreatesNothing)
{
    editCourse("EVENT=HTMLMESSAGE;0;english_welcome.htm;", "EVENT=HTMLMESSAGE;0;https://korvala.example/welcome.htm;");
    start();
    course_model::TEventLoader& drill = select("english.cnt:1.1.2");
    EXPECT_EQ(drill.field(3), QStringLiteral("https://korvala.example/welcome.htm"));
    const QStringList before = lessonFiles();
    const editor_session::DrillShowView view = DrillPage(*session).ShowDrill();
    EXPECT_EQ(view.page, DrillInnerPage::Message);
    EXPECT_EQ(view.messageTitle, QStringLiteral("About this course"));
    EXPECT_EQ(drill.field(3), QStringLiteral("https://korvala.example/welcome.htm"));
    EXPECT_TRUE(drill.DataFileName.isEmpty());
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    EXPECT_EQ(lessonFiles(), before);
    EXPECT_TRUE(session->g_EditorFileName.isEmpty());
    EXPECT_FALSE(session->currentCourse->EditorChanges);
}

// A drill file name that leads out of the lessons folder is neither created nor opened. One
// message names the reason, the area stays empty and no editor file is set.
TEST_F(DrillShowTest, NameOutsideTheCourseFolderIsNeverCreated)
{
    editCourse("FILE:english01022key2.txt", "FILE:../escaped.txt");
    start();
    select("english.cnt:1.2.2");
    const editor_session::DrillShowView view = DrillPage(*session).ShowDrill();
    EXPECT_FALSE(QFile::exists(install.file(QStringLiteral("escaped.txt"))));
    EXPECT_TRUE(session->g_EditorFileName.isEmpty());
    EXPECT_TRUE(view.text.isEmpty());
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].contains(QStringLiteral("outside the course folder")));
}

// The inner page for each sample drill kind. The advanced text appears only for the inline-text
// key drill, which asks for Make Editable, and for the game, which lists the studied keys. No
// dialog appears and no course is marked changed.
TEST_F(DrillShowTest, KindPagesOfTheSampleDrills)
{
    start();
    struct Case {
        const char* path;
        DrillInnerPage page;
        const char* advancedStart;
    } cases[] = {
        {"english.cnt:1.1.1", DrillInnerPage::Message, ""},
        {"english.cnt:1.1.2", DrillInnerPage::Message, ""},
        {"english.cnt:1.2.1", DrillInnerPage::KeyIntro, ""},
        {"english.cnt:1.2.3", DrillInnerPage::Advanced,
         "This drill does not have an editable text currently, please click Make Editable button."},
        {"english.cnt:1.2.4", DrillInnerPage::NewKeys, ""},
        {"english.cnt:2.3.2", DrillInnerPage::Advanced, "This game drill will use the following studied keys:\r\n"},
    };
    for (const Case& c : cases) {
        select(c.path);
        const editor_session::DrillShowView view = DrillPage(*session).ShowDrill();
        EXPECT_EQ(view.page, c.page) << c.path;
        // An empty expected start means the advanced text must be empty.
        if (*c.advancedStart)
            EXPECT_TRUE(view.advancedText.startsWith(QString::fromUtf8(c.advancedStart))) << c.path;
        else
            EXPECT_TRUE(view.advancedText.isEmpty()) << c.path;
    }
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    for (const auto& course : session->ContList)
        EXPECT_FALSE(course->EditorChanges);
}

// A kind that the editor's list lacks opens on the Advanced page with a fixed notice and both
// buttons hidden. The record stays exactly as read, and nothing is asked.
TEST_F(DrillShowTest, KindTheEditorDoesNotOfferIsNotEditable)
{
    editCourse("EVENT=BUBBLES;2;none", "EVENT=PIPEGAME;2;english_words_common.txt");
    start();
    course_model::TEventLoader& drill = select("english.cnt:2.3.2");
    const editor_session::DrillShowView view = DrillPage(*session).ShowDrill();
    EXPECT_EQ(view.page, DrillInnerPage::Advanced);
    EXPECT_EQ(view.advancedText, QStringLiteral("This drill type cannot be edited by this Coursewright version!"));
    EXPECT_FALSE(view.makeEditableVisible);
    EXPECT_FALSE(view.updateReviewVisible);
    EXPECT_EQ(drill.UpdateString(), QStringLiteral("EVENT=PIPEGAME;2;english_words_common.txt"));
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

// The message record keeps its title at position 4 and its picture at position 5. The page lists
// the program folder's pictures and selects the drill's own picture. A new title containing ";" is
// stored as "%;" so that it stays one position.
TEST_F(DrillShowTest, MessagePageListsPicturesAndSelectsTheDrillsOne)
{
    start();
    // "EVENT=MESSAGE;0;FILE:english01011message.txt;Welcome to touch typing;hands.bmp;left"
    select("english.cnt:1.1.1");
    DrillPage page(*session);
    const editor_session::DrillShowView view = page.ShowDrill();
    // Every picture of the program folder, the pipe game's tileset among them.
    EXPECT_EQ(view.files, (QStringList{"hands.bmp", "homerow.gif", "pipe_tileset.bmp", "shift.bmp"}));
    EXPECT_EQ(view.selectedFile, QStringLiteral("hands.bmp"));
    EXPECT_EQ(view.messageTitle, QStringLiteral("Welcome to touch typing"));

    page.messagepictureChange(QStringLiteral("shift.bmp"));
    page.MessageTitleChange(QStringLiteral("Hello; world"));
    EXPECT_EQ(session->currentDrill->UpdateString(),
              QStringLiteral("EVENT=MESSAGE;0;FILE:english01011message.txt;Hello%; world;shift.bmp;left"));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
}

// The shared images folder is looked for one level above the installation folder. The copy
// therefore goes into root/install with images beside it, and only the picture placed there is
// listed. fileFolder points at that folder.
TEST_F(DrillShowTest, PictureInTheSharedImagesFolder)
{
    // The installation one level down, so that its "..\images\" is private to the test.
    testsupport::TempDir root;
    const QString program = root.file(QStringLiteral("install"));
    ASSERT_TRUE(testsupport::copyTree(editortest::sampleInstallation(), program));
    ASSERT_TRUE(QDir().mkpath(root.file(QStringLiteral("images"))));
    QFile picture(root.file(QStringLiteral("images/shared.gif")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    QFile course(program + QStringLiteral("/lessons/english.cnt"));
    QByteArray bytes = testsupport::readFile(course.fileName());
    bytes.replace("hands.bmp;left", "shared.gif;left");
    ASSERT_TRUE(course.open(QIODevice::WriteOnly));
    course.write(bytes);
    course.close();

    EditorSession::Options options;
    // The installation folder is given with a trailing separator.
    options.installationFolder = program + u'/';
    session = std::make_unique<EditorSession>(env.ws, options);
    ASSERT_TRUE(session->start());
    select("english.cnt:1.1.1");
    const editor_session::DrillShowView view = DrillPage(*session).ShowDrill();
    EXPECT_EQ(view.selectedFile, QStringLiteral("shared.gif"));
    EXPECT_EQ(view.files, QStringList{QStringLiteral("shared.gif")});
    EXPECT_EQ(QDir::cleanPath(view.fileFolder), QDir::cleanPath(root.file(QStringLiteral("images"))));
    // Closed here while the temporary folder still exists; root is a local and is destroyed at the
    // end of this body, before the fixture's session.
    session->close();
}

// Position 4 holds the introduced keys, percent-encoded: "%20" shows as the Space radio and Enter
// stores "%0D". Custom keys encode ";" as %3B and "ä" as %E4. ShowDrill decodes them back into
// customKeys. The press option stores "PRESS" at position 5.
TEST_F(DrillShowTest, KeyIntroductionRadiosAreStoredPercentEncoded)
{
    start();
    // "EVENT_09=KEYINTRO;0;FILE:english01032keyintro.txt;%20;SHOW"
    course_model::TEventLoader& drill = select("english.cnt:1.3.2");
    DrillPage page(*session);
    const editor_session::DrillShowView view = page.ShowDrill();
    EXPECT_EQ(view.introKeys, editor_session::IntroKeys::Space);
    EXPECT_FALSE(view.introPress);
    EXPECT_FALSE(session->currentCourse->EditorChanges);

    page.IntroNewKeysClick(editor_session::IntroKeys::Enter, QString());
    EXPECT_EQ(drill.field(4), QStringLiteral("%0D"));
    page.IntroNewKeysClick(editor_session::IntroKeys::Other, QStringLiteral("a;\u00E4"));
    EXPECT_EQ(drill.field(4), QStringLiteral("a%3B%E4"));
    page.IntroPressClick(true);
    EXPECT_EQ(drill.field(5), QStringLiteral("PRESS"));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
    EXPECT_EQ(page.ShowDrill().customKeys, QStringLiteral("a;\u00E4"));
}

TEST_F(DrillShowTest, RepeatFieldsAndTitleOfAShortRecord)
{
    start();
    // "EVENT=KEY2;1;fff jjj fjf jfj ffj jjf fj jf;SPACE;1;2": six fields.
    course_model::TEventLoader& drill = select("english.cnt:1.2.3");
    DrillPage page(*session);
    // Repeat counts go to positions 5 and 6. A non-integer is stored as "0".
    page.newkeysRep1Change(QStringLiteral("4"));
    page.newkeysRep2Change(QStringLiteral("x"));
    EXPECT_EQ(drill.field(5), QStringLiteral("4"));
    EXPECT_EQ(drill.field(6), QStringLiteral("0"));

    // "EVENT=BUBBLES;2;none" has four fields: no title position.
    course_model::TEventLoader& game = select("english.cnt:2.3.2");
    page.MessageTitleChange(QStringLiteral("Title"));
    EXPECT_EQ(env.dialogs.messages(), QStringList{QStringLiteral("Data corruption")});
    // The title's position 4 lies past the game record's four entries. The change shows "Data
    // corruption" and does not extend the record.
    EXPECT_EQ(game.RowList.size(), 4);
}

// Walks the whole course tree depth-first with an explicit stack and shows every drill. The number
// of drills shown must equal the session's own count. The only question is the review-data one;
// its default answer runs the build stub once, and no files or course changes result.
TEST_F(DrillShowTest, EverySampleDrillOpensWithoutQuestions)
{
    start();
    const QStringList before = lessonFiles();
    const editor_session::CourseTreeModel& tree = session->tree();
    int drills = 0;
    int builds = 0;
    // BuildReviewData is replaced with a stub that only counts its calls and reports success, so
    // no real review build runs.
    session->reviewData.BuildReviewData = [&builds](course_model::TContents&) {
        ++builds;
        return true;
    };
    std::vector<QModelIndex> pending;
    for (int row = 0; row < tree.courseCount(); ++row)
        pending.push_back(tree.courseNode(row));
    while (!pending.empty()) {
        const QModelIndex at = pending.back();
        pending.pop_back();
        for (int row = 0; row < tree.rowCount(at); ++row)
            pending.push_back(tree.index(row, 0, at));
        // Every node is selected, but only drill nodes go on to ShowDrill.
        session->select(at);
        if (session->selectionKind != editor_session::nkDrill)
            continue;
        ++drills;
        DrillPage page(*session);
        page.ShowDrill();
    }
    EXPECT_EQ(drills, session->counts().drills);
    // Only the review wizard's drill asks: the sample has no review data yet.
    EXPECT_EQ(env.dialogs.messages(),
              QStringList{QStringLiteral("There isn't yet updated Review Data available\nDo you want to update Review "
                                         "Database now?")});
    EXPECT_EQ(builds, 1);   // the question's default answer is Yes
    EXPECT_EQ(lessonFiles(), before);
    for (const auto& course : session->ContList)
        EXPECT_FALSE(course->EditorChanges);
}

} // namespace
