/*
 * Builds the view of the current learner that reading a course uses, and later writes a course's
 * learner values into the user, the layout and the language texts. Each value is applied only when
 * the course set it, so a value left at its default keeps the learner's own setting.
 */
#include "course_model/learner_values.h"

#include "settings/localize.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

namespace course_model {

LearnerView learnerViewOf(typing_data::CurrentUser& current, settings::TDynamicSettings* policy)
{
    LearnerView view;
    view.user = current.user.get();
    // The layout loaded for the program comes first. The user's own KeyData is the fallback, and
    // the layout is null when there is no user either.
    view.layout = current.keyData ? current.keyData.get() : (view.user ? view.user->KeyData : nullptr);
    view.policy = policy;
    return view;
}

void applyToLearner(const CourseLearnerValues& values, typing_data::TUser* user, typing_data::TKeyDataExt* layout,
                    settings::TLocalize* texts)
{
    if (user) {
        if (values.replacesKeyLevels)
            user->KeyLevelList = values.keyLevels;
        // 0 means the course named no level, so the user's current level is kept.
        if (values.keyLevelGoing != 0)
            user->SetKeyLevelGoing(values.keyLevelGoing);
        // The test is for null, not empty: an empty but non-null string does overwrite the role.
        if (!values.alternativeKeyboard.isNull())
            user->alternativeKeyboard = values.alternativeKeyboard;
        if (!values.defaultWizard.isNull())
            user->SetSetting(QStringLiteral("DefaultWizard"), values.defaultWizard);
    }
    if (layout && values.semicolonReplacementOff)
        layout->semicolonReplacement = QChar();
    if (texts && !values.languageOverlay.isEmpty())
        texts->Load(values.languageOverlay, settings::TLocalize::Overlay);
}

} // namespace course_model
