#include "analyzer/error_finder.h"

#include <algorithm>
#include <cmath>

namespace analyzer {

// Positions are 1-based as in the scoring rules; a position beyond the end of
// a word never matches.
bool TErrorFinder::matches(int a, int b) const
{
    if (a < 1 || b < 1 || a > OrigStr.length() || b > CompStr.length())
        return false;
    return OrigStr.at(a - 1).toUpper() == CompStr.at(b - 1).toUpper();
}

int TErrorFinder::Analyze(const QString& AOriginal, const QString& ACompare)
{
    OrigStr = AOriginal;
    CompStr = ACompare;
    const int modelLength = AOriginal.length();
    if (AOriginal == ACompare)
        return 0;
    if (AOriginal.isEmpty() || ACompare.isEmpty())
        return 100;

    const auto gapInModel = [this](int i, int count) { OrigStr.insert(i - 1, QString(count, GapMark)); };
    const auto gapInTyped = [this](int i, int count) { CompStr.insert(i - 1, QString(count, GapMark)); };

    double errors = 0;   // whole and half errors only, so exact in a double
    int i = 1;
    while (i <= std::max(OrigStr.length(), CompStr.length())) {
        if (OrigStr.length() < i)
            OrigStr.append(GapMark);
        else if (CompStr.length() < i)
            CompStr.append(GapMark);

        if (matches(i, i)) {
            if (OrigStr.at(i - 1) != CompStr.at(i - 1))
                errors += 0.5;   // only the case differs
            i += 1;
        } else if (matches(i, i + 1) && matches(i + 1, i + 2)) {
            gapInModel(i, 1);    // one extra typed character
            errors += 1;
            i += 1;
        } else if (matches(i + 1, i) && matches(i + 2, i + 1)) {
            gapInTyped(i, 1);    // one character left out
            errors += 1;
            i += 1;
        } else if (matches(i, i + 1)) {
            if (matches(i + 1, i)) {
                errors += 1;     // two neighbours swapped
                i += 2;
            } else {
                gapInModel(i, 1);
                errors += 1;
                i += 1;
            }
        } else if (matches(i + 1, i)) {
            gapInTyped(i, 1);
            errors += 1;
            i += 1;
        } else if (matches(i, i + 2)) {
            if (matches(i + 1, i + 3)) {
                gapInModel(i, 2);   // two extra typed characters
                errors += 1.5;
                i += 2;
            } else {
                errors += 1;
                i += 1;
            }
        } else if (matches(i + 2, i)) {
            if (matches(i + 3, i + 1)) {
                gapInTyped(i, 2);   // two characters left out
                errors += 1.5;
                i += 2;
            } else {
                errors += 1;
                i += 1;
            }
        } else {
            errors += 1;            // a wrong character
            i += 1;
        }
    }

    const int result = static_cast<int>(std::nearbyint(errors / modelLength * 100));
    return result > ReportLimit ? 100 : result;
}

int TErrorFinder::Report(const QString& AOriginal, const QString& ACompare)
{
    const int result = Analyze(AOriginal, ACompare);
    if (result <= ReportLimit && report_)
        reportPositions();
    return result;
}

void TErrorFinder::reportPositions()
{
    for (int p = 1; p <= CompStr.length(); ++p) {
        const bool haveModel = p <= OrigStr.length();
        const QChar model = haveModel ? OrigStr.at(p - 1) : QChar();
        if (matches(p, p)) {
            // Two gap marks facing each other stand for no keystroke.
            if (!(model == GapMark && CompStr.at(p - 1) == GapMark))
                report_(model.unicode(), false);
            continue;
        }
        if (haveModel && model != GapMark && model != QLatin1Char(' '))
            report_(model.unicode(), true);
        // An extra typed character that repeats the one before it: the key
        // bounced or was held, which counts against the typed key.
        if (haveModel && model == GapMark && p >= 2 && CompStr.at(p - 1) == CompStr.at(p - 2))
            report_(CompStr.at(p - 1).unicode(), true);
    }
}

} // namespace analyzer
