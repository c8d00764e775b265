/*
 * Keeps the result records of one settings file and reads them lazily. Load only notes the record
 * numbers whose keys exist, up to "ReCnt". The first count, idAt, highestID, held or AddResult
 * call runs scan, which reads each noted line once into a small entry (number, name hash, exercise
 * hash) and drops unreadable ones. Full records are read again on demand: held keeps one in kept_,
 * marking it as possibly changed, while view reads into a caller's scratch. Save writes only kept
 * records back to their own file, but every record to another file.
 */
#include "typing_data/results.h"

#include "platform/codepage.h"
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "settings/fixed_number_format.h"

#include <QHash>
#include <algorithm>
#include <iterator>

namespace typing_data {

void TResults::Clear()
{
    source_ = nullptr;
    noted_.clear();
    entries_.clear();
    kept_.clear();
    highestID_ = 0;
    // -1 means no result key was seen.
    highestKey_ = -1;
}

void TResults::Load(settings::TDynamicSettings* AFile)
{
    if (!AFile)
        return;
    Clear();
    source_ = AFile;
    const auto count = settings::parseInt32(AFile->GetSettingSS(QStringLiteral("ReCnt")).trimmed());
    // A missing, unreadable or negative count leaves the store empty.
    if (!count || *count < 0)
        return;
    // Only the numbers that have a value are tried, however large "ReCnt" is.
    const platform::CodePage& page = platform::codePage();
    AFile->DynamicFile.VisitValueNames([&](QByteArrayView stored) {
        // Short names, all of them in a user's file, are decoded on the stack.
        char16_t buffer[32];
        QString longName;
        QStringView name;
        if (stored.size() <= qsizetype(std::size(buffer))) {
            for (qsizetype i = 0; i < stored.size(); ++i)
                buffer[i] = page.decodeByte(uchar(stored[i])).unicode();
            name = QStringView(buffer, stored.size());
        } else {
            longName = page.decode(stored);
            name = longName;
        }
        // Names are trimmed, so " Re5 " counts. Numbers above the count are skipped: with ReCnt
        // 10, Re11 is ignored.
        if (const auto n = resultKeyNumber(name.trimmed()); n && *n <= unsigned(*count))
            noted_.push_back(*n);
    });
    std::sort(noted_.begin(), noted_.end());
    // Names differing only in letter case, such as "re5" and "RE5", give the same number once.
    noted_.erase(std::unique(noted_.begin(), noted_.end()), noted_.end());
    noted_.shrink_to_fit();
    // highestKey_ is the largest number with a key, readable or not, so NextID never reuses it.
    if (!noted_.empty())
        highestKey_ = noted_.back();
}

void TResults::scan() const
{
    if (noted_.empty())
        return;
    entries_.reserve(entries_.size() + noted_.size());
    TResultItem scratch;
    for (unsigned n : noted_) {
        // An unreadable record is left out of entries_ but still counts through highestKey_.
        if (scratch.Load(n, source_) < 0)
            continue;
        highestID_ = std::max(highestID_, int(n));
        entries_.push_back(entryOf(scratch));
    }
    // Clearing noted_ makes every later scan return at once.
    noted_.clear();
    noted_.shrink_to_fit();
}

quint32 TResults::exerciseHash(const QString& course, int lesson, int exercise)
{
    return quint32(qHashMulti(0, course, lesson, exercise));
}

TResults::Entry TResults::entryOf(const TResultItem& r)
{
    return Entry{r.UniqueID, quint32(qHash(r.IDName)), exerciseHash(r.Course, r.Lesson, r.Exercise)};
}

const TResultItem& TResults::view(size_t i, TResultItem& scratch) const
{
    const unsigned id = entries_[i].id;
    // A kept record wins because it may hold changes not yet saved.
    if (const auto it = kept_.find(id); it != kept_.end())
        return *it->second;
    // A line changed behind the store's back since it was scanned reads as
    // an empty record rather than as its neighbour.
    if (scratch.Load(id, source_) < 0) {
        scratch.Reset();
        scratch.UniqueID = id;
    }
    return scratch;
}

TResultItem* TResults::held(size_t i) const
{
    scan();
    const unsigned id = entries_[i].id;
    // operator[] creates an empty slot on first use, and the record is read into it only then.
    auto& slot = kept_[id];
    if (!slot) {
        slot = std::make_unique<TResultItem>(id);
        if (slot->Load(id, source_) < 0) {
            slot->Reset();
            slot->UniqueID = id;
        }
    }
    return slot.get();
}

int TResults::count() const
{
    scan();
    return int(entries_.size());
}

unsigned TResults::idAt(int i) const
{
    scan();
    return entries_[size_t(i)].id;
}

int TResults::highestID() const
{
    scan();
    return highestID_;
}

int TResults::Save(settings::TDynamicSettings* AFile) const
{
    if (!AFile)
        return -1;
    // Every record goes into another file; into its own file only those
    // whose line may have changed, the others are there as they were read.
    const bool everyRecord = source_ && AFile != source_;
    // Writing to its own file needs no scan: records never loaded cannot have changed.
    if (everyRecord)
        scan();
    // ReCnt covers readable records, every key seen and every entry, so no stored line falls above
    // it. With keys 3 and 9, where 9 is unreadable, the count is 9.
    qint64 count = std::max<qint64>(highestID_, highestKey_);
    for (const Entry& e : entries_)
        count = std::max<qint64>(count, e.id);
    int status = AFile->SetSetting(QStringLiteral("ReCnt"), int(count)) == 1 ? 1 : -1;
    TResultItem scratch;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const bool kept = kept_.count(entries_[i].id) != 0;
        if (!kept && !everyRecord)
            continue;
        const TResultItem& item = view(i, scratch);
        if (item.Save(item.UniqueID, AFile) != 1)
            status = -1;
    }
    return status;
}

