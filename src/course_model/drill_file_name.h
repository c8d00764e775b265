#pragma once
// The name of a drill's text file when it gets one for the first time.
#include <QString>

namespace course_model {

class TEventLoader;

// DataFileName when set; otherwise course id + "0" + lesson + "0" + exercise
// + drill number + kind, lower-cased, + ".txt". While a file of that name
// exists in the course folder (ignoring case), a random number from 0 to
// 9998 is appended to the base name and the name checked again. The result
// becomes DataFileName.
QString NewDrillFileName(TEventLoader& drill, const QString& courseId, const QString& courseFolder);

} // namespace course_model
