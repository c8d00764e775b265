// A user index ("N.idxu"): the lines read, each parsed, and written back.
#include "support/fuzz_input.h"

#include "typing_data/user_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("0.idxu"));
    const QStringList lines = typing_data::ReadIndexFile(path);
    for (const QString& line : lines) {
        typing_data::IndexEntry entry;
        typing_data::ParseIndexLine(line, &entry);
    }
    typing_data::WriteIndexFile(fuzz::scratchFolder() + QStringLiteral("/1.idxu"), lines);
    return 0;
}
