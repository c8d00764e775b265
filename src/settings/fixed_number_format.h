#pragma once
// Numbers as settings files store them. Reals always use "." whatever the
// user's locale is: the files travel between machines and programs, and Qt
// calls setlocale() at start, so nothing here goes through printf/strtod or
// QLocale. std::to_chars / std::from_chars are locale-independent.
#include <QString>
#include <QStringView>
#include <optional>

namespace settings {

// A 32-bit real widened to double, in general format with up to 15
// significant digits: 0.1f -> "0.100000001490116", 0.5f -> "0.5",
// 1e20f -> "1.00000002004088E20". Fixed notation while the value has at most
// 15 digits before the point and is at least 0.00001, else scientific.
QString formatReal(float value);
// The same for a double (no widening step).
QString formatReal(double value);

// A real with "." as the decimal separator; surrounding spaces are allowed,
// an exponent ("1.5E-3") too. With acceptComma a "," stands for the point
// when the text has no "." (values written on a comma locale by older
// monitor versions). Empty when the text is not a finite 32-bit real.
std::optional<float> parseReal(QStringView text, bool acceptComma = false);

// Decimal integers: optional sign and digits, nothing else; empty on
// anything else or when the value does not fit.
std::optional<int> parseInt32(QStringView text);
std::optional<qint64> parseInt64(QStringView text);

} // namespace settings
