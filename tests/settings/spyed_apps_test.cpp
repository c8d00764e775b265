// Monitored applications: the 772-byte ".SET" records, the built-in names, the
// "not observed" desktop markers and the process-id slots.
#include "platform/desktop_markers.h"
#include "platform/services.h"
#include "settings/spyed_apps.h"
#include "support/platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using settings::TAppSettings;
using settings::TSpyedApps;

// One record built byte by byte, independent of the code under test.
QByteArray shortString(const QByteArray& text)
{
    // The first byte holds the length and the rest is zero-padded to 256 bytes, so the text must
    // be at most 255 bytes.
    QByteArray field(256, '\0');
    field[0] = char(text.size());
    field.replace(1, text.size(), text);
    return field;
}

// The value is stored as two little-endian bytes.
QByteArray int16(qint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray record(const QByteArray& module, qint16 spy, qint16 hidden, const QByteArray& longName,
                  const QByteArray& path)
{
    // The fields are a 256-byte module name, two 2-byte flags and two 256-byte strings, giving 772
    // bytes per record.
    return shortString(module) + int16(spy) + int16(hidden) + shortString(longName) + shortString(path);
}

class SpyedAppsTest : public ::testing::Test {
protected:
    SpyedAppsTest() { services_->dialogs = &dialogs_; }

    QByteArray threeRecords() const
    {
        return record("TALLYHAWK.EXE", 0, 1, "Korvala Orbiton", "")
             + record("WINWORD.EXE", 1, 0, "Microsoft Word", "C:\\Program Files\\Office\\")
             // "Tekstinkäsittely" in Windows-1252: the "ä" is one byte, 0xE4.
             + record("EDIT.EXE", 0, 0, "Tekstink\xE4sittely", "C:\\Tools\\");
    }

    testsupport::TempDir dir_;
    platform::ScriptedDialogs dialogs_;
    platform::ScopedServices services_;
    platform::DesktopMarkers markers_;
};

TEST_F(SpyedAppsTest, RecordsRoundTripByteForByte)
{
    const QByteArray original = threeRecords();
    ASSERT_EQ(original.size(), 3 * TSpyedApps::kRecordSize);
    const QString in = dir_.write(QStringLiteral("anna.SET"), original);
    TSpyedApps apps(&markers_);
    // Loading decodes the 0xE4 byte to "ä", and saving encodes it back, so the copy matches the
    // original byte for byte.
    ASSERT_TRUE(apps.LoadApps(in));
    ASSERT_EQ(apps.GetList().size(), 3u);
    const TAppSettings& edit = *apps.GetList()[2];
    EXPECT_EQ(edit.modname, QStringLiteral("EDIT.EXE"));
    EXPECT_EQ(edit.LongName, QStringLiteral("Tekstinkäsittely"));
    EXPECT_EQ(edit.Path, QStringLiteral("C:\\Tools\\"));
    EXPECT_EQ(edit.ASpy, 0);
    EXPECT_FALSE(edit.Hidden);
    EXPECT_TRUE(apps.GetList()[0]->Hidden);

    const QString out = dir_.file(QStringLiteral("copy.SET"));
    EXPECT_EQ(apps.SaveApps(out), 1);
    EXPECT_EQ(dir_.read(QStringLiteral("copy.SET")), original);
    EXPECT_TRUE(dialogs_.shown().isEmpty());
}

TEST_F(SpyedAppsTest, NewUserGetsOneHiddenUnobservedRecordForTheMonitor)
{
    TSpyedApps apps(&markers_);
    // A missing file loads as false and leaves the list empty.
    EXPECT_FALSE(apps.LoadApps(dir_.file(QStringLiteral("new.SET"))));
    EXPECT_TRUE(apps.GetList().empty());
    // The module name is stored upper-cased, and the hidden flag is written as 1.
    apps.add(0, QStringLiteral("tallyhawk.exe"), QStringLiteral("Korvala Orbiton"), QString(), true);
    EXPECT_EQ(apps.SaveApps(dir_.file(QStringLiteral("new.SET"))), 1);
    EXPECT_EQ(dir_.read(QStringLiteral("new.SET")), record("TALLYHAWK.EXE", 0, 1, "Korvala Orbiton", ""));
}

TEST_F(SpyedAppsTest, SaveEndsTheFileAfterTheLastRecord)
{
    const QString file = dir_.write(QStringLiteral("anna.SET"), threeRecords());
    TSpyedApps fewer(&markers_);
    fewer.add(1, QStringLiteral("notepad.exe"), QString(), QStringLiteral("C:\\Windows\\"), false);
    // Saving three records' worth of file with one record cuts the file after that record. The
    // empty long name is replaced by the module name.
    EXPECT_EQ(fewer.SaveApps(file), 1);
    EXPECT_EQ(dir_.read(QStringLiteral("anna.SET")), record("NOTEPAD.EXE", 1, 0, "NOTEPAD.EXE", "C:\\Windows\\"));
}

TEST_F(SpyedAppsTest, SaveReportsAFailure)
{
    TSpyedApps apps(&markers_);
    apps.add(1, QStringLiteral("excel.exe"), QString(), QString(), false);
    // A folder that does not exist makes the save return a negative value.
    EXPECT_LT(apps.SaveApps(dir_.file(QStringLiteral("no such folder/anna.SET"))), 0);
}

TEST_F(SpyedAppsTest, LoadingAgainReplacesTheListAndItsMarkers)
{
    const QString file = dir_.write(QStringLiteral("anna.SET"), threeRecords());
    TSpyedApps apps(&markers_);
    ASSERT_TRUE(apps.LoadApps(file));
    // Only EDIT.EXE is unobserved and has a folder.
    EXPECT_EQ(markers_.count(), 1);
    // A marker name is "KVSAD" followed by the folder and the module. TALLYHAWK.EXE is unobserved
    // too, but its empty folder gives it no marker.
    EXPECT_NE(markers_.find(QStringLiteral("KVSADC:\\Tools\\EDIT.EXE")), 0);
    apps.add(1, QStringLiteral("extra.exe"), QString(), QString(), false);

    // Reloading drops the added entry and frees the old markers before making new ones, so the
    // count stays at 1 instead of 2.
    ASSERT_TRUE(apps.LoadApps(file));
    EXPECT_EQ(apps.GetList().size(), 3u);
    EXPECT_EQ(markers_.count(), 1);
    EXPECT_NE(apps.GetList()[2]->DisabledATOM, 0);   // the new entry owns the marker again
    // find on a name returns the entry's observation state, or -1 when the name is absent.
    EXPECT_EQ(apps.find(QStringLiteral("extra.exe")), -1);

    // A failed load still clears the list and deletes every marker it owned.
    EXPECT_FALSE(apps.LoadApps(dir_.file(QStringLiteral("missing.SET"))));
    EXPECT_TRUE(apps.GetList().empty());
    EXPECT_EQ(markers_.count(), 0);
}

TEST_F(SpyedAppsTest, FreeingTheListDeletesItsMarkers)
{
    const QString file = dir_.write(QStringLiteral("anna.SET"), threeRecords());
    {
        TSpyedApps apps(&markers_);
        apps.LoadApps(file);
        EXPECT_EQ(markers_.count(), 1);
    }
    // Destroying the list removes the markers it created.
    EXPECT_EQ(markers_.count(), 0);
}

TEST_F(SpyedAppsTest, OddFileSizeWarnsAndUsesTheWholeRecords)
{
    // 2 × 772 + 100 bytes holds two whole records; the last 100 bytes are ignored. The load still
    // succeeds but shows one box.
    const QString file = dir_.write(QStringLiteral("anna.SET"), threeRecords().left(2 * 772 + 100));
    TSpyedApps apps(&markers_);
    EXPECT_TRUE(apps.LoadApps(file));
    EXPECT_EQ(apps.GetList().size(), 2u);
    ASSERT_EQ(dialogs_.shown().size(), 1);
    EXPECT_EQ(dialogs_.shown().first().text, QStringLiteral("Fatal Error: SpyApps file size invalid"));
    EXPECT_EQ(dialogs_.shown().first().caption, QStringLiteral("KV Orbiton"));
}

struct LongNameCase {
    const char* module;
    const char* longName;
    const char* key;
    const char* expected;
};

TEST_F(SpyedAppsTest, AddChoosesTheLongName)
{
    // Known modules get a built-in long name even when another is given. Unknown modules keep the
    // given name, or take the upper-cased module name when none is given.
    const LongNameCase cases[] = {
        {"winword.exe", "My Writer", "WINWORD.EXE", "Microsoft Word"},
        {"Excel.Exe", "", "EXCEL.EXE", "Microsoft Excel"},
        {"schdpl32.exe", "x", "SCHDPL32.EXE", "Schedule+"},
        {"KORVALA4.EXE", "", "KORVALA4.EXE", "Korvala 98/99"},
        {"eudora.exe", "", "EUDORA.EXE", "Eudora"},
        {"notepad.exe", "Notes", "NOTEPAD.EXE", "Notes"},
        {"notepad.exe", "", "NOTEPAD.EXE", "NOTEPAD.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        TSpyedApps apps(&markers_);
        apps.add(1, QString::fromLatin1(c.module), QString::fromLatin1(c.longName), QString(), false);
        ASSERT_EQ(apps.GetList().size(), 1u);
        EXPECT_EQ(apps.GetList()[0]->modname, QString::fromLatin1(c.key));
        EXPECT_EQ(apps.GetList()[0]->LongName, QString::fromLatin1(c.expected));
        // Each entry is added with state 1, so a match by the lower-case name returns 1.
        EXPECT_EQ(apps.find(QString::fromLatin1(c.module).toLower()), 1);
    }
}

TEST_F(SpyedAppsTest, SwitchingObservationSetsAndDeletesTheMarker)
{
    TSpyedApps apps(&markers_);
    apps.add(1, QStringLiteral("nofolder.exe"), QString(), QString(), false);
    apps.add(1, QStringLiteral("word.exe"), QString(), QStringLiteral("C:\\Office\\"), false);

    // A module with no folder gets no marker when it becomes unobserved.
    EXPECT_TRUE(apps.updateSpyedState(QStringLiteral("nofolder.exe"), 0));
    EXPECT_EQ(apps.find(QStringLiteral("NOFOLDER.EXE")), 0);
    EXPECT_EQ(markers_.count(), 0);
    apps.updateSpyedState(QStringLiteral("nofolder.exe"), 1);
    EXPECT_EQ(markers_.count(), 0);

    apps.updateSpyedState(QStringLiteral("word.exe"), 0);
    // The lookup uses a lower-case spelling, so marker names match without regard to case.
    const quint16 handle = markers_.find(QStringLiteral("kvsadc:\\office\\WORD.EXE"));
    EXPECT_NE(handle, 0);
    EXPECT_EQ(apps.entry(QStringLiteral("word.exe"))->DisabledATOM, handle);
    apps.updateSpyedState(QStringLiteral("word.exe"), 1);
    EXPECT_EQ(markers_.count(), 0);
    // Observing the module again deletes its marker and clears the stored handle.
    EXPECT_EQ(apps.entry(QStringLiteral("word.exe"))->DisabledATOM, 0);
    EXPECT_FALSE(apps.updateSpyedState(QStringLiteral("other.exe"), 0));
}

TEST_F(SpyedAppsTest, ExistingMarkerIsNotAddedTwice)
{
    // The marker is created by another owner before the list exists.
    const quint16 foreign = markers_.add(QStringLiteral("KVSADC:\\Office\\WORD.EXE"));
    TSpyedApps apps(&markers_);
    apps.add(1, QStringLiteral("word.exe"), QString(), QStringLiteral("C:\\Office\\"), false);
    apps.updateSpyedState(QStringLiteral("word.exe"), 0);
    // The entry does not take over the marker, so DisabledATOM stays 0, and freeApps leaves the
    // foreign marker in place.
    EXPECT_EQ(apps.entry(QStringLiteral("word.exe"))->DisabledATOM, 0);
    apps.freeApps();
    EXPECT_EQ(markers_.find(QStringLiteral("KVSADC:\\Office\\WORD.EXE")), foreign);
}

TEST_F(SpyedAppsTest, MarkerNameUsesTheFirst250CharactersOfFolderAndModule)
{
    TSpyedApps apps(&markers_);
    // The folder is 3 + 260 + 1 = 264 characters. Taking the first 250 characters of folder plus
    // module drops the module completely, and with "KVSAD" the name is 255 characters long.
    const QString folder = QStringLiteral("C:\\") + QString(260, u'd') + u'\\';
    apps.add(0, QStringLiteral("deep.exe"), QString(), folder, false);
    EXPECT_EQ(apps.entry(QStringLiteral("deep.exe"))->markerName(), QStringLiteral("KVSAD") + folder.left(250));
}

TEST_F(SpyedAppsTest, ProcessIdSlotsWrapAfterTen)
{
    TSpyedApps apps(&markers_);
    apps.add(1, QStringLiteral("app.exe"), QString(), QString(), false);
    TAppSettings& app = *apps.entry(QStringLiteral("app.exe"));
    // Pids 101 to 110 go into slots 1 to 10, and the module name is matched without regard to
    // case.
    for (int pid = 101; pid <= 110; ++pid)
        ASSERT_TRUE(apps.setPID(pid, QStringLiteral("APP.EXE")));
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(app.PidTable[size_t(slot)], 100 + slot);
    EXPECT_EQ(apps.find(qint32(110)), &app);
    // The eleventh pid wraps to slot 0 and resets WHND_Items to 0.
    apps.setPID(111, QStringLiteral("app.exe"));
    EXPECT_EQ(app.WHND_Items, 0);
    EXPECT_EQ(app.PidTable[0], 111);
    // After the wrap only slot 0 is searched.
    EXPECT_EQ(apps.find(qint32(111)), &app);
    EXPECT_EQ(apps.find(qint32(105)), nullptr);
    EXPECT_EQ(apps.find(qint32(0)), nullptr);
    // A module that is not in the list cannot take a pid.
    EXPECT_FALSE(apps.setPID(5, QStringLiteral("other.exe")));
    // clearPid succeeds once for a stored pid and fails for a pid that is no longer stored and for
    // 0.
    EXPECT_TRUE(app.clearPid(111));
    EXPECT_FALSE(app.clearPid(111));
    EXPECT_FALSE(app.clearPid(0));
}

TEST_F(SpyedAppsTest, RunningLooksAtLiveProcesses)
{
    TSpyedApps apps(&markers_);
    apps.add(1, QStringLiteral("self.exe"), QString(), QString(), false);
    TAppSettings& app = *apps.entry(QStringLiteral("self.exe"));
    EXPECT_FALSE(app.running());
    // The test's own pid is surely alive, so the entry counts as running once it holds that pid.
    apps.setPID(qint32(QCoreApplication::applicationPid()), QStringLiteral("self.exe"));
    EXPECT_TRUE(app.running());
}

TEST_F(SpyedAppsTest, SixteenBitMarkIsAddedOnce)
{
    TSpyedApps apps(&markers_);
    apps.add(1, QStringLiteral("old.exe"), QStringLiteral("Old Tool"), QString(), false);
    EXPECT_TRUE(apps.set16BitApp(QStringLiteral("old.exe")));
    // A second call still returns true but does not add the prefix again.
    EXPECT_TRUE(apps.set16BitApp(QStringLiteral("old.exe")));
    EXPECT_EQ(apps.entry(QStringLiteral("old.exe"))->LongName, QStringLiteral("16Bit App. SubSystem (Old Tool)"));
    EXPECT_FALSE(apps.set16BitApp(QStringLiteral("new.exe")));
}

TEST(DesktopMarkers, CountReferencesAndIgnoreCase)
{
    platform::DesktopMarkers markers;
    // Handles start at kFirstHandle, so 0 can mean "no marker".
    const quint16 a = markers.add(QStringLiteral("KVSADx"));
    EXPECT_GE(a, platform::DesktopMarkers::kFirstHandle);
    // Adding a name that differs only in case returns the same handle and adds a reference. It
    // takes two removals before find returns 0, and a third removal fails.
    EXPECT_EQ(markers.add(QStringLiteral("kvsadX")), a);
    EXPECT_TRUE(markers.remove(a));
    EXPECT_EQ(markers.find(QStringLiteral("KVSADX")), a);
    EXPECT_TRUE(markers.remove(a));
    EXPECT_EQ(markers.find(QStringLiteral("KVSADX")), 0);
    EXPECT_FALSE(markers.remove(a));
    // An empty name and a 256-character name are both refused with handle 0.
    EXPECT_EQ(markers.add(QString()), 0);
    EXPECT_EQ(markers.add(QString(256, u'x')), 0);
}

} // namespace
