#pragma once
// TResults: the user's result store inside the user's settings file. It keeps
// one record per identified exercise (the best or latest, by priority),
// answers the course views' questions and is loaded and saved with the user.
#include "typing_data/result_item.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

namespace settings {
class TDynamicSettings;
}

namespace typing_data {

class TResults {
public:
    TResults() = default;
    TResults(const TResults&) = delete;
    TResults& operator=(const TResults&) = delete;

    void Clear();
    // Reads "ReCnt" and every "Re" + n value up to it that exists.
    void Load(settings::TDynamicSettings* AFile);
    // "ReCnt" and every record under its own number; 1, or -1 when the
    // settings refuse a value.
    int Save(settings::TDynamicSettings* AFile) const;

    // The number a new record gets: one above every number in use, also above
    // records that could not be read, so no stored line is overwritten.
    // The drill runner numbers its result (and its typed-text file) with it.
    unsigned NextID() const;

    // Merges a copy of AResult; returns the number of the record that now
    // holds it, -1 when the stored record wins, or -2 when the result was
    // stored but its typed-text file could not be moved to its number.
    int AddResult(const TResultItem& AResult);

    int GetResultIndex(const QString& AIDName) const;
    TResultItem* GetResult(const QString& AIDName);
    int GetResultIndex(const QString& ACourse, int ALesson, int AExercise) const;
    TResultItem* GetResult(const QString& ACourse, int ALesson, int AExercise);
    static int GetResultPriority(const TResultItem* AResult);

    // Records matching the condition (non-owning; the store keeps them).
    QList<TResultItem*> GetResultList(const TResultItem& AConditionResult, bool OrderByTime,
                                      bool OrderByNumbers = false);
    QList<TResultItem*> GetCourseResults(const QString& ACourse, bool OrderByTime);
    QList<TResultItem*> GetTestResults(bool OrderByTime);
    TResultItem* GetLastTestResult();
    bool ExerciseChecked(const QString& ACourse, int ALesson, int AExercise) const;
    void MarkExerciseUnChecked(const TResultItem& AResult);
    int CheckedExercises(const QString& ACourse) const;
    QStringList GetValues(const QString& AValueType, const QString& ACourse, QStringList* ADetails = nullptr) const;
    QStringList GetSortedValues(const QString& AValueType, const QString& ACourse, QStringList* ADetails = nullptr);

    // Records in list order.
    int count() const { return int(ResultList.size()); }
    const TResultItem& at(int i) const { return *ResultList[size_t(i)]; }

    int highestID = 0;
    // The user's file name without extension in the data folder; results of
    // typing tests keep their typed text in this name + ".TT" + number.
    QString TypedTextBase;

private:
    std::vector<std::unique_ptr<TResultItem>> ResultList;
    // The largest "Re" number met while loading, readable or not; -1 for none.
    qint64 highestKey_ = -1;
};

} // namespace typing_data
