/*
 * Measures the time between keystrokes and keeps the word and rhythm records that every keyboard
 * drill shares, then hands them to the typing analyzer; it also holds small shared rules for
 * praise, introduction keys, the home-row fallback and result sub-types. KeyboardKeystroke::take
 * is called once per key, in typing order. Its state (previous tick, pending skip, the two word
 * strings) carries from one call to the next, so one instance must serve a whole drill.
 */
#include "drill_run/keyboard_keystroke.h"

#include "drill_run/text_result.h"

#include "analyzer/analyzer.h"
#include "analyzer/typing_analyzer.h"
#include "toolbox/percent_coding.h"
#include "typing_data/result_item.h"

namespace drill_run {

namespace {

// One unit of the interval measure is 864 ms (a day's 100000th).
constexpr double kMsPerIntervalUnit = 864.0;

const QChar kSpace = QLatin1Char(' ');
const QChar kEnter = QLatin1Char('\r');
const QChar kTab = QLatin1Char('\t');
const QChar kEsc = QChar(27);

bool enterOrSpace(QChar c) { return c == kSpace || c == kEnter; }

} // namespace

double keyIntervalUnits(quint32 earlierTick, quint32 laterTick)
{
    // The unsigned subtraction wraps, so a gap across the 2^32 rollover still comes out right; the
    // signed cast turns a later tick that reads as earlier into a negative value, which becomes 0.
    // Example: a gap of 1000 ms gives 1000 / 864 ≈ 1.157 units.
    const qint32 ms = qint32(laterTick - earlierTick);
    return ms > 0 ? ms / kMsPerIntervalUnit : 0.0;
}

bool keyJoinsWordBuffer(QChar key, QChar drillRightKey, bool forceEnter)
{
    if (drillRightKey.isNull() || drillRightKey == key)
        return true;
    return !forceEnter && enterOrSpace(key) && enterOrSpace(drillRightKey);
}

double KeyboardKeystroke::take(QChar key, QChar drillRightKey, bool forceEnter, quint32 now, bool drillEnded,
                               analyzer::TypingAnalyzer& an)
{
    // The first key has no earlier tick: its interval is 0, and hadInterval keeps it out of the
    // rhythm meter.
    const double t = keySeen ? keyIntervalUnits(OldKeyPressTime, now) : 0.0;
    const bool hadInterval = keySeen;
    OldKeyPressTime = now;
    keySeen = true;
    // The tick was already stored, so the next key's interval counts from this one even when this
    // key goes no further.
    if (drillEnded || key == kTab || key == kEsc)
        return t;
    // One pending skip drops exactly one interval and then clears itself.
    if (SkipNextSample) {
        SkipNextSample = false;
    } else if (hadInterval) {
        if (t <= kLongestKeyboardRhythmGap)
            an.DeviationMeter.AddSample(float(t));
        else
            an.DeviationMeter.Restart();   // a pause: the live rhythm starts afresh
    }
    allw += key;
    if (keyJoinsWordBuffer(key, drillRightKey, forceEnter))
        wordbuffer += key;
    // The interval is passed in thousandths of a unit. A true return marks a word end, where both
    // strings are judged and then cleared.
    if (an.CharPressed(key, int(t * 1000), 1)) {
        an.EndWord(wordbuffer.trimmed(), allw.trimmed());
        allw.clear();
        wordbuffer.clear();
    }
    return t;
}

int praiseTextNumber(int draw)
{
    if (draw < 30)
        return 1720;
    if (draw >= 60)
        return 1722;
    return 1721;
}

QString introKeySeries(const QString& param4, bool given, const std::function<QString()>& newKeys)
{
    if (!given)
        return QStringLiteral(" ");
    const QString series = toolbox::PercentDecode(param4);
    // Only the exact decoded word "newkeys" calls the callback; with no callback the series is
    // empty.
    if (series == QLatin1String("newkeys"))
        return newKeys ? newKeys() : QString();
    return series;
}

bool keyboardFallsBackToHomeRow(int keysActivated, int charsStudied) { return keysActivated < 2 && charsStudied > 2; }

void followTypedWord(QChar key, QString& word, int& problems, analyzer::TypingAnalyzer& an)
{
    if (analyzer::IsWordEndChar(key)) {
        an.WordProblem(word, problems > 0 ? 2 : 0);
        problems = 0;
        word.clear();
    } else {
        word += key;
    }
}

QString keyboardSubType(const QString& kind)
{
    const QString upper = kind.toUpper();
    if (upper == QLatin1String("WORD2"))
        return QStringLiteral("KR");
    if (upper == QLatin1String("SENTENCE2"))
        return QStringLiteral("KS");
    if (upper == QLatin1String("KEY2") || upper == QLatin1String("KEYINTRO"))
        return QStringLiteral("NK");
    return QStringLiteral("KT");
}

void fillKeyboardResult(typing_data::TResultItem& result, analyzer::TypingAnalyzer& an, int wordLength,
                        const QString& kind)
{
    fillTextResult(result, an, wordLength);
    result.SubType = keyboardSubType(kind);
    if (kind.compare(QLatin1String("KEYINTRO"), Qt::CaseInsensitive) == 0)
        result.DataFormat = QStringLiteral("STD");
}

} // namespace drill_run
