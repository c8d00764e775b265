#pragma once
// Language texts that follow a count: a text may hold "{one|other}" groups,
// and each group becomes the form for the count ("1 day", "2 days"). A text
// without groups is left as it is, so languages that do not mark them keep
// working.
#include <QString>

namespace monitor {

QString countText(const QString& text, qint64 count);

} // namespace monitor
