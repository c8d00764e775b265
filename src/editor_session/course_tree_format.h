#pragma once
// What a node of the course tree shows: its text, its image, the image shown
// while it is selected, and its state image. Kept as plain data so that the
// rules can be checked without a window.
#include <QString>

namespace course_model {
class TChapter;
class TContents;
class TEventLoader;
class TExercise;
} // namespace course_model

namespace settings {
class TLocalize;
}

namespace editor_session {

// The node kinds, also the editor's selection kind.
enum NodeKind { nkCourse = 0, nkLesson = 1, nkExercise = 2, nkDrill = 3 };

// Indexes into the tree's image list. Drills share images by groups of their
// kind's position in the "Type of Drill" list: A = 0 and 5 (text page,
// sentence drill), B = 1 to 4 (HTML page, key introduction, key and word
// drills), C = 6 and 7 (paragraph and text drills), D = 8 to 11 (lesson exam,
// Bubbles, WordTris, Clouds), E = 12 and 13 (ABC, review wizard), F = 14 and
// 15 (typing test, two-row keyboarding), Other = the rest.
enum TreeImage {
    tiNone = -1,
    tiCourseSelected = 0,
    tiLesson = 1,
    tiExercise = 2,
    tiDrillOther = 3,
    tiDrillGroupB = 4,
    tiDrillGroupA = 5,
    tiDrillGroupC = 8,
    tiDrillGroupE = 10,
    tiDrillGroupF = 12,
    tiCourse = 13,
    tiDrillGroupD = 14,
    tiInactive = 5,   // state image of an inactive drill: drawn grey
    tiBold = 7,       // state image of a node drawn bold
    kTreeImageCount = 15,
};

struct NodeFormat {
    QString text;
    int image = tiNone;
    int selectedImage = tiNone;
    int stateImage = tiNone;
};

// The image of a drill by the list index of its kind (-1 for kinds the
// editor does not offer).
int drillImageForKindIndex(int kindIndex);
// The label a drill kind shows: its "Type of Drill" entry, or "Drill " + the
// kind word for kinds not in that list.
QString drillKindLabel(const QString& kind);

NodeFormat FormatTreeNodeCourse(const course_model::TContents& course);
// Reads the lesson's practice time, which in the static duration system
// recomputes its exercises' durations.
NodeFormat FormatTreeNodeLesson(course_model::TChapter& lesson, const settings::TLocalize& texts);
NodeFormat FormatTreeNodeExercise(const course_model::TExercise& exercise);
NodeFormat FormatTreeNodeEvent(const course_model::TEventLoader& drill);

} // namespace editor_session
