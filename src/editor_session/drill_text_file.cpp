#include "editor_session/drill_text_file.h"

#include "fileio/file_status.h"
#include "fileio/text_file.h"

namespace editor_session {

int sufficiencyPercent(const QString& text, int minutes)
{
    if (minutes <= 0)
        return 0;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;   // the CR LF pair is counted once, at its LF
        characters += (text[i] == u'\n' || text[i] == u'\r') ? 2 : 1;
    }
    // Whole numbers throughout: (c div 5) / 30 / m × 100 truncated.
    return int((characters / 5) * 100 / (30 * qsizetype(minutes)));
}

bool readDrillTextFile(const QString& path, QString& text)
{
    text.clear();
    fileio::TTextFile file;
    if (file.Open(path, fileio::TTextFile::Read) != fileio::FileStatus::Ok)
        return false;
    const int status = file.ReadAll(text);
    file.Close();
    return status == fileio::FileStatus::Ok || status == fileio::FileStatus::EndOfData;
}

bool createDrillTextFile(const QString& path)
{
    fileio::TTextFile file;
    if (file.Open(path, fileio::TTextFile::Create) != fileio::FileStatus::Ok)
        return false;
    const bool written = file.AddLine(QStringLiteral("Type here")) == fileio::FileStatus::Ok;
    // The file appears under its name only when Close() has renamed it into place.
    return file.Close() == fileio::FileStatus::Closed && written;
}

} // namespace editor_session
