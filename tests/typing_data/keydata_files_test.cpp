// The layout files we ship: every one loads, its dump is pinned, the layout
// list names them, and the characters course material needs are typeable.
#include "keydata_fixture.h"

#include "support/golden.h"
#include "support/temp_dir.h"
#include "typing_data/keydata_dump.h"

#include <QDir>
#include <QFileInfo>

using keydata_test::KeyDataTest;
using typing_data::TKeyDataExt;
using typing_data::TKeyInfoExt;

namespace {
// The five shipped layouts; the list test below requires each of them to appear in KVKeyb.ini.
const QStringList kFiles = {"qwerty.kbd", "german.kbd", "french.kbd", "finnish_swedish.kbd", "numpad.kbd"};
}

TEST_F(KeyDataTest, ShippedLayoutDumpsArePinned)
{
    for (const QString& file : kFiles) {
        TKeyDataExt data;
        ASSERT_EQ(data.LoadFromFile(shippedLayout(file)), 1) << file.toStdString();
        // The golden name is the file name without ".kbd"; the CLI test compares its "kbd" output
        // with the same files.
        const QString golden = QStringLiteral("golden/keyboards/") + QFileInfo(file).completeBaseName() + ".txt";
        EXPECT_GOLDEN(typing_data::dumpKeyData(data).toUtf8(), golden);
    }
    // Loading the shipped files must raise no message box, so a problem reported through a dialog
    // fails this test even when the load returns 1.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(KeyDataTest, LayoutListNamesLoadableFiles)
{
    const QString ini = QStringLiteral(KORVALA_SOURCE_DIR "/data/install/KVKeyb.ini");
    // The list is read as Latin-1 and split on CR LF; its first line is dropped below, and the
    // size check makes sure one line per shipped file remains after that.
    QStringList lines = QString::fromLatin1(testsupport::readFile(ini)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), kFiles.size() + 1);
    lines.removeFirst();
    QStringList listed;   // "file;language" of every line
    for (const QString& line : lines) {
        // After the "=", an entry is either just a file name or file;language;three-letter code,
        // and every listed file must load.
        const QStringList parts = line.section(u'=', 1).split(u';');
        ASSERT_TRUE(parts.size() == 1 || parts.size() == 3) << line.toStdString();
        TKeyDataExt data;
        ASSERT_EQ(data.LoadFromFile(shippedLayout(parts[0])), 1) << line.toStdString();
        if (parts.size() == 3) {
            EXPECT_EQ(parts[1].size(), 2) << line.toStdString();
            EXPECT_EQ(parts[2].size(), 3) << line.toStdString();
        }
        // parts.value(1) gives an empty string when there is no language field, so a bare entry is
        // recorded as "file;".
        listed << parts[0] + u';' + parts.value(1);
    }
    // Each file is listed, and under its own layout's language among others.
    for (const QString& file : kFiles) {
        TKeyDataExt data;
        ASSERT_EQ(data.LoadFromFile(shippedLayout(file)), 1);
        // A layout without a layout code is expected in a bare entry; otherwise in an entry with
        // its keyboardlanguageid, the last two characters of the code (0000040B gives "0B" in the
        // loader tests).
        const QString language = data.layout.isEmpty() ? QString() : data.keyboardlanguageid;
        EXPECT_TRUE(listed.contains(file + u';' + language)) << file.toStdString();
    }
}

TEST_F(KeyDataTest, ShippedLayoutsTypeTheirCharacters)
{
    struct Case {
        QString file;
        QString character;
        QString key;        // caption 0 of the key, or of the dead key
        QString control;    // caption 0 of the control key, empty for none
        int finger;
        QString base;       // after a dead key
    };
    // key and control are compared through caption 0, finger is that of the key pressed (the dead
    // key for accented letters), and base is empty for direct strokes.
    const QList<Case> cases = {
        {"qwerty.kbd", "A", "a", "Shift", 1, ""},
        {"qwerty.kbd", ";", ";", "", 8, ""},
        {"qwerty.kbd", "%", "5", "Shift", 4, ""},
        {"german.kbd", "@", "q", "AltGr", 1, ""},
        {"german.kbd", QStringLiteral(u"é"), QStringLiteral(u"´"), "", 8, "e"},
        {"german.kbd", QStringLiteral(u"è"), QStringLiteral(u"´"), "Shift", 8, "e"},
        {"german.kbd", QStringLiteral(u"ê"), "^", "", 1, "e"},
        {"german.kbd", QStringLiteral(u"ö"), QStringLiteral(u"ö"), "", 8, ""},
        {"french.kbd", "a", "a", "", 1, ""},
        {"french.kbd", "1", "&", "Shift", 1, ""},
        {"french.kbd", QStringLiteral(u"ê"), "^", "", 8, "e"},
        {"french.kbd", QStringLiteral(u"ë"), "^", "Shift", 8, "e"},
        {"french.kbd", QStringLiteral(u"€"), "e", "AltGr", 3, ""},
        {"finnish_swedish.kbd", QStringLiteral(u"å"), QStringLiteral(u"å"), "", 8, ""},
        {"finnish_swedish.kbd", QStringLiteral(u"ü"), QStringLiteral(u"¨"), "", 8, "u"},
        {"finnish_swedish.kbd", QStringLiteral(u"õ"), QStringLiteral(u"¨"), "AltGr", 8, "o"},
        {"numpad.kbd", "5", "5", "", 6, ""},
        {"numpad.kbd", "+", "+", "", 8, ""},
    };
    for (const Case& c : cases) {
        const std::string what = (c.file + " " + c.character).toStdString();
        TKeyDataExt data;
        ASSERT_EQ(data.LoadFromFile(shippedLayout(c.file)), 1) << what;
        TKeyInfoExt* control = nullptr;
        QString base;
        // A direct lookup comes first and LookupAccent runs only when no key types the character,
        // so base stays empty for direct hits.
        TKeyInfoExt* key = data.getKeyInfo(c.character, &control);
        if (!key)
            key = data.LookupAccent(c.character, &control, &base);
        ASSERT_NE(key, nullptr) << what;
        EXPECT_EQ(key->Captions[0], c.key) << what;
        // A missing control key is compared as an empty caption.
        EXPECT_EQ(control ? control->Captions[0] : QString(), c.control) << what;
        EXPECT_EQ(key->Finger, c.finger) << what;
        EXPECT_EQ(base, c.base) << what;
    }
}

TEST_F(KeyDataTest, UsQwertyCapitalUsesTheRightShift)
{
    TKeyDataExt data;
    ASSERT_EQ(data.LoadFromFile(shippedLayout("qwerty.kbd")), 1);
    TKeyInfoExt* control = nullptr;
    TKeyInfoExt* key = data.getKeyInfo("A", &control);
    ASSERT_NE(key, nullptr);
    // Control keys are stored per hand by control index; index 1 is Shift, and "A" gets the
    // right-hand one.
    EXPECT_EQ(control, data.RightControlKeys[1]);
    EXPECT_EQ(control->Finger, 8);
    EXPECT_EQ(key->Finger, 1);
    // "a" itself is left out of its finger's list; "g" yields only its two row neighbours f and h,
    // not the whole row.
    EXPECT_EQ(data.getSameFingerKeys("a"), "`1qz");
    EXPECT_EQ(data.getSameRowKeys("g"), "fh");
    // The home row is taken as written in the file's homerow line.
    EXPECT_EQ(data.HomeRow, "asdfjkl;");
}
