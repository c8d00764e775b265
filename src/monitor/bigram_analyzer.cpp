#include "monitor/bigram_analyzer.h"

#include "monitor/bigram_json.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "platform/stale_temporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace monitor {

namespace {

// Letters and digits, lower-cased; 0 for everything else.
char pairLetter(QChar ch)
{
    const ushort c = ch.unicode();
    if (c >= 'A' && c <= 'Z')
        return char(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return char(c);
    return 0;
}

QString pathFor(const QString& dataFolder, const QString& fileName)
{
    if (dataFolder.isEmpty() || fileName.isEmpty())
        return QString();
    QString folder = dataFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + fileName + QStringLiteral(".json");
}

} // namespace

void TBigramAnalyzer::clearChain()
{
    FLastChar = 0;
    FCurrentChar = 0;
    FLastTime = 0;
    FCurrentTime = 0;
    FFirstAfterReset = true;
}

void TBigramAnalyzer::Reset()
{
    clearChain();
    FPaused = false;
}

void TBigramAnalyzer::Enable(bool on)
{
    if (on == FEnabled)
        return;
    FEnabled = on;
    if (on)
        Reset();
}

QString TBigramAnalyzer::filePath() const { return pathFor(FDataFolder, FUserName); }

bool TBigramAnalyzer::SetUser(const QString& fileName, const QString& displayName)
{
    const QString shownName = displayName.isEmpty() ? fileName : displayName;
    // The same user's file again: what is in memory is that file's content.
    if (fileName == FUserName && !FLoadedPath.isEmpty() && FLoadedPath == pathFor(FDataFolder, fileName)) {
        FDisplayName = shownName;
        return true;
    }
    // The pairs in memory belong to the file they were loaded from, even when
    // the data folder has been changed since.
    bool saved = true;
    if (FDirty)
        saved = saveTo(FLoadedPath.isEmpty() ? filePath() : FLoadedPath);
    FDictionary.Clear();
    FDirty = false;
    clearChain();
    FPendingError = 0;
    FSecondToLast = 0;
    FUserName = fileName;
    FDisplayName = shownName;
    Load();
    return saved;
}

void TBigramAnalyzer::CharPressed(QChar ch, quint32 time)
{
    if (!FEnabled || FPaused)
        return;
    const char c = pairLetter(ch);
    if (!c)
        return;
    FCurrentChar = c;
    FCurrentTime = time;
    if (FPendingError) {
        recordPair(FPendingError, c, 0, true);
        FPendingError = 0;
    }
    if (FLastChar && !FFirstAfterReset)
        recordPair(FLastChar, c, qint64(quint32(time - FLastTime)), false);
    else
        FFirstAfterReset = false;
    FSecondToLast = FLastChar;
    FLastChar = c;
    FLastTime = time;
}

void TBigramAnalyzer::Backspace()
{
    if (!FEnabled || FPaused)
        return;
    if (FSecondToLast && !FFirstAfterReset)
        FPendingError = FSecondToLast;
    clearChain();
}

void TBigramAnalyzer::EndWord() { clearChain(); }

void TBigramAnalyzer::Cancel()
{
    FPendingError = 0;
    FSecondToLast = 0;
    clearChain();
}

void TBigramAnalyzer::recordPair(char first, char second, qint64 intervalMs, bool error)
{
    if (!FEnabled)
        return;
    if (!first || !second)
        return;
    const char letters[2] = {first, second};
    // Changed in place: this runs for nearly every key typed.
    TBigramRecord* r = FDictionary.recordFor(QByteArrayView(letters, 2));
    FDirty = true;
    if (!r)
        return;   // a new pair is dropped when the dictionary is full
    r->count = r->count < std::numeric_limits<qint32>::max() ? r->count + 1 : r->count;
    if (error && r->errorCount < std::numeric_limits<qint32>::max())
        r->errorCount += 1;
    // A sum loaded from a file may already stand near the maximum: it stays
    // there rather than wrapping to a negative time.
    if (intervalMs > 0 && intervalMs < kMaxIntervalMs)
        r->timeSum = r->timeSum > std::numeric_limits<qint64>::max() - intervalMs ? std::numeric_limits<qint64>::max()
                                                                                  : r->timeSum + intervalMs;
    r->lastSeen = clock_.now();
}

bool TBigramAnalyzer::Load()
{
    FDictionary.Clear();
    FLastError.clear();
    FDamageNote.clear();
    FLoadedPath = filePath();
    const QString path = FLoadedPath;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FLastError = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(kMaxFileBytes);
    if (bytes.isEmpty())
        return true;
    if (readBigramJson(bytes, FDictionary, clock_.now()))
        return true;
    keepDamagedFile(path);
    return false;
}

void TBigramAnalyzer::keepDamagedFile(const QString& path)
{
    // The next save writes only the entries read before the damage; the
    // file as it was stays beside it, so that nothing is lost unseen. A
    // copy kept before is replaced: it is the same user's older file.
    const QString copy = path + QStringLiteral(".damaged");
    const QString name = QFileInfo(path).fileName();
    QFile::remove(copy);
    const bool kept = QFile::copy(path, copy);
    FDamageNote = QStringLiteral("The letter-pair file %1 is damaged: %2 pairs were read before the damage and are kept")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(FDictionary.Count());
    FDamageNote += kept ? QStringLiteral("; the damaged file is kept as %1.").arg(QDir::toNativeSeparators(copy))
                        : QStringLiteral("; a copy of the damaged file could not be made (%1 stays as it is until "
                                         "the next log-off).")
                              .arg(name);
    FLastError = FDamageNote;
}

bool TBigramAnalyzer::Save() { return saveTo(filePath()); }

bool TBigramAnalyzer::saveTo(const QString& path)
{
    FLastError.clear();
    if (path.isEmpty()) {
        FLastError = QStringLiteral("No user or data folder for the bigram file");
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        FLastError = QStringLiteral("Cannot create the data folder");
        return false;
    }
    const QByteArray bytes = writeBigramJson(platform::codePage().encode(FDisplayName), FSource,
                                             clock_.now(), FDictionary.records());
    platform::removeStaleTemporaries(path, platform::saveFileTemporarySuffix(), clock_);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        FLastError = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        FLastError = file.errorString();
        file.cancelWriting();
        return false;
    }
    FDirty = false;
    return true;
}

} // namespace monitor
