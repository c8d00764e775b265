// Dynamic layouts: captions, home row and layout family from the system's
// active keyboard layout, asked by scan code.
#include "keydata_fixture.h"

#include "platform/random.h"

using keydata_test::KeyDataTest;
using typing_data::TKeyDataExt;

namespace {

// The fixture fills the fake service's "de" layout and makes it active, so a "dynamiclayout" file
// takes its captions from these entries and not from the machine's keyboard.
class DynamicLayoutTest : public KeyDataTest {
protected:
    void SetUp() override
    {
        const QString letters = QStringLiteral("qwertz");
        // Scan codes 16 to 21 get q, w, e, r, t, z with their upper-case forms; the family
        // detection below reads exactly this row.
        for (int i = 0; i < letters.size(); ++i)
            fakeLayouts.setKey("de", 16 + i, 0x41 + i, letters.mid(i, 1), letters.mid(i, 1).toUpper());
        // Scan 16 with the second flag set gives "@"; the captions test reads it back as caption
        // 4, the AltGr index.
        fakeLayouts.setKey("de", 16, false, true, platform::KeyTranslation{0x51, "@", false, false});
        // Scan 13 gives "´" plain and "`" shifted, both with the third KeyTranslation field true;
        // LookupAccent later treats this key as the dead key for "é".
        fakeLayouts.setKey("de", 13, false, false, platform::KeyTranslation{0xDD, QStringLiteral(u"´"), true, false});
        fakeLayouts.setKey("de", 13, true, false, platform::KeyTranslation{0xDD, "`", true, false});
        const QString home = QStringLiteral(u"asdfjklö");
        // The home row scan codes skip 34 and 35 (the g and h keys), leaving the eight positions
        // of "asdfjklö".
        const int codes[] = {30, 31, 32, 33, 36, 37, 38, 39};
        for (int i = 0; i < 8; ++i)
            fakeLayouts.setKey("de", codes[i], 0x41, home.mid(i, 1), home.mid(i, 1).toUpper());
        fakeLayouts.setActiveLayoutName("de");
    }

    // Field 1 is the finger (1, 8, 4, 2) and the last field of a vkey is its scan code; the third
    // vkey has none, so its captions come from the file. The placeholder "xxxxxxxx" home row is
    // expected to be replaced by the system layout.
    const QStringList lines = {
        "layoutcode;00000407",
        "dynamiclayout",
        "materialbased;qwerty",
        "homerow;xxxxxxxx",
        "vkey;1;10;40;40;40;-;A;B;16",
        "vkey;8;+0;0;0;0;-;A;B;13",
        "vkey;4;+0;0;0;0;-;fromfile;F",
        "vkey;2;+0;0;0;0;-;w;W;17",
    };
};

} // namespace

TEST_F(DynamicLayoutTest, CaptionsHomeRowAndFamilyComeFromTheSystemLayout)
{
    TKeyDataExt data;
    ASSERT_EQ(load(data, lines), 1);
    EXPECT_TRUE(data.isDynamic());
    // "materialbased;qwerty" loses to the family found from the fake row q w e r t z.
    EXPECT_EQ(data.materialBase, "qwertz");
    EXPECT_EQ(data.HomeRow, QStringLiteral(u"asdfjklö"));
    const auto& q = *data.Keys[0];
    EXPECT_EQ(q.Captions[0], "q");
    EXPECT_EQ(q.Captions[1], "Q");
    EXPECT_EQ(q.Captions[4], "@");
    // Caption 20 is not set in the fake layout, so it stays empty.
    EXPECT_EQ(q.Captions[20], "");
    EXPECT_EQ(data.Keys[1]->Captions[0], QStringLiteral(u"´"));
    EXPECT_EQ(data.Keys[1]->Captions[1], "`");
    EXPECT_EQ(data.Keys[2]->Captions[0], "fromfile");   // no scan code: the file's captions

    QString base;
    // The control pointer may be null when the caller does not want it; "é" resolves to Keys[1],
    // the scan-13 key with "´", with base "e".
    EXPECT_EQ(data.LookupAccent(QStringLiteral(u"é"), nullptr, &base), data.Keys[1].get());
    EXPECT_EQ(base, "e");
    // Caption 0 of each key found is joined in the order given; 99 matches no key and adds
    // nothing.
    EXPECT_EQ(data.GetKeysByScanCodes({16, 13, 99}), QStringLiteral(u"q´"));
}

