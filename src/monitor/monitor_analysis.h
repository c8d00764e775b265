#pragma once
// The monitor's analysis of the keystrokes of a working day: which keys reach
// the typing analyzer, when the word in progress is cancelled, the five key
// counters, the day figures and the letter-pair statistics, and how they are
// loaded at log-on and stored at log-off.
//
// Everything runs on the main thread. The controller (and the replay) feed
// classified events in the order they happened:
//   CharKey(ch, time)   a character key (letters, punctuation, blank,
//                       Return, BackSpace) with its time in ms
//   NonCharKey(vk)      any other key: counted, cancels the word
//   MouseClicked()      a left or right button press: counted, cancels
// or hand a ClassifiedKey / MonitorEvent to handle(). A 200 ms timer calls
// IdleCheck(); 6 s after the last character key it cancels the burst.
//
// Nothing typed is logged or kept beyond the word list and the pair table.
#include "monitor/day_statistics.h"
#include "monitor/key_translation.h"
#include "monitor/monitor_counters.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <functional>

namespace analyzer {
class TypingAnalyzer;
}
namespace platform {
class Clock;
}
namespace settings {
struct KVSettings;
}
namespace typing_data {
class TUser;
class TWord;
}

namespace monitor {

class TBigramAnalyzer;

// One event for the analysis, already classified.
struct MonitorEvent {
    enum Kind { Character, OtherKey, MouseClick };
    Kind kind = Character;
    QChar ch;             // Character
    int virtualKey = 0;   // OtherKey
    quint32 time = 0;     // Character: ms, on any clock that only differences matter of

    static MonitorEvent character(QChar c, quint32 t) { return {Character, c, 0, t}; }
    static MonitorEvent otherKey(int vk) { return {OtherKey, QChar(), vk, 0}; }
    static MonitorEvent mouseClick() { return {MouseClick, QChar(), 0, 0}; }
};

enum CancelReason { kCancelNone = 0, kCancelInterruption = 1, kCancelIdle = 2, kCancelOverlongWord = 3 };

// What the analysis asks of the rest of the monitor; every member may be empty.
struct MonitorAnalysisHooks {
    std::function<void()> fadeOut;                        // idle: widget fade-out, taskbar progress 0
    std::function<void(bool active)> trayIcon;            // "active" at each character, "normal" at a cancel
    std::function<void(int reason)> notificationCheck;    // after each cancel with a reason, day figures already saved
    std::function<void(const QString& word)> wordTyped;   // a collected word of 2+ characters (widget word line)
    std::function<void(quint32 intervalMs)> speedSample;  // the interval of each key once a word was counted
    std::function<void()> speedGraphStop;                 // a cancel: the speed graph waits for the next word
    std::function<bool()> settingsWindowOpen;             // characters are not analysed meanwhile
};

// What the analysis works with besides the letter pairs; all of it must
// outlive the analysis.
struct AnalysisParts {
    analyzer::TypingAnalyzer& analyzer;
    const platform::Clock& clock;            // the idle time and the day
    const settings::KVSettings& settings;    // the policy, while it is open
    typing_data::TWord& words;               // the user's word follower: the analyzer's from log-on
};

class MonitorAnalysis {
public:
    static constexpr quint32 kIdleMs = 6000;
    // Longest run of characters (word end included) since the last counted
    // word end or over-long cut; discarded word ends do not restart it.
    static constexpr int kMaxWordChars = 8;
    // The repeat count above which the same character cancels (the fourth in a row).
    static constexpr int kMaxRepeats = 2;

    // `bigrams` must outlive the analysis.
    MonitorAnalysis(TBigramAnalyzer& bigrams, AnalysisParts parts);

    void setHooks(MonitorAnalysisHooks hooks) { hooks_ = std::move(hooks); }
    // A user is logged on and typing observed.
    void setTracking(bool on) { tracking_ = on; }
    // The program is ending: cancels no longer run the notification check.
    void setEnding(bool on) { ending_ = on; }

    // --- events ------------------------------------------------------------
    void handle(const MonitorEvent& event);
    // A key as KeyTranslator classified it (dead keys change nothing here).
    void handle(const ClassifiedKey& key);
    // `waitedMs`: how long ago the key arrived (KeyEvent::waitedMs); the
    // idle time counts from its arrival, not from its hand-over.
    void CharKey(QChar ch, quint32 time, quint32 waitedMs = 0);
    void NonCharKey(int vk);
    void MouseClicked();
    // Cancels with reason 2 once 6000 ms passed on the clock's tick count
    // since the last character key.
    void IdleCheck();
    bool idleMarked() const { return idleMarked_; }
    // The tick count of the last character key (while idleMarked()).
    quint32 idleMark() const { return idleMark_; }

    // One analysed character; the interval since the previous one in ms.
    void AnalyseChar(QChar ch, quint32 intervalMs);
    void CancelAnalyse(int reason);

    // Words go to the user's word list (source 1) or nowhere (source 100).
    void SetCollectWords(bool collect);
    bool collectsWords() const;
    // The policy's "DoNotCollectWords", when set, is copied into the user;
    // then the analyzer is told whether to collect.
    void applyWordCollection(typing_data::TUser& user);

    // --- log-on and log-off ----------------------------------------------------
    // For a user just opened: the bigram file, the day figures, the counters
    // and the word collection; the analysis starts with no word in progress.
    void LoadStatistics(typing_data::TUser& user);
    // Stores the application list, the bigram file, the day figures and the
    // counters, then writes the user (settings and statistics file). The
    // controller puts its widget geometry into the user first. False with
    // `error` (the files that failed and the folder) when something could
    // not be written; everything that could be was. Nothing in memory is
    // cleared, so the same user can be saved again, or logged on again with
    // its figures, as long as no other user was loaded.
    bool SaveStatistics(typing_data::TUser& user, QString* error = nullptr);

    const TMonitorCounters& counters() const { return counters_; }
    DayStatistics& days() { return days_; }
    TBigramAnalyzer& bigrams() { return bigrams_; }
    analyzer::TypingAnalyzer& analyzer() { return analyzer_; }
    int cancelMark() const { return cancelMark_; }

    // Milliseconds in the analyzer's interval unit (thousandths of 0.864 s).
    static int toAnalyzerInterval(quint32 ms);

private:
    void resetWordState();
    QDate today() const;

    TBigramAnalyzer& bigrams_;
    analyzer::TypingAnalyzer& analyzer_;
    const platform::Clock& clock_;
    const settings::KVSettings& settings_;
    typing_data::TWord& words_;
    MonitorAnalysisHooks hooks_;
    DayStatistics days_;
    typing_data::TUser* user_ = nullptr;   // the logged-on user, between LoadStatistics and SaveStatistics
    TMonitorCounters counters_;
    bool tracking_ = false;
    bool ending_ = false;

    // The word state; cleared by each cancel.
    bool wordInProgress_ = false;   // a character other than a word end since the last word end or cancel
    bool hasLastKey_ = false;       // lastKeyTime_ holds the previous analysed key's time
    quint32 lastKeyTime_ = 0;
    QChar lastChar_;
    int repeatCount_ = 0;
    int charsSinceWordEnd_ = 0;     // since the last counted word end or over-long cut
    int cancelMark_ = -1;           // typed words at the last cancel; -1 once a word end followed it
    int wordsSinceCancel_ = 0;
    bool idleMarked_ = false;
    quint32 idleMark_ = 0;
};

} // namespace monitor
