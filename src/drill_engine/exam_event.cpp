/*
 * Loads and unloads the three exam drills on top of their text-drill bases. Each Load turns goals
 * off, runs its base load, keeps the typed text and reads the course's exam settings from the
 * policy. It then sets the minimums and lets examCommon turn on minimum criteria and turn off the
 * pause wait and goals. A TExamEvent with internaltest set takes its minimums from ParamList and
 * may read its text from an absolute .exm file. It also switches off the layout's commadot until
 * Unload puts it back. Each Unload stores the view's text pointer on the learner before the base
 * unload and marks the result's DataFormat as "TEST".
 */
#include "drill_engine/exam_event.h"

#include "drill_engine/event_view.h"
#include "drill_engine/typing_canvas.h"
#include "drill_engine/view_canvas.h"
#include "drill_run/exam_rules.h"

#include "settings/dynamic_settings.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/result_item.h"
#include "typing_data/user.h"
#include "typing_test/test_text.h"
#include "workspace/workspace.h"

#include "course_model/drill_text.h"

#include <QDir>

namespace drill_engine {

namespace {

// Wraps a Latin-1 control name for the surface calls, which take controls by their object name.
QString name(const char* n) { return QString::fromLatin1(n); }

// Characters per word from the workspace settings. A words-per-minute minimum times this gives a
// per-character figure, e.g. 30 wpm with a word length of 5 gives 150.
int wordLength(const drill_run::TEvent& exam) { return exam.workspace().settings.WpmWordLength; }

// What every exam does after its own load.
void examCommon(TCustomTextEvent& exam)
{
    // Runs after the course or ParamList minimums are set, so these values replace whatever the
    // base load set.
    exam.CheckMinCriteria = true;
    exam.PauseWait = 0;
    exam.goals.GoalSystem = false;
    // With no duration, text repetition is switched off; a timed exam keeps the RepeatText its
    // load chose.
    if (exam.Duration() == 0)
        exam.RepeatText = false;
}

// The gross minimum is cleared and the course speed becomes the net minimum, converted by the word
// length. All-zero course settings, as with no policy, leave every minimum at 0.
void applyCourseMinimums(TCustomTextEvent& exam, const CourseExamSettings& course)
{
    exam.mustTypeAll = course.mustTypeAll != 0;
    exam.MinSpeed = 0;
    exam.MinNetSpeed = course.minSpeed * wordLength(exam);
    exam.MinAccuracy = course.minAccuracy;
    exam.MinRhythm = course.minRhythm;
}

// EXAM2 and EASYEXAM: the course may fix the exam's duration.
void applyExamDuration(TCustomTextEvent& exam, const CourseExamSettings& course)
{
    // Zero minutes means the course fixes nothing, and the base load's duration and RepeatText
    // stand.
    if (course.examMinutes == 0)
        return;
    // Minutes become seconds, e.g. 5 gives 300, and a fixed-time exam repeats its text.
    exam.setDuration(course.examMinutes * 60);
    exam.RepeatText = true;
    const int seconds = exam.Duration();
    // Shows the fixed duration in brackets as minutes and seconds: 300 seconds passes 5 and 0.
    exam.surface().setText(name("TimeLabel"),
                           QStringLiteral("[") + QString::asprintf("%1.1d:%2.2d", seconds / 60, seconds % 60)
                               + QStringLiteral("]"));
}

// Without a user nothing is stored and the pointer is dropped.
void storePointer(const drill_run::TEvent& exam, const QString& key, int pointer)
{
    if (typing_data::TUser* user = exam.workspace().learner.user.get())
        user->SetSetting(key, pointer);
}

} // namespace

// Each value is read under courseId + "." + name, e.g. course "C1" reads "C1.chapter_min_speed".
// With a null policy every field stays 0.
CourseExamSettings CourseExamSettings::read(settings::TDynamicSettings* policy, const QString& courseId)
{
    const auto policyInt = [policy](const QString& key) { return policy ? policy->GetSettingIn(key) : 0; };
    const QString prefix = courseId + u'.';
    CourseExamSettings s;
    s.mustTypeAll = policyInt(prefix + QStringLiteral("chapter_must_type_all"));
    s.minSpeed = policyInt(prefix + QStringLiteral("chapter_min_speed"));
    s.minAccuracy = policyInt(prefix + QStringLiteral("chapter_min_accuracy"));
    s.minRhythm = policyInt(prefix + QStringLiteral("chapter_min_rhythm"));
    s.examMinutes = policyInt(prefix + QStringLiteral("chapter_exam_duration"));
    return s;
}

TExamEvent::TExamEvent(TEventView& view, const drill_run::DrillRunContext& context, bool internal)
    : TTextEvent(view, context), internaltest(internal)
{
}

void TExamEvent::SetEventText(const QString& source)
{
    // Everything after the five-character "FILE:" prefix; it is used only when all four checks
    // below pass.
    const QString file = source.mid(5);
    const bool libraryText = internaltest && source.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive)
                             && QDir::isAbsolutePath(file) && file.endsWith(QLatin1String(".exm"), Qt::CaseInsensitive);
    // Any source other than an internal test's absolute .exm path goes through the base text
    // handling.
    if (!libraryText) {
        TTextEvent::SetEventText(source);
        return;
    }
    QString text, error;
    // On a read failure the error is logged and a fixed placeholder text is drilled, so the exam
    // still loads.
    if (!typing_test::readTestText(file, &text, &error)) {
        workspace().log.showError(course_model::kDrillTextError,
                                  QStringLiteral("File ") + file + QStringLiteral(" missing or read error"));
        text = QStringLiteral("File not found");
    }
    // The layout's semicolon stand-in, as the course files get it.
    if (typing_data::TKeyDataExt* layout = learnerLayout())
        if (!layout->semicolonReplacement.isNull())
            text.replace(u';', layout->semicolonReplacement);
    // Text is set directly here; the base SetEventText is not called on this path.
    Text = text;
}

