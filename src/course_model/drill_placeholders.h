#pragma once
// What a rebuilt drill line writes for an empty field that later fields
// follow. The field splitter drops empty fields, so writing nothing would move
// every later field down one position; each placeholder is a value the
// readers of that position already treat as "nothing there".
#include <QString>

namespace course_model {

QString emptyFieldPlaceholder(const QString& kind, int position);

} // namespace course_model
