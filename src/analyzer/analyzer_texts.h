#pragma once
// Language texts reach the analyzer through a lookup by text number, so that
// tests and tools can supply their own texts without language files.
#include <QString>
#include <functional>

namespace analyzer {

using TextLookup = std::function<QString(int number)>;

// The grade text of a grade value 0..4: language text 46 for 3 or more,
// 47 for 2 or more, 48 for 1 or more, 49 below.
QString gradeText(double gradeValue, const TextLookup& texts);

} // namespace analyzer
