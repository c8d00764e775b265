#include "monitor/notify_content.h"

#include <algorithm>

namespace monitor {

namespace {

// "N difficult ...", or why there are none: too little typed, or nothing
// difficult in what was typed.
QString countLine(int count, int index, int countText, int noneText, int tooLittleText,
                  const std::function<QString(int)>& text)
{
    if (count > 0)
        return QString::number(count) + u' ' + text(countText);
    return text(index <= 0 ? tooLittleText : noneText);
}

NotifyGauge gauge(int index, const NotifyFigures& figures)
{
    return {std::clamp(index, 0, 100), gaugeColour(index, figures.mediumLimit, figures.highLimit)};
}

} // namespace

NotifyGauge::Colour gaugeColour(int index, int mediumLimit, int highLimit)
{
    if (index >= highLimit)
        return NotifyGauge::Colour::Red;
    if (index < mediumLimit)
        return NotifyGauge::Colour::LightBlue;
    return NotifyGauge::Colour::Yellow;
}

NotifyContent makeNotifyContent(const NotifyFigures& figures, const QString& description, bool english,
                                const std::function<QString(int)>& text)
{
    NotifyContent content;
    content.keys = gauge(figures.keyIndex, figures);
    content.capitals = gauge(figures.capitalIndex, figures);
    content.words = gauge(figures.wordIndex, figures);
    content.keysLine = countLine(figures.difficultKeys, figures.keyIndex, 1759, 1760, 1761, text);
    content.capitalsLine = countLine(figures.difficultCapitals, figures.capitalIndex, 1762, 1763, 1764, text);
    content.wordsLine = countLine(figures.difficultWords, figures.wordIndex, 1765, 1766, 1767, text);
    if (figures.combinedIndex > 40)
        content.comment = text(308);
    else if (figures.combinedIndex > 25)
        content.comment = text(307);
    else
        content.comment = text(1334);
    content.description = description;
    content.english = english;
    if (!english) {
        content.caption = text(566);
        content.keysLabel = text(656);
        content.capitalsLabel = text(657);
        content.wordsLabel = text(658);
        content.beginButton = text(1330);
        content.skipButton = text(1284);
        content.customizeButton = text(631);
        content.secondComment = text(312);
    }
    return content;
}

} // namespace monitor
