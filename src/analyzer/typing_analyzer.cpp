/*
 * Ties the analyzer parts together. CharPressed feeds each keystroke to the timers, key counters,
 * word follower, hesitation check and difficult-key statistics. EndWord scores a finished word
 * through the error finder, credits the counters and hands the word with its problem index to the
 * word follower. Reset, Pause and Cancel clear state to different depths. The index methods
 * combine the key statistics and word problems into weighted indexes, which IndexColor sorts into
 * three colour bands.
 */
#include "analyzer/typing_analyzer.h"

#include "analyzer/analyzer.h"

#include "typing_data/difficult_key_sets.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/word.h"

#include <algorithm>
#include <cmath>

namespace analyzer {

namespace {

// The problem-index colours: high, medium and low band ($BBGGRR).
constexpr quint32 kHighBandColor = 0x4F01FF;
constexpr quint32 kMediumBandColor = 0x1DD2FF;
constexpr quint32 kLowBandColor = 0xF7B4A7;

} // namespace

TypingAnalyzer::TypingAnalyzer(AnalyzerCollaborators c)
    : EfficiencyInfo(TypingTimer, TypingTimer2)
    , StudyingTip(EfficiencyInfo, [this] {
        // The key set is looked up on every call, so a later setDifficultKeys also reaches the
        // tip.
        typing_data::TDifficultKeys* keys = difficultKeys();
        return keys ? keys->GradeValue() : 0.0;
    })
    , TypingTimer(c.ticks)
    , TypingTimer2(c.ticks)
{
    setDifficultKeys(std::move(c.difficultKeys));
    setWord(c.word);
    setTexts(std::move(c.texts));
    screenshotMode_ = std::move(c.screenshotMode);
    debugLog_ = std::move(c.debugLog);
    ErrorFinder.setKeyReport([this](char32_t ch, bool hasError) { reportKey(ch, hasError); });
}

TypingAnalyzer::~TypingAnalyzer() = default;

void TypingAnalyzer::setDifficultKeys(std::function<typing_data::TDifficultKeys*()> source)
{
    // An empty source is replaced by one that yields null, so difficultKeys_ can always be called;
    // only a word the analyzer owns receives the new source.
    difficultKeys_ = source ? std::move(source) : [] { return static_cast<typing_data::TDifficultKeys*>(nullptr); };
    if (ownWord_)
        ownWord_->setErrorKeys(difficultKeys_);
}

void TypingAnalyzer::setWord(typing_data::TWord* word)
{
    // A given word replaces the owned one, and null makes the analyzer create its own, so word_ is
    // never null after construction.
    if (word) {
        ownWord_.reset();
        word_ = word;
    } else {
        ownWord_ = std::make_unique<typing_data::TWord>();
        ownWord_->setErrorKeys(difficultKeys_);
        word_ = ownWord_.get();
    }
}

void TypingAnalyzer::setTexts(TextLookup texts)
{
    EfficiencyInfo.setTexts(texts);
    DeviationMeter.setTexts(texts);
    StudyingTip.setTexts(std::move(texts));
}

typing_data::TDifficultKeys* TypingAnalyzer::difficultKeys() const { return difficultKeys_(); }

void TypingAnalyzer::log(const char* line) const
{
    if (debugLog_)
        debugLog_(QString::fromLatin1(line));
}

void TypingAnalyzer::reportKey(char32_t ch, bool hasError) const
{
    if (typing_data::TDifficultKeys* keys = difficultKeys())
        keys->AddErrorInfo(ch, hasError);
}

bool TypingAnalyzer::CharPressed(QChar c, int interval, int mode)
{
    log("Analyzer_CharPressed {");
    if (!TypingTimer.Running())
        TypingTimer.Start();
    // A new burst clears its key count before this key is counted.
    if (!TypingTimer2.Running()) {
        TypingTimer2.Start();
        EfficiencyInfo.ShortTotalHits = 0;
    }
    EfficiencyInfo.KeyPresses += 1;
    if (CountBurstKeys)
        EfficiencyInfo.ShortTotalHits += 1;

    const ushort code = c.unicode();
    // Mode 0 uses the general word-end test, mode 1 accepts only tab, line breaks and space, and
    // any other mode never ends a word.
    const bool endsWord = mode == 0 ? IsWordEndChar(c)
                                    : mode == 1 && (code == '\t' || code == '\n' || code == '\r' || code == ' ');
    // The character itself stays out of the log: the monitor sees all typing.
    if (endsWord)
        log("Analyzer_CharPressed: EndWord set to true because of a word-end character");

    // Backspace (code 8) takes a character off the word and a hit off the total; a word-end
    // character counts as a hit but stays out of the word.
    if (code == 8) {
        word_->DelChar();
        EfficiencyInfo.TotalHits -= 1;
    } else {
        EfficiencyInfo.TotalHits += 1;
        if (!endsWord)
            word_->AddChar(c);
    }

    // An interval of 0 or less gives neither a rhythm sample nor a key verdict; the milliseconds
    // are divided by 1000 for the calculator.
    if (interval > 0) {
        const bool tooSlow = DeviationCalc.AddSample(static_cast<float>(interval / 1000.0));
        // A pause while the word holds at most one character is not charged and counts as a clean
        // key.
        if (tooSlow && word_->GetCurrentWord().length() > 1) {
            log("Deviation detected to be too slow");
            // A capital waits for Shift, so its slowness is not held against the key.
            if (!c.isUpper())
                reportKey(code, true);
            word_->RhythmProblemIndex += 1;
        } else {
            reportKey(code, false);
        }
    }

    log("} Analyzer_CharPressed");
    return endsWord;
}

int TypingAnalyzer::EndWord(const QString& model, const QString& typed)
{
    log("Analyzer_EndWord()");
    if (!typed.isEmpty())
        EfficiencyInfo.TypedWords += 1;
    word_->AccuracyProblemIndex = 0;

    int result = 0;
    // Without a model nothing is scored or credited, but the word follower is still notified.
    if (model.isEmpty()) {
        if (WordAnalysisAttached())
            word_->Notify(WordSource);
    } else {
        const int limit = ErrorFinder.ReportLimit;
        result = ErrorFinder.Report(model, typed);
        if (result > 0)
            EfficiencyInfo.WordErrors += 1;
        if (result <= limit)
            EfficiencyInfo.NetTyping +=
                static_cast<int>(std::nearbyint((100 - result) / 100.0L * model.length()));
        // Gross and total typing credit the shorter word plus one separator, even for a word
        // counted as different.
        const int credited = std::min(typed.length(), model.length()) + 1;
        EfficiencyInfo.TotalTyping += credited;
        EfficiencyInfo.GrossTyping += credited;

        if (result > limit) {
            word_->clear();   // a different word: nothing to learn about this one
        } else if (result > 0) {
            // 2 at 1 % up to 5 at the report limit.
            const long double slope = limit > 1 ? (5.9L - 2) / (limit - 1) : 0;
            word_->AccuracyProblemIndex = static_cast<int>(2 + slope * (result - 1));
            word_->SetCurrentWord(model);
        } else {
            word_->AccuracyProblemIndex = 0;
        }
        if (WordAnalysisAttached())
            word_->Notify(WordSource);
    }

    word_->clear();
    log("Analyzer_EndWord()");
    return result;
}

void TypingAnalyzer::Reset()
{
    TypingTimer.Reset();
    TypingTimer2.Reset();
    EfficiencyInfo.Reset();
    DeviationCalc.Reset();
    DeviationMeter.Reset();
}

void TypingAnalyzer::Pause()
{
    // Counters stay. The hesitation check restarts, so intervals after the pause are judged
    // without the ones before it.
    TypingTimer.Pause();
    TypingTimer2.Pause();
    DeviationCalc.Reset();
    // The rhythm measure starts afresh after the pause, but the drill's rhythm
    // result keeps what was measured before it.
    DeviationMeter.Restart();
}

void TypingAnalyzer::Cancel()
{
    // Drops the word in progress and the current burst; the main timer and the drill counters
    // carry on.
    word_->clear();
    TypingTimer2.Reset();
    EfficiencyInfo.ShortTotalHits = 0;
    DeviationCalc.Reset();
    DeviationMeter.Restart();
}

void TypingAnalyzer::WordProblem(const QString& word, int index)
{
    word_->AccuracyProblemIndex = index;
    word_->SetCurrentWord(word);
    if (WordAnalysisAttached())
        word_->Notify(WordSource);
    word_->clear();
}

int TypingAnalyzer::DiffIndex()
{
    typing_data::TDifficultKeys* keys = difficultKeys();
    if (!keys)
        return 0;
    // Sorts before the ranks are read. The eight weights add up to 8, so eight indexes of 50 give
    // 50.
    keys->SortCombined();
    long double sum = 0;
    for (int rank = 1; rank <= 8; ++rank)
        sum += keys->Indexes(rank) * (rank <= 4 ? 1.35L : 0.65L);
    return static_cast<int>(std::nearbyint(sum / 8));
}

int TypingAnalyzer::weightedKeysIndex(const QString& keys, int strongCount, int divisor)
{
    typing_data::TDifficultKeys* statistics = difficultKeys();
    if (!statistics)
        return 0;
    long double sum = 0;
    int position = 0;
    for (char32_t ch : keys.toUcs4())
        sum += statistics->GetIndex(ch) * (position++ < strongCount ? 1.35L : 0.65L);
    // The divisor is the number of keys asked for, so a shorter key list pulls the index down.
    return static_cast<int>(std::nearbyint(sum / divisor));
}

int TypingAnalyzer::LowerKeysIndex()
{
    typing_data::TDifficultKeys* keys = difficultKeys();
    return keys ? weightedKeysIndex(keys->GetDifficultLowerKeys(8), 4, 8) : 0;
}

int TypingAnalyzer::UpperKeysIndex()
{
    typing_data::TDifficultKeys* keys = difficultKeys();
    return keys ? weightedKeysIndex(keys->GetDifficultUpperKeys(6), 3, 6) : 0;
}

int TypingAnalyzer::WordIndex()
{
    // Source mask 5: the default word lists (1) and the words the analyzer
    // collects beside them (4).
    return WordAnalysisAttached() ? word_->GetProblemIndex(5) : 0;
}

int TypingAnalyzer::OverallIndex()
{
    if (screenshotMode_ && screenshotMode_())
        return 72;   // a fixed, presentable value for screenshots
    const long double lower = LowerKeysIndex();
    const long double upper = UpperKeysIndex();
    if (WordAnalysisAttached())
        return static_cast<int>(std::nearbyint(WordIndex() * 0.35L + lower * 0.45L + upper * 0.2L));
    return static_cast<int>(std::nearbyint(lower * 0.7L + upper * 0.3L));
}

quint32 TypingAnalyzer::IndexColor(int index)
{
    // An index at or above the high limit takes the high colour, one below the medium limit takes
    // the low colour, and the rest take the medium colour.
    if (index >= typing_data::TDifficultKeys::HighRangeLimit)
        return kHighBandColor;
    if (index < typing_data::TDifficultKeys::MedRangeLimit)
        return kLowBandColor;
    return kMediumBandColor;
}

} // namespace analyzer
