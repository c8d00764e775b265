#pragma once
// Files named by course files (drill texts, pictures, HTML pages) are looked
// up inside their folder only, ignoring case; a name that is absolute or
// climbs out with ".." is refused.
#include <QString>

namespace course_model {

// The path of `name` inside `folder`; empty when refused or empty.
QString courseFilePath(const QString& folder, const QString& name);

// A message picture (drill position 5): the name inside the course folder;
// a GIF that is not there is looked for in the installation's "images" folder
// beside the course folder. Empty when refused or not found.
QString messagePicturePath(const QString& courseFolder, const QString& name);

// An HTML page (position 3 of "HTMLMESSAGE"): addresses beginning "http" are
// returned as they are; other names as courseFilePath.
QString htmlPagePath(const QString& courseFolder, const QString& name);

} // namespace course_model
