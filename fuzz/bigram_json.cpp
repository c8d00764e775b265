// A user's bigram file (".json"), read as a log-on reads it and written back
// as a log-off writes it; what is written must read back whole.
#include "support/fuzz_input.h"

#include "monitor/bigram_dictionary.h"
#include "monitor/bigram_json.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    monitor::TBigramDictionary dictionary;
    qint64 looks = 0;
    monitor::readBigramJson(bytes, dictionary, 46000.5, &looks);
    // The reader promises time in proportion to the length.
    if (looks > 16 * qint64(size) + 64)
        std::abort();
    const QByteArray written = monitor::writeBigramJson("fuzz", 1, 46000.5, dictionary.records());
    monitor::TBigramDictionary back;
    if (!monitor::readBigramJson(written, back, 46000.5) || back.Count() != dictionary.Count())
        std::abort();
    return 0;
}
