// Character to key strokes, dead keys, fingers, same-finger, mirror and
// same-row keys, on a small layout built for the purpose.
#include "keydata_fixture.h"

using keydata_test::KeyDataTest;
using typing_data::TKeyDataExt;
using typing_data::TKeyInfoExt;

namespace {

// Builds the layout that every KeyLookupTest loads: a homerow and a defaultsize line, then fifteen
// key lines whose trailing numbers are the indexes the expected tables use. In every key line the
// number right after the type is the key's finger, as GetFinger and GetFingers expect below.
QStringList sampleLayout()
{
    // Key 9 needs a caption at index 20: z and Z fill 0 and 1, the loop adds eighteen EMPTY
    // entries for 2 to 19, and ¤ lands at 20.
    QString shiftAltGr = QStringLiteral("key;5;+0;0;0;0;-;z;Z");
    for (int i = 2; i < 20; ++i)
        shiftAltGr += QStringLiteral(";EMPTY");
    shiftAltGr += QStringLiteral(u";¤");
    return {
        "homerow;asdfjklö",
        "defaultsize;40;40",
        "vkey;1;10;10;40;40;-;a;A;30",              // 0
        "vkey;2;+0;0;0;0;-;s;S;31",                 // 1
        "vkey;8;+0;0;0;0;-;l;L;38;EMPTY;@",         // 2
        QStringLiteral(u"vkey;8;+0;0;0;0;-;ö;Ö;39"), // 3
        QStringLiteral(u"key;1;10;60;40;40;-;q;Q;x;y;€"),  // 4
        QStringLiteral(u"key;7;+0;0;0;0;-;´;`"),    // 5
        "key;3;+0;0;0;0;-;e;E",                     // 6
        "key;6;+0;0;0;0;-;k|K;z",                   // 7
        QStringLiteral(u"key;3;+0;0;0;0;-;e;ë"),    // 8
        shiftAltGr,                                  // 9
        "shiftcontrolkey;1;10;110;40;40;d;1;ShiftL", // 10
        "shiftcontrolkey;8;+0;0;0;0;d;1;ShiftR",    // 11
        "controlkey;10;+0;0;0;0;d;4;AltGr",         // 12
        "controlkey;2;+0;0;0;0;d;2;Ctl2L",          // 13
        "spacekey;9;+0;0;0;0;-",                    // 14
    };
}

// Loads sampleLayout into data before each test through the KeyDataTest helper load, which must
// return 1 or the test stops there.
class KeyLookupTest : public KeyDataTest {
protected:
    void SetUp() override { ASSERT_EQ(load(data, sampleLayout()), 1); }

    // Turns a returned pointer into its place in data so it can be compared with the indexes of
    // sampleLayout; the tables use -1 where no key comes back.
    int at(const TKeyInfoExt* key) const { return data.indexOf(key); }

    TKeyDataExt data;
};

} // namespace

