/*
 * Formats numbers, durations and typing speeds, maps values linearly between ranges, and shuffles
 * string lists in place. Reals go through the settings' fixed number format.
 */
#include "toolbox/format.h"

#include "platform/random.h"
#include "platform/services.h"
#include "settings/fixed_number_format.h"
#include "toolbox/language.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace toolbox {

QString FormatFixedReal(double value) { return settings::formatReal(value); }

// Text that does not parse gives 0.
double ParseFixedReal(const QString& text) { return settings::parseReal(text).value_or(0.0f); }

QString FormatHoursMinutes(int minutes, const settings::TLocalize& texts)
{
    return FormatHoursMinutes(minutes, DefinedTexts(texts).T(kTextMinutesWord));
}

QString FormatHoursMinutes(int minutes, const QString& minutesWord)
{
    // 135 minutes gives "2 h 15" plus the word. Negative minutes never get the hours part: -30
    // gives "-30" plus the word.
    QString out = QString::number(minutes % 60) + minutesWord;
    if (minutes / 60 > 0)
        out.prepend(QString::number(minutes / 60) + QStringLiteral(" h "));
    return out;
}

namespace {

QString minSecDigits(int seconds)
{
    // 125 gives "2:05". For -5 the remainder is -5 and is shown as 00, giving "0:00".
    const int rest = seconds % 60;
    return QString::number(seconds / 60) + u':' + QStringLiteral("%1").arg(rest < 0 ? 0 : rest, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FormatMinSec(int seconds, const QString& suffix) { return minSecDigits(seconds) + suffix; }

QString FormatMinSecText(int seconds, const settings::TLocalize& texts)
{
    return FormatMinSecText(seconds, DefinedTexts(texts).T(kTextMinSecUnit));
}

QString FormatMinSecText(int seconds, const QString& unit) { return minSecDigits(seconds) + unit; }

int NetHitsOf(int gross, int errors, int penalty) { return gross - errors * penalty; }

int perMinute(qint64 characters, qint64 seconds)
{
    if (seconds <= 0)
        return 0;
    // 250 characters in 75 seconds gives 250 × 60 / 75 = 200.
    const qint64 speed = characters * 60 / seconds;
    return int(std::clamp<qint64>(speed, INT_MIN, INT_MAX));
}

int NetSpeedOf(int gross, int errors, double seconds, int penalty)
{
    // The negated test also returns 0 for NaN seconds.
    if (!(seconds > 0))
        return 0;
    const qint64 net = qint64(gross) - qint64(errors) * penalty;
    if (net <= 0)
        return 0;
    // Whole seconds, as the analyzer counts them, take its integer arithmetic.
    if (seconds == std::trunc(seconds) && seconds <= double(INT_MAX))
        return perMinute(net, qint64(seconds));
    // Fractional seconds: net 250 over 90.5 s gives 165.7, truncated to 165.
    const long double speed = std::trunc(static_cast<long double>(net) * 60 / seconds);
    return speed >= INT_MAX ? INT_MAX : int(speed);
}

float ScaleLinear(float toHigh, float toLow, float fromHigh, float fromLow, float x)
{
    const float fromRange = fromHigh - fromLow;
    if (fromRange == 0.0f)
        return toLow;   // nothing to map from: the division would give infinity or NaN
    // Mapping 5 from 0..10 onto 0..100 gives 0 + 100 / 10 × 5 = 50.
    return toLow + (toHigh - toLow) / fromRange * (x - fromLow);
}

void ShuffleList(QStringList& list)
{
    platform::RandomSource& random = platform::random();
    random.randomize();
    // Fisher-Yates: each position draws from the items not yet placed.
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        const int j = random.random(int(i) + 1);
        if (j != i)
            list.swapItemsAt(i, j);
    }
}

} // namespace toolbox
