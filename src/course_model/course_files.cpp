#include "course_model/course_files.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace course_model {

QString courseFilePath(const QString& folder, const QString& name)
{
    if (name.trimmed().isEmpty())
        return {};
    const QString path = platform::paths::confined(folder, name.trimmed());
    // A symbolic link inside the folder that leads out of it (or nowhere) is
    // refused as "../" is: the name would reach a file outside the course.
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (base.isEmpty())
        return path;   // no folder to be outside of: nothing is found there anyway
    if (!info.isSymLink() && !info.exists()) {
        // A new file: its folder must be inside.
        const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
        return parent.isEmpty() || parent == base || parent.startsWith(base + u'/') ? path : QString();
    }
    const QString real = info.canonicalFilePath();
    return !real.isEmpty() && real.startsWith(base + u'/') ? path : QString();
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
