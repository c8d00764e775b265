#pragma once
// TtopTen: the best scores of one game, kept in "<data folder><list>.kvtopten",
// a file shared by every user of the installation. Rows are 268 bytes,
// little-endian, without a header (see top_ten_rows.h).
//
// Every open goes through a locked open: another program holding the file is
// waited for (1 + 14 tries, 200 ms apart), then the user is asked whether to
// try again. A list whose load failed for any reason but a missing file holds
// stand-in rows, and is never saved over the real scores.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class SharedFile;
enum class FileAccess;
enum class FileShare;
enum class OpenOutcome;
} // namespace platform

namespace settings {
class TLocalize;
}

namespace typing_data {

struct TtopTable {
    QString name;
    qint32 score = 0;
    double date = 0;   // whole days since 30 December 1899
};

class TtopTen {
public:
    static constexpr int kTableRows = 100;
    static constexpr int kRowBytes = 268;
    static constexpr int kNameUnits = 128;
    static constexpr int kTriesPerCycle = 15;   // the first try and 14 more
    static constexpr int kRetryDelayMs = 200;
    // A run where nobody can answer may answer every question with Yes; the
    // cycles end after this many questions whatever the answers.
    static constexpr int kMaxQuestions = 5;

    static constexpr int kSaveFailed = -801;
    static constexpr int kLoadFailed = -802;
    // Returned when a store or load is asked for while one is waiting for the lock.
    static constexpr int kBusy = -1;

    // Waits between tries; tests put in one that moves a fake clock.
    using Sleeper = std::function<void(int ms)>;

    // Rows get the program's name, 930, 860, ... 300 for rows 1..10 and
    // 300 - 2 x i above, and today's date.
    // `texts` give the program name of the stand-in rows and the questions
    // asked while the file is in use.
    TtopTen(const QString& dataFolder, const settings::TLocalize& texts);
    ~TtopTen();
    TtopTen(const TtopTen&) = delete;
    TtopTen& operator=(const TtopTen&) = delete;

    QString Name = QStringLiteral("TOPTEN");
    int MaxRecords = 10;

    void setSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }
    QString dataFolder() const { return dataFolder_; }

    // 1 on success; 0 when the file is missing or unreadable (the rows then
    // hold their defaults); kLoadFailed when it stayed locked; kBusy.
    int LoadTop10List(const QString& FileName);
    // 1 on success; 0 when nothing may be saved (the last load failed for
    // another reason than a missing file) or writing failed; kSaveFailed when
    // the file stayed locked; kBusy. itemsToSave > 0 sets MaxRecords first.
    // A longer old file keeps its later rows, as far as the table reaches.
    int SaveTop10List(int itemsToSave);
    // The row (1..MaxRecords) the new score took, or 0.
    int addToTop10List(int MyScore, const QString& MyName);
    void SetName(int Index, const QString& AName);
    // "name;score;short date" for rows 1..itemsToReturn (all rows for 0). A
    // name holding ";" would break the fields: it becomes "the Winner" in the
    // table as well.
    QStringList GetTop10List(int itemsToReturn);

    // Reload, add and save under one exclusive open, so that two programs
    // storing at once both count and a failed reload never stores the score
    // into stand-in rows. Returns the row taken (0 when the score did not
    // enter, nothing written), or 0 with *status set on failure
    // (kSaveFailed when locked, 0 for a read or write error, kBusy).
    int StoreScore(const QString& FileName, int MyScore, const QString& MyName, int* status = nullptr);

    // Row 1..kTableRows.
    const TtopTable& row(int index) const { return table_[qBound(1, index, kTableRows) - 1]; }
    // Whether the rows came from the file or stand in for a missing one.
    bool mayBeSaved() const { return mayBeSaved_; }

    // A name as stored: at most 128 UTF-16 code units, never half a surrogate pair.
    static QString cutName(const QString& name);

private:
    platform::OpenOutcome lockedOpen(platform::SharedFile& file, platform::FileAccess access,
                                     platform::FileShare share, bool createMissing, int errorCode);
    void fillDefaults(int count);
    void fillNobody();
    int readRows(const QByteArray& bytes);
    bool writeReplacing(platform::SharedFile& file);
    QString pathOf(const QString& fileName) const;

    QString dataFolder_;
    const settings::TLocalize& texts_;
    TtopTable table_[kTableRows];
    Sleeper sleeper_;
    bool mayBeSaved_ = true;
    bool busy_ = false;
};

} // namespace typing_data
