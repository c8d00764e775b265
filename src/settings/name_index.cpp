#include "settings/name_index.h"

#include <QChar>

namespace settings {

std::optional<QStringView> NameIndex::nameOf(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return line.left(eq);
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

void NameIndex::rebuild(const QStringList& lines)
{
    entries_.clear();
    entries_.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = nameOf(lines[i]);
        if (!name)
            continue;
        Entry& entry = entries_[foldedKey(*name)];
        if (entry.count++ == 0)
            entry.first = i;
    }
}

qsizetype NameIndex::find(QStringView name) const
{
    const auto it = entries_.constFind(foldedKey(name));
    return it == entries_.constEnd() ? -1 : it->first;
}

void NameIndex::appended(const QStringList& lines, qsizetype index)
{
    const auto name = nameOf(lines[index]);
    if (!name)
        return;
    Entry& entry = entries_[foldedKey(*name)];
    if (entry.count++ == 0)
        entry.first = index;
}

void NameIndex::removed(const QStringList& lines, qsizetype index, const QString& removedLine)
{
    for (Entry& entry : entries_)
        if (entry.first > index)
            --entry.first;
    const auto name = nameOf(removedLine);
    if (!name)
        return;
    const QString key = foldedKey(*name);
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    if (--it->count == 0) {
        entries_.erase(it);
        return;
    }
    if (it->first != index)
        return;
    // The first line of a repeated name went: the next one with that name wins now.
    for (qsizetype i = index; i < lines.size(); ++i) {
        const auto other = nameOf(lines[i]);
        if (other && foldedKey(*other) == key) {
            it->first = i;
            return;
        }
    }
    entries_.erase(it);  // not reached while the counts are right
}

} // namespace settings
