#pragma once
// TChapter: one lesson of a course, the block between "begin chapter" and
// "end chapter": title, duration, picture, the "new keys" lines that
// introduce keys, and its exercises.
#include "course_model/exercise.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace fileio {
class TStreamFile;
}

namespace course_model {

class TBookMark;
class TContents;
struct LessonRunServices;

class TChapter {
public:
    // A new lesson as the editor creates it: lesson time 45, no exercises.
    TChapter();

    static std::unique_ptr<TChapter> CreateFromFile(fileio::TStreamFile& AFile, int ExerciseID, TBookMark* ABookMark,
                                                    TContents* aparent);
    static std::unique_ptr<TChapter> CreateListOnly(fileio::TStreamFile& AFile, int ExerciseID, TBookMark* ABookMark,
                                                    TContents* aparent);
    // Writes the lesson's lines (between "begin chapter" and "end chapter");
    // false when a write failed.
    bool SaveToFile(fileio::TStreamFile& AFile);

    std::vector<std::unique_ptr<TExercise>>& ListExercises() { return Exercises; }
    int ExerciseItems() const { return int(Exercises.size()); }
    // Drills of exercise `ExerciseNumber` (1-based); kNoSuchExercise when out of range.
    int NumberOfEvents(int ExerciseNumber) const;
    int Getpractisetime();

    // Walks the learner through the lesson: its page, the chosen exercises,
    // the lesson-done page. The close code; `Completed`: the lesson was finished.
    int Execute(bool& Completed, LessonRunServices& run);
    // The lesson-done page's answer, or 0 without a page (lesson locked).
    int DoneView(LessonRunServices& run);
    // True when the learner may not go on to the next lesson.
    bool LessonLocked(LessonRunServices& run);

    static constexpr int kNoSuchExercise = -1202;
    static constexpr int kMaxExercises = 200;
    // The exercise whose reading warns of the limit.
    static constexpr int kExerciseWarningAt = kMaxExercises - 1;

    bool ListOnly = false;
    QString Title;
    QString ExtraDescr;
    int VDuration = 0;
    bool staticdurationsystem = false;
    bool hideexercises = false;
    bool DynamicDuration = false;
    int PractiseTime = 45;
    std::vector<std::unique_ptr<TExercise>> Exercises;
    QString PictureFile;
    QString mynewkeys;
    TBookMark* BookMark = nullptr;
    TContents* Parent = nullptr;
    int ChapterNumber = 0;
    QStringList KeyLevelDataList;

private:
    void read(fileio::TStreamFile& AFile);
    void readNewKeys(const QString& value);
    void addExercise(std::unique_ptr<TExercise> ex, int& currentLevel, int& weightSum);
    void setDurations(int weightSum);
};

} // namespace course_model