TEST_F(KeyLookupTest, GetKeyInfoPasses)
{
    struct Case {
        QString caption;
        int key, control, control2;
    };
    // Shifted captions follow the fingers: a and ë sit on fingers 1 and 3 and expect ShiftR (11),
    // while L and Z on fingers 8 and 5 expect ShiftL (10). € is caption 4 of key 4 and AltGr's
    // line carries 4, hence 12. Only ¤ fills control2.
    const QList<Case> cases = {
        {"a", 0, -1, -1},
        {"A", 0, 11, -1},                  // Shift of the other hand
        {"L", 2, 10, -1},
        {"@", 2, 12, -1},                  // no left AltGr: the same hand's
        {QStringLiteral(u"€"), 4, 12, -1},
        {"x", 4, 13, -1},                  // index 2: no right one, the left one
        {"y", 4, -1, -1},                  // index 3: no control key registered at all
        {"K", 7, -1, -1},                  // caption 0 alternatives come first
        {"k", 7, -1, -1},
        {"z", 9, -1, -1},                  // a later key's caption 0 beats an earlier caption 1
        {"Z", 9, 10, -1},
        {"e", 6, -1, -1},                  // the first of two keys
        {QStringLiteral(u"ë"), 8, 11, -1},
        {QStringLiteral(u"¤"), 9, 12, 10}, // index 20: AltGr and the left Shift
        {" ", 14, -1, -1},
        {"ShiftL", 10, -1, -1},
        {"", -1, -1, -1},
        {"%", -1, -1, -1},
        {"k|K", -1, -1, -1},
    };
    for (const Case& c : cases) {
        TKeyInfoExt* control = reinterpret_cast<TKeyInfoExt*>(1);
        TKeyInfoExt* control2 = reinterpret_cast<TKeyInfoExt*>(1);
        // getKeyInfo returns the key and writes the controls through both out-parameters; a
        // caption with alternatives is matched only through its parts, so the whole string "k|K"
        // finds nothing.
        const TKeyInfoExt* key = data.getKeyInfo(c.caption, &control, &control2);
        EXPECT_EQ(at(key), c.key) << c.caption.toStdString();
        EXPECT_EQ(at(control), c.control) << c.caption.toStdString();
        EXPECT_EQ(at(control2), c.control2) << c.caption.toStdString();
    }
}

TEST_F(KeyDataTest, ShiftWithoutTheOtherHandsShiftIsNone)
{
    TKeyDataExt data;
    // The only Shift is on finger 1, like the key itself, so "A" is found with no control key.
    ASSERT_EQ(load(data, {"key;1;1;1;1;1;-;a;A", "shiftcontrolkey;1;1;1;1;1;d;1;ShiftL"}), 1);
    TKeyInfoExt* control = nullptr;
    EXPECT_EQ(data.getKeyInfo("A", &control), data.Keys[0].get());
    EXPECT_EQ(control, nullptr);
}

TEST_F(KeyDataTest, KeyBowlCaptionsAboveNineUseTheBowlKey)
{
    QString line = QStringLiteral("bowlkey;0;1;1;1;1;-;a");
    for (int i = 1; i < 12; ++i)
        line += QStringLiteral(";EMPTY");
    line += QStringLiteral(";w");   // index 12
    TKeyDataExt data;
    // The two control lines come first and take indexes 0 and 1, so the bowl key is 2; the
    // keybowldata line adds no key.
    ASSERT_EQ(load(data, {"keybowldata", "controlkey;0;1;1;1;1;d;10;Bowl", "controlkey;0;1;1;1;1;d;3;Three", line}),
              1);
    TKeyInfoExt* control = nullptr;
    // Caption 12 of the bowl key is above 9, so the lookup sets BowlCtrlKey to Bowl, the control
    // registered with 10, while the control it returns is Three.
    EXPECT_EQ(data.getKeyInfo("w", &control), data.Keys[2].get());
    EXPECT_EQ(data.BowlCtrlKey, data.Keys[0].get());
    EXPECT_EQ(control, data.Keys[1].get());   // index 12 - 9 = 3
    // BowlCtrlKey is left over from the last lookup: "a", caption 0, clears it, so it has to be
    // read right after the lookup that set it.
    data.getKeyInfo("a");
    EXPECT_EQ(data.BowlCtrlKey, nullptr);
}

TEST_F(KeyLookupTest, DeadKeysLeadToAccentedLetters)
{
    struct Case {
        QString character;
        int deadKey, control;
        QString base;
    };
    const QList<Case> cases = {
        {QStringLiteral(u"é"), 5, -1, "e"},
        {QStringLiteral(u"È"), 5, 10, "E"},   // "`" is Shift on a right-hand key: the left Shift
        {QStringLiteral(u"ñ"), -1, -1, ""},   // no "~" key
        {"x", -1, -1, ""},                     // not an accented letter
        {"", -1, -1, ""},
    };
    for (const Case& c : cases) {
        TKeyInfoExt* control = nullptr;
        // base starts as a marker: the cases that expect "" show that LookupAccent overwrites it
        // even when no dead key is found.
        QString base = QStringLiteral("unchanged");
        const TKeyInfoExt* dead = data.LookupAccent(c.character, &control, &base);
        EXPECT_EQ(at(dead), c.deadKey) << c.character.toStdString();
        EXPECT_EQ(at(control), c.control) << c.character.toStdString();
        EXPECT_EQ(base, c.base) << c.character.toStdString();
    }
}

