/*
 * Reads and writes the user's statistics file through TRecFile, in a fixed order. Each step runs
 * only while the status is 1, so the first failure stops the rest and its status is returned.
 */
#include "typing_data/statistics_file.h"

#include "fileio/rec_file.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/word.h"

namespace typing_data {

namespace {

constexpr int kHeaderValues = 6;
constexpr qint32 kHeaderValue = 255;

// Files up to version 5 hold only key set 0.
bool hasSecondSet(qint32 version) { return version > 5; }
bool hasOlderWordForm(qint32 version) { return version <= 10; }

} // namespace

int LoadStatistics(fileio::TRecFile& file, const StatisticsBlocks& blocks, qint32* version)
{
    qint32 value = 0;
    int status = 1;
    // The six header values are read and thrown away; only the read status matters.
    for (int i = 0; i < kHeaderValues && status == 1; ++i)
        status = file.ReadRecLongInt(value);
    qint32 fileVersion = 0;
    if (status == 1)
        status = file.ReadRecLongInt(fileVersion);
    // The version is reported even when loading fails, and stays 0 if it could not be read.
    if (version)
        *version = fileVersion;
    if (status != 1)
        return status;
    status = blocks.keys->set(0).Load(file);
    if (status == 1 && hasSecondSet(fileVersion))
        status = blocks.keys->set(1).Load(file);
    if (status != 1 || !blocks.words)
        return status;
    // Versions up to 10 use the older word form, which takes no seed.
    return hasOlderWordForm(fileVersion) ? blocks.words->LoadV10(file)
                                         : blocks.words->LoadV11(file, blocks.wordKeySeed);
}

int SaveStatistics(fileio::TRecFile& file, const StatisticsBlocks& blocks, qint32 version)
{
    int status = 1;
    for (int i = 0; i < kHeaderValues && status == 1; ++i)
        status = file.WriteRecLongInt(kHeaderValue);
    if (status == 1)
        status = file.WriteRecLongInt(version);
    if (status == 1)
        status = blocks.keys->set(0).Save(file);
    if (status == 1 && hasSecondSet(version))
        status = blocks.keys->set(1).Save(file);
    if (status != 1 || !blocks.words)
        return status;
    return hasOlderWordForm(version) ? blocks.words->list().SaveV10(file)
                                     : blocks.words->Save(file, blocks.wordLimit, blocks.wordKeySeed);
}

} // namespace typing_data
