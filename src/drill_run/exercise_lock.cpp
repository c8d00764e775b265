#include "drill_run/exercise_lock.h"

#include "settings/kv_settings.h"

namespace drill_run {

bool exercisesLocked(const QString& courseId)
{
    settings::TDynamicSettings* policy = settings::kvSettings().PolicySettings.get();
    if (!policy)
        return false;
    return policy->GetSettingBo(QStringLiteral("Exercise_Lock"))
           || (!courseId.isEmpty() && policy->GetSettingBo(courseId + QStringLiteral(".Exercise_Lock")));
}

} // namespace drill_run
