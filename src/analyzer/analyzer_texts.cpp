#include "analyzer/analyzer_texts.h"

#include "settings/localize.h"

namespace analyzer {

TextLookup programTexts()
{
    // Looked up at each call, so a language switch or a test's ScopedLocalize applies.
    return [](int number) { return settings::localize().T(number); };
}

} // namespace analyzer
