/*
 * Helpers for exam drills that need no widgets: a settings key for an exam text's resume point,
 * the check of a result against minimum criteria that also writes its tip, the kvlms values
 * written into the user's settings, and the test of which kinds report them. The functions share
 * no state; each works only on what it is passed.
 */
#include "drill_run/exam_rules.h"

#include "settings/localize.h"
#include "typing_data/result_item.h"
#include "typing_data/user.h"

#include <QFileInfo>

namespace drill_run {

namespace {

constexpr int kTextMustTypeAll = 265;
constexpr int kTextMinAccuracy = 261;
constexpr int kTextMinSpeed = 262;
constexpr int kTextMinRhythm = 263;
constexpr int kTextNetSpeed = 586;
constexpr int kTextGrossSpeed = 587;
constexpr int kTextExamPassed = 375;

// Inline texts are short; a stored story names its file.
constexpr int kShortestStoryParameter = 10;

const QString kTwoBreaks = QStringLiteral("\r\r");

} // namespace

QString storyPointerKey(const QString& textParameter)
{
    // Stays empty for a parameter of ten characters or fewer, which gives the "xx" key. Example:
    // "FILE:C:\docs\my story.txt" becomes "C:/docs/my story.txt", then "my story.txt", then "my
    // story", and the space is dropped, giving "StoryPointer_mystory".
    QString name;
    if (textParameter.size() > kShortestStoryParameter) {
        QString file = textParameter.mid(5);
        file.replace(u'\\', u'/');
        file = file.section(u'/', -1);
        const qsizetype dot = file.lastIndexOf(u'.');
        // A dot at position 0, as in ".notes", is kept, so such a name is not cut to nothing.
        if (dot > 0)
            file.truncate(dot);
        for (QChar c : file)
            if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'
                || c == u'.' || c == u'-')
                name += c;
    }
    return QStringLiteral("StoryPointer_") + (name.isEmpty() ? QStringLiteral("xx") : name);
}

int applyExamMinimums(typing_data::TResultItem& result, const ExamMinimums& minimums, bool ended, double rhythm,
                      const SpeedMeasure& measure, bool inLesson, const settings::TLocalize& texts)
{
    const auto text = [&texts](int id) { return texts.T(id); };
    // 1 only for a completed lesson result; it rises to 2 below only when every rule passes in a
    // lesson.
    int examPassed = inLesson && result.Completed ? 1 : 0;
    result.Tip.clear();
    // Passed is only ever cleared here, so a result meeting every rule keeps the Passed it came
    // with.
    const auto fail = [&result](const QString& line) {
        result.Tip += line + kTwoBreaks;
        result.Passed = false;
    };
    const auto speed = [&measure, &text](int textId, int minimum, int kindId) {
        return text(textId) + QString::number(measure.convert(minimum)) + u' ' + measure.unit() + QStringLiteral(" (")
               + text(kindId) + u')';
    };
    if (minimums.mustTypeAll && !ended)
        fail(text(kTextMustTypeAll));
    // Each comparison is strict: a value equal to its minimum passes, so the zero defaults pass
    // any non-negative figure.
    if (result.Accuracy < minimums.accuracy)
        fail(text(kTextMinAccuracy) + QString::number(minimums.accuracy) + u'%');
    // Both speed rules share one heading text and differ only in the bracketed kind label; the
    // minimum is shown converted to the user's measure.
    if (result.NetSpeed < minimums.netSpeed)
        fail(speed(kTextMinSpeed, minimums.netSpeed, kTextNetSpeed));
    if (result.GrossSpeed < minimums.grossSpeed)
        fail(speed(kTextMinSpeed, minimums.grossSpeed, kTextGrossSpeed));
    if (rhythm < minimums.rhythm)
        fail(text(kTextMinRhythm) + QString::number(minimums.rhythm) + u'%');
    if (result.Tip.isEmpty()) {
        result.Tip = text(kTextExamPassed);
        if (inLesson)
            examPassed = 2;
    }
    return examPassed;
}

void writeLmsValues(typing_data::TUser& user, const typing_data::TResultItem& result, double accuracy)
{
    const auto integer = [](int v) { return QStringLiteral("int: ") + QString::number(v); };
    user.SetSetting(QStringLiteral("kvlms.netspeed"), integer(result.NetSpeed));
    user.SetSetting(QStringLiteral("kvlms.grossspeed"), integer(result.GrossSpeed));
    user.SetSetting(QStringLiteral("kvlms.timespent"), integer(result.TypingTime));
    user.SetSetting(QStringLiteral("kvlms.errorhits"), integer(result.Errors));
    user.SetSetting(QStringLiteral("kvlms.totalhits"), integer(result.GrossHits));
    // QString::number never uses the locale: the point stays a point.
    user.SetSetting(QStringLiteral("kvlms.accuracy"), QStringLiteral("double: ") + QString::number(accuracy, 'g', 15));
}

bool reportsToLms(const QString& kind)
{
    // Upper-casing makes the match case-insensitive.
    const QString k = kind.toUpper();
    return k == QLatin1String("FINALTEST") || k == QLatin1String("TEST") || k == QLatin1String("EASYEXAM")
           || k == QLatin1String("EXAM") || k == QLatin1String("EXAM2");
}

} // namespace drill_run
