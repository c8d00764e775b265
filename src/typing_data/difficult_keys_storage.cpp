// Stored forms of the difficult keys: the statistics block of the ".DTA"
// record file and the "unicodediffkeys" settings value.
#include "typing_data/difficult_keys.h"

#include "fileio/rec_file.h"
#include "typing_data/count_scaling.h"

#include <QStringList>
#include <algorithm>

namespace typing_data {

int TDifficultKeys::Load(fileio::TRecFile& file)
{
    std::array<qint16, kCodeCount> total{}, sample{}, error{};
    int status = file.ReadRecIntArray(total, kCodeCount - 1);
    if (status == 1)
        status = file.ReadRecIntArray(sample, kCodeCount - 1);
    if (status == 1)
        status = file.ReadRecIntArray(error, kCodeCount - 1);
    // The block holds codes 33..255 only: the characters above 255 come from
    // the user's settings, read before it, and must stay.
    clearCodeCounts();
    if (status != 1)
        return status;
    // A damaged file may hold negative counts; they count as none.
    for (int i = 1; i <= kCodeCount; ++i) {
        TotalHits[i] = OrigTotalHits[i] = std::max<qint32>(0, total[i - 1]);
        SampleHits[i] = OrigSampleHits[i] = std::max<qint32>(0, sample[i - 1]);
        ErrorHits[i] = OrigErrorHits[i] = std::max<qint32>(0, error[i - 1]);
    }
    return status;
}

void TDifficultKeys::PrepareForSave()
{
    CombineInfo();
    // A long session can gather more samples than 16 bits hold; both figures
    // shrink together so the stored index stays what it is in memory.
    for (int i = 1; i <= kCodeCount; ++i) {
        scaleCountsToFit(SampleHits[i], ErrorHits[i], kMaxStoredCount);
        scaleCountsToFit(OrigSampleHits[i], OrigErrorHits[i], kMaxStoredCount);
        TotalHits[i] = std::clamp<qint32>(TotalHits[i], 0, kMaxStoredCount);
    }
    InSort = false;
    InvalidateCache();
}

int TDifficultKeys::Save(fileio::TRecFile& file)
{
    PrepareForSave();
    std::array<qint16, kCodeCount> total{}, sample{}, error{};
    for (int i = 1; i <= kCodeCount; ++i) {
        total[i - 1] = qint16(TotalHits[i]);
        sample[i - 1] = qint16(SampleHits[i]);
        error[i - 1] = qint16(ErrorHits[i]);
    }
    int status = file.WriteRecIntArray(total, kCodeCount - 1);
    if (status == 1)
        status = file.WriteRecIntArray(sample, kCodeCount - 1);
    if (status == 1)
        status = file.WriteRecIntArray(error, kCodeCount - 1);
    return status;
}

int TDifficultKeys::LoadUnicode(const QString& data)
{
    if (data.isEmpty())
        return 0;
    QMap<char32_t, TUnicodeDiffKey> keys;
    for (const QString& rawEntry : data.split(QLatin1Char(';'))) {
        const QStringList f = rawEntry.trimmed().split(QLatin1Char(','));
        if (f.size() < 10)
            continue;
        bool ok = false;
        const uint code = f[0].trimmed().toUInt(&ok);
        if (!ok || code <= char32_t(kLastCode) || code > 0x10FFFF)
            continue;
        auto num = [&](int i) { return f[i].trimmed().toUInt(); };   // missing or bad: 0
        keys.insert(char32_t(code), TUnicodeDiffKey{num(1), num(2), num(3), num(4), num(5), num(6), num(7),
                                                    num(8), num(9)});
    }
    FUnicodeDiffKeys = keys;
    UnicodeInSort = false;
    InvalidateCache();
    return 1;
}

QString TDifficultKeys::SaveUnicode() const
{
    QStringList entries;
    for (auto it = FUnicodeDiffKeys.constBegin(); it != FUnicodeDiffKeys.constEnd(); ++it) {
        const TUnicodeDiffKey& k = *it;
        if (k.TotalHits < 1)
            continue;
        entries << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
                       .arg(uint(it.key()))
                       .arg(k.TotalHits)
                       .arg(k.SampleHits)
                       .arg(k.ErrorHits)
                       .arg(k.LastSampleHits)
                       .arg(k.OrigTotalHits)
                       .arg(k.OrigSampleHits)
                       .arg(k.OrigErrorHits)
                       .arg(k.TmSampleHits)
                       .arg(k.TmErrorHits);
    }
    return entries.join(QLatin1Char(';'));
}

} // namespace typing_data
