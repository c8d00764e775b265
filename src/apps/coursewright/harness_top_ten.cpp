/*
 * Copies the learner's *.kvtopten files into a temporary folder on construction and hands out that
 * folder's path, which stays valid while the object lives.
 */
#include "harness_top_ten.h"

#include <QDir>
#include <QFile>

namespace coursewright {

ScratchTopTen::ScratchTopTen(const QString& learnerFolder)
{
    // An empty learner folder leaves the private folder empty but usable.
    if (!dir_.isValid() || learnerFolder.isEmpty())
        return;
    const QDir from(learnerFolder);
    for (const QString& name : from.entryList({QStringLiteral("*.kvtopten")}, QDir::Files))
        QFile::copy(from.filePath(name), QDir(dir_.path()).filePath(name));
}

QString ScratchTopTen::folder() const
{
    return dir_.isValid() ? dir_.path() + u'/' : QString();
}

} // namespace coursewright
