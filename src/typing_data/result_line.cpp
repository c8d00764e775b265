// The stored line of a result record: identification, the common fields, the
// state block of timed formats and the figures of games, texts and tests.
#include "typing_data/result_item.h"

#include "fileio/line_fields.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "settings/fixed_number_format.h"

#include <QStringList>
#include <optional>

namespace typing_data {

namespace {

const QString kBkm = QStringLiteral("BKM");
const QString kName = QStringLiteral("NAME");
const QString kStd = QStringLiteral("STD");
const QString kGame = QStringLiteral("GAME");
const QString kText = QStringLiteral("TEXT");
const QString kTest = QStringLiteral("TEST");
// Written in place of a test name that is stored under its own Unicode key instead.
const QString kUnicodeName = QStringLiteral("??");

// True when `text` ends in "%" followed by nothing but spaces.
bool endsInPercentAndSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    // "50% " and "50%" are true, while "50%x" and "   " are false.
    return end > 0 && text[end - 1] == u'%';
}

// Text fields: a ";" inside is written "%;" (the field splitter reads it back
// as part of the field), and an empty text as one space, since the splitter
// drops empty fields and every later field would shift. A "%" just before
// the separator would make the splitter take the separator into the field,
// and the splitter has no escape for "%" itself, so a text ending in "%"
// (and any spaces) gets one more space, which reading takes off again.
QString textField(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral(" ");
    QString escaped = text;
    escaped.replace(QLatin1Char(';'), QLatin1String("%;"));
    // For example, "a%" is written as "a% ", and readText drops the added space again.
    if (endsInPercentAndSpaces(escaped))
        escaped += u' ';
    return escaped;
}

QString readText(const QString& field)
{
    // A lone space is the written form of an empty text.
    if (field == QLatin1String(" "))
        return QString();
    // Only a field ending in "%" and spaces can have had a space added. "a% " reads as "a%", while
    // "ab " is kept whole.
    if (field.endsWith(u' ') && endsInPercentAndSpaces(field))
        return field.chopped(1);
    return field;
}

bool needsUnicodeKey(const QString& name)
{
    if (name == kUnicodeName)
        return true;
    const platform::CodePage& page = platform::codePage();
    for (QChar c : name)
        if (!page.canEncode(c))
            return true;
    return false;
}

// Completed and passed gives 4, completed only gives 2, passed only gives 3, and neither gives 0.
int stateCode(bool completed, bool passed)
{
    if (completed && passed)
        return 4;
    if (completed)
        return 2;
    return passed ? 3 : 0;
}

class Fields {
public:
    explicit Fields(QStringList f) : f_(std::move(f)) {}
    // Only the upper bound is checked. text and raw index the list directly, so callers check has
    // first.
    bool has(int i) const { return i < f_.size(); }
    QString text(int i) const { return readText(f_[i]); }
    std::optional<int> integer(int i) const { return has(i) ? settings::parseInt32(f_[i]) : std::nullopt; }
    std::optional<unsigned> uinteger(int i) const
    {
        const auto v = has(i) ? settings::parseInt64(f_[i]) : std::nullopt;
        // Parsing through 64 bits lets the full unsigned range 0..4294967295 through and rejects
        // negatives and larger values.
        if (!v || *v < 0 || *v > 0xFFFFFFFFLL)
            return std::nullopt;
        return unsigned(*v);
    }
    QString raw(int i) const { return f_[i]; }

private:
    QStringList f_;
};

constexpr int kBadIdentification = -1;
constexpr int kBadField = -2;
constexpr int kMissing = -3;

} // namespace

