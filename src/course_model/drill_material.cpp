/*
 * Finds the text a drill draws its material from. drillMaterial chooses by kind and by the prefix
 * of field 3. Word games read a file; text drills take a file or the field's own text; other kinds
 * and generated sources stay untouched. Files go through readFile, which can reuse a
 * DrillFileCache keyed by folder and written name, and then through readFileFromDisk, which sets
 * the missing and letter-case flags and drops attribution lines. wordsOfExercise runs this in
 * Words mode for each drill of an exercise and collects the words.
 */
#include "course_model/drill_material.h"
#include "course_model/drill_kinds.h"

#include "course_model/material_words.h"

#include "course_model/course_files.h"
#include "course_model/drill_text.h"
#include "course_model/event_loader.h"
#include "course_model/exercise.h"
#include "fileio/file_status.h"
#include "fileio/text_file.h"
#include "platform/paths.h"
#include "settings/error_log.h"

#include <QFileInfo>

namespace course_model {

namespace {

// Prefixes match in any letter case, so "file:" counts as "FILE:".
bool startsWith(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// Word games take a file name in field 3, with or without "FILE:", unless it starts with
// "WORDBUILDER:".
bool isWordGame(const QString& kind) { return isKindOneOf(kind, {"WORDTRIS", "CLOUDS"}); }

bool isTextDrill(const QString& kind)
{
    return isKindOneOf(kind, {"WORD2", "SENTENCE2", "PARAGRAPH2", "TEXT2", "KEYBROW", "KEYBSENTENCE", "KEYBPARAGRAPH",
                          "KEYBOARD", "WORD", "TEXT", "EASYEXAM", "TEST", "EXAM", "EXAM2", "SENTENCE", "PARAGRAPH",
                          "NEWKEYS", "KEY2"});
}

// The text without the attribution lines a drill file may carry.
QString withoutAttribution(const QString& text)
{
    // Lines are split at CRLF only, so a line ended by a bare LF stays joined to the next one.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.startsWith(course_model::kAttributionMarker); });
    return lines.join(QStringLiteral("\r\n"));
}

// False when the file is there but could not be read (which was reported).
bool readFileFromDisk(const QString& written, const QString& courseFolder, DrillMaterial& material)
{
    // Set first, so a missing file is still reported as file material.
    material.fromFile = true;
    const QString name = written.trimmed();
    // A name that leaves the course folder is refused like a missing file, so
    // that a course cannot make the check read (and quote) other files.
    const QString path = course_model::courseFilePath(courseFolder, name);
    const QFileInfo found(path);
    if (path.isEmpty() || !found.isFile()) {
        material.missing = true;
        return true;
    }
    // A file found under a name in another letter case sets caseMixup; otherwise a written name
    // containing upper-case letters sets notLowerCase.
    if (found.fileName() != QFileInfo(platform::paths::fromWindows(name)).fileName())
        material.caseMixup = true;
    else if (name != name.toLower())
        material.notLowerCase = true;

    fileio::TTextFile file;
    QString text;
    // Any status below EndOfData from ReadAll counts as a failure; EndOfData itself is a full
    // read.
    if (file.Open(path, fileio::TTextFile::Read) != fileio::FileStatus::Ok
        || file.ReadAll(text) < fileio::FileStatus::EndOfData) {
        settings::ShowError(course_model::kDrillTextError, QStringLiteral("File ") + name + QStringLiteral(" read error"));
        // Returning false keeps a failed read out of the cache.
        return false;
    }
    material.text = withoutAttribution(text);
    return true;
}

void readFile(const QString& written, const QString& courseFolder, DrillMaterial& material, DrillFileCache* files)
{
    // The folder is part of the key, so the same written name in two course folders gives two
    // entries.
    const QString key = courseFolder + u'\n' + written;
    if (files)
        if (const DrillMaterial* known = files->find(key)) {
            material = *known;
            return;
        }
    // Results read whole or found missing are kept, while a read error is tried again on the next
    // call.
    if (readFileFromDisk(written, courseFolder, material) && files)
        files->keep(key, material);
}

} // namespace

const DrillMaterial* DrillFileCache::find(const QString& key) const
{
    const auto found = files_.constFind(key);
    // The returned pointer points into the cache and holds only until the cache changes.
    return found == files_.constEnd() ? nullptr : &found.value();
}

// Early returns leave the material default-constructed; skipped is cleared only on the paths that
// take a source.
DrillMaterial drillMaterial(const course_model::TEventLoader& drill, const QString& courseFolder, MaterialMode mode,
                            DrillFileCache* files)
{
    DrillMaterial material;
    if (drill.nonactive)
        return material;
    const QString kind = drill.EventType.trimmed();
    const QString source = drill.field(3);
    if (isWordGame(kind)) {
        if (startsWith(source, "WORDBUILDER:"))
            return material;
        material.skipped = false;
        // "FILE:" is five characters long; without the prefix, the whole field is the file name.
        readFile(startsWith(source, "FILE:") ? source.mid(5) : source, courseFolder, material, files);
        return material;
    }
    if (!isTextDrill(kind))
        return material;
    // In Words mode, key drills contribute no words.
    if (mode == MaterialMode::Words && isKindOneOf(kind, {"NEWKEYS", "KEY2"}))
        return material;
    // Builder, ask and touching sources are produced at run time, so they carry no text to take.
    if (startsWith(source, "KEYBUILDER:") || startsWith(source, "WORDBUILDER:") || startsWith(source, "ASK:")
        || startsWith(source, "TOUCHING:"))
        return material;
    material.skipped = false;
    // Without "FILE:", the field itself is the drill text.
    if (startsWith(source, "FILE:"))
        readFile(source.mid(5), courseFolder, material, files);
    else
        material.text = source;
    return material;
}

QStringList wordsOfExercise(const course_model::TExercise& exercise, const QString& courseFolder)
{
    QStringList words;
    for (const auto& drill : exercise.EventLoaders) {
        const DrillMaterial material = drillMaterial(*drill, courseFolder, MaterialMode::Words);
        // Skipped and missing material add no words.
        if (!material.skipped && !material.missing)
            words << materialWords(material.text);
    }
    return words;
}

} // namespace course_model
