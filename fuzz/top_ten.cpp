// A game's best scores (".kvtopten"): read, a score added, written back.
#include "support/fuzz_input.h"

#include "platform/clock.h"
#include "settings/localize.h"
#include "typing_data/top_ten.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString folder = fuzz::scratchFolder();
    fuzz::writeInput(data, size, QStringLiteral("FUZZ.kvtopten"));
    settings::TLocalize texts;
    // TtopTen takes the folder with a trailing slash, which scratchFolder lacks.
    typing_data::TtopTen list(folder + u'/', texts);
    // The sleeper does nothing, so no call waits.
    list.setSleeper([](int) {});
    if (list.LoadTop10List(QStringLiteral("FUZZ")) != 1)
        return 0;
    // Rows run from 1 to MaxRecords; each date turned into a calendar date.
    for (int row = 1; row <= list.MaxRecords; ++row)
        platform::fromDayNumber(list.row(row).date);
    list.SaveTop10List(0);
    return 0;
}
