/*
 * Writes a course as the four files of an AICC export set that share one base path. The .crs file
 * describes the course in sections; the .cst, .au and .des files are comma-separated tables built
 * with aiccRow. Each file is assembled in memory as a list of lines, then written whole by
 * writeTable. SaveAICCFile writes them in a fixed order and stops at the first failure, returning
 * its status. Policy settings, which may be absent, choose the launch page and the course number,
 * and in companion mode extra files follow the four.
 */
#include "course_model/aicc_export.h"

#include "course_model/aicc_csv.h"
#include "course_model/contents.h"
#include "course_model/export_date.h"
#include "course_model/nexlan_files.h"
#include "fileio/line_fields.h"
#include "fileio/stream_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"
#include "settings/dynamic_settings.h"
#include "toolbox/percent_coding.h"

#include <QDir>
#include <QStringList>
#include <utility>

namespace course_model {

namespace {

const QString kDefaultLoader = QStringLiteral("http://localhost/lernix/aicc_uk_loader.html");

// A null policy reads as an empty value for every setting, so each caller's fallback applies.
QString policyValue(settings::TDynamicSettings* policy, const QString& name)
{
    return policy ? policy->GetSettingSS(name) : QString();
}

// A value of the launch parameter, URL-encoded (UTF-8): a course file named
// "x&lang=de#.cnt" must stay one value, not add parameters or a fragment.
QString launchValue(const QString& value)
{
    return QString::fromLatin1(
        toolbox::PercentEncode(value.toUtf8(), toolbox::PercentSafeAlphanumeric() + QByteArrayLiteral("-._~")));
}

// "A001" for the first lesson.
QString auId(int lesson) { return QStringLiteral("A%1").arg(lesson, 3, 10, QLatin1Char('0')); }

QStringList crsLines(const TContents& course, const QString& courseId, const AiccExportOptions& options)
{
    const QString lessons = QString::number(course.Chapters.size());
    QStringList lines{
        QStringLiteral("[lernix]"),
        QStringLiteral("; Lernix v2.0 CMI for AICC rev 3.5 release 2 apr 2001"),
        QStringLiteral("; This is level 1 AICC course dated ") + todayShortDate(),
        QStringLiteral("; Created By Coursewright ") + options.version + QStringLiteral(" Build ") + options.build,
        QStringLiteral("short_course_title=") + fileio::oneLine(course.aiccname),
        QStringLiteral("language=") + fileio::oneLine(course.lang.toLower()),
    };
    if (course.custom_course)
        lines << QStringLiteral("custom_course=1");
    // max_fields_cst is the lesson count plus one, the field count of every row cstLines writes.
    // total_aus matches the one AU row per lesson that auLines writes.
    lines << QStringLiteral("[course]") << QString() << QStringLiteral("course_creator=Korvala, Inc.")
          << QStringLiteral("course_id=KVLX3-") + AiccLanguageCode(course.lang) + u'-' + AiccCourseNumber(courseId, options.policy)
          << QStringLiteral("course_system=Coursewright")
          << QStringLiteral("course_title=") + fileio::oneLine(course.Name) << QStringLiteral("level=1")
          << QStringLiteral("max_fields_cst=") + QString::number(course.Chapters.size() + 1)
          << QStringLiteral("total_aus=") + lessons << QStringLiteral("total_blocks=1")
          << QStringLiteral("version=3.5");
    if (!course.crs_icon.isEmpty())
        lines << QStringLiteral("crs_icon=") + fileio::oneLine(course.crs_icon);
    // The description is the last line: on one line it cannot open a section of its own.
    lines << QString() << QStringLiteral("[course_behavior]") << QString() << QStringLiteral("max_normal=2")
          << QStringLiteral("[course_description]") << fileio::oneLine(course.Description);
    return lines;
}

QStringList cstLines(const TContents& course)
{
    // Example with three lessons: the block row is block,member,member,member and the members row
    // is B1,A001,A002,A003, four fields each. The root row is "root","B1" plus two bare commas,
    // also four fields.
    const int count = int(course.Chapters.size());
    QStringList block{QStringLiteral("block")};
    QStringList members{QStringLiteral("B1")};
    for (int i = 1; i <= count; ++i) {
        block << QStringLiteral("member");
        members << auId(i);
    }
    // The root row has as many fields as the others; its padding fields are empty and unquoted.
    const QString root = aiccRow({QStringLiteral("root"), QStringLiteral("B1")}) + QString(qMax(0, count - 1), u',');
    return {aiccRow(block), root, aiccRow(members)};
}

QString withoutQuotes(QString text) { return text.remove(u'"'); }

QStringList auLines(const TContents& course, settings::TDynamicSettings* policy)
{
    // When the AUrl setting is empty or missing, kDefaultLoader fills the file_name field of every
    // AU row.
    QString loader = policyValue(policy, QStringLiteral("AUrl"));
    if (loader.isEmpty())
        loader = kDefaultLoader;
    QStringList lines{aiccRow({QStringLiteral("system_id"), QStringLiteral("type"), QStringLiteral("command_line"),
                               QStringLiteral("Max_Time_Allowed"), QStringLiteral("time_limit_action"),
                               QStringLiteral("file_name"), QStringLiteral("max_score"),
                               QStringLiteral("mastery_score"), QStringLiteral("system_vendor"),
                               QStringLiteral("core_vendor"), QStringLiteral("Web_Launch"),
                               QStringLiteral("AU_Password"), QStringLiteral("NewKeys")})};
    int number = 0;
    for (const auto& lesson : course.Chapters) {
        ++number;
        // Lesson numbers start at 1 to match auId. Both the file name and the language go through
        // launchValue, so the command line keeps exactly three parameters.
        const QString launch = QStringLiteral("course=") + launchValue(course.PureFileName) + QStringLiteral("&lesson=")
                               + QString::number(number) + QStringLiteral("&lang=") + launchValue(course.lang.toLower());
        // Hidden exercises mark the lesson as the final test. Quotes are stripped from the keys
        // before the row is quoted.
        lines << aiccRow({auId(number),
                          lesson->hideexercises ? QStringLiteral("Finaltest") : QStringLiteral("Lesson"),
                          QString(), QString(), QString(), loader, QString(), QString(), QString(), QString(),
                          launch, QString(), withoutQuotes(lesson->mynewkeys)});
    }
    return lines;
}

QStringList desLines(const TContents& course)
{
    QStringList lines{aiccRow({QStringLiteral("system_id"), QStringLiteral("developer_id"), QStringLiteral("title"),
                               QStringLiteral("description")}),
                      aiccRow({QStringLiteral("B1"), course.PureFileName, course.Name, course.Description})};
    int number = 0;
    for (const auto& lesson : course.Chapters) {
        ++number;
        lines << aiccRow({auId(number), course.PureFileName + QString::number(number), withoutQuotes(lesson->Title),
                          QString()});
    }
    return lines;
}

// Writes the file whole in the code page with CR LF; 0 or a negative status.
// The file objects write it aside and rename it, so a failure keeps the old one.
int writeTable(const QString& name, const QStringList& lines)
{
    fileio::TStreamFile file;
    const int opened = file.Open(name, fileio::TStreamFile::Create);
    // Negative statuses pass through as they are; any other failed status is reported as
    // OsRefused.
    if (opened != fileio::FileStatus::Ok)
        return opened < 0 ? opened : fileio::FileStatus::OsRefused;
    file.FEncoding = fileio::TextEncoding::SystemCodePage;
    bool written = true;
    for (const QString& line : lines)
        written = written && file.AddLine(line) == fileio::FileStatus::Ok;
    if (!written) {
        // Discarding drops the partial output instead of closing it into place.
        file.discard();
        return fileio::FileStatus::WriteFailed;
    }
    const int closed = file.Close();
    if (closed != fileio::FileStatus::Closed)
        return closed < 0 ? closed : fileio::FileStatus::CloseFailed;
    return 0;
}

} // namespace

QString AiccBasePath(const QString& FileName, const QString& programFolder)
{
    QString path = platform::paths::fromWindows(FileName);
    // Relative names are taken from the program folder in the options, or from the installation
    // folder when that is empty. The result is then cleaned and resolved.
    if (QDir::isRelativePath(path))
        path = QDir(programFolder.isEmpty() ? program_settings::InstallationFolder() : programFolder).filePath(path);
    return platform::paths::resolve(QDir::cleanPath(path));
}

QString AiccLanguageCode(const QString& lang)
{
    static const std::pair<const char*, const char*> kCodes[] = {
        {"eng", "uk"}, {"fr", "fr"}, {"spa", "es"}, {"ger", "de"}, {"ne", "nl"}, {"fin", "fin"}, {"swe", "se"},
    };
    const QString code = lang.toLower();
    // An empty language becomes uk. A code not in the table is returned lowercased.
    if (code.isEmpty())
        return QStringLiteral("uk");
    for (const auto& [from, to] : kCodes)
        if (code == QLatin1String(from))
            return QString::fromLatin1(to);
    return code;
}

QString AiccCourseNumber(const QString& courseId, settings::TDynamicSettings* policy)
{
    static const std::pair<const char*, const char*> kOverrides[] = {
        {"NexlanID10", "0010"}, {"NexlanID15", "0015"}, {"NexlanID20", "0020"}, {"NexlanID30", "0030"},
        {"NexlanID40", "0040"}, {"NexlanID50", "0050"}, {"NexlanID60", "0060"},
    };
    const QString id = courseId.toUpper();
    // Overrides are tried in table order. The first setting whose uppercased value contains the
    // uppercased id wins, so an id listed under two keys gets the earlier number.
    for (const auto& [key, number] : kOverrides) {
        const QString listed = policyValue(policy, QString::fromLatin1(key)).toUpper();
        if (!listed.isEmpty() && listed.contains(id))
            return QString::fromLatin1(number);
    }
    // Otherwise the number is the sum of the bytes of the lowercased id in the code page, using at
    // most 255 bytes. Example: a sum of 37 gives 0037, and 10450 gives 1450.
    const QByteArray bytes = platform::codePage().encode(courseId.toLower()).left(255);
    int sum = 0;
    for (char byte : bytes)
        sum += static_cast<unsigned char>(byte);
    if (sum >= 10000)
        sum -= 9000;
    return QStringLiteral("%1").arg(sum, 4, 10, QLatin1Char('0'));
}

int SaveAICCFile(const TContents& course, const QString& FileName, const AiccExportOptions& options)
{
    const QString base = AiccBasePath(FileName, options.programFolder);
    // The id as the base name gives it, whatever file the course was read from.
    const QString courseId = TContents::FileNameToID(base + QStringLiteral(".crs"));
    const std::pair<const char*, QStringList> files[] = {
        {".crs", crsLines(course, courseId, options)},
        {".cst", cstLines(course)},
        {".au", auLines(course, options.policy)},
        {".des", desLines(course)},
    };
    // Files are written in the listed order and the first failure returns at once, so any files
    // written before it stay on disk.
    for (const auto& [ending, lines] : files)
        if (const int status = writeTable(base + QString::fromLatin1(ending), lines); status != 0)
            return status;
    // Companion files are created only after all four tables have been written, and their status
    // becomes the return value.
    if (options.nexlanMode)
        return CreateNexlanCompanions(base, course.vWizardName, policyValue(options.policy, QStringLiteral("keyboardlayout")));
    return 0;
}

} // namespace course_model
