#pragma once
// NameIndex: where the first line of each setting name is, so that reading or
// writing one value does not scan the whole file. Names compare ignoring
// letter case exactly as QString::compare(..., Qt::CaseInsensitive) does: code
// point by code point after simple case folding.
//
// The index follows the lines; the settings file tells it about every change
// (a line appended, a line removed, everything replaced). A line's name is the
// text before its first "="; a line without "=" has no name.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace settings {

class NameIndex {
public:
    // Forgets everything and indexes `lines`.
    void rebuild(const QStringList& lines);
    void clear() { entries_.clear(); }

    // The first line named `name`, or -1.
    qsizetype find(QStringView name) const;
    // Line `index` (the last one) has just been added.
    void appended(const QStringList& lines, qsizetype index);
    // Line `index`, which read `removedLine`, has just been taken out of `lines`.
    void removed(const QStringList& lines, qsizetype index, const QString& removedLine);

    // The name of a line (before the first "="); nothing for a line without one.
    static std::optional<QStringView> nameOf(QStringView line);
    // The key two names share when they compare equal ignoring case.
    static QString foldedKey(QStringView name);

private:
    struct Entry {
        qsizetype first = -1;  // the line that wins
        qsizetype count = 0;   // lines carrying the name; a later one takes over when the first goes
    };
    QHash<QString, Entry> entries_;
};

} // namespace settings
