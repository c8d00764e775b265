#include "resident_trim.h"

#include <QByteArray>
#include <QFile>
#include <sys/mman.h>

namespace tallyhawk {

long trimFilePages()
{
#ifdef MADV_PAGEOUT
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    long trimmed = 0;
    // "start-end perms offset dev inode path": file mappings have an inode
    // other than 0. Written mappings (data, relocations) are left alone.
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[4] == "0" || fields[1].contains('w'))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool okStart = false, okEnd = false;
        const quintptr start = range.value(0).toULongLong(&okStart, 16);
        const quintptr end = range.value(1).toULongLong(&okEnd, 16);
        if (!okStart || !okEnd || end <= start)
            continue;
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT) == 0)
            trimmed += long((end - start) / 1024);
    }
    return trimmed;
#else
    return 0;
#endif
}

} // namespace tallyhawk
