/*
 * Percent-encodes bytes against a set of safe bytes and turns percent escapes back into text.
 * Decoding gathers each unbroken run of escapes into bytes and converts the run as a whole, so a
 * character written as several escapes comes back as one.
 */
#include "toolbox/percent_coding.h"

#include "platform/codepage.h"

#include <QStringDecoder>
#include <memory>

namespace toolbox {

QByteArray PercentEncode(QByteArrayView bytes, QByteArrayView safe)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // Three output bytes per input byte is the most any input can need.
    out.reserve(bytes.size() * 3);
    for (char byte : bytes) {
        if (safe.contains(byte)) {
            out += byte;
        } else {
            // Taken unsigned so that a byte such as 0xE9 splits into the digits E and 9.
            const auto b = static_cast<unsigned char>(byte);
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
    return out;
}

QByteArray PercentSafeAlphanumeric()
{
    return QByteArrayLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

namespace {

int hexValue(QChar c) { return HexDigitValue(c.unicode()); }

const platform::CodePage& windows1252()
{
    static const std::unique_ptr<platform::CodePage> page = platform::CodePage::byName(QStringLiteral("windows-1252"));
    return *page;
}

QString decodeRun(const QByteArray& run)
{
    if (run.isEmpty())
        return {};
    // A fresh decoder for each run, so nothing carries over between runs; a leading byte-order
    // mark is kept as U+FEFF rather than dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(run);
    if (!utf8.hasError())
        return text;
    return windows1252().decode(run);
}

} // namespace

QString PercentDecode(const QString& text)
{
    QString out;
    QByteArray pending;
    auto flush = [&] {
        out += decodeRun(pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Both digits must exist and be hexadecimal; "%4G" or a "%" near the end is copied as
        // plain text. For example "%C3%A9" is one run of two bytes, valid UTF-8.
        if (c == u'%' && i + 2 < text.size() && hexValue(text.at(i + 1)) >= 0 && hexValue(text.at(i + 2)) >= 0) {
            pending += char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2)));
            i += 2;
            continue;
        }
        // A plain character ends the run, so the bytes gathered so far are decoded before it is
        // appended.
        flush();
        out += c;
    }
    flush();
    return out;
}

} // namespace toolbox
