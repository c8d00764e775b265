#pragma once
// A course-model test whose course bytes are Windows-1252's, whatever
// KORVALA_CODEPAGE says; a course is read as the learner's current course.
#include "course_model/contents.h"
#include "course_test_env.h"
#include "platform/codepage.h"
#include "support/current_learner.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace coursetest {

class Windows1252CourseTest : public ::testing::Test {
protected:
    Windows1252CourseTest() { services_->codePage = page_.get(); }

    std::unique_ptr<course_model::TContents> load(const QString& path)
    {
        int status = -9;
        auto c = testsupport::readAsCurrentCourse(env.ws, path, status);
        c->vBookMark.SaveResults = false;
        EXPECT_EQ(status, 0);
        return c;
    }

    CourseTestEnv env;

private:
    std::unique_ptr<platform::CodePage> page_ = platform::CodePage::byName(QStringLiteral("windows-1252"));
    platform::ScopedServices services_;
};

} // namespace coursetest
