// Facts about the layout files we ship, written down by hand from the layout
// tables (the rows of keys with their scan codes, fingers and captions), not
// from the program's output: which key types "ä", which finger types "y",
// every character that AltGr gives, and how the dead keys are reached. The
// golden dumps beside them only notice change; these notice a wrong layout.
#include "keydata_fixture.h"

using keydata_test::KeyDataTest;
using typing_data::TKeyDataExt;
using typing_data::TKeyInfoExt;

namespace {

constexpr int kNone = 0;     // no control key / no key at all
constexpr int kShift = 1;    // control indices
constexpr int kAltGr = 4;

struct Stroke {
    QString character;
    int scanCode;      // the key to press (the dead key for accented letters); kNone: not typeable
    int control;       // control index of the control key to hold, kNone for none
    QString base;      // the letter pressed after a dead key
};

struct LayoutFacts {
    const char* file;
    QString altGr;     // every AltGr caption, in the order of the file
    int yFinger;       // finger of "y"; 0 when no key types it
    QList<Stroke> strokes;
};

QList<LayoutFacts> facts()
{
    return {
        {"qwerty.kbd", QString(), 5,
         {{"ä", kNone, kNone, ""}, {"é", kNone, kNone, ""}, {"y", 21, kNone, ""}, {"Y", 21, kShift, ""}}},
        {"german.kbd", "²³{[]}\\@€~|µ", 1,
         {{"ä", 40, kNone, ""},    {"Ä", 40, kShift, ""},   {"y", 44, kNone, ""},
          {"z", 21, kNone, ""},        {"²", 3, kAltGr, ""},     {"³", 4, kAltGr, ""},
          {"{", 8, kAltGr, ""},         {"[", 9, kAltGr, ""},         {"]", 10, kAltGr, ""},
          {"}", 11, kAltGr, ""},        {"\\", 12, kAltGr, ""},       {"@", 16, kAltGr, ""},
          {"€", 18, kAltGr, ""},    {"~", 27, kAltGr, ""},        {"|", 86, kAltGr, ""},
          {"µ", 50, kAltGr, ""},    {"ê", 41, kNone, "e"},    {"é", 13, kNone, "e"},
          {"è", 13, kShift, "e"}}},
        {"french.kbd", "~#{[|`\\^@]}€¤", 5,
         {{"ä", 26, kShift, "a"},  {"y", 21, kNone, ""},         {"a", 16, kNone, ""},
          {"~", 3, kAltGr, ""},         {"#", 4, kAltGr, ""},         {"{", 5, kAltGr, ""},
          {"[", 6, kAltGr, ""},         {"|", 7, kAltGr, ""},         {"`", 8, kAltGr, ""},
          {"\\", 9, kAltGr, ""},        {"@", 11, kAltGr, ""},        {"]", 12, kAltGr, ""},
          {"}", 13, kAltGr, ""},        {"€", 18, kAltGr, ""},    {"¤", 27, kAltGr, ""},
          // "^" is also the dead key right of P, which is found first.
          {"^", 26, kNone, ""},         {"ô", 26, kNone, "o"},    {"ë", 26, kShift, "e"},
          {"ã", 3, kAltGr, "a"},    {"ò", 8, kAltGr, "o"},    {"é", 3, kNone, ""}}},
        {"finnish_swedish.kbd", "@£$€{[]}\\~|µ", 5,
         {{"ä", 40, kNone, ""},    {"å", 26, kNone, ""},    {"y", 21, kNone, ""},
          {"@", 3, kAltGr, ""},         {"£", 4, kAltGr, ""},     {"$", 5, kAltGr, ""},
          {"€", 6, kAltGr, ""},     {"{", 8, kAltGr, ""},         {"[", 9, kAltGr, ""},
          {"]", 10, kAltGr, ""},        {"}", 11, kAltGr, ""},        {"\\", 12, kAltGr, ""},
          {"~", 27, kAltGr, ""},        {"|", 86, kAltGr, ""},        {"µ", 50, kAltGr, ""},
          {"é", 13, kNone, "e"},    {"è", 13, kShift, "e"},   {"ü", 27, kNone, "u"},
          {"ê", 27, kShift, "e"},   {"õ", 27, kAltGr, "o"}}},
        {"numpad.kbd", QString(), 0,
         {{"ä", kNone, kNone, ""}, {"é", kNone, kNone, ""}, {"y", kNone, kNone, ""},
          {"5", 76, kNone, ""},         {"+", 78, kNone, ""}}},
    };
}

TEST_F(KeyDataTest, ShippedLayoutsMatchTheirLayoutTables)
{
    for (const LayoutFacts& layout : facts()) {
        SCOPED_TRACE(layout.file);
        TKeyDataExt data;
        ASSERT_EQ(data.LoadFromFile(shippedLayout(QString::fromLatin1(layout.file))), 1);

        QString altGr;
        for (const auto& key : data.Keys)
            if (key->CtrlIndex < 0)
                altGr += key->Captions[kAltGr];
        EXPECT_EQ(altGr, layout.altGr);
        EXPECT_EQ(data.GetFinger(QStringLiteral("y")), layout.yFinger);

        for (const Stroke& s : layout.strokes) {
            SCOPED_TRACE(s.character.toStdString());
            TKeyInfoExt* control = nullptr;
            QString base;
            TKeyInfoExt* key = data.getKeyInfo(s.character, &control);
            if (!key)
                key = data.LookupAccent(s.character, &control, &base);
            if (s.scanCode == kNone) {
                EXPECT_EQ(key, nullptr);
                continue;
            }
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->ScanCode, s.scanCode);
            EXPECT_EQ(control ? control->CtrlIndex : kNone, s.control);
            EXPECT_EQ(base, s.base);
        }
    }
}

} // namespace