void TExamEvent::Load()
{
    goals.GoalSystem = false;   // before the timed load, which builds the goal panel from it
    if (typing_data::TUser* user = learner()) {
        const QString stored = user->GetSettingSS(QStringLiteral("CurrentTestPointer"));
        // A stored pointer is used once: it is reset to "0" right away, so later loads read 0
        // unless something sets it again.
        if (!stored.isEmpty()) {
            TextPointer = stored.toInt();
            user->SetSetting(QStringLiteral("CurrentTestPointer"), QStringLiteral("0"));
        }
    }
    TCustomTextEvent::Load();
    ForceEnter = true;
    keepTypedText();
    // The course settings are read even for internal tests, so mustTypeAll comes from the course
    // first and ParamList can only turn it on.
    const CourseExamSettings course = CourseExamSettings::read(policy(), courseid);
    mustTypeAll = course.mustTypeAll != 0;
    if (internaltest) {
        // The layout is shared by the whole program: its swap comes back on unload.
        if (typing_data::TKeyDataExt* layout = learnerLayout()) {
            savedCommaDot_ = layout->commadot;
            layout->commadot = 0;
        }
        // ParamList is 0-based; a missing entry gives an empty string, which toInt turns into 0.
        // Entries 5 to 7 are the gross speed, accuracy and rhythm minimums.
        const auto param = [this](int n) { return ParamList.value(n).trimmed(); };
        MinSpeed = param(5).toInt() * wordLength(*this);
        MinAccuracy = param(6).toInt();
        MinRhythm = param(7).toInt();
        // The net minimum is set only when entry 8 is given; otherwise it keeps the base load's
        // value.
        if (!param(8).isEmpty())
            MinNetSpeed = param(8).toInt() * wordLength(*this);
        // Entry 9 equal to 1 forces typing all text and repeats it. Any other non-zero value, e.g.
        // 2, only repeats the text.
        const int typeAll = param(9).toInt();
        if (typeAll == 1)
            mustTypeAll = true;
        if (typeAll != 0)
            RepeatText = true;
    } else {
        applyCourseMinimums(*this, course);
    }
    examCommon(*this);
    showDividerAboveTyping();
    // The typing area takes the view canvas's font, so typed and shown text use the same font.
    TypingCanvas->setFont(ViewCanvas->font());
    TypingCanvas->FontChanged();
    // With all text required, the Next button is hidden from the console.
    if (mustTypeAll)
        surface().setVisible(name("NextEventBtn"), false);
    // The type-here panel goes into the book at 150, 380 and is shown there.
    surface().placeInBook(name("TypeHerePanel"), 150, 380);
    surface().setVisible(name("TypeHerePanel"), true);
    surface().bringToFront(name("TypeHerePanel"));   // on the typing area, not under it
}

void TExamEvent::Unload()
{
    // Done before the base unload. The key is derived from TextString, so each text keeps its own
    // pointer.
    if (ViewCanvas)
        storePointer(*this, drill_run::storyPointerKey(TextString), ViewCanvas->TextPointer());
    TTextEvent::Unload();
    // -1 means no swap was saved, so non-internal tests leave the layout alone. Resetting the
    // field stops a second Unload from restoring again.
    if (savedCommaDot_ >= 0) {
        if (typing_data::TKeyDataExt* layout = learnerLayout())
            layout->commadot = savedCommaDot_;
        savedCommaDot_ = -1;
    }
    // Set after the base unload. The result page reads "TEST" to switch to its test mode.
    result().DataFormat = QStringLiteral("TEST");
}

// Same order as the other exams: goals off before the base load, then the course minimums and
// duration, with the common settings last.
void TExamEvent2::Load()
{
    goals.GoalSystem = false;
    TTextEvent2::Load();
    keepTypedText();
    const CourseExamSettings course = CourseExamSettings::read(policy(), courseid);
    applyCourseMinimums(*this, course);
    applyExamDuration(*this, course);
    examCommon(*this);
}

void TExamEvent2::Unload()
{
    if (ViewCanvas)
        storePointer(*this, QStringLiteral("StoryPointer"), ViewCanvas->TextPointer());
    TTextEvent2::Unload();
    result().DataFormat = QStringLiteral("TEST");
}

void TEasyExamEvent::Load()
{
    goals.GoalSystem = false;
    // The paragraph base load runs first; course values then override what it set.
    TParagraphEvent2::Load();
    keepTypedText();
    const CourseExamSettings course = CourseExamSettings::read(policy(), courseid);
    applyCourseMinimums(*this, course);
    applyExamDuration(*this, course);
    examCommon(*this);
}

void TEasyExamEvent::Unload()
{
    if (ViewCanvas)
        storePointer(*this, QStringLiteral("StoryPointer"), ViewCanvas->TextPointer());
    TParagraphEvent2::Unload();
    result().DataFormat = QStringLiteral("TEST");
}

} // namespace drill_engine
