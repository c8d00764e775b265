#include "platform/codepage.h"

#include <QByteArray>
#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

// Windows-1252 positions 0x80..0x9F; the rest of the page equals Latin-1.
// Undefined positions (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::array<char16_t, 256> cp1252Table()
{
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<char16_t>(i);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = kCp1252High[i];
    return t;
}

// Normalises "1250", "cp1250", "CP-1250", "windows-1250" to "windows-1250".
QString canonicalName(const QString& raw)
{
    QString n = raw.trimmed().toLower();
    n.remove(QLatin1Char('-'));
    n.remove(QLatin1Char('_'));
    if (n.startsWith(QLatin1String("windows")))
        n = n.mid(7);
    else if (n.startsWith(QLatin1String("cp")))
        n = n.mid(2);
    bool ok = false;
    n.toInt(&ok);
    return ok ? QStringLiteral("windows-") + n : raw.trimmed().toLower();
}

// Builds a table from glibc iconv. Undefined bytes keep their own value as a
// code point, so every byte still round-trips.
bool iconvTable(const QString& name, std::array<char16_t, 256>& table, int& undefined)
{
    undefined = 0;
    const QByteArray from = name.toUpper().toLatin1();
    iconv_t cd = iconv_open("UTF-16LE", from.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    for (int i = 0; i < 256; ++i) {
        char in = static_cast<char>(i);
        char out[8] = {};
        char* inp = &in;
        char* outp = out;
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        if (r == static_cast<size_t>(-1) || sizeof out - outLeft != 2) {
            table[i] = static_cast<char16_t>(i);
            ++undefined;
        }
        else
            table[i] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
    }
    iconv_close(cd);
    return true;
}

} // namespace

CodePage::CodePage(QString name, const std::array<char16_t, 256>& table) : name_(std::move(name)), table_(table)
{
    // First byte wins if a page maps two bytes to one character.
    for (int i = 255; i >= 0; --i)
        reverse_.insert(table_[i], i);
    for (int u = 0; u < 256; ++u)
        firstBytes_[u] = qint16(reverse_.value(char16_t(u), -1));
}

std::unique_ptr<CodePage> CodePage::byName(const QString& name)
{
    const QString canonical = canonicalName(name);
    if (canonical == QLatin1String("windows-1252"))
        return std::unique_ptr<CodePage>(new CodePage(canonical, cp1252Table()));
    std::array<char16_t, 256> table{};
    int undefined = 0;
    if (!iconvTable(canonical, table, undefined))
        return nullptr;
    // A single-byte page maps the ASCII range to itself and defines nearly all
    // high bytes; UTF-8 and double-byte pages leave them undefined one by one
    // and are not system ANSI pages we can hold.
    if (undefined > 32)
        return nullptr;
    for (int i = 0; i < 128; ++i)
        if (table[i] != i)
            return nullptr;
    return std::unique_ptr<CodePage>(new CodePage(canonical, table));
}

std::unique_ptr<CodePage> CodePage::fromEnvironment()
{
    const QString wanted = qEnvironmentVariable("KORVALA_CODEPAGE");
    if (!wanted.isEmpty()) {
        if (auto page = byName(wanted))
            return page;
        qWarning("KORVALA_CODEPAGE names an unknown single-byte code page; using windows-1252");
    }
    return byName(QStringLiteral("windows-1252"));
}

QString CodePage::decode(QByteArrayView bytes) const
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(table_[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QByteArray CodePage::encode(QStringView text) const
{
    // At most one byte per UTF-16 unit; a surrogate pair makes one byte.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int b = byteFor(c);
        if (b >= 0) {
            d[n++] = static_cast<char>(b);
            continue;
        }
        d[n++] = kReplacement;
        // A surrogate pair is one character: one replacement for both units.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    out.truncate(n);
    return out;
}

} // namespace platform
