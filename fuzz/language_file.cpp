// A language file ("language.xyz"): loaded whole and as an overlay.
#include "support/fuzz_input.h"

#include "settings/localize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    // TLocalize gets the scratch folder and Load only the file name, so the input must lie there
    // under this name.
    fuzz::writeInput(data, size, QStringLiteral("language.fzz"));
    settings::TLocalize texts(fuzz::scratchFolder());
    if (texts.Load(QStringLiteral("language.fzz"), settings::TLocalize::Full) == 0)
        for (int id = 0; id < 40; ++id)
            texts.T(id);
    // Runs whatever the full load returned.
    texts.Load(QStringLiteral("language.fzz"), settings::TLocalize::Overlay);
    return 0;
}
