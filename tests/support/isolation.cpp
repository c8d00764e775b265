/*
 * Points the workspace at the scripted dialogs and logs into the test's folder.
 */
#include "support/isolation.h"

namespace testsupport {

Isolation::Isolation()
{
    ws.services.dialogs = &dialogs;
    ws.log.setFolder(root.path());
}

Isolation::~Isolation() = default;

} // namespace testsupport
