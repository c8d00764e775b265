// A keyboard layout file (".kbd"): loaded as the drills and the editor load it.
#include "support/fuzz_input.h"

#include "typing_data/keydata_ext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("fuzz.kbd"));
    typing_data::TKeyDataExt layout;
    if (layout.LoadFromFile(path) == 1) {
        // The lookups every drill makes on a loaded layout.
        for (const QChar c : QStringLiteral("aAz;1 \u00e9\u00df"))
            layout.HomeRowKey(c);
    }
    return 0;
}
