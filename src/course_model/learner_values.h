#pragma once
// Reading a course looks at the learner (their progress, studying time,
// keyboard role and layout) but never changes them. What the course has to
// say about the learner is kept as values in the course, and whoever makes
// the course the learner's current one applies them with applyToLearner.
// A course read only for a look (verification, exports, a review database)
// leaves the user, the layout and the language texts exactly as they were.
#include <QString>
#include <QStringList>
#include <functional>

namespace settings {
class TDynamicSettings;
class TLocalize;
}

namespace typing_data {
struct CurrentUser;
class TKeyDataExt;
class TUser;
}

namespace course_model {

// What reading a course looks at. Any part may be missing.
struct LearnerView {
    typing_data::TUser* user = nullptr;                 // only read: progress, studying time, keyboard role
    const typing_data::TKeyDataExt* layout = nullptr;   // home row, semicolon replacement, scan codes, material base
    settings::TDynamicSettings* policy = nullptr;       // keyboard layout and exam lengths of the installation
    // Where problems met in the file are told (the author's error box);
    // none: a plain error box.
    std::function<void(const QString&)> problems;
};

// What a course read gives the learner once it becomes their current course.
struct CourseLearnerValues {
    bool replacesKeyLevels = false;       // a full read with a user: keyLevels become the user's key levels
    QStringList keyLevels;                // the keys each level of the course introduces
    int keyLevelGoing = 0;                // the first exercise's level; 0: none
    bool semicolonReplacementOff = false; // "nosemicolonreplacement=1": the layout's replacement goes
    QString alternativeKeyboard;          // the user's keyboard role the course decided; null: unchanged
    QString defaultWizard;                // the user's "DefaultWizard"; null: unchanged
    QString languageOverlay;              // "load icr": texts loaded over the language's; empty: none
};

// The view of a program's current user and layout (the layout loaded for the
// program, else the user's own).
LearnerView learnerViewOf(typing_data::CurrentUser& current, settings::TDynamicSettings* policy);

// Makes the course's values the learner's. Missing parts are skipped.
void applyToLearner(const CourseLearnerValues& values, typing_data::TUser* user, typing_data::TKeyDataExt* layout,
                    settings::TLocalize* texts);

} // namespace course_model
