#include "course_model/drill_placeholders.h"

#include "course_model/drill_kinds.h"

namespace course_model {

namespace {

bool isOneOf(const QString& kind, std::initializer_list<const char*> kinds)
{
    for (const char* k : kinds)
        if (kind == QLatin1String(k))
            return true;
    return false;
}

} // namespace

QString emptyFieldPlaceholder(const QString& kindWord, int position)
{
    const QString kind = kindWord.toUpper();
    switch (position) {
    case 3:
        // A text source of "NIL" gives no text; for files, "none" is no file.
        return takesTextSource(kind) ? QStringLiteral("NIL") : QStringLiteral("none");
    case 4:
        if (isOneOf(kind, {"NEWKEYS", "WORD", "KEYBOARD", "KEY2", "WORD2"}))
            return QStringLiteral("SPACE");   // rows end with Space unless "ENTER"
        if (kind == QLatin1String("SENTENCE2"))
            return QStringLiteral("ENTER");   // lines need Enter unless "NOENTER"
        if (isOneOf(kind, {"EXAM", "EXAM2", "EASYEXAM", "TEXT", "SENTENCE", "PARAGRAPH", "KEYBROW", "KEYBSENTENCE",
                           "KEYBPARAGRAPH", "WORDTRIS", "CLOUDS"}))
            return QStringLiteral("false");
        // Titles and key lists: a blank shows as nothing.
        return QStringLiteral(" ");
    case 5:
        // A picture named "none" is a file that is not there, so none is shown.
        if (isOneOf(kind, {"MESSAGE", "HTMLMESSAGE"}))
            return QStringLiteral("none");
        return QStringLiteral("0");
    default:
        // Flags compared with a word ("LEFT", "ORBITON", "NOSEMI", "SWAP"),
        // numbers, goals and the objective (0 = "n/a").
        return QStringLiteral("0");
    }
}

} // namespace course_model
