// The drill page in the window: the kind's inner page, the editing area with
// its key filter, the gauge, the kind change and the save question. Expected
// texts are worked out by hand from data/install/lessons/english.cnt.
#include "editor/app_form.h"
#include "app_form_fixture.h"

#include "course_model/contents.h"
#include "course_model/event_loader.h"
#include "editor_session/drill_key_filter.h"
#include "editor_session/node_path.h"
#include "support/toolbox/recording_sound_sink.h"

#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editor::TAppForm;

class DrillPageWindow : public editortest::AppFormTest {
protected:
    // Sounds are switched on and sent to the recording sink, so each test can count which sounds
    // were played. The sink is a member and lives as long as the fixture.
    void SetUp() override
    {
        AppFormTest::SetUp();
        env.ws.sounds.sink = &sink;
        env.ws.sounds.SoundsOn = true;
    }
    QString innerPage() { return child<QStackedWidget>("DrillNotebook")->currentWidget()->objectName(); }
    // Reads the first label found in the status bar.
    QString statusText() { return form->statusBar()->findChild<QLabel*>()->text(); }

    toolbox::RecordingSoundSink sink;
};

TEST_F(DrillPageWindow, KeyDrillShowsItsFileAndGauge)
{
    select("english.cnt:1.2.2");
    EXPECT_EQ(child<QComboBox>("DrillLayout")->currentText(), QStringLiteral("<Always>"));
    EXPECT_EQ(child<QComboBox>("DrillType")->currentText(), QStringLiteral("Key Drill "));
    EXPECT_EQ(innerPage(), QStringLiteral("TextEditorPage"));
    auto* area = child<QPlainTextEdit>("EditArea");
    EXPECT_EQ(area->toPlainText(),
              QStringLiteral("fff jjj fff jjj\nfj fj jf jf\nffj jjf fjf jfj\n$loop$\njfj fjf jjf ffj\n"));
    EXPECT_TRUE(QFontInfo(area->font()).fixedPitch()) << QFontInfo(area->font()).family().toStdString();
    EXPECT_EQ(area->font().pointSize(), 36);
    // 72 stored bytes: 72 div 5 = 14; 14 × 100 / (30 × 2) = 23.
    EXPECT_EQ(child<QProgressBar>("SufficiencyGauge")->format(), QStringLiteral("23%"));
    EXPECT_FALSE(form->windowTitle().endsWith(u'*'));

    // A new duration recomputes the gauge: 14 × 100 / (30 × 1) = 46.
    auto* duration = child<QLineEdit>("DrillDuration");
    duration->setFocus();
    duration->selectAll();
    // selectAll makes the typed "1" replace the stored "2", and Return commits the new value.
    QTest::keyClicks(duration, QStringLiteral("1"));
    QTest::keyClick(duration, Qt::Key_Return);
    EXPECT_EQ(child<QProgressBar>("SufficiencyGauge")->format(), QStringLiteral("46%"));
}

// A text drill's lines (74, 79 and 81 characters) are shown as stored: no
// soft wrap, a fixed pitch, a scroll bar for the line wider than the area.
TEST_F(DrillPageWindow, DrillTextLinesAreShownAsStoredInAFixedPitch)
{
    select("english.cnt:9.2.3");
    auto* area = child<QPlainTextEdit>("EditArea");
    ASSERT_TRUE(session->drillText.wordWrap);   // stored as flowing text all the same
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_NE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(area->font());
    EXPECT_TRUE(QFontInfo(area->font()).fixedPitch()) << QFontInfo(area->font()).family().toStdString();
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
    EXPECT_EQ(area->font().pointSize(), 14);
    // Every stored line is one line on screen.
    const QStringList lines = area->toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2].size(), 81);
    // Pending events are handled first, so the layout exists before its lines are counted.
    QApplication::processEvents();
    // Equal block and line counts mean no stored line was wrapped on screen.
    EXPECT_EQ(area->document()->blockCount(), area->document()->lineCount());
    const QTextBlock third = area->document()->findBlockByNumber(2);
    ASSERT_TRUE(third.layout());
    EXPECT_EQ(third.layout()->lineCount(), 1);
    // 81 columns of 14-point fixed pitch are wider than the area: it scrolls.
    EXPECT_GT(metrics.horizontalAdvance(lines[2]), area->viewport()->width());
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
}

