/*
 * Replays a lesson from two scripted queues: setCodes and setPages parse comma lists into codes_
 * and pages_, and runDrill and the page methods take answers from their fronts, each adding one
 * line to trace. All three page methods go through nextPage, which skips lesson jumps the chapter
 * lock refuses and writes accepted jumps into the progress record. An empty queue answers cancel,
 * so the lists must be set before the run starts.
 */
#include "course_model/scripted_lesson_run.h"

#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/event_loader.h"

namespace course_model {

namespace {

// Page and drill result codes; kCancel is also what an empty queue yields.
constexpr int kCancel = 2;
constexpr int kLessonJump = 17;

// Splits on commas, drops empty items and trims the rest, so "1, ,3" gives "1" and "3".
QStringList itemsOf(const QString& list)
{
    QStringList items = list.split(u',', Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

bool toNumber(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

} // namespace

bool ScriptedLessonRun::setCodes(const QString& list, QString* error)
{
    codes_.clear();
    for (QString item : itemsOf(list)) {
        // A trailing "u" or "U" is removed before the number is read, so "8u" gives code 8,
        // unchecked.
        const bool unchecked = item.endsWith(u'u', Qt::CaseInsensitive);
        if (unchecked)
            item.chop(1);
        int code = 0;
        // A bad item stops parsing at once; codes_ keeps only the items read before it.
        if (!toNumber(item, code)) {
            if (error)
                *error = QStringLiteral("not a drill close code: \"%1\"").arg(item);
            return false;
        }
        // Only codes 1, 3 and 8 without the suffix leave the drill checked.
        codes_.append({code, !unchecked && (code == 1 || code == 3 || code == 8)});
    }
    return true;
}

bool ScriptedLessonRun::setPages(const QString& list, QString* error)
{
    pages_.clear();
    for (const QString& item : itemsOf(list)) {
        const QStringList parts = item.split(u':');
        // A value of -1 means no exercise was given; for example, "17:4" gives result 17 and value
        // 4.
        Page page{0, -1};
        // More than one colon, a non-number or a negative exercise makes the whole list fail, and
        // pages_ keeps the earlier items.
        if (parts.size() > 2 || !toNumber(parts[0], page.result)
            || (parts.size() == 2 && (!toNumber(parts[1], page.value) || page.value < 0))) {
            if (error)
                *error = QStringLiteral("not a page answer: \"%1\"").arg(item);
            return false;
        }
        pages_.append(page);
    }
    return true;
}

int ScriptedLessonRun::runDrill(TEventLoader& drill)
{
    // With no codes left, every drill closes with cancel and stays unchecked.
    const Code next = codes_.isEmpty() ? Code{kCancel, false} : codes_.takeFirst();
    drill.waschecked = next.checked;
    drill.TimeStudied = studiedSeconds;
    // TimeStudied is overwritten, while the exercise's typing time grows by studiedSeconds on
    // every run.
    drill.ThisExerciseTypingTime += studiedSeconds;
    trace << QStringLiteral("drill %1.%2.%3 %4 -> %5%6")
                 .arg(drill.GetChapterNumber())
                 .arg(drill.GetExerciseNumber())
                 .arg(drill.EventNumber)
                 .arg(drill.field(1))
                 .arg(next.code)
                 .arg(next.checked ? QStringLiteral(" checked") : QString());
    return next.code;
}

void ScriptedLessonRun::setLimitedChars(const QString& chars)
{
    trace << QStringLiteral("limited chars \"%1\"").arg(chars);
}

PageAnswer ScriptedLessonRun::nextPage(TBookMark& progress, int exercise)
{
    Page page = pages_.isEmpty() ? Page{kCancel, -1} : pages_.takeFirst();
    // A refused lesson button does nothing: the page waits for the next answer.
    while (page.result == kLessonJump && page.value >= 0
           && chapterLockRefuses(learner, progress.CourseID, progress.Chapter, page.value)) {
        trace << QStringLiteral("lesson button %1 refused").arg(page.value);
        page = pages_.isEmpty() ? Page{kCancel, -1} : pages_.takeFirst();
    }
    // A value of -1 keeps the exercise the caller preselected.
    PageAnswer answer{page.result, page.value < 0 ? exercise : page.value};
    if (page.result == kLessonJump && page.value >= 0) {
        // The lesson buttons write the progress record before the page closes.
        progress.Chapter = page.value;
        // A jump always starts the chosen lesson at exercise 1.
        progress.Exercise = 1;
        answer.exercise = 1;
    }
    return answer;
}

PageAnswer ScriptedLessonRun::showLessonPage(TChapter& lesson, TBookMark& progress, int exercise, bool laterLesson)
{
    const PageAnswer answer = nextPage(progress, exercise);
    trace << QStringLiteral("lesson page %1 exercise %2%3 -> %4 exercise %5")
                 .arg(lesson.ChapterNumber)
                 .arg(exercise)
                 .arg(laterLesson ? QString() : QStringLiteral(" last lesson"))
                 .arg(answer.result)
                 .arg(answer.exercise);
    return answer;
}

PageAnswer ScriptedLessonRun::showReviewPage(TChapter& lesson, TBookMark& progress, int exercise,
                                             const ReviewCounters& start, const ReviewCounters& now)
{
    const PageAnswer answer = nextPage(progress, exercise);
    trace << QStringLiteral("review page %1 exercise %2 start %3/%4/%5/%6 now %7/%8/%9/%10 -> %11 exercise %12")
                 .arg(lesson.ChapterNumber)
                 .arg(exercise)
                 .arg(start.overall)
                 .arg(start.lowerKeys)
                 .arg(start.upperKeys)
                 .arg(start.word)
                 .arg(now.overall)
                 .arg(now.lowerKeys)
                 .arg(now.upperKeys)
                 .arg(now.word)
                 .arg(answer.result)
                 .arg(answer.exercise);
    return answer;
}

int ScriptedLessonRun::showDoneView(TBookMark& progress, bool lastone, const QString& lesname)
{
    // The done page preselects no exercise, so 0 is passed and only the result is used.
    const int result = nextPage(progress, 0).result;
    trace << QStringLiteral("done page %1 -> %2")
                 .arg(lastone ? QStringLiteral("last lesson") : QStringLiteral("next \"%1\"").arg(lesname))
                 .arg(result);
    return result;
}

void ScriptedLessonRun::setCapturing(bool on)
{
    capturing = on;
    trace << (on ? QStringLiteral("capture on") : QStringLiteral("capture off"));
}

void ScriptedLessonRun::setCaptureMode(int mode)
{
    Q_UNUSED(mode);   // the lock checks set it every time; the trace would only repeat it
}

} // namespace course_model
