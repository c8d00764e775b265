#pragma once
// The controls of a book page that are drawn over another one on purpose,
// for the geometric page check (typing_data/gui/layout_check.h).
#include "typing_data/gui/layout_check.h"

#include <QList>

namespace drill_engine {

const QList<typing_data::gui::LayoutAllowance>& pageOverlapsMeant();

} // namespace drill_engine
