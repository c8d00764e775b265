#pragma once
// The engine names stored $BBGGRR colours unqualified; the conversion itself
// lives in the toolbox, where the on-screen keyboard reaches it too.
#include "toolbox/gui/win_color.h"

namespace drill_engine {

using toolbox::clBtnFace;
using toolbox::clBtnText;
using toolbox::clGrayText;
using toolbox::clHighlight;
using toolbox::clHighlightText;
using toolbox::clWindow;
using toolbox::clWindowText;
using toolbox::toWinColor;
using toolbox::winColor;

} // namespace drill_engine
