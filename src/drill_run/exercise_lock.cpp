/*
 * Exercises count as locked when the policy sets the global Exercise_Lock flag or the course's
 * own; without policy settings, nothing is locked.
 */
#include "drill_run/exercise_lock.h"

#include "settings/dynamic_settings.h"

namespace drill_run {

bool exercisesLocked(settings::TDynamicSettings* policy, const QString& courseId)
{
    if (!policy)
        return false;
    return policy->GetSettingBo(QStringLiteral("Exercise_Lock"))
           || (!courseId.isEmpty() && policy->GetSettingBo(courseId + QStringLiteral(".Exercise_Lock")));
}

} // namespace drill_run
