#pragma once
// The "new keys" lines of a lesson or an exercise as the detail pages list
// them: a plain "new keys" line shows its keys; a line for the current
// layout's material base shows its keys + " [<base> layout only]"; lines for
// other bases are not listed.
#include <QString>
#include <QStringList>

namespace editor_session {

// `lines` are "new keys=..." or "new keys_<base>=..." as the lesson keeps them.
QStringList newKeyItems(const QStringList& lines, const QString& materialBase);

} // namespace editor_session
