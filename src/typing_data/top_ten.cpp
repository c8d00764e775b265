#include "typing_data/top_ten.h"

#include "typing_data/top_ten_rows.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/shared_file.h"
#include "settings/error_log.h"
#include "settings/localize.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QThread>
#include <cmath>
#include <cstdio>

namespace typing_data {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;
using platform::SharedFile;

namespace {

constexpr int kProgramNameText = 1;
constexpr int kInUseText = 259;
constexpr int kTryAgainText = 260;
const QString kExtension = QStringLiteral(".kvtopten");
const QString kWinner = QStringLiteral("the Winner");

double today()
{
    return std::floor(platform::clock().now());
}

int defaultScore(int row)
{
    return row <= 10 ? 1000 - 70 * row : 300 - 2 * row;
}

// A file of any length is read only as far as the table reaches.
constexpr qint64 kMaxBytes = qint64(TtopTen::kTableRows) * TtopTen::kRowBytes;

bool readAll(SharedFile& file, QByteArray& bytes, qint64 limit)
{
    const qint64 size = file.size();
    if (size < 0 || !file.seek(0))
        return false;
    bytes.resize(qMin(size, limit));
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 got = file.read(bytes.data() + done, bytes.size() - done);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return true;
}

} // namespace

TtopTen::TtopTen(const QString& dataFolder, const settings::TLocalize& texts)
    : dataFolder_(dataFolder),
      texts_(texts),
      sleeper_([](int ms) { QThread::msleep(ms); })
{
    const QString program = texts_.xS(kProgramNameText);
    const double date = today();
    for (int i = 1; i <= kTableRows; ++i)
        table_[i - 1] = {program, defaultScore(i), date};
}

TtopTen::~TtopTen() = default;

QString TtopTen::cutName(const QString& name)
{
    if (name.size() <= kNameUnits)
        return name;
    const int cut = name.at(kNameUnits - 1).isHighSurrogate() ? kNameUnits - 1 : kNameUnits;
    return name.left(cut);
}

QString TtopTen::pathOf(const QString& fileName) const
{
    return dataFolder_ + fileName + kExtension;
}

void TtopTen::fillNobody()
{
    for (int i = 1; i <= MaxRecords; ++i)
        table_[i - 1] = {QStringLiteral("Nobody"), 1, 0};
}

void TtopTen::fillDefaults(int count)
{
    const QString program = texts_.xS(kProgramNameText);
    const double date = today();
    for (int i = 1; i <= count; ++i)
        table_[i - 1] = {program, i <= 10 ? 930 - 70 * (i - 1) : 300 - 2 * i, date};
}

int TtopTen::readRows(const QByteArray& bytes)
{
    const QList<TtopTable> rows = decodeTopTenRows(bytes, kTableRows);
    if (!rows.isEmpty())
        MaxRecords = int(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        table_[i] = rows.at(i);
    return int(rows.size());
}

OpenOutcome TtopTen::lockedOpen(SharedFile& file, FileAccess access, FileShare share, bool createMissing,
                                int errorCode)
{
    const FileDisposition disposition = createMissing ? FileDisposition::OpenAlways : FileDisposition::OpenExisting;
    // Another program may rename a new list over the file while we wait;
    // an open that ends up on the replaced file is made again.
    constexpr int kMaxReplacedOpens = 100;
    int replacedOpens = 0;
    for (int question = 1;; ++question) {
        for (int attempt = 0; attempt < kTriesPerCycle; ++attempt) {
            if (attempt > 0) {
                // Timers and painting go on while we wait; keys and clicks
                // stay queued, so that nobody stores a second time meanwhile.
                if (QCoreApplication::instance())
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                sleeper_(kRetryDelayMs);
            }
            const OpenOutcome outcome = file.open(Name, access, share, disposition);
            if (outcome == OpenOutcome::Ok && !file.stillAtPath() && ++replacedOpens < kMaxReplacedOpens) {
                file.close();
                --attempt;
                continue;
            }
            if (outcome != OpenOutcome::Locked)
                return outcome;
        }
        file.close();
        const settings::TLocalize& texts = texts_;
        const int answer = platform::dialogs().messageBox(texts.T(kInUseText) + texts.T(kTryAgainText),
                                                          texts.xS(kProgramNameText), platform::MsgButtons::YesNo,
                                                          platform::MsgIcon::Question);
        if (answer != platform::mrYes || question >= kMaxQuestions) {
            settings::ShowError(errorCode, Name + QStringLiteral(" Topten open failed."));
            return OpenOutcome::Locked;
        }
    }
}

int TtopTen::LoadTop10List(const QString& FileName)
{
    if (busy_)
        return kBusy;
    busy_ = true;
    const auto done = qScopeGuard([this] { busy_ = false; });

    fillNobody();
    Name = pathOf(FileName);
    SharedFile file;
    const OpenOutcome outcome = lockedOpen(file, FileAccess::Read, FileShare::DenyWrite, false, kLoadFailed);
    QByteArray bytes;
    if (outcome == OpenOutcome::Ok && readAll(file, bytes, kMaxBytes)) {
        readRows(bytes);
        mayBeSaved_ = true;
        return 1;
    }
    // Only a missing file may be made from the defaults; any other failure
    // would put them over real scores.
    mayBeSaved_ = outcome == OpenOutcome::NotFound;
    fillDefaults(MaxRecords);
    return outcome == OpenOutcome::Locked ? kLoadFailed : 0;
}

bool TtopTen::writeReplacing(SharedFile& file)
{
    // Rows past the table are never read by anyone; they are not carried on.
    QByteArray old;
    if (!readAll(file, old, kMaxBytes))
        return false;
    QByteArray bytes;
    for (int i = 1; i <= MaxRecords; ++i)
        bytes += encodeTopTenRow(table_[i - 1]);
    // A longer old file keeps what lies beyond the rows written.
    if (old.size() > bytes.size())
        bytes += old.mid(bytes.size());

    // The new list is written beside the old one and renamed over it while
    // the lock is held, so that a failed write leaves the old list whole.
    const QString temporary = Name + QStringLiteral(".new");
    SharedFile out;
    if (out.open(temporary, FileAccess::Write, FileShare::Exclusive, FileDisposition::CreateAlways) != OpenOutcome::Ok)
        return false;
    const bool written = out.write(bytes.constData(), bytes.size()) == bytes.size() && out.sync();
    out.close();
    if (written)
        QFile::setPermissions(temporary, QFileInfo(Name).permissions());
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(Name).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

int TtopTen::SaveTop10List(int itemsToSave)
{
    if (busy_)
        return kBusy;
    if (!mayBeSaved_)
        return 0;
    busy_ = true;
    const auto done = qScopeGuard([this] { busy_ = false; });

    if (itemsToSave > 0)
        MaxRecords = qMin(itemsToSave, int(kTableRows));
    SharedFile file;
    const OpenOutcome outcome = lockedOpen(file, FileAccess::ReadWrite, FileShare::Exclusive, true, kSaveFailed);
    if (outcome == OpenOutcome::Locked)
        return kSaveFailed;
    if (outcome != OpenOutcome::Ok)
        return 0;
    return writeReplacing(file) ? 1 : 0;
}

int TtopTen::StoreScore(const QString& FileName, int MyScore, const QString& MyName, int* status)
{
    int ignored = 0;
    int& result = status ? *status : ignored;
    if (busy_) {
        result = kBusy;
        return 0;
    }
    busy_ = true;
    const auto done = qScopeGuard([this] { busy_ = false; });

    Name = pathOf(FileName);
    SharedFile file;
    const OpenOutcome outcome = lockedOpen(file, FileAccess::ReadWrite, FileShare::Exclusive, true, kSaveFailed);
    QByteArray bytes;
    if (outcome != OpenOutcome::Ok || !readAll(file, bytes, kMaxBytes)) {
        result = outcome == OpenOutcome::Locked ? kSaveFailed : 0;
        return 0;
    }
    // A file with no whole row was just made (or left empty): it gets the
    // defaults, stored even when the new score does not enter.
    const bool fresh = bytes.size() < kRowBytes;
    if (fresh) {
        fillDefaults(MaxRecords);
    } else {
        fillNobody();
        readRows(bytes);
    }
    mayBeSaved_ = true;
    const int place = addToTop10List(MyScore, MyName);
    if ((place > 0 || fresh) && !writeReplacing(file)) {
        result = 0;
        return 0;
    }
    result = 1;
    return place;
}

int TtopTen::addToTop10List(int MyScore, const QString& MyName)
{
    const int last = qBound(1, MaxRecords, int(kTableRows));
    if (MyScore < table_[last - 1].score)
        return 0;
    const QString name = cutName(MyName);
    table_[last - 1] = {name, MyScore, today()};
    // The new row is followed through every exchange: in a list that was not
    // in order it moves more than once, and a row of the same name and
    // score is not the new one.
    int place = last;
    for (int b = last; b >= 2; --b) {
        for (int i = b - 1; i >= 1; --i) {
            if (table_[i - 1].score < table_[b - 1].score) {
                std::swap(table_[i - 1], table_[b - 1]);
                if (place == i)
                    place = b;
                else if (place == b)
                    place = i;
            }
        }
    }
    return place;
}

void TtopTen::SetName(int Index, const QString& AName)
{
    if (Index >= 1 && Index <= kTableRows)
        table_[Index - 1].name = cutName(AName);
}

QStringList TtopTen::GetTop10List(int itemsToReturn)
{
    const int count = itemsToReturn > 0 ? qMin(itemsToReturn, int(kTableRows)) : qBound(0, MaxRecords, int(kTableRows));
    QStringList list;
    for (int i = 0; i < count; ++i) {
        TtopTable& row = table_[i];
        if (row.name.contains(u';'))
            row.name = kWinner;
        const QDate date = platform::fromDayNumber(row.date).date();
        list << row.name + u';' + QString::number(row.score) + u';' + QLocale::system().toString(date, QLocale::ShortFormat);
    }
    return list;
}

} // namespace typing_data
