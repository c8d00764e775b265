/*
 * Turns the raw captions stored on a key into what is shown or spoken: one caption per control
 * index, with the named keys put into the language's words, and a caption of "|"-separated
 * alternatives split into its pieces.
 */
#include "typing_data/keydata_keyinfo.h"

#include "settings/localize.h"

namespace typing_data {

namespace {
constexpr int kTabText = 163;
constexpr int kReturnText = 164;
constexpr int kBackspaceText = 165;
constexpr int kSpaceText = 166;
} // namespace

QStringList TKeyInfoExt::alternatives(const QString& caption)
{
    if (caption.size() < 2 || caption.indexOf(u'|', 1) < 0)
        return caption.isEmpty() ? QStringList() : QStringList{caption};
    QStringList result;
    qsizetype start = 0;
    qsizetype bar = caption.indexOf(u'|', 1);
    while (bar >= 0) {
        // Traced on "a||b": the bar at 1 gives "a", the bar right after it at 2 gives an empty
        // piece that is dropped, and the rest after the last bar gives "b".
        if (bar > start)
            result << caption.mid(start, bar - start);
        start = bar + 1;
        bar = caption.indexOf(u'|', start);
    }
    if (start < caption.size())
        result << caption.mid(start);
    return result;
}

QString TKeyInfoExt::getCaption(int pControlIndex) const
{
    if (pControlIndex < 0 || pControlIndex >= kCaptionCount)
        return {};
    const QString& caption = Captions[static_cast<size_t>(pControlIndex)];
    const auto named = [this](int text) { return texts ? texts->T(text) : QString(); };
    if (caption == QLatin1String("\t"))
        return named(kTabText);
    if (caption == QLatin1String("\r"))
        return named(kReturnText);
    if (caption == QLatin1String("\b"))
        return named(kBackspaceText);
    if (caption == QLatin1String(" "))
        return named(kSpaceText);
    // The search starts at index 1, so "|x" shows whole while "a|b" shows only "a".
    const qsizetype bar = caption.size() > 1 ? caption.indexOf(u'|', 1) : -1;
    return bar > 0 ? caption.left(bar) : caption;
}

} // namespace typing_data
