#pragma once
// TIntegerStringList: texts each carrying an integer, sorted like any string
// list by their texts (ignoring case); entries with equal texts keep their
// order.
#include <QList>
#include <QString>
#include <algorithm>

namespace typing_data {

struct TIntegerStringList {
    struct Entry {
        QString text;
        int object = 0;
    };
    QList<Entry> entries;

    void add(const QString& text, int object) { entries.append({text, object}); }
    qsizetype count() const { return entries.size(); }
    void Sort()
    {
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
        });
    }
};

} // namespace typing_data
