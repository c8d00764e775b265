#include "toolbox/language.h"

#include "settings/localize.h"

namespace toolbox {

// A missing text is empty here: its placeholder must never act as a set of letters.
QString languageText(int number)
{
    const settings::TLocalize& texts = settings::localize();
    return texts.isDefined(number) ? texts.T(number) : QString();
}

} // namespace toolbox
