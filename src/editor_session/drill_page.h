#pragma once
// The drill page's fields that do not depend on the drill's kind, without
// widgets: layout, duration, cursor flag, goals and objective. Every write
// goes through the drill's field list, so empty-field placeholders keep
// every position.
#include <QString>
#include <QStringList>

namespace editor {

class EditorSession;

struct DrillPageValues {
    QStringList layouts;          // the "Displayed" entries
    int layoutIndex = -1;
    QStringList kinds;            // the "Type of Drill" entries
    int kindIndex = -1;
    int durationMinutes = 0;
    QString durationLabel;
    bool cursor = false;          // position 4 is "true"
    QStringList goals;            // positions 10 to 14, "0" each when absent
    QStringList objectives;
    int objectiveIndex = 0;       // position 15 when it is a valid index, else 0 ("n/a")
};

class DrillPage {
public:
    // Goal positions in the drill line.
    static constexpr int kAccuracy = 10;
    static constexpr int kObjective = 15;
    static constexpr int kGoalFields = 16;

    explicit DrillPage(EditorSession& session) : session_(session) {}

    DrillPageValues values() const;

    // The drill runs only where its new layout key matches; the node greys
    // at once and the exercise renumbers.
    void DrillLayoutChange(int index);
    // Minutes as typed; false (nothing changes) when they are not a whole number.
    bool DrillDurationChange(const QString& text);
    void DrillCursorClick(bool checked);
    // `position` is one of 10 to 14.
    void GoalsUpdated(int position, const QString& text);
    void objectComboClick(int index);

private:
    void ensureGoalFields();
    void drillChanged();

    EditorSession& session_;
};

} // namespace editor
