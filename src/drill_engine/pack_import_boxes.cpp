/*
 * Imports a typing-test pack under a wait cursor, then reports the outcome through the given box
 * callback. A failure shows only the error box. Otherwise a warning lists any refused entries,
 * followed by the count message, which is a warning when nothing came in.
 */
#include "drill_engine/pack_import_boxes.h"

#include "platform/gui/wait_cursor.h"
#include "typing_test/test_pack.h"

namespace drill_engine {

int importPackWithBoxes(const QString& path, const QString& folder, const QDateTime& now, bool inDialog,
                        const ShowBox& box)
{
    QString message;
    int count = 0;
    {
        // The scope ends the wait cursor before any box appears.
        platform::WaitCursor wait;
        count = typing_test::ImportPack(path, folder, now, &message);
    }
    // A negative count is the failure case, and the message then holds the error.
    if (count < 0) {
        box(message, platform::MsgIcon::Error);
        return count;
    }
    if (!message.isEmpty())
        box(message, platform::MsgIcon::Warning);   // the entries refused
    box(typing_test::packImportedMessage(count, inDialog),
        count == 0 ? platform::MsgIcon::Warning : platform::MsgIcon::Information);
    return count;
}

} // namespace drill_engine