TEST_F(KeyLookupTest, FingersOfCharactersAndControlKeys)
{
    EXPECT_EQ(data.GetFinger("A"), 1);
    EXPECT_EQ(data.GetFinger("%"), 0);
    // "A" needs ShiftR, whose line carries finger 8; "a" needs no control key, which gives 0, and
    // GetCtrlKey gives "" for it.
    EXPECT_EQ(data.GetControlKeyFinger("A"), 8);
    EXPECT_EQ(data.GetControlKeyFinger("a"), 0);
    EXPECT_EQ(data.GetCtrlKey("A"), "ShiftR");
    EXPECT_EQ(data.GetCtrlKey("a"), "");
    // GetFingers sets bit n for finger n: a on 1 and L on 8 give 2 + 256 = 258, and the ShiftL
    // that L needs is on finger 1 as well.
    EXPECT_EQ(data.GetFingers("aL"), (1 << 1) | (1 << 8));
    // ¤ gives 32 for key 9 and 1024 for AltGr, 1056 in all; its second control, ShiftL on finger
    // 1, adds no bit.
    EXPECT_EQ(data.GetFingers(QStringLiteral(u"¤")), (1 << 5) | (1 << 10));
    EXPECT_EQ(data.GetFingers("%"), 0);
    EXPECT_EQ(data.FingerName(0, settings::TLocalize()), "-");
    EXPECT_EQ(data.FingerName(11, settings::TLocalize()), "-");
    EXPECT_EQ(data.FingerName(9, settings::TLocalize()), data.FingerName(10, settings::TLocalize()));
}

TEST_F(KeyLookupTest, SameFingerMirrorAndRowKeys)
{
    struct Case {
        QString character;
        QString sameFinger, mirror, sameRow;
    };
    // a is on finger 1 and finds q, the other finger 1 key that is not a control; its mirror is
    // finger 8, l and ö. The same-row keys are in each case those listed just before and after the
    // key in its row: s has a and l, e has ´ and k.
    const QList<Case> cases = {
        {"a", "q", QStringLiteral(u"lö"), "s"},
        {"A", "Q", QStringLiteral(u"LÖ"), "S"},   // the shifted captions for a shifted character
        {"s", "", QStringLiteral(u"´"), "al"},
        {"e", "", "k", QStringLiteral(u"´k")},    // alternatives show their first one
        {QStringLiteral(u"ë"), "E", "z", "zZ"},
        {" ", "", "", ""},                        // thumbs have no mirror
        {"%", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.getSameFingerKeys(c.character), c.sameFinger) << c.character.toStdString();
        EXPECT_EQ(data.getMirrorFingerKeys(c.character), c.mirror) << c.character.toStdString();
        EXPECT_EQ(data.getSameRowKeys(c.character), c.sameRow) << c.character.toStdString();
    }
    EXPECT_EQ(data.getSameFingerLetters("a"), "q");
}

