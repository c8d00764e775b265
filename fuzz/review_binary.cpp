// A review database as a header and word file pair (".hdr" and ".wzd"),
// read as the review drills read it. The input's first two bytes (little
// endian) give the header file's length, the rest after it is the word file.
#include "support/fuzz_input.h"

#include "course_model/revision_builder.h"
#include "platform/random.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    if (size < 2)
        return 0;
    const size_t headerLength = std::min<size_t>(qFromLittleEndian<quint16>(data), size - 2);
    fuzz::writeInput(data + 2, headerLength, QStringLiteral("fuzz.hdr"));
    fuzz::writeInput(data + 2 + headerLength, size - 2 - headerLength, QStringLiteral("fuzz.wzd"));
    QFile::remove(fuzz::scratchFolder() + QStringLiteral("/fuzz.wzdj"));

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
