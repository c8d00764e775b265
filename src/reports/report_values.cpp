#include "reports/report_values.h"

#include "reports/report_texts.h"

#include "platform/clock.h"
#include "platform/services.h"
#include "toolbox/format.h"
#include "toolbox/language.h"
#include "typing_data/typed_text_file.h"
#include "typing_data/user.h"

#include <QLocale>

namespace reports {

namespace {

const QString kMissing = QStringLiteral("-");

// -1 means no time was stored; any other value is formatted as minutes and seconds.
QString minSec(int seconds, const settings::TLocalize& texts)
{
    return seconds == -1 ? kMissing : toolbox::FormatMinSecText(seconds, texts);
}

QString number(int value) { return value == -1 ? kMissing : QString::number(value); }

QString speed(const ReportSubject& subject, int charactersPerMinute)
{
    if (charactersPerMinute == -1)
        return kMissing;
    // Without a converter the figure stays in characters per minute.
    const int inUnit = subject.speedInUnit ? subject.speedInUnit(charactersPerMinute) : charactersPerMinute;
    return QString::number(inUnit) + QLatin1Char(' ') + subject.speedUnit;
}

} // namespace

ReportSubject subjectOf(typing_data::TUser& user, unsigned resultId)
{
    ReportSubject s;
    s.displayName = user.getUserNameUnicode();
    s.speedUnit = user.GetSpeedUnit();
    // The lambda holds a reference to the user, so the subject must not outlive that user's
    // object.
    s.speedInUnit = [&user](double cpm) { return user.ConvertSpeedValue(cpm); };
    // The visitor keeps nothing on disk, so it has no typed text either.
    if (user.Results && !user.Results->TypedTextBase.isEmpty())
        s.typedTextFile = typing_data::typedTextFileName(user.Results->TypedTextBase, resultId);
    return s;
}

QString ReportValues::errorHitsWithDetail() const
{
    return errorDetail.isEmpty() ? errorHits : errorHits + QLatin1Char(' ') + errorDetail;
}

ReportValues valuesOf(const ReportSubject& subject, const typing_data::TResultItem& r,
                      const settings::TLocalize& texts)
{
    const toolbox::DefinedTexts shown(texts);
    ReportValues v;
    v.displayName = subject.displayName;
    v.testName = r.TestName;
    v.date = dateTimeText(r.DateTime);
    // A full time of 0 means untimed and shows the untimed text, while -1 shows "-"; only other
    // values count as a full time.
    v.hasFullTime = r.FullTime != 0 && r.FullTime != -1;
    v.fullTime = r.FullTime == 0 ? shown.T(kTextUntimed) : minSec(r.FullTime, texts);
    v.typingTime = minSec(r.TypingTime, texts);
    v.grossSpeed = speed(subject, r.GrossSpeed);
    v.netSpeed = speed(subject, r.NetSpeed);
    v.accuracy = r.Accuracy == -1 ? kMissing : QString::number(r.Accuracy) + QLatin1Char('%');
    v.grossHits = number(r.GrossHits);
    // Either figure missing leaves nothing to multiply: "-", never a product
    // such as -3 or -5.
    const bool errorsKnown = r.Errors != -1 && r.ErrorFactor != -1;
    v.errorHits = errorsKnown ? QString::number(r.Errors * r.ErrorFactor) : kMissing;
    if (errorsKnown) {
        v.errorDetail = QStringLiteral("(%1 %2 * %3)").arg(r.Errors).arg(shown.T(kTextErrorsWord)).arg(r.ErrorFactor);
        // The assessment's detail keeps the English word whatever the report's language.
        v.assessmentErrorDetail = QStringLiteral("(%1 errors * %2)").arg(r.Errors).arg(r.ErrorFactor);
    }
    // Net hits need the gross hits and both error figures; if any of them is -1, the result is
    // "-".
    v.netHits = r.GrossHits == -1 || !errorsKnown ? kMissing
                                                  : QString::number(toolbox::NetHitsOf(r.GrossHits, r.Errors, r.ErrorFactor));
    v.passed = r.Passed;
    v.completed = r.Completed;
    v.typedTextFile = subject.typedTextFile;
    return v;
}

QString dateTimeText(double dayNumber)
{
    if (dayNumber == 0)
        return kMissing;
    return QLocale::system().toString(platform::fromDayNumber(dayNumber), QLocale::ShortFormat);
}

QString todayText()
{
    // Only the date part of the clock's current day number is shown.
    return QLocale::system().toString(platform::fromDayNumber(platform::clock().now()).date(), QLocale::ShortFormat);
}

} // namespace reports
