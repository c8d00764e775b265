#pragma once
// NameIndex: where the first line of each setting name is, so that reading or
// writing one value does not scan the whole file. Names compare ignoring
// letter case exactly as QString::compare(..., Qt::CaseInsensitive) does: code
// point by code point after simple case folding.
//
// The lines are the settings file's own, kept as the code page stores them.
// The index holds a hash of each folded name and the line that wins, a few
// bytes a line however long the names are; a find checks the line's name, so
// two names that share a hash are still told apart (by a scan of the lines).
//
// The index follows the lines; the settings file tells it about every change
// (a line appended, a line removed, everything replaced). A line's name is the
// text before its first "="; a line without "=" has no name.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace settings {

class NameIndex {
public:
    using Lines = std::vector<QByteArray>;

    // Forgets everything and indexes `lines`.
    void rebuild(const Lines& lines);
    void clear() { entries_.clear(); }

    // The first line of `lines` named `name`, or -1.
    qsizetype find(const Lines& lines, QStringView name) const;
    // Line `index` (the last one) has just been added.
    void appended(const Lines& lines, qsizetype index);
    // Line `index`, which read `removedLine`, has just been taken out of `lines`.
    void removed(const Lines& lines, qsizetype index, const QByteArray& removedLine);

    // The name of a line (before the first "="); nothing for a line without one.
    static std::optional<QByteArrayView> nameOf(QByteArrayView line);
    // The key two names share when they compare equal ignoring case.
    static QString foldedKey(QStringView name);

private:
    struct Entry {
        qsizetype first = -1;  // the line that wins
        qsizetype count = 0;   // lines carrying the hash; a later one takes over when the first goes
    };
    static size_t hashOf(QByteArrayView storedName);
    static size_t hashOf(QStringView name);
    static bool sameName(QByteArrayView storedName, QStringView name);
    void add(const Lines& lines, qsizetype index);

    QHash<size_t, Entry> entries_;
};

} // namespace settings
