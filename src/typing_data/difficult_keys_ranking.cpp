// Ranking of the characters by difficulty index: the codes 33..255, the
// characters above 255, and the merged ranking that callers read.
#include "typing_data/difficult_keys.h"

#include "platform/codepage.h"
#include "platform/services.h"

#include <algorithm>

namespace typing_data {

namespace {

// One code point as text; above U+FFFF this is two UTF-16 units.
QString charText(char32_t ch)
{
    return QString::fromUcs4(&ch, 1);
}

bool matchesMode(char32_t ch, int mode)
{
    // Caseless characters such as digits match both modes 1 and 2.
    if (mode == 1)
        return QChar::toLower(ch) == ch;
    if (mode == 2)
        return QChar::toUpper(ch) == ch;
    return true;
}

} // namespace

void TDifficultKeys::SortKeys()
{
    // The sorted list stays valid until the counts, a combine or the filter change and clear
    // InSort.
    if (InSort)
        return;
    QList<int> codes;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const int i = code - 32;
        // Only characters with blended hits that pass the filter are ranked, and an index of 0 is
        // still included.
        if (TotalHits[i] > 0 && SampleHits[i] > 0 && passesFilter(char32_t(code)))
            codes.append(code);
    }
    // Selection sort: the first maximum of the rest is swapped in, so equal
    // indices keep the order the tutor shows.
    for (int pos = 0; pos < codes.size(); ++pos) {
        int best = pos;
        for (int j = pos + 1; j < codes.size(); ++j)
            if (GetIndex(char32_t(codes[j])) > GetIndex(char32_t(codes[best])))
                best = j;
        if (best != pos)
            codes.swapItemsAt(pos, best);
    }
    // SortList is 1-based and ends at the first 0, which is how the readers below find its end.
    SortList.fill(0);
    for (int pos = 0; pos < codes.size(); ++pos)
        SortList[pos + 1] = codes[pos];
    InSort = true;
    InvalidateCache();
}

void TDifficultKeys::SortUnicode()
{
    if (UnicodeInSort)
        return;
    UnicodeSortList.clear();
    for (auto it = FUnicodeDiffKeys.constBegin(); it != FUnicodeDiffKeys.constEnd(); ++it)
        if (unicodeIndex(it.key()) > 0)
            UnicodeSortList.append(it.key());
    // QMap iterates by ascending code point, so equal indices stay in that order after the stable
    // sort.
    std::stable_sort(UnicodeSortList.begin(), UnicodeSortList.end(),
                     [this](char32_t a, char32_t b) { return unicodeIndex(a) > unicodeIndex(b); });
    UnicodeInSort = true;
    InvalidateCache();
}

const QList<TDifficultKeys::RankEntry>& TDifficultKeys::GetCachedRanking()
{
    SortKeys();
    SortUnicode();
    // Sorting first matters: SortKeys and SortUnicode invalidate the cache each time they rebuild,
    // so a stale sort forces a new merge.
    if (FCacheValid)
        return FCachedMergedRanking;
    FCachedMergedRanking.clear();
    for (char32_t ch : std::as_const(UnicodeSortList)) {
        const double idx = unicodeIndex(ch);
        // The filter is applied to characters above 255 only here, not in SortUnicode or
        // GetUnicodeDifficultKeys.
        if (passesFilter(ch) && idx > 0)
            FCachedMergedRanking.append({ch, idx});
    }
    for (int pos = 1; pos <= kCodeCount && SortList[pos] != 0; ++pos) {
        const char32_t ch = char32_t(SortList[pos]);
        const double idx = GetIndex(ch);
        // Zero indices, which SortKeys does rank, are dropped from the merged list.
        if (passesFilter(ch) && idx > 0)
            FCachedMergedRanking.append({ch, idx});
    }
    // Equal indices keep the order above: characters above 255 first.
    std::stable_sort(FCachedMergedRanking.begin(), FCachedMergedRanking.end(),
                     [](const RankEntry& a, const RankEntry& b) { return a.second > b.second; });
    FCacheValid = true;
    return FCachedMergedRanking;
}

void TDifficultKeys::SortCombined()
{
    GetCachedRanking();
}

char32_t TDifficultKeys::Chars(int index)
{
    const auto& ranking = GetCachedRanking();
    // Positions outside 1..size give 0, which LastSample treats as no character.
    return index >= 1 && index <= ranking.size() ? ranking[index - 1].first : 0;
}

double TDifficultKeys::Indexes(int index)
{
    const auto& ranking = GetCachedRanking();
    return index >= 1 && index <= ranking.size() ? ranking[index - 1].second : 0;
}

int TDifficultKeys::LastSample(int index)
{
    const char32_t ch = Chars(index);
    if (ch == 0)
        return 0;
    if (ch > char32_t(kLastCode)) {
        const TUnicodeDiffKey* key = UnicodeKey(ch);
        return key ? int(key->LastSampleHits) : 0;
    }
    return LastSampleHits[slot(ch)];
}

QString TDifficultKeys::GetDifficultKeys(int amount, int mode)
{
    QString keys;
    int taken = 0;
    for (const RankEntry& entry : GetCachedRanking()) {
        // Characters skipped by the mode do not use up the amount, and an amount of 0 or less
        // gives an empty text.
        if (taken >= amount)
            break;
        if (!matchesMode(entry.first, mode))
            continue;
        keys += charText(entry.first);
        ++taken;
    }
    return keys;
}

QByteArray TDifficultKeys::AnsiGetDifficultKeys(int amount, int mode)
{
    return platform::codePage().encode(GetDifficultKeys(amount, mode));
}

QString TDifficultKeys::GetUnicodeDifficultKeys(int amount)
{
    // This reads the unfiltered dictionary ranking directly, so characters above 255 that the
    // filter drops can appear here.
    SortUnicode();
    QString keys;
    for (int i = 0; i < UnicodeSortList.size() && i < amount; ++i)
        keys += charText(UnicodeSortList[i]);
    return keys;
}

double TDifficultKeys::GradeValue()
{
    SortKeys();
    double sum = 0;
    int n = 0;
    // The mean index of the top 50 codes 33..255. Characters above 255 are left out, ranked codes
    // with no errors count as 0, and an empty ranking gives 0.
    for (int pos = 1; pos <= 50 && SortList[pos] != 0; ++pos, ++n)
        sum += GetIndex(char32_t(SortList[pos]));
    return n ? sum / n : 0;
}

} // namespace typing_data
