#pragma once
// The lesson page without its widgets: its values for the current lesson and
// the author's edits of them.
#include <QString>
#include <QStringList>

namespace editor_session {

class EditorSession;

struct LessonPageValues {
    QStringList newKeys;       // LessonNewKeyList
    QString name;
    QString duration;
    bool durationEnabled = true;   // false in the static duration system
    QString durationLabel;
    QString exerciseCount;     // "Amount of Exercises: n"
};

class LessonPage {
public:
    explicit LessonPage(EditorSession& session) : session_(session) {}

    LessonPageValues values() const;

    void LessonNameChange(const QString& text);
    // Text that is not a whole number is refused with an error message, and
    // the lesson keeps its duration; returns whether it was taken.
    bool LessonDurationChange(const QString& text);

    static QString conversionError(const QString& text);

private:
    EditorSession& session_;
};

} // namespace editor_session
