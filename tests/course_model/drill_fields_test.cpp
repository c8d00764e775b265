// The fields of a drill line, cut from the line when asked for: the same
// fields the splitter gives, and a list of their own once one is set.
#include "course_model/drill_fields.h"

#include <array>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

// A drill line and the fields that the splitter is expected to cut from it.
struct FieldsCase {
    const char* line;
    QStringList fields;
};

// "%" before ";" or "=" makes that sign part of the field rather than a break. Empty fields are
// dropped, so "=;=" and "" give no fields. In "Save 50%;x" the "%" escapes the ";", so the result
// is one field.
const FieldsCase kLines[] = {
    {"EVENT=MESSAGE;1;NIL;Title%; with %= signs;pic.bmp;left",
     {"EVENT", "MESSAGE", "1", "NIL", "Title; with = signs", "pic.bmp", "left"}},
    {"EVENT=TEXT2;;3;;NIL;", {"EVENT", "TEXT2", "3", "NIL"}},   // empty fields vanish
    {"event_qwertz=key2;2;FILE:a.txt;SPACE;3;2", {"event_qwertz", "key2", "2", "FILE:a.txt", "SPACE", "3", "2"}},
    {"=;=", {}},
    {"", {}},
    {"Save 50%;x", {"Save 50;x"}},   // "%" before a separator keeps it
};

class DrillFieldsLines : public ::testing::TestWithParam<FieldsCase> {};

// Every field is checked by position and as a whole list. An index equal to the size, or -1, must
// give an empty string rather than fail.
TEST_P(DrillFieldsLines, GiveEachFieldByPosition)
{
    const FieldsCase& c = GetParam();
    const DrillFields fields{QString::fromUtf8(c.line)};
    EXPECT_EQ(fields.size(), c.fields.size()) << c.line;
    EXPECT_EQ(fields.toList(), c.fields) << c.line;
    for (qsizetype i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(fields.value(i), c.fields[i]) << c.line << " field " << i;
    EXPECT_EQ(fields.value(c.fields.size()), QString());
    EXPECT_EQ(fields.value(-1), QString());
}

INSTANTIATE_TEST_SUITE_P(Table, DrillFieldsLines, ::testing::ValuesIn(kLines));

// leading fills at most as many views as the array holds and returns how many it filled. views[1]
// and views[3] differ from the raw text ("KEY%=2" becomes "KEY=2"), so they cannot be plain slices
// of the line. The same storage array is reused across all three calls.
TEST(DrillFields, LeadingFieldsInOnePass)
{
    const DrillFields fields{QStringLiteral("EVENT=KEY%=2;3;FILE:a%;b.txt;SPACE")};
    std::array<QStringView, 4> views;
    std::array<QString, 4> storage;
    ASSERT_EQ(fields.leading(views, storage), 4);
    EXPECT_EQ(views[0], u"EVENT");
    EXPECT_EQ(views[1], u"KEY=2");
    EXPECT_EQ(views[2], u"3");
    EXPECT_EQ(views[3], u"FILE:a;b.txt");

    const DrillFields short_{QStringLiteral("EVENT=MESSAGE")};
    std::array<QStringView, 4> few;
    // Only two fields exist here, so two of the four slots are filled and 2 is returned.
    EXPECT_EQ(short_.leading(few, storage), 2);
    EXPECT_EQ(few[1], u"MESSAGE");

    DrillFields edited{QStringLiteral("EVENT=TEXT2;1")};
    // After set, leading reads the edited field list and no longer the original line.
    edited.set(1, QStringLiteral("WORD2"));
    std::array<QStringView, 2> two;
    EXPECT_EQ(edited.leading(two, storage), 2);
    EXPECT_EQ(two[1], u"WORD2");
}

TEST(DrillFields, SettingAFieldPadsWithEmptyFieldsAndCopiesStayApart)
{
    DrillFields fields{QStringLiteral("EVENT=TEXT2;1")};
    const DrillFields before = fields;
    // Position 5 on a three-field list adds empty fields at 3 and 4. The ";" in "x;y" is stored as
    // text, not split.
    fields.set(5, QStringLiteral("x;y"));
    EXPECT_EQ(fields.toList(), QStringList({"EVENT", "TEXT2", "1", "", "", "x;y"}));
    EXPECT_EQ(fields.size(), 6);
    EXPECT_EQ(before.toList(), QStringList({"EVENT", "TEXT2", "1"}));

    // Copies are separate: setting a field in one leaves the other's value at that position
    // unchanged.
    DrillFields copy = fields;
    fields.set(1, QStringLiteral("WORD2"));
    EXPECT_EQ(copy.value(1), "TEXT2");
    EXPECT_EQ(fields.value(1), "WORD2");
    copy = fields;
    EXPECT_EQ(copy.toList(), fields.toList());
    // A negative position is ignored and the size stays 6.
    fields.set(-1, QStringLiteral("ignored"));
    EXPECT_EQ(fields.size(), 6);
}

} // namespace
