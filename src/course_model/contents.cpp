/*
 * Reads a course file line by line into TContents, turning each key line into a course field, a
 * learner value or a lesson, then settles the lesson times once every line is in. The static
 * factories set the mode fields (ListOnly, lesson time, revision mode) before LoadFromFile,
 * because the key handlers branch on them. Saving writes the same keys back in one pass, first in
 * the code page and, when a character did not fit, again as UTF-8. The learner view and semicolon
 * replacement kept by LoadFromFile are used by the key handlers, addKeyLevel and keyboardContext.
 */
#include "course_model/contents.h"
#include "course_model/duration_percent.h"

#include "course_model/course_line.h"
#include "course_model/course_line_reader.h"
#include "fileio/line_fields.h"
#include "fileio/stream_file.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "settings/comma_text.h"
#include "settings/dynamic_settings.h"
#include "settings/localize.h"
#include "typing_data/key_levels.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace course_model {

const QString TContents::kCopyright = QStringLiteral("Copyright (c) Korvala. All rights reserved.");

namespace {

// Course-wide minutes: a negative value keeps its meaning (-1: no default
// time), but no value is so large that its seconds overflow.
int heldMinutes(const QString& value)
{
    return std::clamp(toIntOrZero(value), -kMaxStoredMinutes, kMaxStoredMinutes);
}

// The 1-based entry of a list of minutes; nothing when out of range.
std::optional<int> choiceAt(const QStringList& choices, int index)
{
    // A zero or negative index, or one past the end, gives nothing, and a choice that is not a
    // number becomes storedMinutes(0). With choices "10,20,30", index 2 gives storedMinutes(20)
    // and index 4 gives nothing.
    if (index < 1 || index > choices.size())
        return std::nullopt;
    return storedMinutes(toIntOrZero(choices[index - 1]));
}

QString createdStamp()
{
    // The platform clock's day number is turned into a date and time. The date follows the system
    // locale's short format, while the time is always HH:mm:ss.
    const QDateTime now = platform::fromDayNumber(platform::clock().now());
    return QLocale::system().toString(now.date(), QLocale::ShortFormat) + u' '
           + now.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString userKeyboardFile(const typing_data::TKeyDataExt* layout)
{
    // Only the file name is kept, without its folder. A layout with an empty file name falls back
    // to the same default as no layout.
    if (layout && !layout->Filename().isEmpty())
        return QFileInfo(layout->Filename()).fileName();
    return QStringLiteral("qwerty.kbd");
}

TContents::TContents() = default;

TContents::~TContents() = default;

void TContents::keepProgress(typing_data::TUser& user)
{
    // A lesson list never saves, whatever SaveResults holds; CreateListOnly also clears
    // SaveResults.
    if (!ListOnly && vBookMark.SaveResults)
        vBookMark.save(user);
}

int TContents::addKeyLevel(const QString& value)
{
    // Without a user, the course's level list is left untouched.
    if (!learner_.user)
        return 0;
    return typing_data::addKeyLevel(learnerValues.keyLevels, value, learner_.layout, semicolonReplacement_);
}

int TContents::keyLevelCount() const
{
    // A lesson list leaves the user's levels alone, so those still count.
    if (ListOnly)
        return learner_.user ? int(learner_.user->KeyLevelList.size()) : 0;
    // A full read counts the course's own levels, which addKeyLevel collected while the lessons
    // were read.
    return int(learnerValues.keyLevels.size());
}

KeyboardContext TContents::keyboardContext() const
{
    QString role = learnerValues.alternativeKeyboard;
    // A role set by the course wins. The user's stored role is used only when the course set none
    // (a null text, not merely an empty one).
    if (role.isNull() && learner_.user)
        role = learner_.user->alternativeKeyboard;
    return keyboardContextOf(learner_.layout, role);
}

std::unique_ptr<TContents> TContents::CreateFromFile(const QString& FileName, int revmode, int time, int& Status,
                                                     const LearnerView& learner)
{
    // The revision mode and lesson time go in before LoadFromFile, which reads PractiseTime to
    // decide whether the stored lesson time is overridden.
    auto c = std::make_unique<TContents>();
    c->vBookMark.RevisionMode = revmode;
    c->PureFileName = QFileInfo(FileName).fileName();
    c->PractiseTime = time;
    Status = c->LoadFromFile(FileName, learner);
    return c;
}

std::unique_ptr<TContents> TContents::CreateListOnly(const QString& FileName, int& Status, const LearnerView& learner)
{
    auto c = std::make_unique<TContents>();
    // ListOnly must be set before loading. LoadFromFile and applyKey test it to skip the keyboard
    // role, the key levels and the lesson time, and to build list-only chapters.
    c->ListOnly = true;
    c->vBookMark.SaveResults = false;
    c->PureFileName = QFileInfo(FileName).fileName();
    c->PractiseTime = -1;
    Status = c->LoadFromFile(FileName, learner);
    return c;
}

QString TContents::FileNameToID(const QString& AFileName)
{
    const QString name = QFileInfo(platform::paths::fromWindows(AFileName)).fileName();
    // Drops the last four characters, the extension, and upper-cases the rest, so "basic.cnt"
    // gives "BASIC". A name shorter than four characters gives an empty ID rather than a negative
    // length.
    return name.left(qMax<qsizetype>(0, name.size() - 4)).toUpper();
}

// The whole name is upper-cased, extension included: "basic" gives "BASIC.CNT".
QString TContents::IDToFileName(const QString& AID) { return (AID + QStringLiteral(".cnt")).toUpper(); }

int TContents::LoadFromFile(const QString& FileName, const LearnerView& learner)
{
    // The lessons and learner values of an earlier load are dropped first, so loading twice does
    // not append lessons.
    Chapters.clear();
    learner_ = learner;
    learnerValues = CourseLearnerValues();
    semicolonReplacement_ = learner.layout ? learner.layout->semicolonReplacement : QChar();
    VCourseID = FileNameToID(FileName);
    folder_ = QFileInfo(fileio::TFile::localPath(FileName)).absolutePath();
    vBookMark.CourseID = VCourseID;
    typing_data::TUser* user = learner.user;
    if (user)
        vBookMark.load(*user);
    if (!ListOnly) {
        if (PractiseTime != -1)
            vBookMark.LessonDuration = PractiseTime;
        // The exercise count of the progress record starts again at 0 for this course.
        vBookMark.TotalExercises = 0;
        // The course's own key levels replace the user's, from level 1.
        learnerValues.replacesKeyLevels = user != nullptr;
    }

    fileio::TStreamFile file;
    const int status = file.Open(FileName, fileio::TStreamFile::Read);
    // On an open failure the course keeps the ID, folder and progress record set above, but it has
    // no name and no lessons.
    if (status != fileio::FileStatus::Ok)
        return status;
    Name = file.VDescription;
    Description = file.VLongDesc;
    lang = file.VLanguage.toUpper();
    vBookMark.CourseName = Name;

    int lessonCounter = 0;
    QString text;
    // The loop stops at the first status other than Ok, and the method still returns 0. A read
    // that stops midway therefore yields a course holding the lessons read so far.
    while (nextCourseLine(file, text) == fileio::FileStatus::Ok) {
        const CourseLine line = parseCourseLine(std::move(text));
        if (!line.isComment())
            applyKey(line, file, lessonCounter);
    }
    file.Close();
    // Durations are settled only after every line, because the duration system, the choices and
    // the lesson count can appear in any order.
    finishDurations();
    return 0;
}

void TContents::applyKey(const CourseLine& line, fileio::TStreamFile& file, int& lessonCounter)
{
    const QString& key = line.key;
    const QString& value = line.value;
    typing_data::TUser* user = learner_.user;
    // Keys arrive lower-cased from parseCourseLine, so they are compared with lower-case words; an
    // unknown key matches no branch and is ignored. Keys are applied in file order, so
    // alternatekeyboards only affects the keyboard line when it comes first.
    if (key == QLatin1String("nosemicolonreplacement")) {
        // Only the value "1" turns the replacement off. Any other value leaves the layout's
        // replacement in force.
        if (value == QLatin1String("1")) {
            nosemicolonReplacement = true;
            semicolonReplacement_ = QChar();
            learnerValues.semicolonReplacementOff = learner_.layout != nullptr;
        }
    }
    else if (key == QLatin1String("alternatekeyboards"))
        alternateKeyboards = value == QLatin1String("1");
    else if (key == QLatin1String("custom_course"))
        custom_course = value == QLatin1String("1");
    else if (key == QLatin1String("crs_icon"))
        crs_icon = value;
    else if (key == QLatin1String("default time"))
        DefaultDuration = heldMinutes(value);
    else if (key == QLatin1String("keyboardbase")) {
        if (line.hasValue())
            KeyboardBase = value.toUpper();
    }
    else if (key == QLatin1String("keyboard")) {
        // A keyboard line with no value counts as "all". A lesson list decides no role at all.
        if (!ListOnly)
            decideKeyboardRole(line.hasValue() ? value : QStringLiteral("all"));
    }
    else if (key == QLatin1String("wizardname")) {
        // The wizard name is kept even when empty. It becomes the learner's default only for a
        // full read with a user and a value.
        vWizardName = value;
        if (line.hasValue() && !ListOnly && user)
            learnerValues.defaultWizard = value;
    }
    else if (key == QLatin1String("short name")) {
        if (line.hasValue())
            aiccname = value;
    }
    else if (key == QLatin1String("newkeysloops"))
        newkeysloops = toIntOrZero(value);
    else if (key == QLatin1String("wordloop")) {
        wordloop = toIntOrZero(value);
        vBookMark.WordCorrectLoops = wordloop;
    }
    else if (key == QLatin1String("durationsystem"))
        staticDurationsystem = value.compare(QLatin1String("static"), Qt::CaseInsensitive) == 0;
    else if (key == QLatin1String("load icr")) {
        if (line.hasValue()) {
            loadicr = value;
            learnerValues.languageOverlay = value;
        }
    }
    else if (key == QLatin1String("defaultduration"))
        staticDefaultduration = toIntOrZero(value);
    else if (key == QLatin1String("accuracygoals")) {
        accuracygoals = fileio::SplitText(value, QStringLiteral(","));
        hasAccuracygoals = true;
    }
    else if (key == QLatin1String("goalinfo")) {
        if (line.hasValue())
            goalinfo = value;
    }
    else if (key == QLatin1String("lessondurations")) {
        // An empty value gives the three choices 1, 2 and 3. The flag makes writeLines write the
        // list back.
        DurationChoices = line.hasValue() ? value.split(u',') : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        hasDurationChoices = true;
    }
    else if (key == QLatin1String("eventdurationmargin"))
        EventDurationMargin = heldMinutes(value);
    else if (key == QLatin1String("dynamicdurationmargin"))
        DynamicDurationMargin = heldMinutes(value);
    else if (key == QLatin1String("speedbar_maxdefault"))
        speedbar_maxdef = toIntOrZero(value);
    else if (key == QLatin1String("accuracybar_mindefault"))
        accuracybar_mindef = toIntOrZero(value);
    else if (key == QLatin1String("wordmaxloop")) {
        wordmaxloop = toIntOrZero(value);
        vBookMark.WordMaxLoops = wordmaxloop;
    }
    else if (key == QLatin1String("begin chapter")) {
        // Lessons are numbered from 1 in file order. Each chapter is built from the open file and
        // shares this course's progress record.
        ++lessonCounter;
        auto chapter = ListOnly ? TChapter::CreateListOnly(file, lessonCounter, &vBookMark, this)
                                : TChapter::CreateFromFile(file, lessonCounter, &vBookMark, this);
        chapter->ChapterNumber = lessonCounter;
        chapter->Parent = this;
        // With a user, the first exercise of lesson 1 fixes the learner's starting key level.
        if (lessonCounter == 1 && !chapter->Exercises.empty() && user)
            learnerValues.keyLevelGoing = chapter->Exercises.front()->VKeyLevel;
        Chapters.push_back(std::move(chapter));
    }
}

void TContents::decideKeyboardRole(const QString& value)
{
    // The value is kept as written, so saving writes back "ALL", "POLICY" or the file name, not
    // the file it resolved to.
    vKeyboardLayout = value;
    const QString upper = value.toUpper();
    QString candidate;
    if (upper == QLatin1String("ALL") || alternateKeyboards)
        candidate = userKeyboardFile(learner_.layout);
    else if (upper == QLatin1String("POLICY")) {
        settings::TDynamicSettings* policy = learner_.policy;
        candidate = policy ? policy->GetSettingSS(QStringLiteral("keyboardlayout")) : QString();
        if (candidate.isEmpty())
            candidate = userKeyboardFile(learner_.layout);
    }
    else
        candidate = value;
    if (!learner_.user)
        return;
    // The role is "pri" when the candidate equals the value itself or the value is ALL; otherwise
    // it is "alt" when the course allows alternates, and nothing is set when it does not. With
    // alternates and value "dvorak.kbd", the candidate is the user's file, say "qwerty.kbd", which
    // differs, so the role is "alt".
    if (candidate == value || upper == QLatin1String("ALL"))
        learnerValues.alternativeKeyboard = QStringLiteral("pri");
    else if (alternateKeyboards)
        learnerValues.alternativeKeyboard = QStringLiteral("alt");
}

void TContents::finishDurations()
{
    const int lessons = int(Chapters.size());
    // With choices "10,20,30", LessonDuration 2 and 5 lessons, the total is secondsOfMinutes(100).
    // The product is formed in 64 bits, so a long course cannot overflow an int first.
    if (staticDurationsystem) {
        // Choices that are missing or out of range leave the defaults.
        if (vBookMark.LessonDuration > 0)
            if (const auto minutes = choiceAt(DurationChoices, vBookMark.LessonDuration))
                vBookMark.ContentsTotalTime = secondsOfMinutes(qint64(lessons) * *minutes);
        // A default of 1 or more picks a choice. A default of 0 or less is taken as the default
        // itself.
        if (staticDefaultduration >= 1) {
            if (const auto minutes = choiceAt(DurationChoices, staticDefaultduration))
                DefaultDuration = *minutes;
        }
        else
            DefaultDuration = staticDefaultduration;
        // Only a positive default replaces the lesson time.
        if (DefaultDuration > 0)
            PractiseTime = DefaultDuration;
        // A lesson duration of -2 marks a dynamic course, whose total comes from the default
        // choice instead.
        if (vBookMark.LessonDuration == -2) {
            dynamicCourse = true;
            if (const auto minutes = choiceAt(DurationChoices, staticDefaultduration))
                vBookMark.ContentsTotalTime = secondsOfMinutes(qint64(lessons) * *minutes);
        }
    }
    else if (vBookMark.LessonDuration > 0) {
        // Without the static system, LessonDuration is minutes per lesson: 30 minutes over 4
        // lessons gives secondsOfMinutes(120).
        vBookMark.ContentsTotalTime = secondsOfMinutes(qint64(vBookMark.LessonDuration) * lessons);
    }
}

int TContents::SaveToFile(const QString& FileName)
{
    // Courses are written in the code page, which every reader of them
    // expects. A course holding a character the page cannot store is written
    // again as UTF-8, marked by its header, rather than with "?" for it.
    bool lost = false;
    int status = writeFile(FileName, fileio::TextEncoding::SystemCodePage, lost);
    if (status == 0 && lost)
        status = writeFile(FileName, fileio::TextEncoding::Utf8, lost);
    // The ID follows the saved name only when saving succeeded.
    if (status == 0)
        VCourseID = FileNameToID(FileName);
    return status;
}

int TContents::writeFile(const QString& FileName, fileio::TextEncoding encoding, bool& lost)
{
    fileio::TStreamFile file;
    const int status = file.Open(FileName, fileio::TStreamFile::Create);
    // An open status that is not negative is replaced by NotFound, so a failed open never comes
    // back as 0 or positive.
    if (status != fileio::FileStatus::Ok)
        return status < 0 ? status : fileio::FileStatus::NotFound;
    // The encoding and the wrapper must be in place before the first line is added.
    file.FEncoding = encoding;
    if (saveStreamWrapper)
        file.AStream = saveStreamWrapper(std::move(file.AStream));
    const bool written = writeLines(file);
    // lost is read only after every line is written. One character the code page cannot hold,
    // anywhere in the course, therefore makes SaveToFile run the UTF-8 pass.
    lost = file.lostCharacters();
    if (written && lost) {
        file.discard();   // the old file stays until the whole course can be written
        return 0;
    }
    // A failed write has marked the file: closing then keeps the old one.
    const int closed = file.Close();
    // A write failure takes precedence over a close failure in the status returned.
    if (!written)
        return fileio::FileStatus::WriteFailed;
    if (closed != fileio::FileStatus::Closed)
        return closed < 0 ? closed : fileio::FileStatus::CloseFailed;
    return 0;
}

bool TContents::writeLines(fileio::TStreamFile& file)
{
    bool ok = true;
    // Once a line fails, ok stays false, and the short-circuit skips every later AddLine and
    // chapter save.
    auto add = [&](const QString& line) { ok = ok && file.AddLine(line) == fileio::FileStatus::Ok; };
    // The encoding mark is written first, so a reader knows how to decode every line after it.
    if (file.FEncoding == fileio::TextEncoding::Utf8)
        add(QStringLiteral("$encode=utf-8"));
    add(QStringLiteral("$description=") + fileio::oneLine(Name));
    add(QStringLiteral("$longdesc=") + fileio::oneLine(Description));
    add(QStringLiteral("$version=7.0"));
    add(QStringLiteral("$language=") + lang.toLower());
    add(QStringLiteral("$chapters=") + QString::number(Chapters.size()));
    if (staticDurationsystem && hasDurationChoices)
        add(QStringLiteral("$durationlist=") + settings::toCommaText(DurationChoices));
    add(QStringLiteral("$copyright=") + kCopyright);
    add(QStringLiteral("'Created by Coursewright v2.0 @ ") + createdStamp());
    add(QString());
    add(QStringLiteral("newkeysloops=") + QString::number(newkeysloops));
    add(QStringLiteral("wordloop=") + QString::number(wordloop));
    add(QStringLiteral("wordmaxloop=") + QString::number(wordmaxloop));
    add(QStringLiteral("load icr=") + fileio::oneLine(loadicr));
    add(QStringLiteral("goalinfo=") + fileio::oneLine(goalinfo));
    add(QStringLiteral("short name=") + fileio::oneLine(aiccname));
    if (!crs_icon.isEmpty())
        add(QStringLiteral("crs_icon=") + fileio::oneLine(crs_icon));
    if (custom_course)
        add(QStringLiteral("custom_course=1"));
    // Which duration keys are written depends on the system: either the static keys or only
    // "default time", matching what applyKey reads.
    if (staticDurationsystem) {
        add(QStringLiteral("durationsystem=static"));
        add(QStringLiteral("defaultduration=") + QString::number(staticDefaultduration));
        if (hasDurationChoices)
            add(QStringLiteral("lessondurations=") + settings::toCommaText(DurationChoices));
        if (hasAccuracygoals)
            add(QStringLiteral("accuracygoals=") + settings::toCommaText(accuracygoals));
        add(QStringLiteral("eventdurationmargin=") + QString::number(EventDurationMargin));
        add(QStringLiteral("dynamicdurationmargin=") + QString::number(DynamicDurationMargin));
    }
    else {
        add(QStringLiteral("default time=") + QString::number(DefaultDuration));
    }
    add(QString());
    add(QStringLiteral("contents name=") + fileio::oneLine(Name));
    if (alternateKeyboards)
        add(QStringLiteral("alternatekeyboards=1"));
    add(QStringLiteral("keyboard=") + fileio::oneLine(vKeyboardLayout));
    if (nosemicolonReplacement)
        add(QStringLiteral("nosemicolonreplacement=1"));
    add(QStringLiteral("wizardname=") + fileio::oneLine(vWizardName));
    add(QStringLiteral("simplewizard=1"));
    if (!KeyboardBase.isEmpty())
        add(QStringLiteral("keyboardbase=") + fileio::oneLine(KeyboardBase));
    // Each lesson is framed by "begin chapter" and "end chapter" lines around what the chapter
    // writes.
    for (const auto& chapter : Chapters) {
        add(QString());
        add(QStringLiteral("begin chapter"));
        ok = ok && chapter->SaveToFile(file);
        add(QStringLiteral("end chapter"));
    }
    return ok;
}

QStringList TContents::GetChapterList(bool Prefix, bool nonumber, const settings::TLocalize* texts) const
{
    QStringList list;
    // texts is asked only when a prefix is wanted. With Prefix but no texts, each entry starts
    // with a space before the number.
    const QString word = Prefix && texts ? texts->T(124) : QString();
    int number = 0;
    for (const auto& chapter : Chapters) {
        ++number;
        // Prefix takes precedence over nonumber. For lesson 2 titled "Home row" the entry is
        // "<word> 2: Home row", "2. Home row" or "Home row".
        if (Prefix)
            list << word + u' ' + QString::number(number) + QStringLiteral(": ") + chapter->Title;
        else if (!nonumber)
            list << QString::number(number) + QStringLiteral(". ") + chapter->Title;
        else
            list << chapter->Title;
    }
    return list;
}

int TContents::GetCourseTotalTime() const
{
    int total = 0;
    // Sums each lesson's PractiseTime as an int; a course with no lessons gives 0.
    for (const auto& chapter : Chapters)
        total += chapter->PractiseTime;
    return total;
}

} // namespace course_model
