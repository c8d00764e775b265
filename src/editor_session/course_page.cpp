/*
 * Maps the session's current course to the values the course page shows, and writes each of the
 * author's edits back into that course. values() reads the session's language and keyboard lists,
 * the program settings' keyboard layout entries and the course's fields. Every setter returns
 * early when no course is current, changes its fields and marks the course changed through
 * markCourseChanged. values() and the setters share the combos' index rules. In the keyboard
 * combo, item 0 is "all" and the last two items are numpad and policy. A course-time index is
 * either a static choice counted from 0 or a slot in kDynamicMinutes.
 */
#include "editor_session/course_page.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"
#include "editor_session/page_changes.h"
#include "program_settings/program_settings.h"
#include "settings/localize.h"
#include "toolbox/format.h"

#include <array>

namespace editor_session {

namespace {

// The minutes of each dynamic course-time choice, in the order of dynamicTimes(); 0 goes with "no
// time limit".
constexpr std::array<int, 5> kDynamicMinutes{0, 25, 35, 45, 60};

// The value part of a "name=value" entry.
QString entryValue(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    // An entry without "=" has an empty value.
    return eq < 0 ? QString() : entry.mid(eq + 1);
}

// The name part of a "name=value" entry; an entry without "=" is all name.
QString entryName(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? entry : entry.left(eq);
}

// The combo shows custom layouts with this suffix; the layout list knows them without.
const QString kCustomSuffix = QStringLiteral(" (Custom)");

} // namespace

QStringList CoursePage::dynamicTimes()
{
    return {QStringLiteral("no time limit"), QStringLiteral("25 min."), QStringLiteral("35 min."),
            QStringLiteral("45 min."), QStringLiteral("60 min.")};
}

int CoursePage::dynamicMinutes(int index)
{
    // An index out of range gives 0 minutes, the same as no time limit.
    return index >= 0 && index < int(kDynamicMinutes.size()) ? kDynamicMinutes[size_t(index)] : 0;
}

CoursePageValues CoursePage::values() const
{
    CoursePageValues v;
    v.languages = session_.courseLanguages;
    v.keyboards = session_.courseKeyboards;
    v.courseTimes = dynamicTimes();
    const course_model::TContents* course = session_.currentCourse;
    if (!course)
        return v;

    v.name = course->Name;
    v.description = course->Description;

    // The course stores a language code while the combo lists names. The code is matched
    // case-insensitively against each entry's value, and that entry's name is then looked up in
    // the combo. With no match, languageIndex stays -1.
    const QStringList& languages = session_.workspace().texts.languages();   // "Name=CODE"
    for (qsizetype i = 0; i < languages.size(); ++i)
        if (entryValue(languages[i]).compare(course->lang, Qt::CaseInsensitive) == 0) {
            v.languageIndex = int(v.languages.indexOf(entryName(languages[i])));
            break;
        }

    // The keyboard combo: the first layout entry that names the course's
    // layout; a numpad or policy layout met before a match picks its own item.
    v.keyboardIndex = 0;
    v.alternateEnabled = true;
    const QString layout = course->vKeyboardLayout.toUpper();
    const program_settings::TProgramSettings* program = session_.programSettings();
    const QStringList entries = program ? program->KeyboardLayoutValues : QStringList{};
    // "all" (or nothing) is the first item itself, which no entry names.
    bool found = layout.isEmpty() || layout == QLatin1String("ALL");
    for (const QString& entry : entries) {
        if (found)
            break;
        // This is a substring test over the whole upper-cased entry, so the layout can match in
        // the entry's name part or its value part.
        if (!layout.isEmpty() && entry.toUpper().contains(layout)) {
            v.keyboardIndex = int(v.keyboards.indexOf(entryName(entry)));
            // A name that is missing from the combo is tried again with the custom suffix. If
            // neither form is listed, found stays false and the loop ends.
            if (v.keyboardIndex < 0)
                v.keyboardIndex = int(v.keyboards.indexOf(entryName(entry) + kCustomSuffix));
            found = v.keyboardIndex >= 0;
            break;
        }
        // These tests run only after an entry fails to match, so an entry whose text contains the
        // layout wins over the fixed item. Numpad and policy are the second-to-last and last
        // items, as in ContentsKeyboardComboChange.
        if (layout.contains(QLatin1String("NUMPAD"))) {
            v.keyboardIndex = int(v.keyboards.size()) - 2;
            v.alternateEnabled = false;
            found = true;
            break;
        }
        if (layout.contains(QLatin1String("POLICY"))) {
            v.keyboardIndex = int(v.keyboards.size()) - 1;
            v.alternateEnabled = false;
            found = true;
            break;
        }
    }
    // With no program settings the entry list is empty, so any layout other than empty or "all"
    // ends up here.
    if (!found) {
        // Showing a course must not change it: the box is only disabled, and
        // the course's flag stays until the author chooses a layout.
        v.keyboardIndex = -1;
        v.alternateEnabled = false;
        v.alternateChecked = false;
    }
    else {
        // This branch is also reached for an empty layout or "all", which keep keyboardIndex 0
        // with the box enabled.
        v.alternateChecked = course->alternateKeyboards;
    }

    // In the static system, the course's own choice labels replace the dynamic ones, and a stored
    // default outside them selects nothing.
    if (course->staticDurationsystem) {
        v.courseTimes = course->DurationChoices;
        // staticDefaultduration counts the choices from 1.
        const int index = course->staticDefaultduration - 1;
        v.courseTimeIndex = index >= 0 && index < v.courseTimes.size() ? index : -1;
    }
    else {
        // A DefaultDuration that is not in kDynamicMinutes falls back to the first choice. For
        // example, 45 selects index 3.
        v.courseTimeIndex = 0;
        for (size_t i = 0; i < kDynamicMinutes.size(); ++i)
            if (kDynamicMinutes[i] == course->DefaultDuration)
                v.courseTimeIndex = int(i);
    }

    v.newKeysLoop = course->newkeysloops;
    v.wordLoop = course->wordloop;
    v.wordMaxLoop = course->wordmaxloop;
    v.lessonCount = QStringLiteral("  Amount of Lessons: ") + QString::number(course->Chapters.size());
    // The suffix tells which duration system gave the total.
    v.totalDuration = QStringLiteral("  Total Duration: ")
                      + toolbox::FormatHoursMinutes(course->GetCourseTotalTime(), session_.workspace().texts)
                      + (course->staticDurationsystem ? QStringLiteral(" (Static)") : QStringLiteral(" (Dynamic)"));
    v.fileName = QStringLiteral("  Course file name: ") + course->PureFileName;
    v.reviewDatabase = QStringLiteral("  Review Database: ") + course->vWizardName;
    return v;
}

void CoursePage::CourseShortNameChange(const QString& text)
{
    if (!session_.currentCourse)
        return;
    session_.currentCourse->Name = text;
    // Only the name change passes the course's tree node along, because the name is that node's
    // text in FormatTreeNodeCourse.
    markCourseChanged(session_, session_.tree().indexOf(session_.currentCourse));
}

void CoursePage::CourseDescriptionChange(const QString& text)
{
    if (!session_.currentCourse)
        return;
    session_.currentCourse->Description = text;
    markCourseChanged(session_);
}

void CoursePage::ContentsLanguageComboChange(int index)
{
    // The index is a position in the session's language names. Each name is looked up in the
    // texts' language entries so that the entry's code can be stored. A name with no entry changes
    // nothing and does not mark the course.
    if (!session_.currentCourse || index < 0 || index >= session_.courseLanguages.size())
        return;
    const QString name = session_.courseLanguages[index];
    for (const QString& entry : session_.workspace().texts.languages())
        if (entryName(entry) == name) {
            session_.currentCourse->lang = entryValue(entry);
            markCourseChanged(session_);
            return;
        }
}

bool CoursePage::ContentsKeyboardComboChange(int index)
{
    course_model::TContents* course = session_.currentCourse;
    const QStringList& items = session_.courseKeyboards;
    if (!course || index < 0 || index >= items.size())
        return false;
    bool alternateEnabled = false;
    // Index 0 and the last two items are fixed layouts with no alternate keyboards, so the
    // course's flag is cleared for them. Any other item is a layout from the program settings.
    if (index == 0)
        course->vKeyboardLayout = QStringLiteral("all");
    else if (index == items.size() - 1)
        course->vKeyboardLayout = QStringLiteral("policy");
    else if (index == items.size() - 2)
        course->vKeyboardLayout = QStringLiteral("numpad.kbd");
    else {
        QString name = items[index];
        // Custom layouts carry the suffix in the combo but not in the layout entries.
        if (name.endsWith(kCustomSuffix))
            name.chop(kCustomSuffix.size());
        const program_settings::TProgramSettings* program = session_.programSettings();
        // If no entry carries the name, the layout stays as it was, yet the course is still marked
        // changed and the box enabled.
        const QStringList entries = program ? program->KeyboardLayoutValues : QStringList{};
        for (const QString& entry : entries)
            if (entryName(entry) == name) {
                // The course names the layout file; language and sub-code belong to the workstation.
                course->vKeyboardLayout = entryValue(entry).section(u';', 0, 0);
                break;
            }
        alternateEnabled = true;
    }
    if (!alternateEnabled)
        course->alternateKeyboards = false;
    markCourseChanged(session_);
    return alternateEnabled;
}

void CoursePage::CourseTimeChange(int index)
{
    course_model::TContents* course = session_.currentCourse;
    if (!course || index < 0)
        return;
    // The index counts from 0 in both systems. The static default is stored counting from 1, and
    // the dynamic one as minutes. For example, index 2 gives staticDefaultduration 3 or
    // DefaultDuration 35.
    if (course->staticDurationsystem) {
        if (index >= course->DurationChoices.size())
            return;
        course->staticDefaultduration = index + 1;
    }
    else {
        if (index >= int(kDynamicMinutes.size()))
            return;
        course->DefaultDuration = kDynamicMinutes[size_t(index)];
    }
    markCourseChanged(session_);
}

void CoursePage::AlternateKeyboardsClick(bool checked)
{
    if (!session_.currentCourse)
        return;
    // The flag is stored as given; values() shows it checked only while the course's layout is
    // found.
    session_.currentCourse->alternateKeyboards = checked;
    markCourseChanged(session_);
}

// All three loop counts are rewritten together, whichever field the author edited.
void CoursePage::ContentsNewKeysLoopChange(const QString& newKeysLoop, const QString& wordLoop,
                                           const QString& wordMaxLoop)
{
    course_model::TContents* course = session_.currentCourse;
    if (!course)
        return;
    // Text that is not a number counts as 0.
    course->newkeysloops = parseWholeNumber(newKeysLoop, nullptr);
    course->wordloop = parseWholeNumber(wordLoop, nullptr);
    course->wordmaxloop = parseWholeNumber(wordMaxLoop, nullptr);
    markCourseChanged(session_);
}

} // namespace editor_session
