#include "settings/name_index.h"

#include "platform/codepage.h"
#include "platform/services.h"

#include <QChar>

namespace settings {

namespace {

constexpr qsizetype kShortName = 64;

// The hash of a folded key: an all-ASCII key by its bytes, so that names
// stored in the code page need no text of their own to be hashed.
size_t hashOfFolded(QStringView folded)
{
    char ascii[kShortName];
    if (folded.size() <= kShortName) {
        qsizetype i = 0;
        for (; i < folded.size() && folded[i].unicode() < 0x80; ++i)
            ascii[i] = char(folded[i].unicode());
        if (i == folded.size())
            return qHash(QByteArrayView(ascii, i), 0);
    }
    return qHash(folded, 0);
}

} // namespace

std::optional<QByteArrayView> NameIndex::nameOf(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return line.first(eq);
}

QString NameIndex::foldedKey(QStringView name)
{
    QString key;
    key.reserve(name.size());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name[i].unicode();
        if (c < 0x80) {
            key += QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
            continue;
        }
        // Characters beyond the basic plane fold as one code point, as the comparison does.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(name[i + 1].unicode())) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1].unicode()));
            key += QChar::fromUcs4(folded);
            ++i;
            continue;
        }
        key += QChar(QChar::toCaseFolded(c));
    }
    return key;
}

size_t NameIndex::hashOf(QByteArrayView storedName)
{
    const platform::CodePage& page = platform::codePage();
    // Most names are short and plain ASCII: folded in place.
    if (storedName.size() <= kShortName) {
        char ascii[kShortName];
        qsizetype i = 0;
        for (; i < storedName.size(); ++i) {
            const char16_t c = page.decodeByte(uchar(storedName[i])).unicode();
            if (c >= 0x80)
                break;
            ascii[i] = char(c >= u'A' && c <= u'Z' ? c + 32 : c);
        }
        if (i == storedName.size())
            return qHash(QByteArrayView(ascii, i), 0);
    }
    return hashOfFolded(foldedKey(page.decode(storedName)));
}

size_t NameIndex::hashOf(QStringView name) { return hashOfFolded(foldedKey(name)); }

bool NameIndex::sameName(QByteArrayView storedName, QStringView name)
{
    return platform::codePage().decode(storedName).compare(name, Qt::CaseInsensitive) == 0;
}

void NameIndex::add(const Lines& lines, qsizetype index)
{
    const auto name = nameOf(lines[size_t(index)]);
    if (!name)
        return;
    Entry& entry = entries_[hashOf(*name)];
    if (entry.count++ == 0)
        entry.first = index;
}

void NameIndex::rebuild(const Lines& lines)
{
    entries_.clear();
    entries_.reserve(qsizetype(lines.size()));
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i)
        add(lines, i);
}

qsizetype NameIndex::find(const Lines& lines, QStringView name) const
{
    const auto it = entries_.constFind(hashOf(name));
    if (it == entries_.constEnd())
        return -1;
    const auto stored = nameOf(lines[size_t(it->first)]);
    if (stored && sameName(*stored, name))
        return it->first;
    // Another name with the same hash came first: the lines are asked in turn.
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const auto other = nameOf(lines[size_t(i)]);
        if (other && sameName(*other, name))
            return i;
    }
    return -1;
}

void NameIndex::appended(const Lines& lines, qsizetype index) { add(lines, index); }

void NameIndex::removed(const Lines& lines, qsizetype index, const QByteArray& removedLine)
{
    for (Entry& entry : entries_)
        if (entry.first > index)
            --entry.first;
    const auto name = nameOf(removedLine);
    if (!name)
        return;
    const size_t key = hashOf(*name);
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    if (--it->count == 0) {
        entries_.erase(it);
        return;
    }
    if (it->first != index)
        return;
    // The first line of a repeated name went: the next one with that hash wins now.
    for (qsizetype i = index; i < qsizetype(lines.size()); ++i) {
        const auto other = nameOf(lines[size_t(i)]);
        if (other && hashOf(*other) == key) {
            it->first = i;
            return;
        }
    }
    entries_.erase(it);  // not reached while the counts are right
}

} // namespace settings
