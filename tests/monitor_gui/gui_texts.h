#pragma once
// Language texts for the window tests: "T<id>" for each id asked for, so
// that a test sees which text a window took.
#include "support/isolation.h"

#include <QByteArray>
#include <algorithm>
#include <initializer_list>

namespace monitor_gui_test {

inline void loadNumberedTexts(testsupport::Isolation& isolation, std::initializer_list<int> ids)
{
    QByteArray bytes = "0=language.tst\r\n";
    std::vector<int> sorted(ids);
    std::sort(sorted.begin(), sorted.end());
    for (int id : sorted)
        bytes += QByteArray::number(id) + "=T" + QByteArray::number(id) + "\r\n";
    const QString file = isolation.root.write(QStringLiteral("language.tst"), bytes);
    isolation.texts.Load(file, settings::TLocalize::Full);
}

} // namespace monitor_gui_test
