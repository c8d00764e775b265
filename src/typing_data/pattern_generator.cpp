#include "typing_data/pattern_generator.h"

#include "platform/random.h"
#include "platform/services.h"

namespace typing_data {

namespace {
constexpr int kGroup = 4;
constexpr int kForms = 5;
constexpr int kMaxRedraws = 10;
// Random draws of a new distinct character before the rest is taken in set
// order: keeps a pathological random source from stalling the generator.
constexpr int kMaxDistinctTries = 1000;

QChar randomChar(const QString& set) { return set.at(platform::random().random(static_cast<int>(set.size()))); }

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
            c = randomChar(set);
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
        drawn += randomChar(set);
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
    while (text.size() < wanted) {
        const int form = platform::random().random(kForms);
        if (form == 4) {
            text += drawChecked(AAvailableChars, kGroup);
            continue;
        }
        const QString ab = drawChecked(AAvailableChars, 2);
        const QChar a = ab[0];
        const QChar b = ab[1];
        switch (form) {
        case 0: text += QString(a) + b + a + b; break;
        case 1: text += QString(a) + a + b + b; break;
        case 2: text += QString(a) + b + b + a; break;
        default: text += QString(b) + b + a + a; break;
        }
    }
    return text.left(wanted);
}

} // namespace typing_data
