#pragma once
// The result pages' graph control is the keyboard library's TGraph; the
// statistics window of the monitor draws with it too, and the monitor never
// links the engine. The engine names it unqualified.
#include "typing_data/gui/graph.h"

namespace drill_engine {

using typing_data::gui::gtBar;
using typing_data::gui::gtLine;
using typing_data::gui::TGraph;
using typing_data::gui::TGraphType;

} // namespace drill_engine
