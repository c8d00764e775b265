/*
 * Turns "new keys" lines into list items: the part before the first "=" is trimmed, lowercased and
 * compared with "new keys" and with "new keys_" plus the lowercased material base; lines without
 * "=" or with other keys are dropped.
 */
#include "editor_session/new_key_lines.h"

namespace editor_session {

QStringList newKeyItems(const QStringList& lines, const QString& materialBase)
{
    const QString plain = QStringLiteral("new keys");
    // Base "QWERTZ" gives "new keys_qwertz", and a matching line's item reads "<keys> [QWERTZ
    // layout only]", the base as given.
    const QString forBase = plain + u'_' + materialBase.toLower();
    QStringList items;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString keys = line.mid(eq + 1);
        if (key == plain)
            items << keys;
        else if (!materialBase.isEmpty() && key == forBase)
            items << keys + QStringLiteral(" [") + materialBase + QStringLiteral(" layout only]");
    }
    return items;
}

} // namespace editor_session
