#include "course_model/drill_file_name.h"

#include "course_model/event_loader.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

namespace course_model {

namespace {

bool taken(const QString& folder, const QString& fileName)
{
    return QFileInfo::exists(platform::paths::resolve(QDir(folder).filePath(fileName)));
}

} // namespace

QString NewDrillFileName(TEventLoader& drill, const QString& courseId, const QString& courseFolder)
{
    if (!drill.DataFileName.isEmpty())
        return drill.DataFileName;
    const QString base = (courseId + u'0' + QString::number(drill.GetChapterNumber()) + u'0'
                          + QString::number(drill.GetExerciseNumber()) + QString::number(drill.EventNumber)
                          + drill.EventType)
                             .toLower();
    QString name = base + QStringLiteral(".txt");
    // Random suffixes first, as the tutor's own names have them; after many
    // misses the numbers are tried in order, so a free name is always found.
    constexpr int kRandomTries = 200;
    int attempt = 0;
    while (taken(courseFolder, name)) {
        const int suffix = attempt < kRandomTries ? platform::random().random(9999) : attempt - kRandomTries;
        ++attempt;
        name = base + QString::number(suffix) + QStringLiteral(".txt");
    }
    drill.DataFileName = name;
    return name;
}

} // namespace course_model
