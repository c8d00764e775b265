#pragma once
// The material verification: reads every drill of the given courses and
// reports words with keys the course has not introduced yet, and missing,
// empty or badly named drill files. It writes to the report window through
// hooks, so that the command line and tests run it without one.
#include "course_model/learner_values.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace editor_session {

struct VerificationSummary {
    int courses = 0;     // course files read
    int critical = 0;    // errors and fatal errors
    int warnings = 0;    // lower-case names and words with keys not yet introduced
};

struct VerificationHooks {
    std::function<void(const QString&)> log;          // one line of the "Test Log"
    std::function<void(const QString&)> activity;     // Label1
    std::function<void(const QString&)> state;        // Label3
    std::function<void(const QString&)> courseFile;   // CourseFile
    std::function<void(int value, int maximum)> gauge;
};

struct VerificationRun {
    QString courseFolder;    // where the course files and drill files are
    QString currentFolder;   // shown in the log's second line
    QStringList courses;     // course file names without ".cnt"
    course_model::LearnerView learner;   // whom the courses are read for; left as it is
};

// Runs the verification; returns the number of critical errors. Each course
// is read fully; the learner is not changed. The log ends with the verdict:
// the summary line, and "No problems found" when there was nothing to report.
int verifyMaterial(const VerificationRun& run, const VerificationHooks& hooks);
// The summary line that ends the log and the heading the window shows then.
QString verificationSummaryLine(const VerificationSummary& summary);
QString verificationDoneHeading(const VerificationSummary& summary);

// The tree path ("english.cnt:1.2.3") of the drill that log line `index`
// names, taking the course from the "+ Analyzing:" line above it; empty for
// a line that names no drill.
QString drillPathOfLogLine(const QStringList& lines, int index);

// The course names "Verify All Courses" checks: every "*.cnt" of the folder
// (any language), without extension, in directory order.
QStringList allCourseNames(const QString& courseFolder);

// The three lines Save Log puts at the top of the log, in their final order.
QStringList verificationLogHeader(const QString& versionLine, const QString& now);
// The name Save Log proposes: "Test Log yyyy-MM-dd" (no "/" from a short date).
QString proposedLogName(const QDate& today);
// Writes the log lines in the system code page with CR LF, through a
// temporary file so that a failed write keeps an older log whole. False when
// the file could not be created or a write or the close failed.
bool saveVerificationLog(const QString& path, const QStringList& lines);

} // namespace editor_session
