/*
 * Tests ScriptedDialogs, which answers message boxes from a queue of pushed answers and file and
 * folder dialogs from a separate queue of file names. When its answer queue is empty, a message
 * box returns defaultAnswer() for its button set. An empty file-name queue returns an empty
 * string, which counts as a cancelled dialog. Every dialog shown is recorded in shown() with its
 * kind, caption, buttons and icon. messages() keeps only message box texts, with carriage returns
 * turned into line feeds as messageText() does.
 */
#include "support/platform/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace platform;

// Only two answers are queued, so the third and fourth calls fall back to the default of their own
// button set: mrYes for YesNoCancel and mrRetry for RetryCancel.
TEST(Dialogs, ScriptedAnswersComeInOrderThenTheDefault)
{
    ScriptedDialogs d;
    d.pushAnswer(mrNo);
    d.pushAnswer(mrCancel);
    EXPECT_EQ(d.messageBox("first", "Cap 1", MsgButtons::YesNoCancel, MsgIcon::Question), mrNo);
    EXPECT_EQ(d.messageBox("second", "Cap 2", MsgButtons::YesNoCancel, MsgIcon::Question), mrCancel);
    EXPECT_EQ(d.messageBox("third", "Cap 3", MsgButtons::YesNoCancel, MsgIcon::Question), mrYes);
    EXPECT_EQ(d.messageBox("fourth", "Cap 4", MsgButtons::RetryCancel, MsgIcon::Warning), mrRetry);

    // Calls answered by default are recorded as well, so all four appear.
    ASSERT_EQ(d.shown().size(), 4);
    EXPECT_EQ(d.shown()[0].caption, QStringLiteral("Cap 1"));
    EXPECT_EQ(d.shown()[3].caption, QStringLiteral("Cap 4"));
    EXPECT_EQ(d.shown()[3].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(d.shown()[3].icon, MsgIcon::Warning);
    EXPECT_EQ(d.messages(), (QStringList{"first", "second", "third", "fourth"}));
}

TEST(Dialogs, DefaultAnswerIsTheFirstButton)
{
    // For every set, the expected answer is the first button in the set's name, for example
    // mrAbort for AbortRetryIgnore.
    const std::pair<MsgButtons, int> cases[] = {
        {MsgButtons::Ok, mrOk},           {MsgButtons::OkCancel, mrOk},         {MsgButtons::YesNo, mrYes},
        {MsgButtons::YesNoCancel, mrYes}, {MsgButtons::RetryCancel, mrRetry},   {MsgButtons::AbortRetryIgnore, mrAbort},
    };
    for (const auto& [buttons, answer] : cases)
        EXPECT_EQ(defaultAnswer(buttons), answer) << static_cast<int>(buttons);
}

TEST(Dialogs, CarriageReturnsAreShownAsLineBreaks)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // A lone \r and a \r\n pair each become one \n. Doubled and trailing \r are converted one by
    // one.
    const Case cases[] = {
        {"one\rtwo", "one\ntwo"},
        {"one\r\ntwo", "one\ntwo"},
        {"one\r\rtwo\r", "one\n\ntwo\n"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        // A fresh object per case makes value(0) this case's text; value() yields an empty string
        // if nothing was recorded.
        ScriptedDialogs d;
        d.messageBox(QString::fromUtf8(c.text), QStringLiteral("x"), MsgButtons::Ok, MsgIcon::None);
        EXPECT_EQ(d.messages().value(0), QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(messageText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST(Dialogs, FileDialogsAnswerFromTheirOwnQueueAndRecordCaptions)
{
    ScriptedDialogs d;
    d.pushAnswer(mrNo);  // must not be consumed by file dialogs
    d.pushFileName(QStringLiteral("/tmp/a.cnt"));
    // The first brace field is the caption, as the recorded captions below confirm.
    EXPECT_EQ(d.openFileName({QStringLiteral("Open course"), {}, QStringLiteral("Courses (*.cnt)"), {}}),
              QStringLiteral("/tmp/a.cnt"));
    // An empty queue is a cancelled dialog.
    EXPECT_EQ(d.saveFileName({QStringLiteral("Save course"), {}, {}, QStringLiteral("b.cnt")}), QString());
    // The folder dialog draws on the same file-name queue, which the open dialog has already
    // emptied.
    EXPECT_EQ(d.folderName({QStringLiteral("Pick folder"), {}, {}, {}}), QString());
    // The mrNo queued before any file dialog is still first in line here.
    EXPECT_EQ(d.messageBox("q", "c", MsgButtons::YesNo, MsgIcon::Question), mrNo);

    // Three file dialogs and one message box.
    ASSERT_EQ(d.shown().size(), 4);
    EXPECT_EQ(d.shown()[0].kind, ScriptedDialogs::Shown::OpenFile);
    EXPECT_EQ(d.shown()[0].caption, QStringLiteral("Open course"));
    EXPECT_EQ(d.shown()[1].kind, ScriptedDialogs::Shown::SaveFile);
    EXPECT_EQ(d.shown()[2].kind, ScriptedDialogs::Shown::Folder);
    EXPECT_EQ(d.shown()[2].caption, QStringLiteral("Pick folder"));
    // Only message boxes count as messages.
    EXPECT_EQ(d.messages(), QStringList{"q"});
}
