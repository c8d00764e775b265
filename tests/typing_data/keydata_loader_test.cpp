// Loading ".kbd" files: geometry, flags, captions, control keys, row links,
// and what happens with bad versions, missing files and short lines.
#include "keydata_fixture.h"

#include "support/temp_dir.h"

using keydata_test::KeyDataTest;
using typing_data::TKeyDataExt;
using typing_data::TKeyInfoExt;

namespace {

// at() checks the index, so a missing key fails the test instead of reading past the list.
TKeyInfoExt& key(TKeyDataExt& data, size_t i) { return *data.Keys.at(i); }

} // namespace

TEST_F(KeyDataTest, RelativeGeometryTakesThePreviousKey)
{
    TKeyDataExt data;
    // Fields are finger, X, Y, width, height, flags, then captions. "+4" counts from the previous
    // key's right edge: 10 + 40 + 4 = 54; a 0 takes the previous Y, width and height. Flag "a"
    // sets AlwaysActive.
    ASSERT_EQ(load(data, {"key;2;10;20;40;30;-;x", "key;1;+4;0;0;0;a;a;b"}), 1);
    const TKeyInfoExt& k = key(data, 1);
    EXPECT_EQ(k.X, 54);
    EXPECT_EQ(k.Y, 20);
    EXPECT_EQ(k.Width, 40);
    EXPECT_EQ(k.Height, 30);
    EXPECT_TRUE(k.AlwaysActive);
    EXPECT_EQ(k.Captions[0], "a");
    EXPECT_EQ(k.Captions[1], "b");
    EXPECT_EQ(k.Finger, 1);
}

TEST_F(KeyDataTest, PositionsAndSizesFollowTheirRules)
{
    struct Case {
        QString line;
        int x, y, w, h;
    };
    // The previous key sits at 100,50 with size 40x30; the default size is 33x22.
    const QList<Case> cases = {
        {"key;1;-5;+3;-1;x;-;a", 135, 83, 33, 22},   // "-n" and "+n" count from the previous key's end
        {"key;1;+1234;0;0;0;-;a", 263, 50, 40, 30},  // at most three digits after the sign
        {"key;1;abc;7;12;0;-;a", 100, 7, 12, 30},    // not a number is 0: the previous X
        {"key;1;5;6;-7;-1;-;a", 5, 6, 33, 22},       // any negative size takes the default
    };
    for (const Case& c : cases) {
        TKeyDataExt data;
        // "defaultsize" must come before the keys, so that fallback sizes are known while the
        // third line is read.
        ASSERT_EQ(load(data, {"defaultsize;33;22", "key;1;100;50;40;30;-;p", c.line}), 1) << c.line.toStdString();
        const TKeyInfoExt& k = key(data, 1);
        EXPECT_EQ(QList<int>({k.X, k.Y, k.Width, k.Height}), QList<int>({c.x, c.y, c.w, c.h})) << c.line.toStdString();
    }
}

TEST_F(KeyDataTest, CaptionTokensAndEscapes)
{
    TKeyDataExt data;
    // Traced caption by caption: "%;" gives ";", "% " gives "%", EMPTY and "□" give empty
    // captions, "#13" and "#32" give the characters with those codes, and "x y" stays as written.
    ASSERT_EQ(load(data, {QStringLiteral(u"key;1;1;1;1;1;-;%;;% ;EMPTY;□;#13;#32;x y")}), 1);
    const TKeyInfoExt& k = key(data, 0);
    EXPECT_EQ(k.Captions[0], ";");
    EXPECT_EQ(k.Captions[1], "%");
    EXPECT_EQ(k.Captions[2], "");
    EXPECT_EQ(k.Captions[3], "");
    EXPECT_EQ(k.Captions[4], "\r");
    EXPECT_EQ(k.Captions[5], " ");
    EXPECT_EQ(k.Captions[6], "x y");
    // GAvailableKeys joins every non-empty caption in file order; the two empty captions add
    // nothing.
    EXPECT_EQ(data.GAvailableKeys, QStringLiteral(";%\r x y"));
}

TEST_F(KeyDataTest, FlagsInAnyOrderAndCase)
{
    TKeyDataExt data;
    // Each of the six letters sets one flag whatever its case; an unknown letter such as "q" sets
    // none.
    ASSERT_EQ(load(data, {"key;1;1;1;1;1;ZsHaDn;x", "key;1;1;1;1;1;q;y"}), 1);
    const TKeyInfoExt& all = key(data, 0);
    EXPECT_TRUE(all.Nipple && all.Dark && all.AlwaysActive && all.Hidden && all.smallFont && all.HighlightError);
    const TKeyInfoExt& none = key(data, 1);
    EXPECT_FALSE(none.Nipple || none.Dark || none.AlwaysActive || none.Hidden || none.smallFont || none.HighlightError);
}

