#pragma once
// A course read as the learner's current one: read for them, and what it
// says about them applied at once.
#include "course_model/contents.h"

#include <functional>
#include <memory>

namespace settings {
class TDynamicSettings;
class TLocalize;
}

namespace typing_data {
struct CurrentUser;
}

namespace course_model {

// Reads `file` for `learner` (lesson time `time` minutes; Status as
// TContents::CreateFromFile; problems in the file told to `problems`) and
// applies the course's values to the learner, its layout and `texts`.
std::unique_ptr<TContents> readCurrentCourse(const QString& file, int time, int& Status,
                                             typing_data::CurrentUser& learner, settings::TDynamicSettings* policy,
                                             settings::TLocalize* texts,
                                             const std::function<void(const QString&)>& problems);

} // namespace course_model
