#pragma once
// Number, time and speed formats, linear scaling and list shuffling.
#include <QString>
#include <QStringList>

namespace settings {
class TLocalize;
}

namespace toolbox {

// A real in the general format of the fixed (locale-independent) number
// format that settings files use (see fixed_number_format.h).
QString FormatFixedReal(double value);
// The value of text in the fixed number format; 0 when it is not a number.
// Reals in files are 32-bit, so the value has 32-bit precision.
double ParseFixedReal(const QString& text);

// (m mod 60) and the minutes word, preceded by "<m div 60> h " for an hour or more.
QString FormatHoursMinutes(int minutes, const settings::TLocalize& texts);
QString FormatHoursMinutes(int minutes, const QString& minutesWord);
// "m:ss" followed by `suffix`; a negative seconds remainder shows as 00.
QString FormatMinSec(int seconds, const QString& suffix);
// The same digits followed by the language's unit for minutes and seconds.
QString FormatMinSecText(int seconds, const settings::TLocalize& texts);
QString FormatMinSecText(int seconds, const QString& unit);

// gross − errors × penalty.
int NetHitsOf(int gross, int errors, int penalty);
// Characters per minute in whole numbers (characters × 60 / seconds),
// truncated toward zero; 0 when no second has passed. Integer arithmetic
// gives the exact quotient: a floating division by (seconds / 60) can land
// just below a whole number and lose one. The typing analyzer's speeds and
// NetSpeedOf share it, so both give the same figure.
int perMinute(qint64 characters, qint64 seconds);
// Net hits per minute, truncated towards zero; 0 when negative or seconds <= 0.
int NetSpeedOf(int gross, int errors, double seconds, int penalty);
// Maps x from fromLow..fromHigh onto toLow..toHigh without clamping; an empty
// "from" range gives toLow.
float ScaleLinear(float toHigh, float toLow, float fromHigh, float fromLow, float x);

// Shuffles the list in place, every order equally likely, with the program's
// random generator (reseeded first).
void ShuffleList(QStringList& list);

} // namespace toolbox
