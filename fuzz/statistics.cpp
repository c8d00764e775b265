// A user's statistics file (".DTA"): difficult keys and the word ring, read
// and written back.
#include "support/fuzz_input.h"

#include "fileio/rec_file.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/statistics_file.h"
#include "typing_data/word.h"
#include "typing_data/word_scrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("FUZZ.DTA"));
    typing_data::DifficultKeySets sets;
    typing_data::TWord words;
    // The word seed comes from a name taken from the path, so the fixed file name makes every
    // input use the same seed.
    const QByteArray seed = typing_data::wordKeySeed(typing_data::wordKeyName(path));
    {
        fileio::TRecFile in;
        if (in.Open(path, fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll) != 1)
            return 0;
        qint32 version = 0;
        // Results below 1 end here, so only a loaded file is written back.
        if (typing_data::LoadStatistics(in, {&sets, &words, seed, 0}, &version) < 1)
            return 0;
    }
    fileio::TRecFile out;
    if (out.Open(fuzz::scratchFolder() + QStringLiteral("/WRITTEN.DTA"), fileio::TRecFile::Create) == 1)
        typing_data::SaveStatistics(out, {&sets, &words, seed, 0});
    return 0;
}
