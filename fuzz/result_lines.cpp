// Result lines ("ReN=...") of a user's settings file: every record read, the
// store's queries run and every date turned into a calendar date, as the
// result pages and reports do.
#include "support/fuzz_input.h"

#include "platform/clock.h"
#include "settings/dynamic_settings.h"
#include "typing_data/result_item.h"
#include "typing_data/results.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("fuzz.usr"));
    settings::TDynamicSettings user;
    if (user.SetFileSettings(path, -3) != 1)
        return 0;
    typing_data::TResults results;
    results.Load(&user);
    for (const typing_data::TResultItem* r : results.GetTestResults(true))
        platform::fromDayNumber(r->DateTime).date().toString(Qt::ISODate);
    for (const typing_data::TResultItem* r : results.GetCourseResults(QStringLiteral("english"), true))
        platform::fromDayNumber(r->DateTime).time().toString();
    for (unsigned n = 0; n < 20; ++n) {
        typing_data::TResultItem item(n);
        if (item.Load(n, &user) >= 0)
            platform::fromDayNumber(item.DateTime);
    }
    return 0;
}
