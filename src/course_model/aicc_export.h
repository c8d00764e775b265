#pragma once
// The AICC export set of a course: for a base name N, the course description
// N.crs, the course structure table N.cst, the assignable units N.au (one per
// lesson) and the descriptors N.des, for web-based training systems that read
// the AICC course-interchange format. In the Nexlan mode also the companion
// files of the Nexlan edition of the tutor (nexlan_files.h). Nothing in the
// system reads these files back.
#include <QString>

namespace settings {
class TDynamicSettings;
}

namespace course_model {

class TContents;

struct AiccExportOptions {
    bool nexlanMode = false;   // create the Nexlan companion files too
    // The program's version and build for the "Created By" comment of N.crs.
    QString version;
    QString build;
    // Relative base names are Windows names relative to the program folder
    // (the editor's "..\..\aicc\" + course id); empty: the installation folder.
    QString programFolder;
    // The installation's policy: the AU loader, the Nexlan course numbers and keyboard.
    settings::TDynamicSettings* policy = nullptr;
};

// Writes N.crs, N.cst, N.au and N.des (and, in the Nexlan mode, the missing
// companion files). 0 when all were written; otherwise the negative status of
// the first file that could not be written, and the files after it are not
// tried. Every file is replaced whole or left as it was.
int SaveAICCFile(const TContents& course, const QString& FileName, const AiccExportOptions& options);

// The parts of the set that come from rules, for whoever wants to show them.

// The base name as a path: "\" read as "/", a relative name taken from
// `programFolder`, existing folders matched ignoring letter case.
QString AiccBasePath(const QString& FileName, const QString& programFolder);
// The language code of the course id: "eng" -> "uk", "spa" -> "es" ...; "uk" when empty.
QString AiccLanguageCode(const QString& lang);
// The course number of a course id (upper case, as FileNameToID gives it):
// the byte sum of the lower-cased id, at least four digits, unless one of the
// policy values "NexlanID10" ... "NexlanID60" lists the id.
QString AiccCourseNumber(const QString& courseId, settings::TDynamicSettings* policy);

} // namespace course_model
