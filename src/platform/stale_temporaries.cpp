/*
 * Sweeps a target file's folder for leftovers of interrupted writes. A file is removed only when
 * its name is the target's file name plus a remainder that matches the given suffix pattern in
 * full, it is a regular file reached without a link, and it was last changed more than a day
 * before the clock's now.
 */
#include "platform/stale_temporaries.h"

#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

const QRegularExpression& replacementTemporarySuffix()
{
    static const QRegularExpression suffix(QStringLiteral(R"(^\.korvala-new\.[A-Za-z0-9]{6,}$)"));
    return suffix;
}

const QRegularExpression& saveFileTemporarySuffix()
{
    static const QRegularExpression suffix(QStringLiteral(R"(^\.[A-Za-z0-9]{6}$)"));
    return suffix;
}

int removeStaleTemporaries(const QString& target, const QRegularExpression& suffix, const Clock& clock)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    if (name.isEmpty())
        return 0;
    // clock.now() and toDayNumber both count in days, so 1.0 puts the limit one day back.
    const double oldest = clock.now() - 1.0;
    int removed = 0;
    const QDir folder = info.absoluteDir();
    const QStringList candidates = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : candidates) {
        // The target itself leaves an empty remainder, which neither suffix pattern matches, so it
        // is never a candidate.
        if (!candidate.startsWith(name) || !suffix.match(candidate.mid(name.size())).hasMatch())
            continue;
        const QFileInfo file(folder.filePath(candidate));
        // Never through a link, and never anything but a regular file.
        if (file.isSymLink() || !file.isFile())
            continue;
        // A failed removal is skipped silently and not counted.
        if (toDayNumber(file.lastModified()) < oldest && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace platform