unsigned TResults::NextID() const
{
    // With keys up to 9 this gives 10, even when 9 is unreadable. An empty store has highestKey_
    // -1 and gives 0.
    qint64 top = highestKey_;
    for (const Entry& e : entries_)
        top = std::max<qint64>(top, e.id);
    return unsigned(top + 1);
}

int TResults::GetResultPriority(const TResultItem* AResult)
{
    if (!AResult)
        return 0;
    const QString& format = AResult->DataFormat;
    const QString& sub = AResult->SubType;
    int priority = 0;
    // Unknown formats keep priority 0, below every named one.
    if (format == QLatin1String("STD"))
        priority = 1;
    else if (format == QLatin1String("TIME"))
        priority = 3;
    else if (format == QLatin1String("GAME"))
        priority = 4;
    else if (format == QLatin1String("TEXT"))
        priority = 5;
    else if (format == QLatin1String("TEST"))
        priority = 10;
    // These pairs override the format's priority: TEXT C2 gives 7, TEXT CT gives 8, TIME NK gives
    // 2 and TIME KB gives 5.
    if (format == QLatin1String("TEXT") && sub == QLatin1String("C2"))
        priority = 7;
    else if (format == QLatin1String("TEXT") && sub == QLatin1String("CT"))
        priority = 8;
    else if (format == QLatin1String("TIME") && sub == QLatin1String("NK"))
        priority = 2;
    else if (format == QLatin1String("TIME") && sub == QLatin1String("KB"))
        priority = 5;
    // REV wins over everything; a TEST REV result gives 4, not 10.
    if (sub == QLatin1String("REV"))
        priority = 4;
    return priority;
}

int TResults::AddResult(const TResultItem& AResult)
{
    scan();
    int index = -1;
    // Other identification formats never match and always make a new record.
    if (AResult.IDFormat == QLatin1String("NAME"))
        index = GetResultIndex(AResult.IDName);
    else if (AResult.IDFormat == QLatin1String("BKM"))
        index = GetResultIndex(AResult.Course, AResult.Lesson, AResult.Exercise);

    bool moved = true;
    unsigned id = 0;
    if (index < 0) {
        auto item = std::make_unique<TResultItem>(NextID());
        moved = item->Assign(AResult, TypedTextBase);
        id = item->UniqueID;
        entries_.push_back(entryOf(*item));
        // Keeping the new record is what makes Save write it.
        kept_[id] = std::move(item);
    } else {
        TResultItem& stored = *held(size_t(index));
        const int newPriority = GetResultPriority(&AResult);
        const int storedPriority = GetResultPriority(&stored);
        // A higher priority always replaces. At equal priority, a TEXT or TEST result with zero
        // gross speed never replaces, an unchecked one cannot replace a checked one, and the event
        // must not go back.
        const bool replace =
            newPriority > storedPriority
            || (newPriority == storedPriority && (!isTextOrTest(AResult) || AResult.GrossSpeed != 0)
                && (AResult.Checked || !stored.Checked) && AResult.Event >= stored.Event);
        if (!replace)
            return -1;
        moved = stored.Assign(AResult, TypedTextBase);
        id = stored.UniqueID;
        // The entry is rebuilt and moved to the end, since its name and exercise hashes may have
        // changed.
        entries_.erase(entries_.begin() + index);
        entries_.push_back(entryOf(stored));
    }
    highestID_ = int(std::max<qint64>(highestID_, id));
    // -2 means the record was stored but its typed-text file could not be moved; -1 above means
    // the stored result was kept.
    return moved ? int(id) : -2;
}

} // namespace typing_data
