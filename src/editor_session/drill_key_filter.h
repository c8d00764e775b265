#pragma once
// Which characters an author may type into a drill's text: a drill for the
// keys studied so far must not ask for keys the learner has not met yet.
#include <QString>

namespace editor_session {

// False for the page kinds whose text is read, not typed: "MESSAGE",
// "HTMLMESSAGE" and "KEYINTRO" (any case).
bool filtersTypedKeys(const QString& kind);

struct FilteredText {
    QString text;          // what goes into the drill text
    bool refused = false;  // some character became "_"
};

// Every character of `typed` that is not in `allowedKeys`, and is not a
// carriage return, line feed, space or backspace, becomes "_". Control
// characters other than tab are commands, not text, and pass unchanged. An
// empty `allowedKeys` means the keys are unknown: nothing is refused.
FilteredText filterTypedText(const QString& typed, const QString& allowedKeys);

// The status-bar note shown for a refused key.
QString refusedKeyNote();

} // namespace editor_session
