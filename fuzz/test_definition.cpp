// A typing test's definition (".exi") beside its text: opened as the test
// library opens it, its fields taken as the chooser and the custom test
// dialog take them, its duration parsed as the chooser shows it.
#include "support/fuzz_input.h"

#include "typing_test/custom_test.h"
#include "typing_test/typing_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString folder = fuzz::scratchFolder();
    fuzz::writeInput(data, size, QStringLiteral("FUZZ.exi"));
    fuzz::writeInput(reinterpret_cast<const uint8_t*>("\xEF\xBB\xBFThe quick brown fox jumps."), 29,
                     QStringLiteral("FUZZ.exm"));
    typing_test::TtypingTest test(folder, QStringLiteral("FUZZ"));
    if (!test.open())
        return 0;
    test.displayName();
    typing_test::parseTestDuration(test.value(QStringLiteral("Time")));
    typing_test::CustomTestFields fields;
    QString message;
    typing_test::fieldsFromTest(test, &fields, &message);
    typing_test::validateCustomTest(fields);
    return 0;
}
