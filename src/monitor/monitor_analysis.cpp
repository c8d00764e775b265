#include "monitor/monitor_analysis.h"

#include "analyzer/typing_analyzer.h"
#include "monitor/bigram_analyzer.h"
#include "monitor/key_translation.h"
#include "platform/clock.h"
#include "settings/kv_settings.h"
#include "typing_data/user.h"
#include "typing_data/word.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace monitor {

namespace {

constexpr int kCollectedWordSource = 1;
const QChar kBackspace(8);
const QChar kSpace(u' ');

} // namespace

MonitorAnalysis::MonitorAnalysis(TBigramAnalyzer& bigrams, AnalysisParts parts)
    : bigrams_(bigrams), analyzer_(parts.analyzer), clock_(parts.clock), settings_(parts.settings), words_(parts.words)
{
    // The monitor shows the speed of the current burst.
    analyzer_.CountBurstKeys = true;
}

QDate MonitorAnalysis::today() const { return platform::fromDayNumber(clock_.now()).date(); }

int MonitorAnalysis::toAnalyzerInterval(quint32 ms)
{
    // One unit of the interval measure is 864 ms; the analyzer takes thousandths.
    const qint64 units = qint64(ms) * 1000 / 864;
    return units > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(units);
}

// --- events -------------------------------------------------------------------

void MonitorAnalysis::handle(const MonitorEvent& event)
{
    switch (event.kind) {
    case MonitorEvent::Character: CharKey(event.ch, event.time); break;
    case MonitorEvent::OtherKey: NonCharKey(event.virtualKey); break;
    case MonitorEvent::MouseClick: MouseClicked(); break;
    }
}

void MonitorAnalysis::handle(const ClassifiedKey& key)
{
    switch (key.kind) {
    case KeyKind::Character: CharKey(key.ch, key.time, key.waitedMs); break;
    case KeyKind::NonCharacter: NonCharKey(key.virtualKey); break;
    case KeyKind::DeadKey: break;   // its follower decides
    }
}

void MonitorAnalysis::CharKey(QChar ch, quint32 time, quint32 waitedMs)
{
    counters_.totalHits += 1;
    // A blank after a blank with no word in progress is no typing to analyse.
    if (!wordInProgress_ && ch == kSpace && lastChar_ == kSpace) {
        CancelAnalyse(kCancelInterruption);
        return;
    }
    if (hooks_.settingsWindowOpen && hooks_.settingsWindowOpen()) {
        CancelAnalyse(kCancelInterruption);
        return;
    }
    idleMarked_ = true;
    idleMark_ = clock_.tickCount() - waitedMs;
    if (hooks_.trayIcon)
        hooks_.trayIcon(true);
    if (ch == kBackspace) {
        counters_.BackSpaces += 1;
        bigrams_.Backspace();
    }
    const quint32 interval = hasLastKey_ ? time - lastKeyTime_ : 0;
    if (wordsSinceCancel_ > 0 && hooks_.speedSample)
        hooks_.speedSample(interval);
    AnalyseChar(ch, interval);
    bigrams_.CharPressed(ch, time);
    lastKeyTime_ = time;
    hasLastKey_ = true;
}

void MonitorAnalysis::NonCharKey(int vk)
{
    counters_.totalHits += 1;
    if (vk >= 37 && vk <= 40)
        counters_.ArrowHits += 1;
    CancelAnalyse(kCancelInterruption);
}

void MonitorAnalysis::MouseClicked()
{
    counters_.MouseClicks += 1;
    CancelAnalyse(kCancelInterruption);
}

void MonitorAnalysis::IdleCheck()
{
    if (!idleMarked_ || clock_.tickCount() - idleMark_ < kIdleMs)
        return;
    idleMarked_ = false;
    CancelAnalyse(kCancelIdle);
}

void MonitorAnalysis::AnalyseChar(QChar ch, quint32 intervalMs)
{
    counters_.monitoredHits += 1;

    if (ch == lastChar_) {
        if (++repeatCount_ > kMaxRepeats)
            CancelAnalyse(kCancelInterruption);
    } else {
        lastChar_ = ch;
        repeatCount_ = 0;
    }

    // The character that cuts an over-long word still starts the next one.
    if (charsSinceWordEnd_ > kMaxWordChars) {
        CancelAnalyse(kCancelOverlongWord);
        charsSinceWordEnd_ = 0;
    } else {
        charsSinceWordEnd_ += 1;
    }

    if (!analyzer_.CharPressed(ch, toAnalyzerInterval(intervalMs), 0)) {
        wordInProgress_ = true;
        return;
    }

    // A word end. The length count runs on over a discarded word end: the
    // rest of a cancelled word and the word after it must together stay
    // within the limit, otherwise a long run of typing interrupted by clicks
    // would pass as words.
    wordInProgress_ = false;
    if (analyzer_.EfficiencyInfo.TypedWords == cancelMark_) {
        // The first word end after a cancel ends only the rest of a word.
        cancelMark_ = -1;
        analyzer_.Cancel();
        bigrams_.Cancel();
        return;
    }
    charsSinceWordEnd_ = 0;
    const QString typed = analyzer_.word().GetCurrentWord();
    analyzer_.EndWord(QString(), typed);
    if (!typed.isEmpty())
        wordsSinceCancel_ += 1;
    if (collectsWords() && typed.length() > 1 && hooks_.wordTyped)
        hooks_.wordTyped(typed);
    bigrams_.EndWord();
}

