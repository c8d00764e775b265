/*
 * Builds a course's review database from the words of its own drills and writes the word file, the
 * header file and a check record. GenerateWizardDatabase reads the course and makes its wizard
 * name match the course id. It then walks the exercises and, for each key the exercise collects,
 * gathers cleaned candidate words, ranks them with RankWords and appends word records plus one
 * header record. The pairs set lives for the whole build, so a key never receives the same word
 * twice. replacePair then commits the record, the words and the header in that order, and puts the
 * old files back when a commit fails.
 */
#include "course_model/review_build.h"

#include "course_model/contents.h"
#include "course_model/course_files.h"
#include "course_model/drill_material.h"
#include "course_model/drill_text.h"
#include "course_model/event_loader.h"
#include "course_model/material_words.h"
#include "course_model/review_pair.h"
#include "fileio/record_io.h"
#include "fileio/stream_file.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "platform/clock.h"
#include "platform/stale_temporaries.h"
#include "toolbox/percent_coding.h"
#include "typing_data/user.h"
#include "typing_data/key_levels.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <set>

namespace course_model {

namespace {

// After reviewWord cleaning, words shorter or longer than these are never collected.
constexpr int kMinWordLength = 4;
constexpr int kMaxWordLength = 10;
// Word quota for a key that is new at the exercise's level or the level before; every other key
// gets kOtherKeyWords.
constexpr int kNewKeyWords = 10;
constexpr int kOtherKeyWords = 4;
// Upper bound of the level field written to a header record.
constexpr int kMaxLevel = 99;
constexpr int kWordRecordLength = 25;   // length byte and 24 characters
// Header indexes and counts are signed 16-bit: no first index may pass this.
constexpr int kMaxWordIndex = 32767;

// Lower case, letters (with their marks) and apostrophes only.
QString reviewWord(QString word)
{
    // The markers go first, because their letters would otherwise survive the letter filter below.
    word.remove(QLatin1String("$loop$"), Qt::CaseInsensitive);
    word.remove(kAttributionMarker);
    word = word.toLower();
    QString out;
    // Example: "Don't-stop!" is lowered to "don't-stop!" and filtered to "don'tstop".
    for (const QChar c : std::as_const(word))
        if (c.isLetter() || c.isMark() || c == u'\'')
            out += c;
    return out;
}

// The keys an exercise collects words for: letters, digits and a few marks,
// capitals (and the marks that follow them) left out.
QString collectedKeys(const QString& studied)
{
    QString keys;
    bool afterCapital = false;
    for (const QChar c : studied) {
        // Capitals are skipped, and so are any marks directly after them. Example: "Aa,B" gives
        // "a,", because 'a' resets the flag and 'B' is skipped.
        if (c.isUpper()) {
            afterCapital = true;
            continue;
        }
        if (c.isMark()) {
            if (!afterCapital)
                keys += c;
            continue;
        }
        afterCapital = false;
        if (c.isLetterOrNumber() || c == u'\'' || c == u',' || c == u'-' || c == u'.')
            keys += c;
    }
    return keys;
}

void appendInt16(QByteArray& out, int value)
{
    char bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    out.append(bytes, 2);
}

// Writes `bytes` to a temporary file beside `path`; committed by the caller.
bool prepare(QSaveFile& file, const QByteArray& bytes)
{
    // Nothing reaches the path until the caller commits; a QSaveFile destroyed without a commit
    // discards its temporary.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Reads a whole small file, or nothing (with `had` false) when it is missing.
bool readOld(const QString& path, bool* had, QByteArray* bytes)
{
    QFile old(path);
    *had = old.exists();
    // A missing file is reported as success with had false, so that restore deletes the file
    // instead of rewriting it.
    if (!*had)
        return true;
    if (!old.open(QIODevice::ReadOnly))
        return false;
    *bytes = old.readAll();
    return true;
}

// Puts a file back as it was before a failed build.
void restore(const QString& path, bool had, const QByteArray& bytes)
{
    // A file that did not exist before the build is removed, not left behind with new contents.
    if (!had) {
        QFile::remove(path);
        return;
    }
    QSaveFile back(path);
    // A failed restore is ignored; the caller still returns the error that caused it.
    if (prepare(back, bytes))
        back.commit();
}

// Replaces the check record, then the word file, then the header file, each
// by a rename: whichever step a kill interrupts, the pair on disk either
// matches its record or is known not to (review_pair.h). When a step fails
// the old files are put back.
QString replacePair(const QString& wordPath, const QByteArray& words, const QString& headerPath,
                    const QByteArray& headers)
{
    // Temporaries left beside any of the three files by earlier interrupted builds are cleared
    // first.
    const QString recordPath = reviewPairRecordPath(headerPath);
    for (const QString& path : {wordPath, headerPath, recordPath})
        platform::removeStaleTemporaries(path, platform::saveFileTemporarySuffix(), platform::clock());
    QSaveFile wordFile(wordPath);
    QSaveFile headerFile(headerPath);
    QSaveFile recordFile(recordPath);
    // All three temporaries are fully written before any commit, so a write failure leaves every
    // old file untouched.
    if (!prepare(wordFile, words))
        return QStringLiteral("cannot write ") + wordPath + QStringLiteral(": ") + wordFile.errorString();
    if (!prepare(headerFile, headers))
        return QStringLiteral("cannot write ") + headerPath + QStringLiteral(": ") + headerFile.errorString();
    if (!prepare(recordFile, reviewPairRecord(words, headers)))
        return QStringLiteral("cannot write ") + recordPath + QStringLiteral(": ") + recordFile.errorString();
    bool hadWords = false, hadRecord = false;
    QByteArray oldWords, oldRecord;
    // The old word file and record are read just before the first commit, to be put back if a
    // later commit fails. The old header is not kept, because its commit is the last step.
    if (!readOld(wordPath, &hadWords, &oldWords) || !readOld(recordPath, &hadRecord, &oldRecord))
        return QStringLiteral("cannot read the old ") + wordPath;
    // The record goes first: if a later commit is interrupted, the record names contents that are
    // not on disk, and checkReviewPair reports a mismatch.
    if (!recordFile.commit())
        return QStringLiteral("cannot replace ") + recordPath + QStringLiteral(": ") + recordFile.errorString();
    if (!wordFile.commit()) {
        restore(recordPath, hadRecord, oldRecord);
        return QStringLiteral("cannot replace ") + wordPath + QStringLiteral(": ") + wordFile.errorString();
    }
    if (!headerFile.commit()) {
        const QString why = QStringLiteral("cannot replace ") + headerPath + QStringLiteral(": ") + headerFile.errorString();
        restore(wordPath, hadWords, oldWords);
        restore(recordPath, hadRecord, oldRecord);
        return why;
    }
    return {};
}

} // namespace

QStringList defaultCandidateWords(const TEventLoader& drill, const QString& courseFolder)
{
    // The same material, cut the same way, as the verification checks.
    const DrillMaterial material = drillMaterial(drill, courseFolder, MaterialMode::Words);
    // A skipped drill offers no words.
    return material.skipped ? QStringList() : materialWords(material.text);
}

// Score: 12 for a word that begins with the key, plus the 1-based position of
// the key's last occurrence. Each new record holder goes to the front; the
// others follow only when they score above the threshold.
QStringList RankWords(const QStringList& words, int threshold, QChar key)
{
    QStringList ranked;
    int best = 0;
    for (const QString& word : words) {
        // Example with key 'a': "area" scores 12 + 3 + 1 = 16 and "bank" scores 0 + 1 + 1 = 2. A
        // word without the key scores 0. Because best starts at 0 and ties go to the front, a
        // later equal scorer comes before an earlier one.
        const int score = (word.startsWith(key) ? 12 : 0) + int(word.lastIndexOf(key)) + 1;
        if (score >= best) {
            ranked.prepend(word);
            best = score;
        } else if (score > threshold) {
            ranked.append(word);
        }
    }
    return ranked;
}

ReviewBuildResult GenerateWizardDatabase(const QString& courseFile, const LearnerView& learner,
                                         const CandidateWords& candidates, const ReviewBuildObserver& observer)
{
    const auto log = [&](const QString& line) {
        if (observer.log)
            observer.log(line);
    };
    const auto state = [&](const QString& text) {
        if (observer.state)
            observer.state(text);
    };
    ReviewBuildResult result;
    int status = 0;
    auto course = TContents::CreateFromFile(courseFile, 0, 35, status, learner);
    course->vBookMark.SaveResults = false;
    if (status != 0) {
        result.message = QStringLiteral("cannot read the course ") + courseFile;
        return result;
    }
    // Course ids are upper case, names in course files often not: the same
    // name in another case is the same database, and keeps its spelling.
    if (course->vWizardName.compare(course->VCourseID, Qt::CaseInsensitive) != 0) {
        course->vWizardName = course->VCourseID;
        // The course file is rewritten only when the name changed; a failed write stops the build
        // before any database file is touched.
        if (course->SaveToFile(courseFile) < 0) {
            result.message = QStringLiteral("cannot write the course ") + courseFile;
            return result;
        }
        result.wizardAssigned = true;
    }
    result.wizardName = course->vWizardName;
    const QString folder = course->courseFolder();
    const QString wordPath = courseFilePath(folder, result.wizardName + QStringLiteral(".wzd"));
    const QString headerPath = courseFilePath(folder, result.wizardName + QStringLiteral(".hdr"));
    // An empty path from courseFilePath is taken to mean the name is not a file of the course
    // folder; nothing is written in that case.
    if (wordPath.isEmpty() || headerPath.isEmpty()) {
        result.message = QStringLiteral("the review database name \"") + result.wizardName
                         + QStringLiteral("\" is not a file name in the course folder");
        return result;
    }

    // Without a candidate function, the drill material is cut the same way as the verification
    // cuts it.
    const CandidateWords wordsOf = candidates ? candidates : CandidateWords(defaultCandidateWords);
    const platform::CodePage& page = platform::codePage();
    QByteArray words;
    QByteArray headers;
    QSet<QString> pairs;
    int counter = 0;
    bool full = false;

    // Chapters run from last to first, so the key-and-word pairs go to later chapters' exercises
    // before earlier ones can claim them.
    for (int ci = int(course->Chapters.size()) - 1; ci >= 0; --ci) {
        log(QStringLiteral("Chapter  ") + QString::number(ci));
        for (const auto& exercise : course->Chapters[ci]->Exercises) {
            if (observer.advance)
                observer.advance(1);
            const int level = exercise->VKeyLevel;
            // The course's own key levels, which it has only when read with a user.
            const QStringList& levels = course->learnerValues.keyLevels;
            const QString studied = typing_data::studiedKeysOf(levels, level);
            // Keys that are new at this level and at the level before both count as new, so both
            // get the larger quota.
            const QString newKeys = typing_data::newKeysOf(levels, level) + typing_data::newKeysOf(levels, level - 1);
            QList<QPair<QString, QStringList>> drillWords;
            for (const auto& drill : exercise->EventLoaders)
                drillWords.append({drill->EventString, wordsOf(*drill, folder)});

            // Each key draws words from every drill of the exercise. A word whose key-and-word
            // pair was already used anywhere in this build is skipped.
            for (const QChar keyChar : collectedKeys(studied)) {
                const QChar key = keyChar.toLower();
                std::set<QString> found;
                for (const auto& [line, list] : std::as_const(drillWords)) {
                    log(line);
                    for (const QString& raw : list) {
                        const QString word = reviewWord(raw);
                        if (word.size() < kMinWordLength || word.size() > kMaxWordLength || !word.contains(key))
                            continue;
                        const QString pair = QString(key) + u'#' + word;
                        if (pairs.contains(pair))
                            continue;
                        pairs.insert(pair);
                        found.insert(word);
                    }
                }
                // The std::set hands RankWords the words sorted and without duplicates, so the
                // same material always ranks the same way.
                const QStringList sorted(found.begin(), found.end());
                QStringList ranked;
                int limit = kOtherKeyWords;
                // A new key first ranks with threshold 2 and, if that gives fewer than
                // kNewKeyWords, again with threshold 1; other keys need a score above 5. Example:
                // a word holding the key only at index 3 scores 4, which is enough for a new key,
                // but for another key only if it is a record holder.
                if (newKeys.contains(keyChar) && !sorted.isEmpty()) {
                    ranked = RankWords(sorted, 2, key);
                    if (ranked.size() < kNewKeyWords)
                        ranked = RankWords(sorted, 1, key);
                    limit = kNewKeyWords;
                } else {
                    ranked = RankWords(sorted, 5, key);
                }
                ranked = ranked.mid(0, limit);
                log(QString(key) + u':' + ranked.join(u','));
                state(QStringLiteral("Amount of accepted words:") + QString::number(ranked.size()));

                int keyCount = 0;
                for (const QString& word : std::as_const(ranked)) {
                    // A record holds a length byte and 24 characters, so longer words cannot be
                    // stored.
                    if (word.size() >= kWordRecordLength)
                        continue;
                    // Once 32767 words are stored, this key's loop stops and the message is logged
                    // only once. Later keys fail the same check on their first word, so they add
                    // no words and get no header record.
                    if (counter >= kMaxWordIndex) {
                        if (!full)
                            log(QStringLiteral("The database is full: no more words after ") + QString::number(counter));
                        full = true;
                        break;
                    }
                    // A word with any character the code page cannot encode is logged and left
                    // out.
                    if (std::any_of(word.begin(), word.end(), [&](QChar c) { return !page.canEncode(c); })) {
                        log(QStringLiteral("Word \"") + word + QStringLiteral("\" does not fit the code page"));
                        continue;
                    }
                    words += fileio::records::shortStringBytes(word, kWordRecordLength - 1);
                    ++counter;
                    ++keyCount;
                }
                // A header record is five 16-bit little-endian fields: key code, level capped at
                // kMaxLevel, type 1, first word index and word count. A key whose words were all
                // skipped gets no record.
                if (keyCount > 0) {
                    appendInt16(headers, key.unicode());
                    appendInt16(headers, std::min(level, kMaxLevel));
                    appendInt16(headers, 1);
                    // The key's words were just appended one after another, so this gives the
                    // index of its first word. Example: counter 30 after adding 4 gives first
                    // index 26.
                    appendInt16(headers, counter - keyCount);
                    appendInt16(headers, keyCount);
                    ++result.headers;
                }
            }
        }
    }
    // The word count is set before writing, so a failed write still reports how many words were
    // gathered.
    result.words = counter;

    const QString failure = replacePair(wordPath, words, headerPath, headers);
    if (!failure.isEmpty()) {
        result.message = failure;
        state(QStringLiteral("Database creation failed: ") + failure);
        return result;
    }
    result.ok = true;
    result.message = result.wizardAssigned
                         ? QStringLiteral("The new Review Wizard Database was assigned for this course.\rNew database "
                                          "files (.HDR, .WZD, .WIZ) were created.")
                         : QStringLiteral("Database creation completed.");
    state(QStringLiteral("Database creation completed. Click Close to Exit"));
    return result;
}

} // namespace course_model