TEST_F(DynamicLayoutTest, FamilyDetectionKnowsTheDvorakRows)
{
    struct Case {
        QString row;
        QString family;
    };
    // Each row replaces the keys on scan codes 16 onward; "AZERTY" in capitals still gives
    // "azerty", so detection ignores case.
    const QList<Case> cases = {{"',.pyf", "dvorak"}, {";qbyur", "dvorakl"}, {"56q.or", "dvorakr"}, {"AZERTY", "azerty"}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.row.size(); ++i)
            fakeLayouts.setKey("de", 16 + i, 0x41, c.row.mid(i, 1), c.row.mid(i, 1));
        TKeyDataExt data;
        ASSERT_EQ(load(data, {"dynamiclayout", "materialbased;qwerty"}), 1);
        EXPECT_EQ(data.materialBase, c.family) << c.row.toStdString();
    }
    TKeyDataExt notDynamic;
    // With materialbased read first, the family is the file's, lower-cased, even though the fake
    // row still reads "AZERTY" from the last loop pass.
    ASSERT_EQ(load(notDynamic, {"materialbased;QWERTY", "dynamiclayout"}), 1);   // order matters
    EXPECT_EQ(notDynamic.materialBase, "qwerty");
}

TEST_F(DynamicLayoutTest, RowPatternsUseTheRowsScanCodes)
{
    // The fixed seed is installed into the services the generator draws from, so the pattern below
    // is the same on every run.
    platform::FixedSeedRandom random(7);
    platform::ScopedServices s;
    s->random = &random;
    TKeyDataExt data;
    ASSERT_EQ(load(data, lines), 1);
    // Row 2 holds the keys on scan codes 16 to 21 here, so only their letters and spaces may
    // appear.
    const QString row = data.GenerateRowPattern(2, 40);
    EXPECT_FALSE(row.isEmpty());
    for (QChar c : row)
        EXPECT_TRUE(QStringLiteral("qwertz ").contains(c)) << row.toStdString();
    // Finger 2 keys whose character is on row 2: only "w".
    EXPECT_EQ(data.GenerateFingerRowPattern({2}, 2, 8), "wwww wwww");
    EXPECT_EQ(data.GenerateFingerRowPattern({4}, 2, 8), "");   // "fromfile" is no single character
}

TEST_F(KeyDataTest, ActivateWindowsLayoutNeedsAnInstalledLanguageUnlessForced)
{
    TKeyDataExt data;
    // Without a layout code nothing is activated, even when forced, and the result is empty.
    EXPECT_EQ(data.activateWindowsLayout(true), "");   // no layout code
    ASSERT_EQ(load(data, {"layoutcode;00000407"}), 1);
    fakeLayouts.setInstalledLayouts({{"us", "00000409"}});
    // Only "us" is installed, so no layout has code 00000407: an unforced call returns empty and
    // leaves "us" active.
    EXPECT_EQ(data.activateWindowsLayout(false), "");
    EXPECT_EQ(fakeLayouts.activeLayoutName(), "us");
    fakeLayouts.setInstalledLayouts({{"us", "00000409"}, {"de", "00000407"}});
    // Once a layout with code 00000407 is installed, the call returns its name "de" and makes it
    // the active one.
    EXPECT_EQ(data.activateWindowsLayout(false), "de");
    EXPECT_EQ(fakeLayouts.activeLayoutName(), "de");
}
