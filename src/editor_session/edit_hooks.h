#pragma once
// What the editor calls in other parts of the course model, behind hooks the
// window plugs in: the export set of a course (the edit commands'
// exportHooks: the AICC export, aicc_save.h) and the review data (the
// session's reviewData, shared by the drill page and the edit commands: the
// course model's review database builder and reader, review_data_hooks.h).
// Each hook is a plain function object; an unset hook does nothing, so the
// session runs (and is tested) without them.
#include <QString>
#include <functional>

namespace course_model {
class TContents;
}

namespace editor_session {

struct CourseExportHooks {
    // Writes the course's export set (".crs", ".cst", ".au", ".des" and, in
    // Nexlan mode, the companion files) with `base` as the path without
    // extension. A negative result is a failure. Unset: nothing is exported.
    std::function<int(course_model::TContents& course, const QString& base)> SaveAICCFile;
};

struct ReviewDataHooks {
    // Builds the course's review data; false when it could not be built.
    std::function<bool(course_model::TContents& course)> BuildReviewData;
    // A key sequence over `keys` for the key level, without spaces; empty when none.
    std::function<QString(course_model::TContents& course, const QString& keys, int keyLevel, int amount,
                          bool percentEscaping)>
        GetKeySequence;
    // Words over `keys` for the key level, `linesPerKey` lines per key; empty when none.
    std::function<QString(course_model::TContents& course, const QString& keys, int keyLevel, int linesPerKey)>
        GetWords;
};

} // namespace editor_session