TEST_F(KeyDataTest, PictureFieldMovesTheCaptions)
{
    dir.write("pics/normal.bmp", "BM");
    TKeyDataExt data;
    // The backslash form of the path is found and KeyPic ends in the slash form; a missing marked
    // picture leaves MarkedPic empty. The picture field is not a caption, so "a" and "b" move to
    // captions 0 and 1.
    ASSERT_EQ(load(data, {"key;1;1;1;1;1;-;PIC=pics\\normal.bmp,pics/missing.bmp;a;b",
                          "key;1;1;1;1;1;-;pic=nothing.bmp,none.bmp;c"}),
              1);
    const TKeyInfoExt& pictured = key(data, 0);
    EXPECT_TRUE(pictured.PictureKey);
    EXPECT_TRUE(pictured.KeyPic.endsWith("pics/normal.bmp"));
    EXPECT_TRUE(pictured.MarkedPic.isEmpty());
    EXPECT_EQ(pictured.Captions[0], "a");
    EXPECT_EQ(pictured.Captions[1], "b");
    // When neither picture exists the key is not a picture key, yet the picture field is still
    // consumed and "c" is caption 0.
    const TKeyInfoExt& plain = key(data, 1);
    EXPECT_FALSE(plain.PictureKey);
    EXPECT_EQ(plain.Captions[0], "c");
}

TEST_F(KeyDataTest, VkeyFieldNineIsTheScanCodeNotACaption)
{
    TKeyDataExt data;
    // In a vkey the field after two captions is the scan code and takes caption slot 2, which
    // stays empty; "EMPTY" and "@" fill slots 3 and 4. The same holds for xkey, where "x" is no
    // number and gives scan code 0.
    ASSERT_EQ(load(data, {"vkey;1;1;1;1;1;-;q;Q;16;EMPTY;@", "xkey;1;1;1;1;1;-;w;W;x;y",
                          "vkey;1;1;1;1;1;-;pic=none.bmp,none.bmp;e;E;18"}),
              1);
    EXPECT_EQ(key(data, 0).ScanCode, 16);
    EXPECT_EQ(key(data, 0).Captions[2], "");
    EXPECT_EQ(key(data, 0).Captions[4], "@");
    EXPECT_EQ(key(data, 1).ScanCode, 0);     // not a number: no scan code, and still no caption
    EXPECT_EQ(key(data, 1).Captions[2], "");
    EXPECT_EQ(key(data, 1).Captions[3], "y");
    // A picture field shifts everything by one, so the scan code is read from field 10.
    EXPECT_EQ(key(data, 2).ScanCode, 18);    // after a picture field it is field 10
    // The scan code never becomes a caption, so "16" is absent from GAvailableKeys.
    EXPECT_FALSE(data.GAvailableKeys.contains("16"));
}

TEST_F(KeyDataTest, SpecialKeysGiveTheirControlCharacter)
{
    TKeyDataExt data;
    // The enter and space lines stop after the geometry or flags and still load. Tab, enter, space
    // and backspace set caption 0 to their control character and drop the file's captions; the
    // caps lock key keeps its own.
    ASSERT_EQ(load(data, {"tabkey;1;1;1;1;1;-;ignored", "enterkey;8;1;1;1;1", "spacekey;9;1;1;1;1;-",
                          "backspacekey;8;1;1;1;1;d;x;y", "capslockkey;1;1;1;1;1;d;Caps"}),
              1);
    EXPECT_EQ(key(data, 0).Captions[0], "\t");
    EXPECT_EQ(key(data, 0).Captions[1], "");
    EXPECT_EQ(key(data, 1).Captions[0], "\r");
    EXPECT_EQ(key(data, 2).Captions[0], " ");
    EXPECT_EQ(key(data, 3).Captions[0], "\b");
    EXPECT_EQ(key(data, 3).Captions[1], "");
    EXPECT_EQ(key(data, 4).Captions[0], "Caps");
    EXPECT_EQ(data.GAvailableKeys, QStringLiteral("\t\r \bCaps"));
}

