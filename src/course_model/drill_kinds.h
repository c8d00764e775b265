#pragma once
// The drill kinds and layout keys a drill line may carry, as the editor offers
// them, and the rule that decides whether a drill runs with the current keyboard.
#include <QString>
#include <initializer_list>
#include <span>

namespace typing_data {
class TKeyDataExt;
}

namespace course_model {

struct DrillKind {
    const char* kind;        // the kind word of position 1
    const char* label;       // the editor's "Type of Drill" entry
    const char* className;   // the drill class that runs it
};

struct LayoutKey {
    const char* key;         // position 0 as the editor writes it
    const char* label;       // the editor's "Displayed" entry
};

// The 26 kinds of the editor's list, in list order (the index is the list position).
std::span<const DrillKind> editorDrillKinds();
// The 10 layout keys of the editor's list, in list order.
std::span<const LayoutKey> editorLayoutKeys();

// The list index of a kind word (any case); -1 when the editor does not offer it.
int editorKindIndex(const QString& kind);
// The class that runs a kind (any case), including the kinds the editor cannot
// edit ("EXAMINTERNAL", "CLOUDRACE", "PIPEGAME"); empty for "FINALTEST" and
// unknown words, which create no drill.
QString drillClassFor(const QString& kind);
// The name a game drill shows on its top-ten page; empty for other kinds.
QString gameDisplayName(const QString& kind);

// Whether `kind` is one of the kind words `kinds`.
bool isKindOneOf(const QString& kind, std::initializer_list<const char*> kinds,
                 Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// Kinds whose position 3 is a text source (NIL, FILE:, PHYSGEN:, ... or the
// text itself).
bool takesTextSource(const QString& kind);
// "HTMLMESSAGE" only: true when every kind of the exercise is an HTML page.
bool isHtmlPage(const QString& kind);

// What decides which layout variants of a drill run.
struct KeyboardContext {
    QString materialBase;          // the current layout's material base
    QString keyboardLanguageId;    // the current layout's language id
    QString alternativeKeyboard;   // the current user's role: "pri", "alt" or empty
};

// A drill runs when its layout key, lower-cased, is "event" or "event_"
// followed by the layout's material base, its language id or the user's
// keyboard role. Empty context values never match.
bool isDrillActive(const QString& layoutKey, const KeyboardContext& keyboard);

// The context of a layout and a user's keyboard role; empty parts when
// there is no layout.
KeyboardContext keyboardContextOf(const typing_data::TKeyDataExt* layout, const QString& alternativeKeyboard);

} // namespace course_model
