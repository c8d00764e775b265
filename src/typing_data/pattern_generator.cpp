#include "typing_data/pattern_generator.h"

#include "typing_data/pattern_groups.h"

#include "platform/random.h"
#include "platform/services.h"

namespace typing_data {

namespace {
constexpr int kGroup = 4;
constexpr int kMaxRedraws = 10;
// Random draws of a new distinct character before the rest is taken in set
// order: keeps a pathological random source from stalling the generator.
constexpr int kMaxDistinctTries = 1000;

int distinctCount(const QString& set)
{
    QString seen;
    for (QChar c : set)
        if (!seen.contains(c))
            seen += c;
    return static_cast<int>(seen.size());
}
} // namespace

TPatternGenerator::TPatternGenerator() { platform::random().randomize(); }

// n characters of the set, different from each other as far as the set allows.
QString TPatternGenerator::draw(const QString& set, int n) const
{
    const int distinct = distinctCount(set);
    QString drawn;
    int tries = 0;
    while (drawn.size() < n && drawn.size() < distinct) {
        QChar c;
        if (++tries <= kMaxDistinctTries) {
            c = randomCharOf(set);
        } else {
            for (QChar s : set)
                if (!drawn.contains(s)) {
                    c = s;
                    break;
                }
        }
        if (!drawn.contains(c))
            drawn += c;
    }
    while (drawn.size() < n)
        drawn += randomCharOf(set);
    return drawn;
}

// As draw(), redrawn (at most ten times) while it gives a pair of equal
// characters, or four equal characters from a two-character set.
QString TPatternGenerator::drawChecked(const QString& set, int n) const
{
    QString drawn = draw(set, n);
    for (int redraw = 0; redraw < kMaxRedraws; ++redraw) {
        const bool equalPair = n == 2 && drawn[0] == drawn[1];
        const bool allSame = n == kGroup && set.size() == 2 && drawn.count(drawn[0]) == kGroup;
        if (!equalPair && !allSame)
            break;
        drawn = draw(set, n);
    }
    return drawn;
}

QString TPatternGenerator::GeneratePattern(const QString& AAvailableChars, int ALength) const
{
    if (AAvailableChars.isEmpty())
        return {};
    const int wanted = ALength < kGroup ? kGroup : ALength / kGroup * kGroup;
    QString text;
    const auto draw = [&](int n) { return drawChecked(AAvailableChars, n); };
    while (text.size() < wanted) {
        const int form = platform::random().random(kPatternForms);
        text += patternGroup(form, u"bbaa", draw);
    }
    return text.left(wanted);
}

} // namespace typing_data
