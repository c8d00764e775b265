#pragma once
// The typing analyzer of a program: the single error finder, efficiency
// information, deviation calculator, deviation meter, studying tip and the two
// typing timers, with the operations drills and the monitor call for each
// keystroke and each finished word.
//
// Each workspace owns one and hands it to what it runs. What the analyzer
// feeds and reads (the clock, the active difficult-key set, the word
// follower, the language texts) comes in as AnalyzerCollaborators.
//
// Privacy: the monitor passes every character typed on the desktop through
// here. Nothing typed ever reaches the debug log.
#include "analyzer/analyzer_texts.h"
#include "analyzer/deviation_calc.h"
#include "analyzer/deviation_meter.h"
#include "analyzer/efficiency_info.h"
#include "analyzer/error_finder.h"
#include "analyzer/studying_tip.h"
#include "analyzer/typing_timer.h"


#include <QString>
#include <functional>
#include <memory>

namespace typing_data {
class TDifficultKeys;
class TWord;
} // namespace typing_data

namespace analyzer {

struct AnalyzerCollaborators {
    // Empty members leave the analyzer without them, except the clock.
    TickSource ticks;                                          // platform::clock()
    std::function<typing_data::TDifficultKeys*()> difficultKeys;   // the active set; none: no key figures
    typing_data::TWord* word = nullptr;                        // the word follower; the analyzer owns one when null
    TextLookup texts;                                          // the language texts; none: empty grade texts
    std::function<bool()> screenshotMode;                      // off
    std::function<void(const QString&)> debugLog;              // switched off
};

class TypingAnalyzer {
public:
    explicit TypingAnalyzer(AnalyzerCollaborators collaborators = {});
    ~TypingAnalyzer();
    TypingAnalyzer(const TypingAnalyzer&) = delete;
    TypingAnalyzer& operator=(const TypingAnalyzer&) = delete;

    // Created in this order; the efficiency information and the tip read the
    // timers declared after them, which only matters once they are used.
    TErrorFinder ErrorFinder;
    TEfficiencyInfo EfficiencyInfo;
    TDeviationCalc DeviationCalc;
    TDeviationMeter DeviationMeter;
    TStudyingTip StudyingTip;
    TTypingTimer TypingTimer;
    TTypingTimer TypingTimer2;   // the current burst

    // The word source given to the word list; 100 = do not collect words.
    static constexpr int kNoWordCollection = 100;
    int WordSource = 0;
    // Word analysis is attached when a source other than 100 was set.
    bool WordAnalysisAttached() const { return WordSource != 0 && WordSource != kNoWordCollection; }
    // The monitor counts the keys of a burst (ShortTotalHits); drills do not.
    bool CountBurstKeys = false;

    bool CharPressed(QChar c, int interval, int mode = 0);
    int EndWord(const QString& model, const QString& typed);
    void Reset();
    void Pause();
    void Cancel();
    void SetSource(int source) { WordSource = source; }
    void WordProblem(const QString& word, int index);

    int DiffIndex();
    int LowerKeysIndex();
    int UpperKeysIndex();
    int WordIndex();
    int OverallIndex();
    quint32 IndexColor(int index);

    typing_data::TDifficultKeys* difficultKeys() const;
    typing_data::TWord& word() { return *word_; }

    void setDifficultKeys(std::function<typing_data::TDifficultKeys*()> source);
    void setWord(typing_data::TWord* word);
    void setTexts(TextLookup texts);
    void setScreenshotMode(std::function<bool()> on) { screenshotMode_ = std::move(on); }
    void setDebugLog(std::function<void(const QString&)> log) { debugLog_ = std::move(log); }

private:
    void log(const char* line) const;
    void reportKey(char32_t ch, bool hasError) const;
    int weightedKeysIndex(const QString& keys, int strongCount, int divisor);

    std::function<typing_data::TDifficultKeys*()> difficultKeys_;
    std::unique_ptr<typing_data::TWord> ownWord_;
    typing_data::TWord* word_ = nullptr;
    std::function<bool()> screenshotMode_;
    std::function<void(const QString&)> debugLog_;
};

} // namespace analyzer
