#pragma once
// DrillFields: the fields of a drill line, cut from the stored line when they
// are asked for instead of being kept as strings. A large installation holds
// tens of thousands of drills, and the split fields of each would otherwise
// cost more memory than the course text itself; reading a field again is a
// short scan of one line.
//
// The line is held as a CompactText, one byte per character for Latin-1.
// Fields are cut at "=" and ";" with the field splitter's rules. Once a field
// is set, the drill keeps its fields as a list: an empty field or one ending
// in "%" cannot be expressed in a stored line that splits back the same.
#include "course_model/compact_text.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>

namespace course_model {

class DrillFields {
public:
    DrillFields() = default;
    explicit DrillFields(const QString& line) : line_(line) {}
    // `line` is shared, not copied.
    explicit DrillFields(CompactText line) : line_(std::move(line)) {}
    DrillFields(const DrillFields& other);
    DrillFields& operator=(const DrillFields& other);
    DrillFields(DrillFields&&) noexcept = default;
    DrillFields& operator=(DrillFields&&) noexcept = default;
    ~DrillFields();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Field `i`; empty when absent.
    QString value(qsizetype i) const;
    QString operator[](qsizetype i) const { return value(i); }
    QString at(qsizetype i) const { return value(i); }
    // Sets field `i`, adding empty fields up to it when needed.
    void set(qsizetype i, const QString& text);

    // The first fields, up to views.size() of them, in one pass over the
    // line: views[i] shows field i, in the line where it is held as UTF-16
    // and holds no escaped separator, otherwise in storage[i] (as large as
    // views). Returns how many fields there were. The views live as long as
    // this object and `storage` are unchanged.
    qsizetype leading(std::span<QStringView> views, std::span<QString> storage) const;

    QStringList toList() const;
    operator QStringList() const { return toList(); }
    QString join(QChar separator) const { return toList().join(separator); }

    friend bool operator==(const DrillFields& a, const QStringList& b) { return a.toList() == b; }
    friend bool operator==(const DrillFields& a, const DrillFields& b) { return a.toList() == b.toList(); }

private:
    CompactText line_;                      // split on demand while no field was set
    std::unique_ptr<QStringList> edited_;   // the fields themselves once one was set
};

// DrillFields::leading over a line of text.
qsizetype leadingDrillFields(QStringView line, std::span<QStringView> views, std::span<QString> storage);

} // namespace course_model
