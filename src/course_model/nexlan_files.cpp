/*
 * Creates the Nexlan companion files beside a course export without ever overwriting one.
 * CreateNexlanCompanions builds the line lists of the three files and hands each to createOnce.
 * createOnce resolves the name and skips it when anything occupies the path; otherwise it encodes
 * the lines in the system code page with CRLF endings and writes them through an exclusive open.
 * The first nonzero status is returned only after all three have been tried.
 */
#include "course_model/nexlan_files.h"

#include "fileio/file_status.h"
#include "fileio/line_fields.h"
#include "fileio/text_encoding.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace course_model {

namespace {

// First line of the two base and default-wizard files, marking them as made but not maintained by
// the editor.
const QString kNotMaintained =
    QStringLiteral("####empty file created by Coursewright. Editor will not overwrite/maintain this file ####");

bool occupied(const QString& path)
{
    const QFileInfo info(path);
    // QFileInfo::exists follows links, so a dangling link reads as absent; isSymLink makes it
    // count as occupied too.
    return info.exists() || info.isSymLink();
}

// 0 when the file is there afterwards (made now or before), else a negative status.
int createOnce(const QString& name, const QStringList& lines)
{
    const QString path = platform::paths::resolve(name);
    if (occupied(path))
        return 0;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += fileio::encodeText(fileio::TextEncoding::SystemCodePage, line) + "\r\n";
    // NewOnly refuses an existing name, links included, at the moment of
    // creation: a file made by someone else since the check above survives.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return occupied(path) ? 0 : fileio::FileStatus::OsRefused;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        // A short file is removed, so that a later call does not find the name occupied and keep
        // the incomplete file.
        file.remove();
        return fileio::FileStatus::WriteFailed;
    }
    return 0;
}

} // namespace

int CreateNexlanCompanions(const QString& base, const QString& wizardName, const QString& keyboardLayout)
{
    // All three calls run inside the array's initialiser, left to right, so a failing one does not
    // stop the others.
    const int results[] = {
        createOnce(base + QStringLiteral(".1.base"),
                   {kNotMaintained, QStringLiteral("defaultwizard=") + fileio::oneLine(wizardName),
                    QStringLiteral("*.vcb=animals,cars")}),
        createOnce(base + QStringLiteral(".1.def"),
                   {kNotMaintained, QStringLiteral("keyboardlayout=") + fileio::oneLine(keyboardLayout)}),
        createOnce(base + QStringLiteral(".2.def"),
                   {QStringLiteral("InformationMsg="), QStringLiteral("Time=5"), QStringLiteral("PassLimit=0"),
                    QStringLiteral("DisableBackspace=false"), QStringLiteral("DisableNextUntilTestCompleted=false"),
                    QStringLiteral("Accuracy=0"), QStringLiteral("TestID=")}),
    };
    for (int status : results)
        if (status != 0)
            return status;
    return 0;
}

} // namespace course_model
