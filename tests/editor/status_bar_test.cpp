// The main window's status bar: every action replaces the message of the one
// before, so that "Data changed" does not outlive a save and the refused-key
// note does not outlive an Undo or the drill it was about. english.cnt 1.2.2
// is the KEY2 drill of the keys f and j over english01022key2.txt.
#include "app_form_fixture.h"

#include "editor_session/drill_key_filter.h"
#include "editor_session/status_texts.h"
#include "platform/dialogs.h"
#include "support/toolbox/recording_sound_sink.h"
#include "toolbox/sounds.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using editor_session::SaveOutcome;
using editor_session::StatusTexts;

TEST(StatusTexts, SaveOutcomes)
{
    struct Case {
        SaveOutcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {{}, "Saved 0 course(s)"},
        {{1, 0, {}, false}, "Saved 1 course(s)"},
        {{2, 0, "english01022key2.txt", false}, "Saved 2 course(s) and the drill text english01022key2.txt"},
        {{0, 0, "a.txt", false}, "Saved 0 course(s) and the drill text a.txt"},
        {{1, 2, {}, false}, "Saved 1 course(s); 2 file(s) could not be written"},
        {{0, 1, {}, true}, "Saved 0 course(s); 1 file(s) could not be written; the drill text could not be written"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusTexts::saved(c.outcome), QString::fromUtf8(c.text));
    EXPECT_EQ(StatusTexts::dataChanged(), QStringLiteral("Data changed - Remember to save changes"));
}

class StatusBar : public editortest::AppFormTest {
protected:
    void SetUp() override
    {
        AppFormTest::SetUp();
        env.ws.sounds.sink = &sink;
        env.ws.sounds.SoundsOn = true;
    }
    QString status() { return child<QLabel>("StatusLabel")->text(); }
    QString loadedLine()
    {
        const editor_session::EditorSession::Counts c = session->counts();
        return StatusTexts::loaded(c.courses, c.lessons, c.exercises, c.drills);
    }
    void typeKey(Qt::Key key)
    {
        auto* area = child<QPlainTextEdit>("EditArea");
        area->setFocus();
        area->moveCursor(QTextCursor::Start);
        QTest::keyClick(area, key);
    }

    toolbox::RecordingSoundSink sink;
};

TEST_F(StatusBar, SaveUndoAndSelectionReplaceTheMessage)
{
    select("english.cnt:1.2.2");
    EXPECT_EQ(status(), loadedLine());

    auto* duration = child<QLineEdit>("DrillDuration");
    duration->setFocus();
    duration->selectAll();
    QTest::keyClicks(duration, QStringLiteral("3"));
    QTest::keyClick(duration, Qt::Key_Return);
    EXPECT_EQ(status(), QStringLiteral("Data changed - Remember to save changes"));

    // Save (Ctrl+S), Yes for the course: the count of written courses replaces the note.
    env.dialogs.pushAnswer(platform::mrYes);
    form->action(QStringLiteral("FileSave1"))->trigger();
    EXPECT_EQ(env.dialogs.messages(),
              QStringList{QStringLiteral("Do you want to save the changes to course: Touch Typing in English")});
    EXPECT_EQ(status(), QStringLiteral("Saved 1 course(s)"));

    // x is not among the studied keys: the note, then Undo replaces it.
    typeKey(Qt::Key_X);
    EXPECT_EQ(status(), editor_session::refusedKeyNote());
    form->action(QStringLiteral("UndoChanges1"))->trigger();
    EXPECT_EQ(status(), QStringLiteral("Drill text changes undone: english01022key2.txt read again"));

    // The note again, then another drill: the note was about this one.
    typeKey(Qt::Key_X);
    EXPECT_EQ(status(), editor_session::refusedKeyNote());
    env.dialogs.pushAnswer(platform::mrNo);   // the "_" is not kept
    select("english.cnt:1.2.3");
    EXPECT_EQ(status(), loadedLine());

    // Saving a typed drill text names the file.
    select("english.cnt:1.2.2");
    typeKey(Qt::Key_F);
    form->action(QStringLiteral("FileSave1"))->trigger();
    EXPECT_EQ(status(), QStringLiteral("Saved 0 course(s) and the drill text english01022key2.txt"));
}

} // namespace
