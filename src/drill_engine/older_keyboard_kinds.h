#pragma once
// The older keyboard drill kinds the drill factory builds: KEYBOARD,
// KEYBROW, KEYBSENTENCE, KEYBPARAGRAPH, NEWKEYS and WORD.
#include <QString>
#include <memory>

namespace drill_run {
class TEvent;
struct DrillRunContext;
} // namespace drill_run

namespace drill_engine {

class TEventView;

// kind in capitals.
bool olderKeyboardKind(const QString& kind);
// The drill of that kind; null for any other kind.
std::unique_ptr<drill_run::TEvent> createOlderKeyboardDrill(const QString& kind, TEventView& view,
                                                            const drill_run::DrillRunContext& context);

} // namespace drill_engine
