// A review database in JSON (".wzdj"), read as the review drills read it.
#include "support/fuzz_input.h"

#include "course_model/revision_builder.h"
#include "platform/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    fuzz::writeInput(data, size, QStringLiteral("fuzz.wzdj"));
    platform::SeededRandom random(7);
    course_model::ReviewContext context;
    context.courseFolder = fuzz::scratchFolder();
    context.wizardName = QStringLiteral("fuzz");
    context.random = &random;
    course_model::TRevisionBuilder builder(context);
    builder.GetWords(QStringLiteral("asdfjkl;Eo"), 99, 6);
    builder.GetWordsV7(QStringLiteral("fjK.,"), 99, 9);
    return 0;
}
