#pragma once
// Importing a typing-test pack from a page or a dialog: the hourglass while
// the archive is read, then the boxes that tell the learner what came of it
// (the error, the entries refused, that none fitted, or how many came in).
#include "platform/dialogs.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace drill_engine {

using ShowBox = std::function<void(const QString& text, platform::MsgIcon icon)>;

// The number of tests imported into `folder`; 0 when none fitted, -1 on error.
// `inDialog` picks the custom test dialog's wording of the count.
int importPackWithBoxes(const QString& path, const QString& folder, const QDateTime& now, bool inDialog,
                        const ShowBox& box);

} // namespace drill_engine
