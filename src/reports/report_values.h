#pragma once
// The figures of one typing-test result as the reports print them, worked
// out once for all three reports: "-" for a missing date or a value stored
// as -1, times as minutes and seconds, speeds in the user's unit.
#include "typing_data/result_item.h"

#include <QString>
#include <functional>

namespace settings {
class TLocalize;
}
namespace typing_data {
class TTypedText;
class TUser;
}

namespace reports {

// What the reports need of the user whose result they print.
struct ReportSubject {
    QString displayName;
    QString speedUnit;                          // the unit's name, e.g. "WPM"
    std::function<int(double)> speedInUnit;     // characters per minute -> the user's unit
    QString typedTextFile;                      // the result's typed-text record; empty: none
    // The typed text itself, when the result is not stored yet (the page
    // right after an exam): it wins over the file, which may not exist yet
    // or still hold an older result's words.
    const typing_data::TTypedText* typedText = nullptr;
};

// The user's display name, speed unit and typed-text file of result `resultId`.
ReportSubject subjectOf(typing_data::TUser& user, unsigned resultId);

struct ReportValues {
    QString displayName;
    QString testName;
    QString date;            // date and time, "-" when none
    QString fullTime;        // "m:ss" + unit, the untimed text for 0
    bool hasFullTime = false;
    QString typingTime;
    QString grossSpeed;      // "40 WPM"
    QString netSpeed;
    QString accuracy;        // "96%"
    QString grossHits;
    QString errorHits;       // errors x factor
    QString errorDetail;     // "(2 errors * 5)", empty without a factor
    QString assessmentErrorDetail;   // the same with the English word
    QString netHits;
    bool passed = false;
    bool completed = false;
    QString typedTextFile;

    // The error hits with their detail, as the value column shows them.
    QString errorHitsWithDetail() const;
};

// The words and units among the figures are the language `texts`.
ReportValues valuesOf(const ReportSubject& subject, const typing_data::TResultItem& result,
                      const settings::TLocalize& texts);

// A stored date and time (days since 30 December 1899) in the regional short
// formats; "-" for 0.
QString dateTimeText(double dayNumber);
// Today's date from the program's clock, in the regional short format.
QString todayText();

} // namespace reports
