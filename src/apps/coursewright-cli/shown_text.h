#pragma once
// Text from a file as the command line prints it: a name or word may hold
// any character, and a control character reaching the terminal would be
// obeyed (an escape sequence recolours it, moves the cursor or retitles the
// window). Control characters are printed as "\xHH" instead.
#include <QString>

namespace cli {

QString shownText(const QString& text);

} // namespace cli