TEST_F(KeyDataTest, ControlKeysAreRegisteredPerHand)
{
    TKeyDataExt data;
    // The field after the flags is the control index. Finger 1 registers on the left; fingers 5, 8
    // and 10 register on the right. The last three lines carry index 0, 21 and a non-number, which
    // reads as 0.
    ASSERT_EQ(load(data, {"shiftcontrolkey;1;1;1;1;1;d;1;LShift", "shiftcontrolkey;8;1;1;1;1;d;1;RShift",
                          "controlkey;10;1;1;1;1;d;4;AltGr", "controlkey;5;1;1;1;1;d;4;AltGr2",
                          "controlkey;1;1;1;1;1;d;0;Ctrl", "controlkey;1;1;1;1;1;d;21;Big",
                          "controlkey;1;1;1;1;1;d;x;Odd"}),
              1);
    EXPECT_EQ(data.LeftControlKeys[1], &key(data, 0));
    EXPECT_EQ(data.RightControlKeys[1], &key(data, 1));
    EXPECT_EQ(data.RightControlKeys[4], &key(data, 3));   // a later key of the same index and hand replaces
    EXPECT_EQ(key(data, 1).Captions[0], "RShift");        // no language texts: the file's caption stays
    EXPECT_EQ(key(data, 4).CtrlIndex, 0);
    EXPECT_EQ(key(data, 5).CtrlIndex, 21);
    EXPECT_EQ(key(data, 6).CtrlIndex, 0);
    // Only the finger-1 Shift occupies a left slot, so none of the last three keys was registered
    // on the left.
    for (size_t i = 0; i < data.LeftControlKeys.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(data.LeftControlKeys[i], nullptr) << i;
        }
    }
    EXPECT_EQ(data.Keys.size(), 7u);
    // Control keys count as keys but add no captions to GAvailableKeys.
    EXPECT_TRUE(data.GAvailableKeys.isEmpty());
}

TEST_F(KeyDataTest, KeyBowlLayoutRegistersEveryControlKeyLeft)
{
    TKeyDataExt data;
    // After "keybowldata" a finger-8 control key still lands in the left array, and fingers are
    // switched off, so finger names come back empty.
    ASSERT_EQ(load(data, {"keybowldata", "controlkey;8;1;1;1;1;d;10;Bowl", "bowlkey;8;1;1;1;1;-;b"}), 1);
    EXPECT_TRUE(data.KeyBowl);
    EXPECT_FALSE(data.UseFingers);
    EXPECT_EQ(data.LeftControlKeys[10], &key(data, 0));
    EXPECT_TRUE(key(data, 1).BowlKey);
    EXPECT_TRUE(data.FingerName(1, settings::TLocalize()).isEmpty());
}

TEST_F(KeyDataTest, RowLinksJoinKeyAndScanCodeVkeyLinesOfOneY)
{
    TKeyDataExt data;
    // Only key lines, and vkey lines with a scan code, are chained, in file order, while their Y
    // stays the same; other lines in between are skipped without breaking the chain, and a new Y
    // starts a new chain.
    ASSERT_EQ(load(data, {"key;1;10;10;1;1;-;a",       // 0
                          "tabkey;1;10;10;1;1",         // 1: not linked, does not break the chain
                          "vkey;1;20;10;1;1;-;b;B;48",  // 2
                          "vkey;1;30;10;1;1;-;c",       // 3: no scan code, not linked
                          "xkey;1;40;10;1;1;-;d;D;32",  // 4: xkey, not linked
                          "key;1;50;10;1;1;-;e",        // 5
                          "key;1;10;60;1;1;-;f",        // 6: another row
                          "key;1;20;60;1;1;-;g"}),      // 7
              1);
    EXPECT_EQ(key(data, 0).nextkey, &key(data, 2));
    EXPECT_EQ(key(data, 2).prevkey, &key(data, 0));
    EXPECT_EQ(key(data, 2).nextkey, &key(data, 5));
    EXPECT_EQ(key(data, 5).prevkey, &key(data, 2));
    EXPECT_EQ(key(data, 5).nextkey, nullptr);
    EXPECT_EQ(key(data, 6).prevkey, nullptr);
    EXPECT_EQ(key(data, 6).nextkey, &key(data, 7));
    for (size_t i : {1u, 3u, 4u})
        EXPECT_TRUE(key(data, i).prevkey == nullptr && key(data, i).nextkey == nullptr) << i;
}

