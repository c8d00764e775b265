#include "monitor/gui/notify_texts.h"

namespace monitor::gui {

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

} // namespace

QColor gaugeColour(int index, int mediumLimit, int highLimit)
{
    if (index >= highLimit)
        return QColor(255, 1, 79);
    if (index < mediumLimit)
        return QColor(167, 180, 247);
    return QColor(255, 210, 29);
}

NotifyLines notifyLines(const NotifyFigures& figures, const std::function<QString(int)>& text)
{
    NotifyLines lines;
    lines.keys = countLine(figures.difficultKeys, figures.keyIndex, 1759, 1760, 1761, text);
    lines.capitals = countLine(figures.difficultCapitals, figures.capitalIndex, 1762, 1763, 1764, text);
    lines.words = countLine(figures.difficultWords, figures.wordIndex, 1765, 1766, 1767, text);
    if (figures.combinedIndex > 40)
        lines.comment = text(308);
    else if (figures.combinedIndex > 25)
        lines.comment = text(307);
    else
        lines.comment = text(1334);
    return lines;
}

} // namespace monitor::gui