int TResultItem::Load(unsigned AID, settings::TDynamicSettings* AFile)
{
    if (!AFile)
        return kMissing;
    const QString line = AFile->GetSettingSS(resultKey(AID));
    if (line.isEmpty())
        return kMissing;
    // Reset comes only after the line is found, so a missing record leaves this object untouched.
    const Fields f(fileio::SplitText(line, QStringLiteral(";")));
    Reset();
    UniqueID = AID;
    if (!f.has(0))
        return kBadIdentification;
    IDFormat = f.text(0);

    // c is the index of Checked. It is 1 without identification, 6 after BKM's five fields
    // (course, lesson, exercise, event and a zero), and 4 after NAME's name and two zeros.
    int c = 1;
    if (IDFormat == kBkm) {
        const auto lesson = f.integer(2), exercise = f.integer(3), event = f.integer(4);
        if (!f.has(1) || !lesson || !exercise || !event)
            return kBadIdentification;
        Course = f.text(1);
        Lesson = *lesson;
        Exercise = *exercise;
        Event = *event;
        c = 6;
    } else if (IDFormat == kName) {
        if (!f.has(1))
            return kBadIdentification;
        IDName = f.text(1);
        c = 4;
    }
    const auto checked = f.integer(c);
    if (!checked)
        return kBadIdentification;
    Checked = *checked != 0;

    // The date field must exist, but an unparseable date falls back to 0 rather than failing the
    // record.
    if (!f.has(c + 1))
        return kBadField;
    bool ok = false;
    DateTime = f.raw(c + 1).toDouble(&ok);   // locale-independent, "." separator
    if (!ok)
        DateTime = 0;
    // Field c+4 is the zero Save writes after SubType; it is not read.
    const auto duration = f.integer(c + 2), cumulative = f.integer(c + 5);
    if (!duration || !f.has(c + 3) || !cumulative || !f.has(c + 6))
        return kBadField;
    Duration = *duration;
    SubType = f.text(c + 3);
    CumulativeTypingTime = *cumulative;
    DataFormat = f.text(c + 6);

    // b is where format-specific fields start. A timed format has five state fields (state, typing
    // time, full time, two zeros), which moves b to c+12.
    int b = c + 7;
    if (!DataFormat.isEmpty() && DataFormat != kStd) {
        const auto state = f.integer(b), typing = f.integer(b + 1), full = f.integer(b + 2);
        if (!state || !typing || !full)
            return kBadField;
        // stateCode never writes 1, but a stored 1 still reads as both completed and passed.
        Completed = *state == 1 || *state == 2 || *state == 4;
        Passed = *state == 1 || *state == 3 || *state == 4;
        TypingTime = *typing;
        FullTime = *full;
        b = c + 12;
    }
    if (DataFormat == kGame) {
        const auto score = f.uinteger(b);
        if (!score)
            return kBadField;
        Score = *score;
    } else if (DataFormat == kText || DataFormat == kTest) {
        const auto gross = f.integer(b), net = f.integer(b + 1), accuracy = f.integer(b + 2);
        const auto rhythm = f.uinteger(b + 3), efficiency = f.uinteger(b + 4);
        if (!gross || !net || !accuracy || !rhythm || !efficiency || !f.has(b + 5) || !f.has(b + 6))
            return kBadField;
        GrossSpeed = *gross;
        NetSpeed = *net;
        Accuracy = *accuracy;
        Rhythm = *rhythm;
        Efficiency = *efficiency;
        // "-" means no difficulty index was stored, and DiffIndex stays 0.
        if (f.raw(b + 5) != QLatin1String("-")) {
            const auto diff = f.uinteger(b + 5);
            if (!diff)
                return kBadField;
            DiffIndex = *diff;
        }
        if (DataFormat == kTest) {
            TestName = f.text(b + 6);
            if (TestName == kUnicodeName)
                TestName = AFile->GetSettingUnicode(testNameKey(AID));
            if (TestName.isEmpty())
                TestName = QStringLiteral("-");
        }
        // The three hit counts may be missing from the end of the line and then stay -1. A present
        // but unparseable count fails the record.
        int* const tail[] = {&GrossHits, &Errors, &ErrorFactor};
        for (int k = 0; k < 3; ++k) {
            if (!f.has(b + 7 + k)) {
                *tail[k] = -1;
                continue;
            }
            const auto v = f.integer(b + 7 + k);
            if (!v)
                return kBadField;
            *tail[k] = *v;
        }
    }
    // Success returns the record number, so callers treat any negative result as failure.
    return int(AID);
}

int TResultItem::Save(unsigned AID, settings::TDynamicSettings* AFile) const
{
    if (!AFile)
        return -1;
    QStringList f;
    f << textField(IDFormat);
    // Five fields follow BKM and three follow NAME, which is exactly where Load looks for Checked.
    if (IDFormat == kBkm)
        f << textField(Course) << QString::number(Lesson) << QString::number(Exercise) << QString::number(Event)
          << QStringLiteral("0");
    else if (IDFormat == kName)
        f << textField(IDName) << QStringLiteral("0") << QStringLiteral("0");
    // The zero after SubType fills field c+4, which Load skips.
    f << QString::number(Checked ? 1 : 0) << settings::formatReal(DateTime) << QString::number(Duration)
      << textField(SubType) << QStringLiteral("0") << QString::number(CumulativeTypingTime) << textField(DataFormat);
    // The two zeros complete the five-field state block, so Load's b=c+12 lands on the next field.
    if (!DataFormat.isEmpty() && DataFormat != kStd)
        f << QString::number(stateCode(Completed, Passed)) << QString::number(TypingTime)
          << QString::number(FullTime) << QStringLiteral("0") << QStringLiteral("0");
    if (DataFormat == kGame) {
        // A game score is followed by two zeros.
        f << QString::number(Score) << QStringLiteral("0") << QStringLiteral("0");
    } else if (DataFormat == kText || DataFormat == kTest) {
        f << QString::number(GrossSpeed) << QString::number(NetSpeed) << QString::number(Accuracy)
          << QString::number(Rhythm) << QString::number(Efficiency) << QString::number(DiffIndex);
        if (DataFormat == kText) {
            // TEXT puts a zero in the test-name slot so that the hit counts stay at b+7 for both
            // formats.
            f << QStringLiteral("0");
        } else if (TestName.isEmpty()) {
            f << QStringLiteral("-");
        } else if (needsUnicodeKey(TestName)) {
            // The name key is written first. If that fails, the line is not written either.
            if (AFile->SetSettingUnicode(testNameKey(AID), TestName) != 1)
                return -1;
            f << kUnicodeName;
        } else {
            f << textField(TestName);
        }
        f << QString::number(GrossHits) << QString::number(Errors) << QString::number(ErrorFactor);
    }
    // Both the settings call and this method report success as 1.
    return AFile->SetSetting(resultKey(AID), f.join(QLatin1Char(';'))) == 1 ? 1 : -1;
}

} // namespace typing_data
