/*
 * Builds the settings key names of result records, turns a stored key name back into its number,
 * and resets or copies a TResultItem. Assign keeps the target's number. For TEST records copied
 * across numbers, Assign hands the typed-text file over through moveTypedTextFile.
 */
#include "typing_data/result_item.h"

#include "typing_data/typed_text_file.h"

namespace typing_data {

QString resultKey(unsigned id)
{
    return QStringLiteral("Re") + QString::number(id);
}

QString testNameKey(unsigned id)
{
    return QStringLiteral("UTestNameRe") + QString::number(id);
}

std::optional<unsigned> resultKeyNumber(QStringView name)
{
    if (!name.startsWith(QLatin1String("Re"), Qt::CaseInsensitive))
        return std::nullopt;
    // Plain decimal digits, no sign and no leading zero, at most 2^31 - 1.
    const QStringView digits = name.mid(2);
    // "Re" and "Re07" give nothing, while "Re0" gives 0. Allowing ten digits at most keeps n far
    // inside quint64 before the range check.
    if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == u'0'))
        return std::nullopt;
    quint64 n = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    // Ten digits reach 9999999999, so the value is capped here; "Re2147483648" gives nothing.
    if (n > 0x7FFFFFFF)
        return std::nullopt;
    return unsigned(n);
}

TResultItem::TResultItem(unsigned id) : UniqueID(id)
{
    Reset();
}

void TResultItem::Reset()
{
    IDFormat.clear();
    DataFormat = QStringLiteral("STD");
    SubType = QStringLiteral("0");
    IDName.clear();
    Course.clear();
    Lesson = Exercise = 0;
    Checked = false;
    DateTime = 0;
    Duration = TypingTime = FullTime = CumulativeTypingTime = 0;
    Completed = Passed = false;
    GrossSpeed = NetSpeed = Accuracy = 0;
    Rhythm = Efficiency = DiffIndex = 0;
    GrossHits = Errors = ErrorFactor = 0;
    Tip.clear();
    Started = false;
    TestName.clear();
    Score = 0;
}

bool TResultItem::Assign(const TResultItem& source, const QString& typedTextBase)
{
    // Both numbers are taken before the whole-object copy overwrites UniqueID, and the target's
    // number is put back so the record keeps its slot.
    const unsigned id = UniqueID;
    const unsigned from = source.UniqueID;
    *this = source;
    UniqueID = id;
    // A copy under the same number, or of any non-TEST record, leaves files alone and always
    // succeeds.
    if (from != id && DataFormat == QLatin1String("TEST"))
        return moveTypedTextFile(typedTextBase, from, id);
    return true;
}

} // namespace typing_data
