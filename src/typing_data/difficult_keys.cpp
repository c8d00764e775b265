/*
 * Counts keystrokes and errors per character and turns them into difficulty indices. AddErrorInfo
 * raises only the recent (Tm) counts, either in the arrays for codes 33..255 or in the dictionary
 * for higher code points. CombineInfo blends those recent counts into the Total, Sample and Error
 * figures that GetIndex reads, so new keystrokes change an index only after a combine. Methods
 * that change the counts or the filter mark the sorted order or the merged cache as stale.
 */
#include "typing_data/difficult_keys.h"

#include "platform/codepage.h"
#include "platform/services.h"
#include "typing_data/rounding.h"

#include <algorithm>

namespace typing_data {

const QString TDifficultKeys::kDefaultLimitedChars = QString::fromUtf8(
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZåäöÅÄÖüÜÇçÆæŒœŠŒŽšœžŸÀÁÂÃÄÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖÚÛÜÝàáâãäæçèéêëìíîïðñòóôõöúûüýÿ");

// A limit of zero or less becomes 8, which keeps combine's divisions by combLimit away from zero.
TDifficultKeys::TDifficultKeys(int combLimit) : combLimit_(combLimit > 0 ? combLimit : 8) {}

void TDifficultKeys::Clear()
{
    clearCodeCounts();
    FUnicodeDiffKeys.clear();
    UnicodeInSort = false;
}

void TDifficultKeys::clearCodeCounts()
{
    for (CharList* list : {&TmSampleHits, &TmErrorHits, &OrigTotalHits, &OrigSampleHits, &OrigErrorHits,
                           &TotalHits, &SampleHits, &ErrorHits, &LastSampleHits})
        list->fill(0);
    InSort = false;
    InvalidateCache();
}

void TDifficultKeys::AddErrorInfo(char32_t ch, bool hasError)
{
    if (ch <= 32)
        return;
    if (ch > char32_t(kLastCode)) {
        TUnicodeDiffKey& key = FUnicodeDiffKeys[ch];   // created zeroed when missing
        ++key.TmSampleHits;
        if (hasError)
            ++key.TmErrorHits;
        UnicodeInSort = false;
    } else {
        const int i = slot(ch);
        ++TmSampleHits[i];
        if (hasError)
            ++TmErrorHits[i];
        InSort = false;
    }
    InvalidateCache();
}

void TDifficultKeys::AddErrorInfoAnsi(char ch, bool hasError)
{
    // The byte is decoded through the system code page, so a byte that maps above 255 is counted
    // in the dictionary.
    AddErrorInfo(platform::codePage().decodeByte(static_cast<unsigned char>(ch)).unicode(), hasError);
}

bool TDifficultKeys::passesFilter(char32_t ch) const
{
    // Without a filter every character passes, and comma and period pass even when a filter is
    // set.
    if (!vUseLimitedChars || ch == U',' || ch == U'.')
        return true;
    if (ch > 0xFFFF)
        return vLimitedChars.contains(QString::fromUcs4(&ch, 1));
    return vLimitedChars.contains(QChar(char16_t(ch)));
}

double TDifficultKeys::arrayIndex(int code) const
{
    const int i = code - 32;
    // E.g. 3 errors in 20 samples give 15 percent; with only 5 total hits that is damped to 7.5,
    // and the index is 30.
    double p = SampleHits[i] > 0 ? double(ErrorHits[i]) * 100.0 / SampleHits[i] : 0.0;
    if (p > 0 && TotalHits[i] < 10)
        p = p * TotalHits[i] / 10.0;
    return 4 * p;
}

double TDifficultKeys::unicodeIndex(char32_t ch) const
{
    const auto it = FUnicodeDiffKeys.constFind(ch);
    if (it == FUnicodeDiffKeys.constEnd() || it->TotalHits == 0 || it->SampleHits == 0)
        return 0;
    // Unlike the array index, this one is neither damped nor multiplied by 4, and it is never
    // below 1.
    return std::max(1.0, double(it->ErrorHits) * 100.0 / it->SampleHits);
}

double TDifficultKeys::GetIndex(char32_t ch) const
{
    if (ch <= 32)
        return 0;
    if (ch > char32_t(kLastCode))
        return unicodeIndex(ch);
    if (!passesFilter(ch))
        return 0;
    return arrayIndex(int(ch));
}

double TDifficultKeys::GetIndexAnsi(char ch) const
{
    return GetIndex(platform::codePage().decodeByte(static_cast<unsigned char>(ch)).unicode());
}

const TUnicodeDiffKey* TDifficultKeys::UnicodeKey(char32_t ch) const
{
    const auto it = FUnicodeDiffKeys.constFind(ch);
    return it == FUnicodeDiffKeys.constEnd() ? nullptr : &*it;
}

void TDifficultKeys::SetLimitedChars(const QString& chars)
{
    vLimitedChars = chars;
    vUseLimitedChars = !chars.isEmpty();
    InSort = false;
    InvalidateCache();
}

namespace {

// The nine counts of one character, whichever storage holds them.
template <typename T>
struct Counts {
    T& total; T& sample; T& error; T& last;
    T& origTotal; T& origSample; T& origError;
    T& tmSample; T& tmError;
};

// Commits the recent counts of one character; "index" gives the difficulty
// index of the blended figures.
template <typename T, typename IndexFn>
void combine(Counts<T> c, int combLimit, IndexFn index)
{
    const long long a = c.tmSample;
    if (a <= 0)
        return;
    long long total = a + static_cast<long long>(c.origTotal);
    if (total > 29000)
        total = 25000;
    c.total = T(total);
    // Old figures weigh less as the recent samples grow: with limit 8 and 3 recent samples, w is
    // 0.625, so 40 old samples give 25 + 3 = 28.
    const double w = std::max(0.0, double(combLimit - a) / combLimit);
    c.sample = T(roundHalfEven(double(c.origSample) * w) + a);
    c.error = T(roundHalfEven(double(c.origError) * w) + static_cast<long long>(c.tmError));
    const double idx = index();
    // The index reflects the figures just written; above 100 the errors are scaled by 100/idx, so
    // an index of 200 halves them.
    if (idx > 100)
        c.error = T(roundHalfEven(double(c.error) * 100.0 / idx));
    c.last = T(a);
    // Up to combLimit recent samples, the baseline and the recent counts stay, so the next combine
    // recomputes from the same baseline; beyond it, the blend becomes the baseline and the recent
    // counts restart.
    if (a > combLimit) {
        c.origTotal = c.total;
        c.origSample = c.sample;
        c.origError = c.error;
        c.tmSample = 0;
        c.tmError = 0;
    }
}

} // namespace

void TDifficultKeys::CombineInfo()
{
    for (int i = 1; i <= kCodeCount; ++i) {
        // Slot i is code i + 32; GetIndex gives 0 for characters the filter drops, so their errors
        // are never scaled down.
        combine(Counts<qint32>{TotalHits[i], SampleHits[i], ErrorHits[i], LastSampleHits[i], OrigTotalHits[i],
                               OrigSampleHits[i], OrigErrorHits[i], TmSampleHits[i], TmErrorHits[i]},
                combLimit_, [&] { return GetIndex(char32_t(i + 32)); });
    }
    InSort = false;
    CombineUnicodeInfo();
}

void TDifficultKeys::CombineUnicodeInfo()
{
    for (auto it = FUnicodeDiffKeys.begin(); it != FUnicodeDiffKeys.end(); ++it) {
        TUnicodeDiffKey& k = *it;
        const char32_t ch = it.key();
        combine(Counts<quint32>{k.TotalHits, k.SampleHits, k.ErrorHits, k.LastSampleHits, k.OrigTotalHits,
                                k.OrigSampleHits, k.OrigErrorHits, k.TmSampleHits, k.TmErrorHits},
                combLimit_, [&] { return unicodeIndex(ch); });
    }
    InSort = false;
    UnicodeInSort = false;
    InvalidateCache();
}

} // namespace typing_data
