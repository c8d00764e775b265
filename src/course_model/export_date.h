#pragma once
// Today's date as the exports print it: the regional short date format, from
// the program's clock (so that tests can fix it).
#include "platform/clock.h"
#include "platform/services.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace course_model {

inline QString todayShortDate()
{
    return QLocale::system().toString(platform::fromDayNumber(platform::clock().now()).date(), QLocale::ShortFormat);
}

} // namespace course_model
