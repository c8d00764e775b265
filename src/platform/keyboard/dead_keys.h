#pragma once
// Dead (accent) keys: the spacing accent a dead keysym stands for, and what an
// accent and the following character make together.
#include <QString>
#include <xkbcommon/xkbcommon.h>

namespace platform::dead_keys {

// True for XKB's dead keysyms (dead_acute, dead_circumflex, ...).
bool isDead(xkb_keysym_t sym);

// The spacing accent of a dead keysym: dead_circumflex → "^", dead_acute → "´",
// dead_abovering → "°". Empty for a dead keysym without a spacing form.
QString accentOf(xkb_keysym_t sym);

// What a dead key's accent followed by `next` types:
//  - the precomposed character when the two combine ("^" + "e" → "ê");
//  - the accent alone when `next` is a space;
//  - otherwise the accent followed by `next` ("^" + "x" → "^x"), as a Windows
//    layout does when the follower has no accented form.
QString compose(const QString& accent, const QString& next);

} // namespace platform::dead_keys
