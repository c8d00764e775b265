#include "course_model/course_files.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace course_model {

QString courseFilePath(const QString& folder, const QString& name)
{
    if (name.trimmed().isEmpty())
        return {};
    return platform::paths::confined(folder, name.trimmed());
}

QString messagePicturePath(const QString& courseFolder, const QString& name)
{
    const QString inCourse = courseFilePath(courseFolder, name);
    if (!inCourse.isEmpty() && QFileInfo(inCourse).isFile())
        return inCourse;
    if (!name.contains(QLatin1String("gif"), Qt::CaseInsensitive))
        return {};
    const QString images = QDir::cleanPath(courseFolder + QStringLiteral("/../images"));
    const QString inImages = courseFilePath(platform::paths::resolve(images), name);
    return (!inImages.isEmpty() && QFileInfo(inImages).isFile()) ? inImages : QString();
}

QString htmlPagePath(const QString& courseFolder, const QString& name)
{
    if (name.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return name;
    return courseFilePath(courseFolder, name);
}

} // namespace course_model