TEST_F(DrillPageWindow, KeyFilterInTheKeyDrill)
{
    select("english.cnt:1.2.2");
    auto* area = child<QPlainTextEdit>("EditArea");
    area->setFocus();
    area->moveCursor(QTextCursor::Start);
    // A key the drill does not allow is written as "_". It puts the refused-key note in the status
    // bar and plays one ding.
    QTest::keyClick(area, Qt::Key_X);
    EXPECT_TRUE(area->toPlainText().startsWith(QStringLiteral("_fff jjj")));
    EXPECT_EQ(statusText(), editor_session::refusedKeyNote());
    EXPECT_EQ(sink.played, QStringList{QStringLiteral("ding.wav")});
    // A refused key still marks the drill text changed.
    EXPECT_TRUE(session->g_Changed);

    // An allowed key goes in after the "_", clears the status note and plays no sound.
    QTest::keyClick(area, Qt::Key_F);
    EXPECT_TRUE(area->toPlainText().startsWith(QStringLiteral("_ffff jjj")));
    EXPECT_TRUE(statusText().isEmpty());
    EXPECT_EQ(sink.played.size(), 1);

    // Dead keys and compose arrive as input-method commits.
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("\u00E9"));
    QApplication::sendEvent(area, &compose);
    // The committed "é" is refused too and becomes "_" at the cursor, after "_f", with a second
    // ding.
    EXPECT_TRUE(area->toPlainText().startsWith(QStringLiteral("_f_fff jjj"))) << area->toPlainText().toStdString();
    EXPECT_EQ(sink.played.size(), 2);
    // Text typed into the drill is the drill text's change, not the course's.
    EXPECT_FALSE(session->currentCourse->EditorChanges);
}

TEST_F(DrillPageWindow, MessageDrillTakesAnyKey)
{
    select("english.cnt:1.1.1");
    EXPECT_EQ(innerPage(), QStringLiteral("MessagePage"));
    EXPECT_EQ(child<QLineEdit>("MessageTitle")->text(), QStringLiteral("Welcome to touch typing"));
    EXPECT_EQ(child<QListWidget>("messagepicture")->currentItem()->text(), QStringLiteral("hands.bmp"));
    auto* memo = child<QPlainTextEdit>("MessageEventMemo");
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Touch typing means")));
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    // A message drill's memo takes any key without a placeholder or a sound.
    QTest::keyClick(memo, Qt::Key_X);
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("xTouch typing")));
    EXPECT_TRUE(sink.played.isEmpty());
    // The memo's text reaches the editing area, which is what is saved.
    EXPECT_TRUE(child<QPlainTextEdit>("EditArea")->toPlainText().startsWith(QStringLiteral("xTouch typing")));
}

TEST_F(DrillPageWindow, GameChangedToWordDrillCreatesItsFile)
{
    select("english.cnt:2.3.2");
    EXPECT_EQ(innerPage(), QStringLiteral("AdvancedPage"));
    // The answer is queued before the kind change, because the change asks whether to create the
    // missing text file.
    env.dialogs.pushAnswer(platform::mrYes);
    auto* type = child<QComboBox>("DrillType");
    const int word = type->findText(QStringLiteral("Word Drill"));
    ASSERT_GE(word, 0);
    type->setCurrentIndex(word);
    // Emitted by hand, as on the detail page, because setCurrentIndex does not emit activated.
    emit type->activated(word);
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_EQ(env.dialogs.messages()[0], QStringLiteral("Text file english02032word2.txt does not exist yet.\nDo you "
                                                         "want to create a file for this drill now?"));
    // Answering yes writes the new file with a single starter line ending in CRLF.
    EXPECT_EQ(testsupport::readFile(install.file(QStringLiteral("lessons/english02032word2.txt"))),
              QByteArray("Type here\r\n"));
    EXPECT_EQ(innerPage(), QStringLiteral("TextEditorPage"));
    EXPECT_EQ(child<QPlainTextEdit>("EditArea")->toPlainText(), QStringLiteral("Type here"));
    EXPECT_TRUE(form->windowTitle().endsWith(u'*'));
    EXPECT_EQ(type->currentText(), QStringLiteral("Word Drill"));
}