TEST_F(KeyDataTest, SettingLines)
{
    TKeyDataExt data;
    // Keywords match in any case. The layout code is kept as written and the language id is its
    // last two characters; the family and picture file are lower-cased. A field that is not a
    // number reads as 0, and an unknown keyword is ignored.
    ASSERT_EQ(load(data, {"LayoutCode;0000040B", "materialbased;QWERTZ", "keybpicfile;Back.BMP;3;4",
                          "homerow;asdfjklö", "defaultsize;30;x", "fontsize;20;10;x", "commadot;1",
                          "unknownword;1;2"}),
              1);
    EXPECT_EQ(data.layout, "0000040B");
    EXPECT_EQ(data.keyboardlanguageid, "0B");
    EXPECT_EQ(data.materialBase, "qwertz");
    EXPECT_EQ(data.KeybPicFile, "back.bmp");
    EXPECT_EQ(data.KeybPicLeft, 3);
    EXPECT_EQ(data.KeybPicTop, 4);
    EXPECT_EQ(data.HomeRow, QStringLiteral(u"asdfjklö"));
    EXPECT_EQ(data.defaultXSize, 30);
    EXPECT_EQ(data.defaultYSize, 0);
    EXPECT_EQ(QList<int>({data.normalFontSize, data.smallFontSize, data.indexFontSize}), QList<int>({20, 10, 0}));
    EXPECT_EQ(data.commadot, 1);
    // Without a "dynamiclayout" line the layout is not dynamic.
    EXPECT_FALSE(data.isDynamic());
}

// Lines that lack fields their keyword needs are skipped; none is read past its end.
TEST_F(KeyDataTest, ShortLinesAreSkipped)
{
    struct Case {
        QString line;
        size_t keys;
    };
    // A key line with only its five numbers loads with no flags or captions; a control key needs
    // its index field, and a picture field does not count as one. Each setting line without enough
    // values leaves its setting unchanged.
    const QList<Case> cases = {
        {"key", 0},
        {"key;1;10;10;40", 0},
        {"vkey;1;10;10;40", 0},
        {"tabkey;1;2;3", 0},
        {"controlkey;1;10;10;40;40;d", 0},
        {"shiftcontrolkey;1;10;10;40;40;d;pic=a.bmp,b.bmp", 0},
        {"key;1;10;10;40;40", 1},
        {"controlkey;1;10;10;40;40;d;1", 1},
        {"layoutcode", 0},
        {"keybpicfile;x.bmp;10", 0},
        {"defaultsize;10", 0},
        {"fontsize;1;2", 0},
        {"homerow", 0},
        {"materialbased", 0},
        {"commadot;x", 0},
        {";;;;", 0},
    };
    for (const Case& c : cases) {
        TKeyDataExt data;
        ASSERT_EQ(load(data, {c.line}), 1) << c.line.toStdString();
        EXPECT_EQ(data.Keys.size(), c.keys) << c.line.toStdString();
        EXPECT_TRUE(data.layout.isEmpty());
        EXPECT_TRUE(data.KeybPicFile.isEmpty());
        EXPECT_EQ(data.defaultXSize, 0);
        // After any load these are the loader's defaults: font size 18 and family "qwerty", even
        // though a new object starts with an empty family.
        EXPECT_EQ(data.normalFontSize, 18);
        EXPECT_TRUE(data.HomeRow.isEmpty());
        EXPECT_EQ(data.materialBase, "qwerty");
        EXPECT_EQ(data.commadot, 0);
    }
}

TEST_F(KeyDataTest, CommentsHeaderAndBlankLinesAreIgnored)
{
    TKeyDataExt data;
    // Lines starting with "'" or "$", blank lines and whitespace-only lines are ignored; leading
    // and trailing spaces are trimmed from the rest.
    ASSERT_EQ(load(data, {"' key;1;1;1;1;1;-;x", "", "   ", "$description=key;1;1;1;1;1;-;y",
                          "  key;1;1;1;1;1;-;z  "}),
              1);
    ASSERT_EQ(data.Keys.size(), 1u);
    EXPECT_EQ(key(data, 0).Captions[0], "z");
}

