// A typing test's typed-text record (".TTn"): read and written back.
#include "support/fuzz_input.h"

#include "typing_data/typed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("FUZZ.TT1"));
    typing_data::TTypedText text;
    // Load's result is not looked at: pairs and Save run on whatever it left.
    text.Load(path);
    for (const typing_data::TypedWordPair& p : text.Pairs())
        typing_data::TTypedText::typedWord(p);
    // Written to a separate file, so the input stays as given.
    text.Save(fuzz::scratchFolder() + QStringLiteral("/WRITTEN.TT1"));
    return 0;
}
