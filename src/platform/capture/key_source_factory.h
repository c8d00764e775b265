#pragma once
// Chooses how keystrokes are observed on this desktop.
#include "key_source.h"

#include <QByteArray>
#include <memory>

namespace platform::capture {

// The best source for the X display `displayName` (DISPLAY when empty):
// XInput 2 raw events, else RECORD. Null, with a message for the user, when
// there is no display or it offers neither.
std::unique_ptr<KeySource> makeDesktopKeySource(QString* message, const QByteArray& displayName = {},
                                                KeyboardLayoutService* layouts = nullptr);

// The source a program uses: a ScriptedKeySource loaded from the file named
// by KORVALA_KEY_SCRIPT when that is set (for demonstrations), otherwise the
// desktop source. Null with a message when neither can be had.
std::unique_ptr<KeySource> makeKeySource(QString* message, KeyboardLayoutService* layouts = nullptr);

} // namespace platform::capture