TEST_F(DrillPageWindow, UnsavedDrillTextIsOfferedForSaving)
{
    int saved = 0;
    // Saving is replaced by a counter, so the test sees that the save was asked for without
    // writing files.
    session->saveAllChanges = [&saved] { ++saved; };
    select("english.cnt:1.2.2");
    auto* area = child<QPlainTextEdit>("EditArea");
    area->setFocus();
    QTest::keyClick(area, Qt::Key_F);
    // The yes answer is queued before moving to another drill, which is when the save question is
    // asked.
    env.dialogs.pushAnswer(platform::mrYes);
    select("english.cnt:1.2.3");
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(env.dialogs.shown()[0].text, QStringLiteral("Do you want to save the changes?"));
    EXPECT_EQ(env.dialogs.shown()[0].caption, QStringLiteral("File: english01022key2.txt"));
    // One save for the one changed drill text, and the changed flag is cleared after it.
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(session->g_Changed);
}

TEST_F(DrillPageWindow, KeyIntroductionRadiosMarkOnlyAuthorsChoices)
{
    select("english.cnt:1.3.2");
    EXPECT_EQ(innerPage(), QStringLiteral("KeyIntroPage"));
    EXPECT_TRUE(child<QRadioButton>("IntroSpace")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("IntroShow")->isChecked());
    EXPECT_FALSE(form->windowTitle().endsWith(u'*'));
    select("english.cnt:1.3.1");
    // Selecting the pages puts the radios in place without marking the course changed; only the
    // click below does.
    EXPECT_TRUE(child<QRadioButton>("IntroNewKeys")->isChecked());
    EXPECT_FALSE(session->currentCourse->EditorChanges);

    child<QRadioButton>("IntroEnter")->click();
    // Clicking IntroEnter writes "%0D" into the drill's field 4 and marks the caption.
    EXPECT_EQ(session->currentDrill->field(4), QStringLiteral("%0D"));
    EXPECT_TRUE(form->windowTitle().endsWith(u'*'));
}

TEST_F(DrillPageWindow, HtmlPageOnTheWebOpensNoFile)
{
    // The form and the session are dropped before the course file is rewritten, so the new session
    // reads the changed bytes.
    form.reset();
    session->close();
    const QString path = install.file(QStringLiteral("lessons/english.cnt"));
    QByteArray bytes = testsupport::readFile(path);
    // Replaces the drill's local page with a web address.
    bytes.replace("english_welcome.htm;About", "http://korvala.example/welcome.htm;About");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    session = std::make_unique<EditorSession>(env.ws, install.options());
    ASSERT_TRUE(session->start());
    session->newuser = false;   // no new-author settings dialog under this test
    form = std::make_unique<TAppForm>(*session);
    form->show();
    // The lessons folder is listed before selecting the drill, so it can be compared afterwards.
    const QStringList before = QDir(install.file(QStringLiteral("lessons"))).entryList(QDir::Files);

    select("english.cnt:1.1.2");
    EXPECT_EQ(innerPage(), QStringLiteral("MessagePage"));
    EXPECT_EQ(child<QLineEdit>("MessageTitle")->text(), QStringLiteral("About this course"));
    // No picture is selected for the web page, the address stays in field 3, no dialog appears and
    // no file is added to the folder.
    EXPECT_EQ(child<QListWidget>("messagepicture")->currentItem(), nullptr);
    EXPECT_EQ(session->currentDrill->field(3), QStringLiteral("http://korvala.example/welcome.htm"));
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    EXPECT_EQ(QDir(install.file(QStringLiteral("lessons"))).entryList(QDir::Files), before);
}

} // namespace