TEST_F(KeyDataTest, WrongVersionIsReportedAndFails)
{
    TKeyDataExt data;
    ASSERT_EQ(load(data, {"layoutcode;00000409", "key;1;1;1;1;1;-;a"}), 1);
    const QString firstFile = data.Filename();

    // Versions 5 and 7 and an empty version all fail with kWrongKeyboardVersion, and each failure
    // leaves the layout loaded before untouched.
    for (const QString& version : {QStringLiteral("5"), QStringLiteral("7"), QString()}) {
        const QString bad = writeLayout("bad.kbd", {"layoutcode;00000407", "key;1;1;1;1;1;-;b"}, version);
        EXPECT_EQ(data.LoadFromFile(bad), typing_data::kWrongKeyboardVersion) << version.toStdString();
        // The earlier layout is still whole.
        ASSERT_EQ(data.Keys.size(), 1u);
        EXPECT_EQ(key(data, 0).Captions[0], "a");
        EXPECT_EQ(data.layout, "00000409");
        EXPECT_EQ(data.Filename(), firstFile);
        EXPECT_NE(data.getKeyInfo("a"), nullptr);
    }
    const QString logText = QString::fromUtf8(testsupport::readFile(log.filePath()));
    // Each of the three attempts writes a #-89 log entry naming the file and shows one dialog.
    EXPECT_EQ(logText.count("#-89"), 3);
    EXPECT_TRUE(logText.contains("bad.kbd"));
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown().first().text.contains("-89"));
}

TEST_F(KeyDataTest, FailedOpenLeavesTheObjectAsItWas)
{
    TKeyDataExt data;
    data.semicolonReplacement = u'~';
    ASSERT_EQ(load(data, {"layoutcode;00000407", "dynamiclayout", "homerow;asdfjklö", "key;1;1;1;1;1;-;a"}), 1);
    const QString before = data.Filename();
    // A missing file returns -1 with no dialog, and none of the earlier state is reset, not even
    // the dynamic flag.
    EXPECT_EQ(data.LoadFromFile(dir.file("missing.kbd")), -1);
    EXPECT_EQ(data.Filename(), before);
    EXPECT_EQ(data.layout, "00000407");
    EXPECT_TRUE(data.isDynamic());
    EXPECT_EQ(data.Keys.size(), 1u);
    EXPECT_EQ(data.semicolonReplacement, u'~');
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(KeyDataTest, ReloadStartsAfreshButKeepsTheKeyboardsOwnState)
{
    TKeyDataExt data;
    data.semicolonReplacement = u'~';
    data.refresh = true;
    ASSERT_EQ(load(data, {"layoutcode;00000407", "materialbased;qwertz", "homerow;asdfjklö", "commadot;1",
                          "keybowldata", "fontsize;1;2;3", "key;1;1;1;1;1;-;a"}),
              1);
    // A second load resets the layout's own settings to their defaults (fonts 18/14/14, fingers
    // on, no bowl). semicolonReplacement and refresh are kept, and the old keys are gone, so "a"
    // no longer resolves.
    ASSERT_EQ(load(data, {"key;1;1;1;1;1;-;b"}), 1);
    EXPECT_TRUE(data.layout.isEmpty());
    EXPECT_EQ(data.keyboardlanguageid, "00NONE0000");
    EXPECT_TRUE(data.HomeRow.isEmpty());
    EXPECT_EQ(data.commadot, 0);
    EXPECT_FALSE(data.KeyBowl);
    EXPECT_TRUE(data.UseFingers);
    EXPECT_EQ(QList<int>({data.normalFontSize, data.smallFontSize, data.indexFontSize}), QList<int>({18, 14, 14}));
    EXPECT_EQ(data.materialBase, "qwertz");   // a file naming no family keeps the one before
    EXPECT_EQ(data.semicolonReplacement, u'~');
    EXPECT_TRUE(data.refresh);
    ASSERT_EQ(data.Keys.size(), 1u);
    EXPECT_EQ(data.GAvailableKeys, "b");
    EXPECT_EQ(data.getKeyInfo("a"), nullptr);
}

TEST_F(KeyDataTest, NewObjectDefaults)
{
    // Only a load sets the family to "qwerty"; before one it is empty.
    const TKeyDataExt data;
    EXPECT_EQ(data.keyboardlanguageid, "00NONE0000");
    EXPECT_TRUE(data.materialBase.isEmpty());
    EXPECT_TRUE(data.UseFingers);
    EXPECT_TRUE(data.layout.isEmpty());
}

TEST_F(KeyDataTest, RemoteSpecialKeysForGameHidesNamedKeys)
{
    TKeyDataExt data;
    ASSERT_EQ(load(data, {"key;1;10;10;1;1;-;a", "capslockkey;1;1;1;1;1;d;Caps", "tabkey;1;1;1;1;1"}), 1);
    // Of these three keys only the caps lock key ends up hidden; the letter key and the tab key
    // stay visible, and prevX is 0 afterwards.
    data.RemoteSpecialKeysForGame();
    EXPECT_FALSE(key(data, 0).Hidden);
    EXPECT_TRUE(key(data, 1).Hidden);
    EXPECT_FALSE(key(data, 2).Hidden);
    EXPECT_EQ(data.prevX, 0);
}
