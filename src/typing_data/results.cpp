#include "typing_data/results.h"

#include "settings/dynamic_settings.h"
#include "settings/fixed_number_format.h"

#include <algorithm>
#include <set>

namespace typing_data {

void TResults::Clear()
{
    ResultList.clear();
    highestID = 0;
    highestKey_ = -1;
}

void TResults::Load(settings::TDynamicSettings* AFile)
{
    if (!AFile)
        return;
    Clear();
    const auto count = settings::parseInt32(AFile->GetSettingSS(QStringLiteral("ReCnt")).trimmed());
    if (!count || *count < 0)
        return;
    // Only the numbers that have a value are tried, however large "ReCnt" is.
    std::set<unsigned> numbers;
    for (const QString& name : AFile->DynamicFile.GetAllValueNames())
        if (const auto n = resultKeyNumber(name.trimmed()); n && *n <= unsigned(*count))
            numbers.insert(*n);
    for (unsigned n : numbers) {
        auto item = std::make_unique<TResultItem>(n);
        if (item->Load(n, AFile) < 0)
            continue;
        highestID = std::max(highestID, int(n));
        ResultList.push_back(std::move(item));
    }
    if (!numbers.empty())
        highestKey_ = *numbers.rbegin();
}

int TResults::Save(settings::TDynamicSettings* AFile) const
{
    if (!AFile)
        return -1;
    const qint64 count = std::max<qint64>(highestID, highestKey_);
    int status = AFile->SetSetting(QStringLiteral("ReCnt"), int(count)) == 1 ? 1 : -1;
    for (const auto& item : ResultList)
        if (item->Save(item->UniqueID, AFile) != 1)
            status = -1;
    return status;
}

unsigned TResults::NextID() const
{
    qint64 top = highestKey_;
    for (const auto& item : ResultList)
        top = std::max<qint64>(top, item->UniqueID);
    return unsigned(top + 1);
}

int TResults::GetResultPriority(const TResultItem* AResult)
{
    if (!AResult)
        return 0;
    const QString& format = AResult->DataFormat;
    const QString& sub = AResult->SubType;
    int priority = 0;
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
    if (format == QLatin1String("TEXT") && sub == QLatin1String("C2"))
        priority = 7;
    else if (format == QLatin1String("TEXT") && sub == QLatin1String("CT"))
        priority = 8;
    else if (format == QLatin1String("TIME") && sub == QLatin1String("NK"))
        priority = 2;
    else if (format == QLatin1String("TIME") && sub == QLatin1String("KB"))
        priority = 5;
    if (sub == QLatin1String("REV"))
        priority = 4;
    return priority;
}

int TResults::AddResult(const TResultItem& AResult)
{
    int index = -1;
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
        ResultList.push_back(std::move(item));
    } else {
        TResultItem& stored = *ResultList[size_t(index)];
        const int newPriority = GetResultPriority(&AResult);
        const int storedPriority = GetResultPriority(&stored);
        const bool replace =
            newPriority > storedPriority
            || (newPriority == storedPriority && (!isTextOrTest(AResult) || AResult.GrossSpeed != 0)
                && (AResult.Checked || !stored.Checked) && AResult.Event >= stored.Event);
        if (!replace)
            return -1;
        moved = stored.Assign(AResult, TypedTextBase);
        id = stored.UniqueID;
        auto item = std::move(ResultList[size_t(index)]);
        ResultList.erase(ResultList.begin() + index);
        ResultList.push_back(std::move(item));
    }
    highestID = int(std::max<qint64>(highestID, id));
    return moved ? int(id) : -2;
}

} // namespace typing_data
