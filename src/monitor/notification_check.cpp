/*
 * Decides at each check whether a break notice or a training recommendation is due, reading the
 * user's settings afresh every call. Elapsed time is the sum of tick-count differences in a 64-bit
 * total, and breaks are measured against the last check and the working-period start.
 * Recommendations compare stored hit counts and day numbers, which they also update. Notices leave
 * only through the optional callbacks in Actions.
 */
#include "monitor/notification_check.h"

#include "analyzer/typing_analyzer.h"
#include "monitor/day_statistics.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "settings/dynamic_settings.h"
#include "settings/localize.h"
#include "typing_data/difficult_keys.h"

#include <algorithm>
#include <cmath>

namespace monitor {

namespace {

QDate today(const platform::Clock& clock) { return platform::fromDayNumber(clock.now()).date(); }

} // namespace

NotificationSettings NotificationSettings::read(settings::TDynamicSettings& user)
{
    NotificationSettings s;
    const int quarters = user.GetSettingIn(QStringLiteral("BreakTrackBar.position"));
    // Break notices need both the switch and a positive interval. A stored 40 quarters becomes 10,
    // which is 150 minutes.
    if (user.GetSettingBo(QStringLiteral("NotifyWhenBreak")) && quarters > 0)
        s.breakQuarters = std::min(quarters, kMaxBreakQuarters);
    s.recommendations = user.GetSettingBo(QStringLiteral("NotifyWhenDifficulties"));
    s.pages = std::clamp(user.GetSettingIn(QStringLiteral("PagesTrackBar.position")), kMinPages, kMaxPages);
    return s;
}

NotificationCheck::NotificationCheck(const settings::TLocalize& texts, const platform::Clock& clock,
                                     platform::RandomSource& random, Actions actions)
    : texts_(texts), clock_(clock), random_(random), actions_(std::move(actions))
{
    // lastTick_ must be set before restart(). Otherwise the first difference would be the whole
    // tick count rather than 0.
    lastTick_ = clock_.tickCount();
    restart();
}

qint64 NotificationCheck::monotonicNow()
{
    // The tick count wraps after 49 days; the difference does not.
    const quint32 tick = clock_.tickCount();
    // Example: a lastTick_ of 0xFFFFFFF0 and a tick of 0x10 give 0x20, so 32 ms is added.
    elapsed_ += quint32(tick - lastTick_);
    lastTick_ = tick;
    return elapsed_;
}

void NotificationCheck::restart()
{
    lastCheck_ = workStart_ = monotonicNow();
}

void NotificationCheck::NotifyCheck(int reason, settings::TDynamicSettings& user, qint64 monitoredHits,
                                    analyzer::TypingAnalyzer& analyzer)
{
    const NotificationSettings settings = NotificationSettings::read(user);
    // The time advances on every call, but lastCheck_ moves only while break notices are on.
    // Turning them on after a long pause therefore starts a fresh period.
    const qint64 now = monotonicNow();
    if (settings.breakQuarters > 0)
        checkBreak(settings, now);
    if (reason == 2 && settings.recommendations)
        checkRecommendation(settings, user, monitoredHits, analyzer);
}

void NotificationCheck::checkBreak(const NotificationSettings& settings, qint64 now)
{
    // A gap of more than about 7.2 minutes since the last check starts a new working period before
    // the due test.
    if (now - lastCheck_ > kRestartGapMs)
        workStart_ = now;
    // Example: 4 quarters give 4 × 15 × 60 × 1000 = 3,600,000 ms, one hour.
    const qint64 periodMs = qint64(settings.breakQuarters) * 15 * 60 * 1000;
    if (now - workStart_ > periodMs) {
        random_.randomize();
        const int id = kFirstBreakText + random_.random(kBreakTexts);
        if (actions_.breakNotice)
            actions_.breakNotice(Balloon{id, texts_.T(id), texts_.T(kBreakTitle), kBreakBalloonMs});
        // The period restarts even when no breakNotice callback is set.
        workStart_ = now;
    }
    if (now - lastCheck_ > kSecondRestartGapMs)
        workStart_ = now;
    lastCheck_ = now;
}

void NotificationCheck::checkRecommendation(const NotificationSettings& settings, settings::TDynamicSettings& user,
                                            qint64 monitoredHits, analyzer::TypingAnalyzer& analyzer)
{
    // Example: with 1000 stored, 1700 hits returns here and 1701 goes on. The count is stored
    // before the day test, so the next 700 are counted from here either way.
    if (monitoredHits - user.GetSettingI64(QStringLiteral("LastMonitoredDif")) <= kHitsPerCheck)
        return;
    user.SetSetting(QStringLiteral("LastMonitoredDif"), monitoredHits);

    const QDate day = today(clock_);
    const double stored = std::floor(double(user.GetSettingSi(QStringLiteral("LastNotifyDate"))));
    // A stored day beyond the calendar reads as no date: the check runs.
    if (stored > 0 && platform::fromDayNumber(stored).date().addDays(settings.pages) > day)
        return;
    user.SetSetting(QStringLiteral("LastNotifyDate"), double(dayNumberOf(day)));
    // The session's own keystrokes count too: they are combined with the
    // stored figures before the keys are ranked.
    if (typing_data::TDifficultKeys* keys = analyzer.difficultKeys()) {
        keys->CombineInfo();
        keys->SortCombined();
    }
    // The index must exceed 20, so exactly 20 shows nothing, yet the day is already stored.
    if (analyzer.OverallIndex() > kMinCombinedIndex && actions_.recommend)
        actions_.recommend(texts_.T(kRecommendationText));
}

} // namespace monitor
