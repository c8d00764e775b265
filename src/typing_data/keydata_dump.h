#pragma once
// A stable, line-per-key text dump of a loaded layout: its settings, its
// registered control keys and every key with captions, finger, position,
// flags and scan code. Used by the command-line inspector and to pin the
// shipped layout files in tests.
#include <QString>

namespace typing_data {

class TKeyDataExt;

// One line per setting, then one line per key, each ending in "\n". Captions
// are quoted; control characters, quotes and backslashes are escaped.
QString dumpKeyData(const TKeyDataExt& data);

// A caption quoted the way the dump writes it: "\t", "\r", "\b", "\"",
// "\\" and "\u{hex}" for other control characters.
QString quotedCaption(const QString& caption);

} // namespace typing_data
