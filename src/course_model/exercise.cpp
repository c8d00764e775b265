/*
 * Reads one exercise block from a course file up to "end exercise", turning each drill line into a
 * TEventLoader through addDrill and picking up type, notes and duration. addDrill is where each
 * drill gets its parent, test name, key level, number and active state, and where active drills'
 * ratios are summed. SetDuration converts minutes into drill seconds in two ways: under the static
 * system each timed drill uses its own minutes, otherwise the exercise's minutes are shared out by
 * the active drills' ratios. SaveToFile writes the block back, rebuilding each drill's line.
 */
#include "course_model/exercise.h"
#include "course_model/duration_percent.h"

#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/course_line.h"
#include "course_model/course_line_reader.h"
#include "course_model/course_messages.h"
#include "fileio/line_fields.h"
#include "fileio/stream_file.h"

#include <algorithm>
#include <cmath>

namespace course_model {

TExercise::TExercise() = default;

std::unique_ptr<TExercise> TExercise::CreateFromFile(fileio::TStreamFile& AFile, TBookMark* ABookMark,
                                                     bool astaticdurationsystem, const KeyboardContext& keyboard,
                                                     const LearnerView* learner)
{
    auto ex = std::make_unique<TExercise>();
    ex->BookMark = ABookMark;
    ex->staticdurationsystem = astaticdurationsystem;
    // The bookmark counts this exercise even when the file is already in error and the exercise
    // comes back empty.
    if (ABookMark)
        ABookMark->TotalExercises += 1;
    if (AFile.VStatus != fileio::FileStatus::Ok) {
        showCourseProblem(learner, QStringLiteral("Exercise object: File error"));
        return ex;
    }
    QString text;
    QByteArrayView drillBytes;
    // The last drill line kept as bytes gives PureExerciseType at the end,
    // unless a later one was read as text.
    const TEventLoader* lastByteDrill = nullptr;
    for (;;) {
        // Any status but Ok, end of file included, stops reading with a report. The drills read so
        // far are kept.
        if (nextCourseLine(AFile, text, &drillBytes) != fileio::FileStatus::Ok) {
            showCourseProblem(learner, QStringLiteral("Exercise object: eof in middle of exercise"));
            break;
        }
        if (!drillBytes.isNull()) {
            // The drill before it is passed in so an equal text file name can be shared rather
            // than copied.
            const TEventLoader* previous = ex->EventLoaders.empty() ? nullptr : ex->EventLoaders.back().get();
            lastByteDrill = &ex->addDrill(TEventLoader::fromAsciiLine(drillBytes, previous), keyboard, learner);
            continue;
        }
        const CourseLine line = parseCourseLine(std::move(text));
        if (line.isComment())
            continue;
        if (line.key == QLatin1String("end exercise"))
            break;
        // Drill lines first: they are most of an exercise, and no other key starts with "event".
        if (line.key.startsWith(QLatin1String("event"))) {
            // A text drill line sets the type from its value and clears lastByteDrill, so the last
            // drill line read, in either form, decides PureExerciseType.
            ex->PureExerciseType = line.value;
            lastByteDrill = nullptr;
            ex->addDrill(line.text, keyboard, learner);
        }
        else if (line.key == QLatin1String("notes")) {
            // An empty "notes=" leaves the notes as they were.
            if (line.hasValue())
                ex->Notes = line.value;
        }
        else if (line.key == QLatin1String("type")) {
            // A missing type is reported, but reading goes on.
            if (line.hasValue())
                ex->ExerciseType = line.value;
            else
                showCourseProblem(learner, QStringLiteral("Contents/Exercise: missing type entry"));
        }
        else if (line.key == QLatin1String("duration")) {
            // The exercise's share of its lesson; held so that the shares of
            // a lesson's exercises add up without overflow.
            ex->VDurationRatio = std::clamp(toIntOrZero(line.value), -kMaxExerciseShare, kMaxExerciseShare);
        }
    }
    // EventType is upper-cased, so a kind written "word" keeps its lower case here, while "WORD"
    // reuses the shared text.
    if (lastByteDrill) {
        // Mostly the kind as written is already upper-case: then the drill's shared kind word serves.
        const QString kind = DrillFields(lastByteDrill->EventString).value(1);
        const QString shared = lastByteDrill->EventType;
        ex->PureExerciseType = shared == kind ? shared : kind;
    }
    ex->EventLoaders.shrink_to_fit();
    return ex;
}

TEventLoader& TExercise::addDrill(const QString& line, const KeyboardContext& keyboard, const LearnerView* learner)
{
    return addDrill(std::make_unique<TEventLoader>(line), keyboard, learner);
}

TEventLoader& TExercise::addDrill(std::unique_ptr<TEventLoader> drill, const KeyboardContext& keyboard,
                                  const LearnerView* learner)
{
    drill->Parent = this;
    // The test-name text is replaced only when the type changes, so consecutive drills share one
    // text. Drills read before the "type=" line get the type as it stood then.
    if (typeText_.isNull() != ExerciseType.isNull() || !(typeText_ == ExerciseType))
        typeText_ = ExerciseType;
    drill->ResultTestName = typeText_;
    // Drills of an exercise mostly name the same text file: they share its name.
    for (const auto& earlier : EventLoaders)
        if (!drill->DataFileName.isNull() && earlier->DataFileName == drill->DataFileName) {
            drill->DataFileName = earlier->DataFileName;
            break;
        }
    // SetKeyLevel later overwrites this on every drill.
    drill->KeyLevel = VKeyLevel;
    // Numbers start at 1 and count inactive drills too.
    drill->EventNumber = int(EventLoaders.size()) + 1;
    drill->nonactive = !isDrillActive(drill->eventKeyboard, keyboard);
    if (!drill->nonactive) {
        // Only active drills add their ratio. SetDuration recomputes this total in its dynamic
        // branch.
        TotalDurationRatio += drill->VDurationRatio;
        // The author hears of the limit while there is still room: every
        // active drill that is the exercise's kDrillWarningFrom-th line or
        // later (inactive lines count too) warns, and reading goes on.
        if (drill->EventNumber >= kDrillWarningFrom)
            showCourseProblem(learner, QStringLiteral("Exercise object: overflow max 20 events"));
    }
    EventLoaders.push_back(std::move(drill));
    return *EventLoaders.back();
}

bool TExercise::SaveToFile(fileio::TStreamFile& AFile)
{
    // After the first failed line the && skips all later writes, and the call returns false.
    // UpdateString also refreshes each drill's EventString.
    bool ok = AFile.AddLine(QStringLiteral("   type=") + fileio::EscapeFields(fileio::oneLine(ExerciseType))) == fileio::FileStatus::Ok;
    if (!Notes.isEmpty())
        ok = ok && AFile.AddLine(QStringLiteral("   notes=") + fileio::EscapeFields(fileio::oneLine(Notes))) == fileio::FileStatus::Ok;
    ok = ok && AFile.AddLine(QStringLiteral("   duration=") + QString::number(VDuration)) == fileio::FileStatus::Ok;
    for (const auto& drill : EventLoaders)
        ok = ok && AFile.AddLine(QStringLiteral("    ") + drill->UpdateString()) == fileio::FileStatus::Ok;
    return ok;
}

void TExercise::SetKeyLevel(int Value)
{
    VKeyLevel = Value;
    for (const auto& drill : EventLoaders)
        drill->KeyLevel = Value;
}

void TExercise::SetDuration(int Value)
{
    VDuration = 0;
    if (staticdurationsystem) {
        // An exercise of HTML pages only is never timed dynamically.
        if (OnlyMessageEvents())
            DynamicDuration = false;
        for (const auto& drill : EventLoaders) {
            drill->dynamicduration = DynamicDuration;
            if (drill->VDuration > 0) {
                // A drill read with 0 minutes stays untimed. Otherwise its minutes become seconds,
                // so 3 gives 180, and the exercise's VDuration sums the active drills' minutes.
                drill->VDuration = secondsOfMinutes(drill->VDurationRatio);
                if (!drill->nonactive)
                    VDuration += drill->VDurationRatio;
            }
        }
        return;
    }
    VDuration = Value;
    TotalDurationRatio = 0;
    for (const auto& drill : EventLoaders)
        if (!drill->nonactive)
            TotalDurationRatio += drill->VDurationRatio;
    // This guards the division. With all active ratios 0, each active drill gets 0 seconds.
    if (TotalDurationRatio == 0)
        TotalDurationRatio = 1;
    // With Value 10 and ratios 1 and 3, the drills get 10 × 1/4 × 60 = 150 and 450 seconds.
    // Inactive drills keep their VDuration.
    for (const auto& drill : EventLoaders)
        if (!drill->nonactive)
            drill->VDuration =
                truncatedToInt(Value * (static_cast<long double>(drill->VDurationRatio) / TotalDurationRatio) * 60.0L);
}

// An exercise with no drills also counts as message-only.
bool TExercise::OnlyMessageEvents() const
{
    for (const auto& drill : EventLoaders)
        if (!isHtmlPage(drill->EventType))
            return false;
    return true;
}

// A parentless exercise reports chapter 0.
int TExercise::GetChapterNumber() const { return Parent ? Parent->ChapterNumber : 0; }

} // namespace course_model
