/*
 * Reads one lesson from a course file line by line until "end chapter". It collects the title,
 * picture, extra description, duration percentage and "new keys" lines, and builds a TExercise for
 * each "begin exercise" block. After reading, setDurations splits the lesson's minutes among the
 * exercises by their duration ratios; in the static duration system it instead sums what each
 * exercise computes for itself. SaveToFile writes the same keys back, placing each "new keys" line
 * just before the first exercise that carries it. The parent TContents supplies the learner,
 * keyboard, key levels and default duration; without a parent these fall back to empty or default
 * values.
 */
#include "course_model/chapter.h"

#include "course_model/bookmark.h"
#include "course_model/contents.h"
#include "course_model/course_line.h"
#include "course_model/course_line_reader.h"
#include "course_model/course_messages.h"
#include "course_model/duration_percent.h"
#include "fileio/line_fields.h"
#include "fileio/stream_file.h"
#include "settings/dynamic_settings.h"
#include "typing_data/user.h"

#include <algorithm>
#include <cmath>

namespace course_model {

namespace {

// Without a parent the id is empty, which turns the policy lookup off.
QString courseIdOf(const TContents* course) { return course ? course->VCourseID : QString(); }

// The policy's exam length for this course's lessons, minutes; 0 = none.
int chapterExamDuration(settings::TDynamicSettings* policy, const QString& courseId)
{
    // With no policy or no course id there is no exam length; otherwise the stored value is
    // clamped to plus or minus kMaxStoredMinutes.
    if (!policy || courseId.isEmpty())
        return 0;
    return std::clamp(policy->GetSettingIn(courseId + QStringLiteral(".chapter_exam_duration")), -kMaxStoredMinutes,
                      kMaxStoredMinutes);
}

bool startsWithExam(const TExercise& ex)
{
    // Only the first two drills are checked, by an event type starting with "EXAM".
    for (size_t i = 0; i < ex.EventLoaders.size() && i < 2; ++i)
        if (ex.EventLoaders[i]->EventType.startsWith(QLatin1String("EXAM")))
            return true;
    return false;
}

// Active drills last their weight in minutes, which is what they were read with.
void keepReadMinutes(TExercise& exercise)
{
    // Nonactive drills keep whatever duration they already have.
    for (const auto& drill : exercise.EventLoaders)
        if (!drill->nonactive)
            drill->VDuration = secondsOfMinutes(drill->VDurationRatio);
}

} // namespace

TChapter::TChapter() = default;

// The exercise id argument is ignored. The two factories differ only in ListOnly; a list-only
// lesson registers no key levels with the parent.
std::unique_ptr<TChapter> TChapter::CreateFromFile(fileio::TStreamFile& AFile, int, TBookMark* ABookMark, TContents* aparent)
{
    auto ch = std::make_unique<TChapter>();
    ch->BookMark = ABookMark;
    ch->Parent = aparent;
    ch->read(AFile);
    return ch;
}

std::unique_ptr<TChapter> TChapter::CreateListOnly(fileio::TStreamFile& AFile, int, TBookMark* ABookMark, TContents* aparent)
{
    auto ch = std::make_unique<TChapter>();
    ch->ListOnly = true;
    ch->BookMark = ABookMark;
    ch->Parent = aparent;
    ch->read(AFile);
    return ch;
}

void TChapter::read(fileio::TStreamFile& AFile)
{
    // The lesson's base time is the user's StudyingTime setting for the course, and 35 minutes
    // when that is 0 or unset. This replaces the header's default of 45.
    typing_data::TUser* user = Parent ? Parent->learner().user : nullptr;
    PractiseTime = 0;
    if (user && Parent)
        PractiseTime = user->GetSettingIn(Parent->VCourseID + QStringLiteral(".StudyingTime"));
    if (PractiseTime == 0)
        PractiseTime = 35;
    staticdurationsystem = Parent && Parent->staticDurationsystem;
    int currentLevel = 0;
    int weightSum = 0;

    // On a stream that is not Ok, the problem is reported and the lesson stays empty; setDurations
    // is not run.
    if (AFile.VStatus != fileio::FileStatus::Ok) {
        showCourseProblem(Parent ? &Parent->learner() : nullptr, QStringLiteral("Chapter object: File error #") + QString::number(AFile.VStatus));
        return;
    }
    const KeyboardContext keyboard = Parent ? Parent->keyboardContext() : KeyboardContext();
    // For example, a material base of "Qwertz" makes "new keys_qwertz" count like "new keys".
    const QString materialKey = QStringLiteral("new keys_") + keyboard.materialBase.toLower();
    QString text;
    for (;;) {
        // If the file ends before "end chapter", the problem is reported once and the lesson keeps
        // what was read; durations are still set below.
        if (nextCourseLine(AFile, text) != fileio::FileStatus::Ok) {
            showCourseProblem(Parent ? &Parent->learner() : nullptr, QStringLiteral("Chapter object: eof in middle of chapter"));
            break;
        }
        const CourseLine line = parseCourseLine(std::move(text));
        if (line.isComment())
            continue;
        if (line.key == QLatin1String("end chapter"))
            break;
        if (line.key == QLatin1String("hideexercises")) {
            // Only "1" or "true", in any case, set the flag; any other value leaves it unchanged,
            // so it is never cleared here.
            const QString v = line.value.toLower();
            if (v == QLatin1String("1") || v == QLatin1String("true"))
                hideexercises = true;
        }
        else if (line.key == QLatin1String("chapter name")) {
            // The title is taken from the third field; with fewer fields the previous title stays.
            if (line.fieldCount >= 3)
                Title = line.field(2);
        }
        else if (line.key == QLatin1String("picture")) {
            PictureFile = line.value;
        }
        else if (line.key == QLatin1String("extradesc") || line.key == QLatin1String("extradescr")) {
            ExtraDescr = line.value;
        }
        else if (line.key == QLatin1String("durationpercent")) {
            bool ok = false;
            long double percent = line.value.trimmed().toInt(&ok);
            if (!ok)
                percent = line.value.trimmed().toDouble();
            VDuration = minutesFromPercent(percent, PractiseTime);
        }
        else if (line.key == QLatin1String("begin exercise")) {
            auto ex = TExercise::CreateFromFile(AFile, BookMark, staticdurationsystem, keyboard,
                                                Parent ? &Parent->learner() : nullptr);
            addExercise(std::move(ex), currentLevel, weightSum);
            // An exercise cut short by the end of the file has said so once.
            if (AFile.VStatus != fileio::FileStatus::Ok)
                break;
        }
        else {
            // "SEMICOLON" is stored as ";" in mynewkeys. A key level is registered only with a
            // user and outside ListOnly, and it becomes the level given to the exercises that
            // follow.
            if (line.key == QLatin1String("new keys") || line.key == materialKey) {
                if (line.hasValue()) {
                    const QString value = line.value.trimmed();
                    mynewkeys += value == QLatin1String("SEMICOLON") ? QStringLiteral(";") : value;
                    if (user && !ListOnly)
                        currentLevel = Parent->addKeyLevel(value);
                }
                else {
                    showCourseProblem(Parent ? &Parent->learner() : nullptr, QStringLiteral("Contents/Chapter: missing new keys entry"));
                }
            }
            // Every key starting with "new keys", including other keyboards' variants, is kept as
            // "key=value" so SaveToFile can write it back.
            if (line.key.startsWith(QLatin1String("new keys")) && line.hasValue())
                KeyLevelDataList << line.field(0) + u'=' + line.value;
        }
    }
    // This also runs after an early end of file, so partly read lessons still get durations.
    setDurations(weightSum);
}

void TChapter::addExercise(std::unique_ptr<TExercise> ex, int& currentLevel, int& weightSum)
{
    // The exercise gets a snapshot of the "new keys" lines seen so far, and VID is its 1-based
    // position.
    ex->Parent = this;
    ex->KeyLevelList = KeyLevelDataList;
    Exercises.push_back(std::move(ex));
    TExercise& added = *Exercises.back();
    added.VID = int(Exercises.size());
    // An exercise with no level of its own, seen before any "new keys" line, takes the parent's
    // key level count; for example, 3 registered levels give level 3. An exercise whose own level
    // is higher than the current level keeps its own.
    if (currentLevel == 0 && added.VKeyLevel == 0)
        currentLevel = Parent ? Parent->keyLevelCount() : 0;
    if (currentLevel >= added.VKeyLevel)
        added.SetKeyLevel(currentLevel);
    weightSum += added.VDurationRatio;
    // Warned once, while the lesson still has room for its last exercise.
    if (added.VID == kExerciseWarningAt)
        showCourseProblem(Parent ? &Parent->learner() : nullptr, QStringLiteral("Chapter object: overflow max 200 Exercises"));
}

void TChapter::setDurations(int weightSum)
{
    // With all ratios 0 the divisor becomes 1, so every share is 0 rather than a division by zero.
    if (weightSum == 0)
        weightSum = 1;
    // In the static system each exercise computes its own minutes. The lesson's VDuration and
    // PractiseTime both become their sum.
    if (staticdurationsystem) {
        PractiseTime = 0;
        for (const auto& ex : Exercises) {
            ex->DynamicDuration = DynamicDuration;
            ex->SetDuration(0);
            PractiseTime += ex->VDuration;
        }
        VDuration = PractiseTime;
        return;
    }
    const int defaultDuration = Parent ? Parent->DefaultDuration : -1;
    const int examMinutes = chapterExamDuration(Parent ? Parent->learner().policy : nullptr, courseIdOf(Parent));
    for (const auto& ex : Exercises) {
        // Each exercise gets its ratio's share of the lesson: ratios 1, 1 and 2 with a 40-minute
        // lesson give 10, 10 and 20 minutes.
        const long double share = static_cast<long double>(ex->VDurationRatio) / weightSum;
        // Exercises with only message events use the course's DefaultDuration instead of the
        // lesson time, but only when the lesson time is nonzero.
        long double value = (ex->OnlyMessageEvents() && VDuration != 0) ? share * defaultDuration : share * VDuration;
        // An exam exercise with a policy exam length takes that length, and so does the lesson's
        // VDuration. Exercises after it are then shared out of the exam minutes.
        if (startsWithExam(*ex) && examMinutes != 0) {
            VDuration = examMinutes;
            value = examMinutes;
        }
        if (value < 0) {
            // An HTML-page exercise of a course without a default time (-1), or
            // a negative lesson share: the exercise gets no negative minutes,
            // and its drills keep the minutes they were read with, since no
            // minutes could be computed for them.
            ex->SetDuration(0);
            keepReadMinutes(*ex);
            continue;
        }
        // The value is rounded to the nearest minute, then narrowed to int by truncatedToInt.
        ex->SetDuration(truncatedToInt(std::nearbyint(value)));
    }
}

bool TChapter::SaveToFile(fileio::TStreamFile& AFile)
{
    // Each write reports success; the ok && chain skips every write after the first failure.
    auto add = [&AFile](const QString& line) { return AFile.AddLine(line) == fileio::FileStatus::Ok; };
    bool ok = add(QStringLiteral(" chapter name=1;") + fileio::EscapeFields(fileio::oneLine(Title)));
    if (hideexercises)
        ok = ok && add(QStringLiteral(" hideexercises=1"));
    if (!PictureFile.isEmpty())
        ok = ok && add(QStringLiteral(" picture=") + fileio::oneLine(PictureFile));
    // The lesson time is stored as a percentage of PractiseTime, the inverse of reading.
    ok = ok && add(QStringLiteral(" durationpercent=") + QString::number(percentFromMinutes(VDuration, PractiseTime)));
    ok = ok && add(QStringLiteral(" extradescr=") + fileio::oneLine(ExtraDescr));
    QStringList unwritten = KeyLevelDataList;
    auto writeNewKeys = [&](const QStringList& lines) {
        for (const QString& keyLine : lines)
            if (unwritten.removeOne(keyLine))
                ok = ok && add(u' ' + fileio::EscapeAfterKey(fileio::oneLine(keyLine)));
    };
    // Key lines not yet written that this exercise carries go just before its "begin exercise",
    // which puts them back at the position they were read from.
    for (const auto& ex : Exercises) {
        writeNewKeys(ex->KeyLevelList);
        ok = ok && add(QStringLiteral(" begin exercise"));
        ok = ok && ex->SaveToFile(AFile);
        ok = ok && add(QStringLiteral(" end exercise"));
        ok = ok && add(QString());
    }
    // "new keys" lines after the last exercise stay where they were.
    writeNewKeys(QStringList(unwritten));
    return ok;
}

int TChapter::NumberOfEvents(int ExerciseNumber) const
{
    // Exercise numbers are 1-based; both 0 and a number past the last exercise give
    // kNoSuchExercise.
    if (ExerciseNumber < 1 || ExerciseNumber > ExerciseItems())
        return kNoSuchExercise;
    return Exercises[ExerciseNumber - 1]->NumberOfEvents();
}

int TChapter::Getpractisetime()
{
    // In the dynamic system the stored lesson time is returned; in the static system it is
    // recomputed from the exercises and stored.
    if (!staticdurationsystem)
        return VDuration;
    int sum = 0;
    for (const auto& ex : Exercises) {
        ex->SetDuration(0);
        sum += ex->VDuration;
    }
    VDuration = sum;
    return sum;
}

} // namespace course_model
