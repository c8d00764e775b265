#pragma once
// The rules of the "new keys" lines the exercise page's commands change:
// which lines belong to the current layout, what their keys are, which line a
// list item shows, and the line the "Introduced Keys" dialog builds.
//
// A line is key + "=" + keys; the key is "new keys" (every layout) or
// "new keys_" + a material base (that layout only). Lines for other layouts
// are never touched.
#include <QString>
#include <QStringList>

namespace editor_session {

struct NewKeysRules {
    static QString plainKey() { return QStringLiteral("new keys"); }

    // The layout list of the dialog, index -> item and line key.
    static QStringList layoutItems();
    static QString prefixFor(int layoutIndex);   // "new keys" for an index outside the list
    // The list index of the line's layout: 0 for "new keys=", 1..4 for the
    // four named bases, -1 for anything else.
    static int layoutIndexOf(const QString& line);

    // Whether the line is for every layout or for the material base given,
    // comparing the whole key (any length of base), ignoring case.
    static bool inScope(const QString& line, const QString& materialBase);
    // The characters after the first "=", at most 100.
    static QString keysOf(const QString& line);

    // The line the dialog builds: prefix + "=" + the text without leading and
    // trailing characters below code 33. Empty when nothing is left of the text.
    static QString buildLine(const QString& prefix, const QString& text);
    // The text without leading and trailing characters below code 33.
    static QString trimmedKeys(const QString& text);

    // The first in-scope line whose keys begin the new keys (Add drops it from
    // the lesson, so that a longer set of keys replaces a shorter one); -1 when none.
    static int firstPrefixLine(const QStringList& lines, const QString& newKeys, const QString& materialBase);
    // The first line that a list item of the exercise page shows: the item's
    // suffixes (" [Inherited]", " [<base> layout only]") tell the scope, and
    // the keys must be equal, so that "fj" never finds a line "f"; -1 when none.
    static int lineOfItem(const QStringList& lines, const QString& item, const QString& materialBase);
    // Whether the list already holds the line, ignoring case.
    static bool holds(const QStringList& lines, const QString& line);
};

} // namespace editor_session
