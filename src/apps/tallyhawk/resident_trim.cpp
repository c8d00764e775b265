#include "resident_trim.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <sys/mman.h>

namespace tallyhawk {

namespace {

struct Mapping {
    quintptr start = 0;
    quintptr end = 0;
    bool candidate = false;   // a private, read-only mapping of a file
    long residentKb = 0;
    long changedKb = 0;       // pages written since mapping (relocations): the file no longer has them
};

long kilobytes(const QByteArray& line)
{
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
}

} // namespace

long trimFilePages()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return 0;
    QList<Mapping> mappings;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty() || fields[0].isEmpty())
            continue;
        if (!fields[0].endsWith(':') && fields.size() >= 5 && fields[0].contains('-')) {
            // A mapping begins: "start-end perms offset dev inode [path]".
            Mapping m;
            const QList<QByteArray> range = fields[0].split('-');
            bool okStart = false, okEnd = false;
            m.start = range.value(0).toULongLong(&okStart, 16);
            m.end = range.value(1).toULongLong(&okEnd, 16);
            const QByteArray& perms = fields[1];
            m.candidate = okStart && okEnd && m.end > m.start && fields[4] != "0" && !perms.contains('w')
                          && perms.endsWith('p');
            mappings.append(m);
        } else if (!mappings.isEmpty()) {
            // One of its figures: "Name: value kB".
            if (line.startsWith("Rss:"))
                mappings.last().residentKb = kilobytes(line);
            else if (line.startsWith("Private_Dirty:") || line.startsWith("Anonymous:"))
                mappings.last().changedKb += kilobytes(line);
        }
    }
    long trimmed = 0;
    for (const Mapping& m : mappings) {
        // Only pages that are the file's own come back the same from it.
        if (!m.candidate || m.changedKb != 0 || m.residentKb == 0)
            continue;
        if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0)
            trimmed += m.residentKb;
    }
    return trimmed;
}

} // namespace tallyhawk
