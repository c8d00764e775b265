#pragma once
// TResults: the user's result store inside the user's settings file. It keeps
// one record per identified exercise (the best or latest, by priority),
// answers the course views' questions and is loaded and saved with the user.
#include "typing_data/result_item.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

namespace settings {
class TDynamicSettings;
}

namespace typing_data {

// The records stay in the settings file as the lines they are stored as:
// loading notes only which record numbers exist, and a record is decoded
// when a question needs it. Records a caller is handed (or that changed) are
// kept decoded; walks over every record decode one at a time into a scratch
// record, so memory and start-up do not grow with the user's history.
class TResults {
public:
    TResults() = default;
    TResults(const TResults&) = delete;
    TResults& operator=(const TResults&) = delete;

    void Clear();
    // Notes "ReCnt" and which "Re" + n values up to it exist; the file stays
    // the records' home until the store is cleared or loaded again.
    void Load(settings::TDynamicSettings* AFile);
    // "ReCnt" and the records whose lines may differ from the file's: new,
    // replaced or handed out ones (every record when AFile is not the file
    // the store was loaded from); 1, or -1 when the settings refuse a value.
    int Save(settings::TDynamicSettings* AFile) const;

    // The number a new record gets: one above every number in use, also above
    // records that could not be read, so no stored line is overwritten.
    // The drill runner numbers its result (and its typed-text file) with it.
    unsigned NextID() const;
    // The largest number of a readable or added record (0 for none).
    int highestID() const;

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

    // Records in list order; the number of a record without decoding it.
    int count() const;
    const TResultItem& at(int i) const { return *held(size_t(i)); }
    unsigned idAt(int i) const;

    // The user's file name without extension in the data folder; results of
    // typing tests keep their typed text in this name + ".TT" + number.
    QString TypedTextBase;

private:
    // A record in list order: its number and what finding it by name or by
    // exercise compares first, so a search decodes only likely records.
    struct Entry {
        unsigned id = 0;
        quint32 nameHash = 0;
        quint32 exerciseHash = 0;
    };
    static Entry entryOf(const TResultItem& r);
    static quint32 exerciseHash(const QString& course, int lesson, int exercise);

    // Reads the noted numbers into entries the first time the list is needed;
    // records that do not read are left out.
    void scan() const;
    // Record i decoded: the kept one, or `scratch` filled from the file.
    const TResultItem& view(size_t i, TResultItem& scratch) const;
    // Record i kept decoded, so that the caller may hold and change it.
    TResultItem* held(size_t i) const;
    // The index of the first record `matches` accepts among those whose
    // `hash` member equals `wanted`; -1 for none.
    template <typename Matches>
    int find(quint32 Entry::*hash, quint32 wanted, Matches matches) const;

    settings::TDynamicSettings* source_ = nullptr;
    mutable std::vector<unsigned> noted_;   // numbers found by Load, not yet scanned
    mutable std::vector<Entry> entries_;    // the list, once scanned
    mutable std::unordered_map<unsigned, std::unique_ptr<TResultItem>> kept_;
    mutable int highestID_ = 0;
    // The largest "Re" number met while loading, readable or not; -1 for none.
    qint64 highestKey_ = -1;
};

} // namespace typing_data
