/*
 * Maps the six older keyboard drill kind names to the drill classes that run them. One function
 * answers whether a kind belongs here, and the other builds that drill, bound to the given view
 * and run context. Both compare the whole string case-sensitively, so their two lists must stay in
 * step: a kind the first accepts but the second lacks would yield a null drill.
 */
#include "drill_engine/older_keyboard_kinds.h"

#include "drill_engine/keyb_block_event.h"
#include "drill_engine/older_keyboard_event.h"
#include "drill_engine/older_new_keys_event.h"
#include "drill_engine/word_event.h"

namespace drill_engine {

bool olderKeyboardKind(const QString& kind)
{
    // Exact, case-sensitive matches, so "keyboard" or a name with surrounding blanks is refused.
    return kind == QLatin1String("KEYBOARD") || kind == QLatin1String("KEYBROW")
           || kind == QLatin1String("KEYBSENTENCE") || kind == QLatin1String("KEYBPARAGRAPH")
           || kind == QLatin1String("NEWKEYS") || kind == QLatin1String("WORD");
}

std::unique_ptr<drill_run::TEvent> createOlderKeyboardDrill(const QString& kind, TEventView& view,
                                                            const drill_run::DrillRunContext& context)
{
    if (kind == QLatin1String("KEYBOARD"))
        return std::make_unique<TKeyboardEvent>(view, context);
    if (kind == QLatin1String("KEYBROW"))
        return std::make_unique<TKeybRowEvent>(view, context);
    if (kind == QLatin1String("KEYBSENTENCE"))
        return std::make_unique<TKeybSentenceEvent>(view, context);
    if (kind == QLatin1String("KEYBPARAGRAPH"))
        return std::make_unique<TKeybParagraphEvent>(view, context);
    if (kind == QLatin1String("NEWKEYS"))
        return std::make_unique<TNewKeysEvent>(view, context);
    if (kind == QLatin1String("WORD"))
        return std::make_unique<TWordEvent>(view, context);
    // Any kind outside the six, including an empty string, gives null, so callers check
    // olderKeyboardKind first or test the result.
    return nullptr;
}

} // namespace drill_engine
