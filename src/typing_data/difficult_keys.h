#pragma once
// TDifficultKeys: per-character keystroke and error counts, blended from the
// recent keystrokes into the long-term figures, turned into a difficulty
// index per character and ranked by it.
//
// Keys are Unicode code points. Codes 33..255 are counted in fixed arrays
// (they form the statistics block of the user's ".DTA" file); characters above
// 255 live in a dictionary (the user's "unicodediffkeys" value); codes 0..32
// are never counted. Callers holding an 8-bit character convert it through the
// system code page first (AddErrorInfoAnsi, GetIndexAnsi).
#include <QChar>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <array>
#include <cstdint>

namespace fileio {
class TRecFile;
}

namespace typing_data {

// Counts of a character above 255, in stored order.
struct TUnicodeDiffKey {
    quint32 TotalHits = 0;
    quint32 SampleHits = 0;
    quint32 ErrorHits = 0;
    quint32 LastSampleHits = 0;
    quint32 OrigTotalHits = 0;
    quint32 OrigSampleHits = 0;
    quint32 OrigErrorHits = 0;
    quint32 TmSampleHits = 0;
    quint32 TmErrorHits = 0;
};

class TDifficultKeys {
public:
    static constexpr int kFirstCode = 33;
    static constexpr int kLastCode = 255;
    static constexpr int kCodeCount = kLastCode - kFirstCode + 1;   // 223
    // Element i (1..223) belongs to code i + 32; element 0 is unused.
    using CharList = std::array<qint32, kCodeCount + 1>;
    using RankEntry = QPair<char32_t, double>;

    static const QString kDefaultLimitedChars;

    explicit TDifficultKeys(int combLimit = 8);

    void Clear();

    void AddErrorInfo(char32_t ch, bool hasError);
    void AddErrorInfoAnsi(char ch, bool hasError);

    void CombineInfo();
    void CombineUnicodeInfo();

    double GetIndex(char32_t ch) const;
    double GetIndexAnsi(char ch) const;

    void SortCombined();
    // 1-based positions in the merged ranking; 0 beyond its end.
    char32_t Chars(int index);
    double Indexes(int index);
    int LastSample(int index);

    // Mode 0 any character, 1 only those equal to their lower-case form,
    // 2 only those equal to their upper-case form.
    QString GetDifficultKeys(int amount, int mode = 0);
    QString GetDifficultLowerKeys(int amount) { return GetDifficultKeys(amount, 1); }
    QString GetDifficultUpperKeys(int amount) { return GetDifficultKeys(amount, 2); }
    QByteArray AnsiGetDifficultKeys(int amount, int mode = 0);
    QByteArray AnsiGetDifficultLowerKeys(int amount) { return AnsiGetDifficultKeys(amount, 1); }
    QByteArray AnsiGetDifficultUpperKeys(int amount) { return AnsiGetDifficultKeys(amount, 2); }
    QString GetUnicodeDifficultKeys(int amount);
    double GradeValue();

    const QList<RankEntry>& GetCachedRanking();

    // The statistics block of a record file: three arrays of 223 signed 16-bit
    // values (TotalHits, SampleHits, ErrorHits). Loading leaves the characters
    // above 255 as they are. Return the file's status.
    int Load(fileio::TRecFile& file);
    int Save(fileio::TRecFile& file);
    // The three arrays as Save writes them, after CombineInfo and scaling.
    void PrepareForSave();

    // Characters above 255 as the "unicodediffkeys" value.
    int LoadUnicode(const QString& data);
    QString SaveUnicode() const;

    QString LimitedChars() const { return vLimitedChars; }
    void SetLimitedChars(const QString& chars);
    bool UseLimitedChars() const { return vUseLimitedChars; }

    int CombLimit() const { return combLimit_; }
    const QMap<char32_t, TUnicodeDiffKey>& UnicodeDiffKeys() const { return FUnicodeDiffKeys; }
    const TUnicodeDiffKey* UnicodeKey(char32_t ch) const;

    // Counts of codes 33..255, indexed as CharList.
    CharList TmSampleHits{}, TmErrorHits{};
    CharList OrigTotalHits{}, OrigSampleHits{}, OrigErrorHits{};
    CharList TotalHits{}, SampleHits{}, ErrorHits{};
    CharList LastSampleHits{};

    static constexpr int MedRangeLimit = 33;
    static constexpr int HighRangeLimit = 66;

private:
    static int slot(char32_t ch) { return int(ch) - 32; }
    // The counts of codes 33..255 := 0; the characters above 255 stay.
    void clearCodeCounts();
    bool passesFilter(char32_t ch) const;
    double unicodeIndex(char32_t ch) const;
    double arrayIndex(int code) const;
    void InvalidateCache() { FCacheValid = false; }
    void SortKeys();
    void SortUnicode();

    bool vUseLimitedChars = false;   // off until a filter text is set
    QString vLimitedChars = kDefaultLimitedChars;
    int combLimit_;

    QMap<char32_t, TUnicodeDiffKey> FUnicodeDiffKeys;
    QList<RankEntry> FCachedMergedRanking;
    bool FCacheValid = false;
    CharList SortList{};
    bool InSort = false;
    QList<char32_t> UnicodeSortList;
    bool UnicodeInSort = false;
};

} // namespace typing_data
