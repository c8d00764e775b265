#pragma once
// File names as the stored files give them (Windows style, case-insensitive)
// resolved on a case-sensitive Linux file system.
#include <QString>
#include <QStringList>

namespace platform::paths {

// "..\images\x.gif" -> "../images/x.gif". Stored text keeps the backslashes;
// call this only when resolving.
QString fromWindows(const QString& name);

// The existing file or folder whose name equals `path` ignoring letter case,
// component by component. When nothing matches, the path with its existing
// leading part resolved and the rest as given (so a new file keeps the
// spelling the caller chose).
QString resolve(const QString& path);

// The file that `path` finally names: symbolic links are followed, also to a
// target that does not exist yet; `path` itself when it is no link (or the
// links go round in a loop). A file rewritten through a temporary file and a
// rename replaces this one, so that a link stays a link.
QString followLinks(const QString& path);

// Whether a file name matches a Windows mask ("*" and "?"), ignoring case.
bool matchesMask(const QString& fileName, const QString& mask);

// Names (not paths) of the files in `folder` that match `mask`, sorted by
// name ignoring case: this is the "directory order" of the system.
QStringList listFiles(const QString& folder, const QString& mask = QStringLiteral("*"));
// The same for sub-folders.
QStringList listFolders(const QString& folder, const QString& mask = QStringLiteral("*"));

// A path mask such as "/x/courses/*.cnt" split into folder and mask, then
// listed as above; returns full paths.
QStringList matchPathMask(const QString& pathMask);

// `name` (relative, Windows or native separators) resolved inside `base`;
// empty when it is absolute or would escape `base` (for example through "..").
QString confined(const QString& base, const QString& name);

// Whether `path`, after cleaning, lies inside `base`.
bool isInside(const QString& base, const QString& path);

} // namespace platform::paths
