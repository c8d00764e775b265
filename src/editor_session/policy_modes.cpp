#include "editor_session/policy_modes.h"

#include "settings/kv_settings.h"

namespace editor {

namespace {

bool policyFlag(const char* name)
{
    settings::TDynamicSettings* policy = settings::kvSettings().PolicySettings.get();
    return policy && policy->GetSettingBo(QString::fromLatin1(name));
}

} // namespace

bool nexlanMode() { return policyFlag("nexlanmode"); }
bool aiccMode() { return policyFlag("aiccmode"); }

} // namespace editor
