#pragma once
// The exercise page without its widgets: its values for the current exercise
// and the author's edits of them.
#include <QString>
#include <QStringList>
#include <vector>

namespace editor_session {

class EditorSession;

struct ExercisePageValues {
    QStringList newKeys;           // ExcNewKeysList
    std::vector<bool> inherited;   // per item: the previous exercise has it too
    QString newKeysCaption;
    QString name;
    QString notes;
    QString duration;
    bool durationEnabled = true;   // false in the static duration system
    QString durationLabel;
    QString drillCount;            // "Amount of drills in this exercise: n"
    QString activity;              // which drills the current layout supports
};

class ExercisePage {
public:
    explicit ExercisePage(EditorSession& session) : session_(session) {}

    ExercisePageValues values() const;

    void ExerciseNameChange(const QString& text);
    // Called with the whole text on every change, so typing, paste and cut
    // all reach the exercise.
    void ExerciseNotesChange(const QString& text);
    // The exercise takes the minutes and the lesson's other exercises are
    // rescaled to keep its total. A lesson with fewer than two exercises keeps
    // the value but the author is told it cannot balance. False for text that
    // is not a whole number (nothing changes).
    bool ExerciseDurationChange(const QString& text);
    // Whether Edit and Remove apply to the item: not to an inherited one.
    static bool itemEditable(const ExercisePageValues& values, int row);

    static QString tooFewExercises();

private:
    EditorSession& session_;
};

} // namespace editor_session
