// A course file (".cnt"): read as the editor reads it, then written back.
#include "support/fuzz_input.h"

#include "course_model/contents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("fuzz.cnt"));
    course_model::LearnerView learner;
    learner.problems = [](const QString&) {};
    int status = 0;
    auto course = course_model::TContents::CreateFromFile(path, 0, 35, status, learner);
    if (course && status == 0)
        course->SaveToFile(fuzz::scratchFolder() + QStringLiteral("/written.cnt"));
    return 0;
}
