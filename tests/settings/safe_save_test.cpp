// Saving never loses what was there: a failed or interrupted rewrite leaves
// either the old content or, once the next opening has finished it, the new.
#include "helper_process.h"
#include "settings_fixture.h"

#include "settings/dynamic_settings.h"
#include "settings/safe_rewrite.h"

using namespace settings;
using settingstest::SettingsTest;

namespace {

// kOld is longer than kNew, so an in-place rewrite has to truncate. A fault at the truncation step
// therefore leaves the file visibly torn.
const QByteArray kOld = "Name=Alice\r\n[General]\r\nNotes=" + QByteArray(300, 'n') + "\r\nCount=3\r\n";
const QByteArray kNew = "Name=Bob\r\n[General]\r\nCount=3\r\n";  // shorter than kOld

// The returned fault reports a failure only at the one given step.
RewriteFault failAt(RewriteStep step)
{
    return [step](RewriteStep s) { return s == step; };
}

// Opens the sample in mode 2 and makes the change that turns kOld into kNew.
void change(TDynamicSettings& s, const QString& path)
{
    // A failed ASSERT here returns only from this helper, so the calling test goes on.
    ASSERT_EQ(s.SetFileSettings(path, 2), 1);
    s.SetSetting("Name", "Bob");
    // Setting Notes to an empty text removes its line, which is what turns kOld into kNew.
    s.SetSetting("Notes", "");
}

TEST_F(SettingsTest, FailureBeforeTheFileIsTouchedKeepsTheOldContentAndTheChanges)
{
    const QString path = dir_.write("u.usr", kOld);
    TDynamicSettings s;
    change(s, path);
    s.DynamicFile.setRewriteFault(failAt(RewriteStep::RecoveryCopy));

    // The failure comes before the recovery copy, so neither the file nor the copy is touched, and
    // the unsaved changes stay dirty.
    EXPECT_EQ(s.SaveSettings(), -1);
    EXPECT_EQ(dir_.read("u.usr"), kOld);
    EXPECT_FALSE(dir_.exists("u.usr.tmp~"));
    EXPECT_TRUE(s.DynamicFile.Dirty()) << "the changes are kept for another attempt";
    // Close fails for the same reason and leaves the file open. With SaveSettings that makes the
    // two boxes counted below.
    EXPECT_EQ(s.DynamicFile.Close(), -1);
    EXPECT_TRUE(s.DynamicFile.Opened());
    ASSERT_EQ(dialogs_.shown().size(), 2);
    EXPECT_TRUE(dialogs_.shown()[0].text.startsWith("#-5 File write error\n")) << qPrintable(dialogs_.shown()[0].text);
    EXPECT_TRUE(dir_.read("Errors.log").contains("#-5  File write error"));

    s.DynamicFile.setRewriteFault({});
    // Once the fault is removed, Close writes the kept changes and returns 2.
    EXPECT_EQ(s.DynamicFile.Close(), 2);
    EXPECT_EQ(dir_.read("u.usr"), kNew);
}

// A rewrite that breaks off after the recovery copy is complete: the file
// itself may be torn, but nobody ever reads the torn bytes.
class InterruptedRewrite : public SettingsTest, public ::testing::WithParamInterface<RewriteStep> {};

TEST_P(InterruptedRewrite, ReadersSeeTheNewContentAndTheNextSaveCompletes)
{
    const QString path = dir_.write("u.usr", kOld);
    TDynamicSettings s;
    change(s, path);
    s.DynamicFile.setRewriteFault(failAt(GetParam()));
    EXPECT_EQ(s.SaveSettings(), -1);
    EXPECT_NE(dir_.read("u.usr"), kOld);
    EXPECT_NE(dir_.read("u.usr"), kNew) << "the fault should leave a torn file behind";
    EXPECT_TRUE(dir_.exists("u.usr.tmp~"));

    TDynamicSettings reader;
    // A reader in mode -3 gets the finished new content from the complete recovery copy instead of
    // the torn bytes.
    ASSERT_EQ(reader.SetFileSettings(path, -3), 1);
    EXPECT_EQ(reader.DynamicFile.GetAllValues(), QStringList({"Name=Bob", "[General]", "Count=3"}));

    s.DynamicFile.setRewriteFault({});
    // The next save completes the rewrite and removes the recovery copy.
    EXPECT_EQ(s.SaveSettings(), 1);
    EXPECT_EQ(dir_.read("u.usr"), kNew);
    EXPECT_FALSE(dir_.exists("u.usr.tmp~"));
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedRewrite,
                         ::testing::Values(RewriteStep::InPlaceWrite, RewriteStep::Truncate));

class ProcessDiesWhileSaving : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProcessDiesWhileSaving, TheNextWriterFinishesTheRewriteOrKeepsTheOldFile)
{
    const QString step = QString::fromLatin1(GetParam());
    const QString path = dir_.write("u.usr", kOld);
    QProcess p;
    // The helper changes Name to Bob and dies at the given step. It prints "save -1" and exits
    // with code 3.
    ASSERT_TRUE(settingstest::startHelper(p, {"crash", path, "Name", "Bob", step}));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "save -1");

    // Dying at "copy" leaves the old content. Dying later leaves a complete copy that the next
    // writer restores: kOld with only Name changed, since the helper never touched Notes.
    const QByteArray expected = step == QLatin1String("copy") ? kOld : QByteArray(kOld).replace("Alice", "Bob");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, 2), 1);
    EXPECT_EQ(dir_.read("u.usr"), expected);
    EXPECT_FALSE(dir_.exists("u.usr.tmp~"));
    // Opening in mode 2 finishes the rewrite or keeps the old file, and removes the recovery copy
    // either way.
    EXPECT_EQ(s.GetSettingSS("Name"), step == QLatin1String("copy") ? "Alice" : "Bob");
}

INSTANTIATE_TEST_SUITE_P(Steps, ProcessDiesWhileSaving, ::testing::Values("copy", "write", "truncate"));

TEST_F(SettingsTest, AnIncompleteRecoveryCopyIsIgnoredAndRemoved)
{
    const QString path = dir_.write("u.usr", kOld);
    dir_.write("u.usr.tmp~", "Name=Half");  // cut off before its trailer
    {
        TDynamicSettings reader;
        ASSERT_EQ(reader.SetFileSettings(path, -3), 1);
        EXPECT_EQ(reader.GetSettingSS("Name"), "Alice");
    }
    // Only the writer in mode 1 deletes the incomplete copy, and it leaves u.usr as it was.
    EXPECT_TRUE(dir_.exists("u.usr.tmp~")) << "a reader changes nothing";
    TDynamicSettings writer;
    ASSERT_EQ(writer.SetFileSettings(path, 1), 1);
    EXPECT_EQ(writer.GetSettingSS("Name"), "Alice");
    EXPECT_FALSE(dir_.exists("u.usr.tmp~"));
    EXPECT_EQ(dir_.read("u.usr"), kOld);
}

TEST_F(SettingsTest, ARecoveryCopyWithAWrongChecksumIsNotRestored)
{
    const QString path = dir_.write("u.usr", kOld);
    // The trailer gives kNew's correct length but a checksum field that does not match kNew.
    QByteArray copy = kNew + "\n#korvala-recovery-copy " + QByteArray::number(kNew.size()) + " " + QByteArray(64, '0') + "\n";
    dir_.write("u.usr.tmp~", copy);
    TDynamicSettings writer;
    ASSERT_EQ(writer.SetFileSettings(path, 2), 1);
    EXPECT_EQ(dir_.read("u.usr"), kOld);
}

} // namespace
