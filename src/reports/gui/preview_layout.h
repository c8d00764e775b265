#pragma once
// Where the preview puts the page and how large: pure functions of the
// window's client area, the page and the chosen scale.
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace reports {

// The scale codes besides percentages.
inline constexpr int kFitWidth = -3;
inline constexpr int kWholePage = -2;
// Typed percentages are kept within these: below 10 % a page is a speck,
// above 400 % one page of a printer's resolution would need a huge widget.
inline constexpr int kMinScalePercent = 10;
inline constexpr int kMaxScalePercent = 400;
// The page panel's distance from the scroll box's left and top edges.
inline constexpr int kPanelMargin = 40;

// The page panel in the scroll box's client area. `page` is the page in
// printer (or virtual) pixels at `printerPpi`; the screen shows `screenPpi`.
//   fit width:  from 40,40 to the client's width - 40, height by the page's aspect;
//   whole page: from 40,40 down to the client's height - 80, width by the aspect;
//   s percent:  screenPpi x page size x s / (printerPpi x 100).
// A resolution of 0 or less counts as 96, an empty page as the virtual page,
// and the panel is at least 1 x 1, so nothing divides by zero.
QRect pagePanelRect(int showScale, QSize client, QSize page, int screenPpi, int printerPpi);

// The scale a code asks for: fit width and whole page as they are, other
// values of 0 or less ignored (nullopt), percentages clamped to 10..400.
std::optional<int> usableScale(int showScale);

// The scale a typed text asks for: the number up to its "%" (the whole text
// when there is none), then as usableScale. nullopt when it is no number.
std::optional<int> scaleFromText(const QString& text);

// "75%" for a percentage.
QString percentText(int percent);

// The window's frame on the screen it opens on, given the screen's available
// area (the desktop without panels): all of it, which is what a maximised
// window takes; a window manager that maximises gives the same, and without
// one the window still shows a whole page at "Whole page" instead of opening
// at its controls' bare minimum. An empty area (no screen known) gives
// kUnknownScreenWindow at the origin.
QRect previewWindowRect(const QRect& available);
inline constexpr QSize kUnknownScreenWindow{1024, 768};

} // namespace reports
