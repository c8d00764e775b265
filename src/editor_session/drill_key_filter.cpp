/*
 * Decides whether a drill page's typed text is checked against the allowed keys, and replaces each
 * refused character with "_", reporting whether any was refused.
 */
#include "editor_session/drill_key_filter.h"

namespace editor_session {

bool filtersTypedKeys(const QString& kind)
{
    for (const char* free : {"MESSAGE", "HTMLMESSAGE", "KEYINTRO"})
        if (kind.compare(QLatin1String(free), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

FilteredText filterTypedText(const QString& typed, const QString& allowedKeys)
{
    FilteredText out{typed, false};
    if (allowedKeys.isEmpty())
        return out;
    for (QChar& c : out.text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == u' ' || u == u'\b')
            continue;
        // Control characters below 0x20 pass unchanged, except tab, which must be among the
        // allowed keys like any printable character.
        if (u < 0x20 && u != u'\t')
            continue;
        if (u == 0x7F || allowedKeys.contains(c))
            continue;
        // Only characters reaching here are replaced.
        c = u'_';
        out.refused = true;
    }
    return out;
}

QString refusedKeyNote()
{
    return QStringLiteral(
        "Note: The pressed key cannot be entered into this drill because it does not belong to new/studied keys!");
}

} // namespace editor_session