TEST_F(KeyLookupTest, HomeRowQuestions)
{
    EXPECT_TRUE(data.OnHomeRow(u'A'));
    EXPECT_TRUE(data.OnHomeRow(QChar(0xD6)));   // "Ö"
    EXPECT_FALSE(data.OnHomeRow(u'q'));
    // HomeRowKey gives the home key of the character's finger: q is on finger 1, whose home key is
    // a, and an unknown character gives QChar 0.
    EXPECT_EQ(data.HomeRowKey(u'q'), u'a');
    EXPECT_EQ(data.HomeRowKey(u's'), u's');
    EXPECT_EQ(data.HomeRowKey(u'%'), QChar(0));
    // The homerow letters go to fingers by position, a for 1 up to ö for 8, so fingers 1, 4 and 8
    // give "afö" while 9 and 0 add nothing.
    EXPECT_EQ(data.GetHomeRowByFingers({1, 4, 8, 9, 0}), QStringLiteral(u"afö"));
    // Keys 6 and 8 both have e as caption 0 on finger 3, hence "ee"; with true their caption 1 is
    // used, E and ë.
    EXPECT_EQ(data.GetKeysByFingers({3}, false), "ee");
    EXPECT_EQ(data.GetKeysByFingers({3}, true), QStringLiteral(u"Eë"));
    EXPECT_EQ(data.GetKeysByFingers({9}, false), "");   // the space is skipped
}

TEST_F(KeyDataTest, NoHomeRowMeansNothingIsOnIt)
{
    TKeyDataExt data;
    ASSERT_EQ(load(data, {"key;1;1;1;1;1;-;a"}), 1);
    EXPECT_FALSE(data.OnHomeRow(u'a'));
    EXPECT_EQ(data.GetHomeRowByFingers({1}), "");
}

TEST_F(KeyDataTest, CommaDotMapsBothDecimalCharactersToTheKeypadKey)
{
    // The fake "de" layout, made active, gives "," for the keypad key, so the "." caption of the
    // commadotkey line is expected to load as ",".
    fakeLayouts.setKey("de", 83, 0x6E, ",", "");
    fakeLayouts.setActiveLayoutName("de");
    TKeyDataExt data;
    ASSERT_EQ(load(data, {"commadot;1", "commadotkey;7;1;1;1;1;-;."}), 1);
    EXPECT_EQ(data.Keys[0]->Captions[0], ",");
    // CaptionToChar turns both decimal characters into the loaded ","; a two-character caption
    // gives its first character.
    EXPECT_EQ(data.CaptionToChar(","), ",");
    EXPECT_EQ(data.CaptionToChar("."), ",");
    EXPECT_EQ(data.CaptionToChar("xy"), "x");

    fakeLayouts.setActiveLayoutName("us");   // no keypad key there: the file's caption stays
    // The same data is loaded again, this time without a commadot line.
    ASSERT_EQ(load(data, {"key;1;1;1;1;1;-;."}), 1);
    EXPECT_EQ(data.CaptionToChar(","), ",");   // commadot 0: unchanged
}

TEST_F(KeyLookupTest, CaptionsChangedAfterLoadingAreFound)
{
    data.Keys[0]->Captions[0] = QStringLiteral("b");
    // After editing a caption in place, captionsChanged is called; from then on "b" finds key 0
    // and the old "a" finds nothing.
    data.captionsChanged();
    EXPECT_EQ(at(data.getKeyInfo("b")), 0);
    EXPECT_EQ(data.getKeyInfo("a"), nullptr);
}

TEST(KeyInfoCaption, AlternativesAndShownCaption)
{
    struct Case {
        QString caption;
        QStringList alternatives;
        QString shown;
    };
    // "|" is kept as a caption when it is the whole string or leads "||x", while the empty parts
    // of "a||b|" are dropped; getCaption shows the first alternative.
    const QList<Case> cases = {
        {"a", {"a"}, "a"},
        {"a|b|c", {"a", "b", "c"}, "a"},
        {"|", {"|"}, "|"},
        {"||x", {"|", "x"}, "|"},
        {"a||b|", {"a", "b"}, "a"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TKeyInfoExt::alternatives(c.caption), c.alternatives) << c.caption.toStdString();
        TKeyInfoExt key;
        key.Captions[3] = c.caption;
        EXPECT_EQ(key.getCaption(3), c.shown) << c.caption.toStdString();
    }
    // A fresh key gives "" both at index 21 and at -1.
    EXPECT_EQ(TKeyInfoExt().getCaption(21), "");
    EXPECT_EQ(TKeyInfoExt().getCaption(-1), "");
}
