#pragma once
// The course page without its widgets: what it shows for the current course
// and what an author's change does to it. The window fills its controls from
// values() and routes each edit to one setter.
#include <QString>
#include <QStringList>

namespace editor_session {

class EditorSession;

struct CoursePageValues {
    QString name;
    QString description;
    QStringList languages;
    int languageIndex = -1;
    QStringList keyboards;
    int keyboardIndex = -1;          // -1: the course's layout is not listed
    bool alternateEnabled = false;
    bool alternateChecked = false;
    QStringList courseTimes;
    int courseTimeIndex = -1;
    int newKeysLoop = 0;
    int wordLoop = 0;
    int wordMaxLoop = 0;
    QString lessonCount;     // "  Amount of Lessons: n"
    QString totalDuration;   // "  Total Duration: ... (Static)"
    QString fileName;        // "  Course file name: ..."
    QString reviewDatabase;  // "  Review Database: ..."
};

class CoursePage {
public:
    explicit CoursePage(EditorSession& session) : session_(session) {}

    // The values of the current course; defaults when there is none.
    // Reading never changes the course.
    CoursePageValues values() const;

    void CourseShortNameChange(const QString& text);
    void CourseDescriptionChange(const QString& text);
    void ContentsLanguageComboChange(int index);
    // Returns whether the alternate-keyboards box is enabled after the choice.
    bool ContentsKeyboardComboChange(int index);
    void CourseTimeChange(int index);
    void AlternateKeyboardsClick(bool checked);
    void ContentsNewKeysLoopChange(const QString& newKeysLoop, const QString& wordLoop, const QString& wordMaxLoop);

    // The dynamic system's choices and their minutes.
    static QStringList dynamicTimes();
    static int dynamicMinutes(int index);

private:
    EditorSession& session_;
};

} // namespace editor_session
