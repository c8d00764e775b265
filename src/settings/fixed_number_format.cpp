/*
 * Converts reals and integers to and from the text of settings files using only std::to_chars and
 * std::from_chars. formatReal asks for scientific form with 15 significant digits, strips trailing
 * zeros and lays the digits out again in fixed or E notation according to the exponent. parseReal
 * and the integer parsers first turn the text into ASCII and reject forms that from_chars would
 * take but the files never hold. Every failure gives an empty optional.
 */
#include "settings/fixed_number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace settings {

namespace {

// Also the exponent at which fixed notation gives way to E notation.
constexpr int kSignificantDigits = 15;

// Latin-1 copy of the text; any non-Latin-1 character makes it unparsable,
// which is what we want since only ASCII digits are valid.
std::optional<std::string> asciiOf(QStringView text)
{
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    return s;
}

// Only spaces and tabs are stripped; an all-blank string becomes empty.
std::string trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

template <typename T>
std::optional<T> parseInteger(QStringView text)
{
    const auto ascii = asciiOf(text);
    if (!ascii || ascii->empty())
        return std::nullopt;
    const char* first = ascii->data();
    const char* last = first + ascii->size();
    // from_chars accepts a leading minus but not a plus, so a plus is skipped here and must be
    // followed by a digit: "+" and "+-5" both fail.
    const bool plus = *first == '+';
    if (plus)
        ++first;
    if (first == last || (plus && (*first < '0' || *first > '9')))
        return std::nullopt;
    T value{};
    const auto [ptr, ec] = std::from_chars(first, last, value, 10);
    // Trailing characters or a value outside T's range reject the whole text, so "12a" gives
    // nothing.
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return value;
}

} // namespace

QString formatReal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero also compares equal here and is written as "0".
    if (value == 0)
        return QStringLiteral("0");

    // d.ddddddddddddddde+XX: the 15 significant digits and the exponent.
    char buf[64];
    // The precision counts digits after the point, hence one fewer than the significant digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   kSignificantDigits - 1);
    // Example: 0.1f widened gives "1.00000001490116e-01".
    std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    if (negative)
        sci.erase(0, 1);
    const size_t ePos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    // The mantissa digits without the point: "1.00000001490116e-01" gives "100000001490116" with
    // exponent -1.
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    // 0.5 gives "500000000000000", trimmed to "5".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // E notation needs 16 or more integer digits (exponent 15 and up) or a value below 1e-5.
    // Example: 1e20f gives "1.00000002004088E20".
    if (exponent >= kSignificantDigits || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // Exponent -1 with digits "5" gives "0.5"; exponent -3 adds two zeros: "0.005".
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            // 1500 has digits "15" and exponent 3, so it is padded to four integer digits: "1500".
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            // 123.45 has digits "12345" and exponent 2, so the point goes after three digits.
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString formatReal(float value) { return formatReal(static_cast<double>(value)); }

std::optional<float> parseReal(QStringView text, bool acceptComma)
{
    const auto ascii = asciiOf(text);
    if (!ascii)
        return std::nullopt;
    std::string s = trimmed(*ascii);
    // The comma is used only with no point and exactly one comma: "1,5" becomes "1.5", while
    // "1,000,5" stays as it is and fails below.
    if (acceptComma && s.find('.') == std::string::npos) {
        const size_t comma = s.find(',');
        if (comma != std::string::npos && s.find(',', comma + 1) == std::string::npos)
            s[comma] = '.';
    }
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty())
        return std::nullopt;
    // from_chars would accept "inf", "nan" and hex-less forms we never write;
    // a stored real starts with a digit, a point or a minus sign.
    const char c0 = s[0] == '-' && s.size() > 1 ? s[1] : s[0];
    if (!((c0 >= '0' && c0 <= '9') || c0 == '.'))
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Overflow, trailing text or a non-finite result all fail.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    // Finite doubles beyond float's range are refused rather than turned into infinity.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<int> parseInt32(QStringView text) { return parseInteger<int>(text); }

std::optional<qint64> parseInt64(QStringView text) { return parseInteger<qint64>(text); }

} // namespace settings
