/*
 * Fills a NotifyContent from the analyzer's four indices and its difficult-key lists. Each index
 * becomes a coloured gauge and a counted or index-based line, and the combined index picks an
 * urgency comment from the language texts. Captions and labels are filled only for a non-English
 * language.
 */
#include "monitor/notify_content.h"

#include "analyzer/typing_analyzer.h"
#include "settings/localize.h"
#include "typing_data/difficult_keys.h"

#include <algorithm>

namespace monitor {

namespace {

constexpr int kWorstKeys = 10;

NotifyGauge gauge(int index)
{
    // The value is clamped to 0-100, but the colour comes from the unclamped index, so 130 shows
    // as 100 with the colour of 130.
    return NotifyGauge{std::clamp(index, 0, 100), gaugeColour(index)};
}

// "<n> <found>" when there are some, else "none at all" or "none worth
// training" by the index.
QString line(const settings::TLocalize& texts, int count, int index, int found, int someIndex, int none)
{
    // Example: 3 keys give "3 " followed by the found text. With none, an index of 0 or below
    // picks the none text, and a positive one picks the other.
    if (count > 0)
        return QString::number(count) + u' ' + texts.T(found);
    return texts.T(index <= 0 ? none : someIndex);
}

} // namespace

NotifyGauge::Colour gaugeColour(int index)
{
    if (index >= typing_data::TDifficultKeys::HighRangeLimit)
        return NotifyGauge::Colour::Red;
    if (index < typing_data::TDifficultKeys::MedRangeLimit)
        return NotifyGauge::Colour::LightBlue;
    return NotifyGauge::Colour::Yellow;
}

NotifyContent prepareNotifyContent(analyzer::TypingAnalyzer& analyzer, const settings::TLocalize& texts,
                                   const QString& description)
{
    NotifyContent c;
    const int keys = analyzer.DiffIndex();
    const int capitals = analyzer.UpperKeysIndex();
    const int words = analyzer.WordIndex();
    const int combined = analyzer.OverallIndex();
    c.keys = gauge(keys);
    c.capitals = gauge(capitals);
    c.words = gauge(words);

    typing_data::TDifficultKeys* difficult = analyzer.difficultKeys();
    // Without a difficult-key store, both counts are 0 and the lines fall back to the index-based
    // texts.
    const int keyCount = difficult ? int(difficult->GetDifficultKeys(kWorstKeys).size()) : 0;
    const int capitalCount = difficult ? int(difficult->GetDifficultUpperKeys(kWorstKeys).size()) : 0;
    c.keysLine = line(texts, keyCount, keys, 1759, 1760, 1761);
    c.capitalsLine = line(texts, capitalCount, capitals, 1762, 1763, 1764);
    // Words always pass a count of 0, so their line depends on the index alone.
    c.wordsLine = line(texts, 0, words, 1765, 1766, 1767);

    // Above 40, 26 to 40, and 25 or below each pick their own comment text.
    c.comment = texts.T(combined > 40 ? 308 : combined > 25 ? 307 : 1334);
    c.description = description;
    // English is detected when text 0 equals "language.eng" in any case. In that case the caption,
    // label and button fields stay empty.
    c.english = texts.T(0).compare(QStringLiteral("language.eng"), Qt::CaseInsensitive) == 0;
    if (!c.english) {
        c.caption = texts.T(566);
        c.keysLabel = texts.T(656);
        c.capitalsLabel = texts.T(657);
        c.wordsLabel = texts.T(658);
        c.beginButton = texts.T(1330);
        c.skipButton = texts.T(1284);
        c.customizeButton = texts.T(631);
        c.secondComment = texts.T(312);
    }
    return c;
}

} // namespace monitor
