/*
 * Reads named boolean flags from the policy settings on each call, so every flag reads false when
 * no policy settings are loaded.
 */
#include "editor_session/policy_modes.h"

#include "settings/kv_settings.h"

namespace editor_session {

namespace {

bool policyFlag(const settings::KVSettings& kv, const char* name)
{
    settings::TDynamicSettings* policy = kv.PolicySettings.get();
    return policy && policy->GetSettingBo(QString::fromLatin1(name));
}

} // namespace

bool nexlanMode(const settings::KVSettings& kv) { return policyFlag(kv, "nexlanmode"); }
bool aiccMode(const settings::KVSettings& kv) { return policyFlag(kv, "aiccmode"); }

} // namespace editor_session
