/*
 * Replaces each "{one|other}" group in a text with its first form when the count is exactly 1 and
 * with its second form otherwise, 0 and negative counts included. Everything outside groups is
 * copied unchanged.
 */
#include "monitor/count_text.h"

namespace monitor {

QString countText(const QString& text, qint64 count)
{
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        if (open < 0)
            break;
        const qsizetype bar = text.indexOf(u'|', open);
        const qsizetype close = bar < 0 ? -1 : text.indexOf(u'}', bar);
        const qsizetype nextOpen = text.indexOf(u'{', open + 1);
        // Without a bar and then a closing brace, or with another brace opening first, only this
        // brace is copied: "{a {b|c}" with count 1 gives "{a b".
        if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
            // No complete group starts here: the brace is text like any other.
            result += text.mid(at, open + 1 - at);
            at = open + 1;
            continue;
        }
        result += text.mid(at, open - at);
        result += count == 1 ? text.mid(open + 1, bar - open - 1) : text.mid(bar + 1, close - bar - 1);
        at = close + 1;
    }
    result += text.mid(at);
    return result;
}

} // namespace monitor
