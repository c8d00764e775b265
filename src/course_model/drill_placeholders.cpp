#include "course_model/drill_placeholders.h"

#include "course_model/drill_kinds.h"

namespace course_model {

QString emptyFieldPlaceholder(const QString& kindWord, int position)
{
    const QString kind = kindWord.toUpper();
    switch (position) {
    case 3:
        // A text source of "NIL" gives no text; for files, "none" is no file.
        return takesTextSource(kind) ? QStringLiteral("NIL") : QStringLiteral("none");
    case 4:
        if (isKindOneOf(kind, {"NEWKEYS", "WORD", "KEYBOARD", "KEY2", "WORD2"}, Qt::CaseSensitive))
            return QStringLiteral("SPACE");   // rows end with Space unless "ENTER"
        if (kind == QLatin1String("SENTENCE2"))
            return QStringLiteral("ENTER");   // lines need Enter unless "NOENTER"
        if (isKindOneOf(kind, {"EXAM", "EXAM2", "EASYEXAM", "TEXT", "SENTENCE", "PARAGRAPH", "KEYBROW", "KEYBSENTENCE",
                           "KEYBPARAGRAPH", "WORDTRIS", "CLOUDS"}, Qt::CaseSensitive))
            return QStringLiteral("false");
        // Titles and key lists: a blank shows as nothing.
        return QStringLiteral(" ");
    case 5:
        // A picture named "none" is a file that is not there, so none is shown.
        if (isKindOneOf(kind, {"MESSAGE", "HTMLMESSAGE"}, Qt::CaseSensitive))
            return QStringLiteral("none");
        return QStringLiteral("0");
    default:
        // Flags compared with a word ("LEFT", "ORBITON", "NOSEMI", "SWAP"),
        // numbers, goals and the objective (0 = "n/a").
        return QStringLiteral("0");
    }
}

} // namespace course_model
