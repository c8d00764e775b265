#pragma once
// After each burst of typing: is a break due, and does the typing show
// enough difficulties to recommend training?
//
// Break notice: the working period runs while the user keeps coming back to
// the keyboard; a pause of more than about seven minutes between two checks
// starts a new one. When it has lasted longer than the user's break
// interval, a balloon suggests a break and the period starts again.
//
// Recommendation (only at the idle end of a burst): once more than 700
// further characters were analysed, and at most once per the user's number
// of days, the difficult-key figures are brought up to date, and a combined
// problem index above 20 asks for the recommendation window. The stored
// values ("LastMonitoredDif", "LastNotifyDate") move on even when nothing is
// shown, so the window does not come back at the next burst either.
//
// Gaps and working periods are measured on the monotonic tick count, so a
// change of the system time neither fakes nor hides a break. Only
// "LastNotifyDate" is a calendar day.
#include "monitor/monitor_view.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace analyzer {
class TypingAnalyzer;
}
namespace platform {
class Clock;
class RandomSource;
}
namespace settings {
class TDynamicSettings;
class TLocalize;
}

namespace monitor {

// The user's notification settings, made safe to use: a stored break
// interval of 0 or below would give a notice after every burst and means
// "off"; larger ones are kept to 1-10 quarter hours; the days between two
// recommendations to 1-30 (0 or below would recommend every 700 characters).
struct NotificationSettings {
    static constexpr int kMaxBreakQuarters = 10;
    static constexpr int kMinPages = 1;
    static constexpr int kMaxPages = 30;

    int breakQuarters = 0;        // 0: no break notices
    bool recommendations = false;
    int pages = 2;

    static NotificationSettings read(settings::TDynamicSettings& user);
};

class NotificationCheck {
public:
    static constexpr qint64 kRestartGapMs = 429408;        // 0.00497 day
    static constexpr qint64 kSecondRestartGapMs = 432000;  // 0.005 day
    static constexpr qint64 kHitsPerCheck = 700;
    static constexpr int kMinCombinedIndex = 20;           // above it: recommend
    static constexpr int kFirstBreakText = 1464;           // 1464-1472, one at random
    static constexpr int kBreakTexts = 9;
    static constexpr int kBreakTitle = 1473;
    static constexpr int kBreakBalloonMs = 30000;
    static constexpr int kRecommendationText = 1333;

    struct Actions {
        std::function<void(const Balloon&)> breakNotice;
        // Asks for the recommendation window with this description; the
        // caller shows it only after the cancel that ran the check returned.
        std::function<void(const QString& text)> recommend;
    };

    // The notices are worded in `texts`; the gaps are measured on `clock`,
    // which also gives the day; a break notice's text is drawn from
    // `random`. All three must outlive the check. The last check and the
    // working period start now.
    NotificationCheck(const settings::TLocalize& texts, const platform::Clock& clock, platform::RandomSource& random,
                      Actions actions = {});
    void setActions(Actions actions) { actions_ = std::move(actions); }
    // The last check and the working period start now.
    void restart();

    // `user`: the logged-on user's settings, which are read and updated;
    // `monitoredHits`: the analysed characters so far.
    void NotifyCheck(int reason, settings::TDynamicSettings& user, qint64 monitoredHits,
                     analyzer::TypingAnalyzer& analyzer);

    // Milliseconds on the monotonic clock since this object was made.
    qint64 monotonicNow();
    qint64 workingPeriodStart() const { return workStart_; }

private:
    void checkBreak(const NotificationSettings& settings, qint64 now);
    void checkRecommendation(const NotificationSettings& settings, settings::TDynamicSettings& user,
                             qint64 monitoredHits, analyzer::TypingAnalyzer& analyzer);

    const settings::TLocalize& texts_;
    const platform::Clock& clock_;
    platform::RandomSource& random_;
    Actions actions_;
    quint32 lastTick_ = 0;
    qint64 elapsed_ = 0;
    qint64 lastCheck_ = 0;
    qint64 workStart_ = 0;
};

} // namespace monitor
