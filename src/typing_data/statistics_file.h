#pragma once
// The user's statistics file (user + ".DTA"): a header of six 32-bit values,
// the file version, difficult-key set 0, set 1 (versions above 5) and the
// word block (the older form up to version 10, the current form otherwise).
#include <QByteArray>
#include <QtGlobal>

namespace fileio {
class TRecFile;
}

namespace typing_data {

class DifficultKeySets;
class TWord;

constexpr qint32 kStatisticsVersion = 110;

struct StatisticsBlocks {
    DifficultKeySets* keys = nullptr;
    TWord* words = nullptr;          // none: the word block is neither read nor written
    QByteArray wordKeySeed;          // wordKeySeed(file name)
    int wordLimit = 0;               // saving: the "WordCollLimit"; 0 = all
};

// Reads every block; the version found goes to `version`. Returns the file
// status after the last read (below 0 on a read failure).
int LoadStatistics(fileio::TRecFile& file, const StatisticsBlocks& blocks, qint32* version = nullptr);
// Writes every block in the form of `version` (the current one unless a tool
// rewrites an older file in its own form). Returns the file status.
int SaveStatistics(fileio::TRecFile& file, const StatisticsBlocks& blocks,
                   qint32 version = kStatisticsVersion);

} // namespace typing_data
