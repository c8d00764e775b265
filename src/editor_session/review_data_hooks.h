#pragma once
// The review data the edit commands and the drill page ask for, served by the
// course model's database builder and reader.
#include "course_model/review_build.h"
#include "editor_session/edit_hooks.h"

namespace editor_session {

class EditorSession;

// Building updates the editor's copy of the course (and the preview course
// of the same id) when the build gives it a new database name.
ReviewDataHooks courseReviewDataHooks(EditorSession& session);

// Builds the review database of `course` from its file, reporting through
// `observer`. A new database name reaches the editor's copies of the course
// and is announced; a failure is shown as an error. Returns the build's result.
course_model::ReviewBuildResult buildCourseReviewDatabase(EditorSession& session, course_model::TContents& course,
                                                          const course_model::ReviewBuildObserver& observer = {});

} // namespace editor_session