void MonitorAnalysis::CancelAnalyse(int reason)
{
    if (reason == kCancelIdle && hooks_.fadeOut)
        hooks_.fadeOut();
    if (tracking_ && hooks_.trayIcon)
        hooks_.trayIcon(false);
    if (reason > 0 && !ending_) {
        // The notification check stores the day's figures first when the day changed.
        if (user_)
            days_.DailySave(*user_, analyzer_, 1, today());
        if (hooks_.notificationCheck)
            hooks_.notificationCheck(reason);
    }
    if (reason != kCancelOverlongWord)
        bigrams_.Cancel();
    analyzer_.Cancel();
    analyzer_.Pause();
    wordInProgress_ = false;
    hasLastKey_ = false;
    cancelMark_ = analyzer_.EfficiencyInfo.TypedWords;
    wordsSinceCancel_ = 0;
    if (hooks_.speedGraphStop)
        hooks_.speedGraphStop();
}

// --- word collection ------------------------------------------------------------

void MonitorAnalysis::SetCollectWords(bool collect)
{
    analyzer_.SetSource(collect ? kCollectedWordSource : analyzer::TypingAnalyzer::kNoWordCollection);
}

bool MonitorAnalysis::collectsWords() const { return analyzer_.WordAnalysisAttached(); }

void MonitorAnalysis::applyWordCollection(typing_data::TUser& user)
{
    const QString key = QStringLiteral("DoNotCollectWords");
    settings::TDynamicSettings* policy = settings_.PolicySettings.get();
    if (policy && policy->GetSettingBo(key))
        user.SetSetting(key, true);
    SetCollectWords(!user.GetSettingBo(key));
}

// --- log-on and log-off -----------------------------------------------------------

void MonitorAnalysis::resetWordState()
{
    wordInProgress_ = false;
    hasLastKey_ = false;
    lastKeyTime_ = 0;
    lastChar_ = QChar();
    repeatCount_ = 0;
    charsSinceWordEnd_ = 0;
    cancelMark_ = -1;
    wordsSinceCancel_ = 0;
    idleMarked_ = false;
}

void MonitorAnalysis::LoadStatistics(typing_data::TUser& user)
{
    user_ = &user;
    resetWordState();
    analyzer_.Reset();
    analyzer_.setWord(&words_);

    // The pair file is named after the user's file, which is unique, not
    // after the display name. The visitor keeps nothing on disk.
    bigrams_.SetDataFolder(user.folders().dataPath);
    bigrams_.SetUser(user.isVisitor() ? QString() : user.userFileName, user.getUserNameUnicode());

    days_.DailyLoad(user, analyzer_, today());
    counters_.LoadFrom(user);
    applyWordCollection(user);
}

bool MonitorAnalysis::SaveStatistics(typing_data::TUser& user, QString* error)
{
    auto fileName = [&user](const char* extension) {
        return QFileInfo(user.userFile(QString::fromLatin1(extension))).fileName();
    };
    QStringList problems;
    if (!user.isVisitor()) {
        if (user.SpyedApps) {
            // The list is written anew, so the new file is made private like
            // every other file of the user.
            const QString apps = user.userFile(QStringLiteral(".SET"));
            if (user.SpyedApps->SaveApps(apps) != 1
                || !QFile::setPermissions(apps, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                problems << QStringLiteral("the application list ") + fileName(".SET");
        }
        if (!bigrams_.Save())
            problems << QStringLiteral("the bigram file ") + fileName(".json") + QStringLiteral(" (") + bigrams_.lastError()
                            + u')';
    }
    days_.DailySave(user, analyzer_, 2, today());
    counters_.StoreTo(user);
    if (user.updateToDatabase() != 1)
        problems << QStringLiteral("the user's files ") + fileName(".usr") + QStringLiteral(" and ") + fileName(".DTA");
    if (user_ == &user)
        user_ = nullptr;
    if (error) {
        error->clear();
        if (!problems.isEmpty()) {
            // Where, and the likeliest cause, so that the user can act on it.
            const QString folder = user.folders().dataPath;
            *error = problems.join(QStringLiteral(", ")) + QStringLiteral(" could not be written in the folder ")
                + QDir::toNativeSeparators(folder);
            if (!QFileInfo(folder).isWritable())
                *error += QStringLiteral(", which is not writable");
        }
    }
    return problems.isEmpty();
}

} // namespace monitor
