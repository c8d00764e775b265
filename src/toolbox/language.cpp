/*
 * Reads a numbered language text, empty when no file defines it.
 */
#include "toolbox/language.h"

#include "settings/localize.h"

namespace toolbox {

QString DefinedTexts::T(int number) const
{
    return texts_->isDefined(number) ? texts_->T(number) : QString();
}

} // namespace toolbox
