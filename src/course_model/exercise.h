#pragma once
// TExercise: one exercise of a lesson, the block between "begin exercise" and
// "end exercise", with its drills.
#include "course_model/compact_text.h"
#include "course_model/drill_kinds.h"
#include "course_model/event_loader.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace fileio {
class TStreamFile;
}

namespace course_model {

class TBookMark;
class TChapter;
struct LearnerView;
struct LessonRunServices;

class TExercise {
public:
    // A new exercise as the editor creates it: "MESSAGE", weight 100, 5 minutes.
    TExercise();

    // Reads the lines after "begin exercise" up to "end exercise" and counts
    // the exercise in the progress record.
    // Problems in the file are told where `learner` says (a plain box without one).
    static std::unique_ptr<TExercise> CreateFromFile(fileio::TStreamFile& AFile, TBookMark* ABookMark,
                                                     bool astaticdurationsystem, const KeyboardContext& keyboard,
                                                     const LearnerView* learner);
    // Writes the exercise's lines; false when a write failed.
    bool SaveToFile(fileio::TStreamFile& AFile);

    void SetKeyLevel(int Value);
    void SetDuration(int Value);
    int NumberOfEvents() const { return int(EventLoaders.size()); }
    bool OnlyMessageEvents() const;
    int GetChapterNumber() const;
    // Appends a drill read from a line, deciding whether it is active.
    TEventLoader& addDrill(const QString& line, const KeyboardContext& keyboard, const LearnerView* learner = nullptr);
    TEventLoader& addDrill(std::unique_ptr<TEventLoader> drill, const KeyboardContext& keyboard,
                           const LearnerView* learner = nullptr);

    // Runs the active drills from the progress record's Event on; the close
    // code of the last drill run, or kDrillBeyondExercise. `Completed`: the
    // exercise was finished in this pass.
    int execute(bool& Completed, LessonRunServices& run);

    static constexpr int kMaxDrills = 20;
    // The drill line from which on an active drill warns of the limit.
    static constexpr int kDrillWarningFrom = kMaxDrills - 1;
    static constexpr int kDrillBeyondExercise = -1301;

    int VID = 0;
    QString ExerciseType = QStringLiteral("MESSAGE");
    QString PureExerciseType;
    int VDuration = 5;
    int VDurationRatio = 100;
    int VKeyLevel = 0;
    std::vector<std::unique_ptr<TEventLoader>> EventLoaders;
    int TotalDurationRatio = 0;
    bool staticdurationsystem = false;
    bool DynamicDuration = false;
    TChapter* Parent = nullptr;
    TBookMark* BookMark = nullptr;
    QString Notes;
    int nonactiveevents = 0;
    QStringList KeyLevelList;

private:
    // ExerciseType as the drills' ResultTestName: one text for all of them.
    CompactText typeText_;
};

} // namespace course_model
