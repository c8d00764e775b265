/*
 * Resolves "lesson.exercise" references in a drill's goal positions. ResolveGoalReferences walks
 * positions 10 to 14 and hands each entry that contains a dot to goalReferenceValue, which finds
 * the lesson and exercise in the course and reads the same position from that exercise's drills.
 */
#include "course_model/goal_references.h"

#include "course_model/contents.h"

namespace course_model {

namespace {

// Gives 0 for any text that is not a whole integer after trimming, such as "3x" or "", so the
// range checks below reject it.
int leadingInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

QString goalReferenceValue(const TContents& course, const QString& reference, int position)
{
    const qsizetype dot = reference.indexOf(u'.');
    if (dot < 0)
        return {};
    const int lesson = leadingInt(reference.left(dot));
    // Takes at most five characters after the dot: "2.15" gives lesson 2 and exercise 15.
    const int exercise = leadingInt(reference.mid(dot + 1, 5));
    if (lesson < 1 || lesson > int(course.Chapters.size()))
        return {};
    const TChapter& chapter = *course.Chapters[lesson - 1];
    if (exercise < 1 || exercise > chapter.ExerciseItems())
        return {};
    QString value;
    // Later drills overwrite earlier ones, so the last matching drill decides the value.
    for (const auto& drill : chapter.Exercises[exercise - 1]->EventLoaders) {
        const QStringList fields = drill->RowList.toList();
        // The drill must have the position itself: more fields than the position.
        if (fields.size() > 10 && fields.size() > position && fields[11] != QLatin1String("0"))
            value = fields[position];
    }
    return value;
}

void ResolveGoalReferences(QStringList& params, const TContents* course)
{
    // At least 15 entries are needed so that position 14 exists.
    if (!course || params.size() <= 14)
        return;
    for (int position = kFirstGoalPosition; position <= kLastGoalPosition; ++position) {
        if (!params[position].contains(u'.'))
            continue;
        const QString value = goalReferenceValue(*course, params[position], position);
        // An empty result leaves the reference text in place.
        if (!value.isEmpty())
            params[position] = value;
    }
}

} // namespace course_model
