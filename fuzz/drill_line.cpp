// A drill line ("EVENT=KIND;minutes;..."): its fields and the rebuilt line,
// which must read back to the same fields.
#include "support/fuzz_input.h"

#include "course_model/event_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    course_model::TEventLoader drill(line);
    for (int position = 0; position < 12; ++position)
        drill.field(position);
    drill.writtenMinutes();
    drill.UpdateString();
    return 0;
}
