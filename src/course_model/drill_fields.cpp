/*
 * Cuts the fields of a drill line only when they are asked for. Every read scans the stored
 * CompactText with forEachField and the shared "=;" separator set. The text is visited either as
 * Latin-1 bytes or as a UTF-16 view, and Latin-1 fields are widened with fromLatin1. The first
 * set() turns the line into an owned QStringList and clears the line. From then on, every read
 * comes from that list.
 */
#include "course_model/drill_fields.h"

#include "fileio/line_fields.h"

#include <algorithm>
#include <type_traits>

namespace course_model {

namespace {

// Built on first use and shared by every split in this file.
const fileio::SeparatorSet& drillSeparators()
{
    static const fileio::SeparatorSet separators{QStringView(u"=;")};
    return separators;
}

// A line held as Latin-1 is split as its bytes (the separators are ASCII).
QByteArrayView bytesOf(QLatin1StringView line) { return QByteArrayView(line.data(), line.size()); }
// UTF-16 text is scanned as it is; with both overloads, the generic visitors below can call
// forEachField in one spelling.
QStringView bytesOf(QStringView line) { return line; }

// Unescapes the span from the bytes, then widens the result one byte to one character.
QString fieldOf(QByteArrayView line, const fileio::FieldSpan& span)
{
    return QString::fromLatin1(fileio::fieldText(line, span, drillSeparators()));
}
QString fieldOf(QStringView line, const fileio::FieldSpan& span) { return fileio::fieldText(line, span, drillSeparators()); }

} // namespace

// The edited list is deep-copied, so setting a field in the copy leaves the original's fields
// unchanged.
DrillFields::DrillFields(const DrillFields& other)
    : line_(other.line_), edited_(other.edited_ ? std::make_unique<QStringList>(*other.edited_) : nullptr)
{
}

DrillFields& DrillFields::operator=(const DrillFields& other)
{
    if (this != &other) {
        line_ = other.line_;
        edited_ = other.edited_ ? std::make_unique<QStringList>(*other.edited_) : nullptr;
    }
    return *this;
}

DrillFields::~DrillFields() = default;

// Without edits, each call rescans the whole line, so calling size() on every step of a loop costs
// one scan per step.
qsizetype DrillFields::size() const
{
    if (edited_)
        return edited_->size();
    return line_.visit([](auto text) {
        const auto line = bytesOf(text);
        qsizetype count = 0;
        fileio::forEachField(line, drillSeparators(), [&count](const fileio::FieldSpan&) {
            ++count;
            return true;
        });
        return count;
    });
}

// A negative index gives an empty string; an index past the last field leaves found empty.
QString DrillFields::value(qsizetype i) const
{
    if (i < 0)
        return {};
    if (edited_)
        return edited_->value(i);
    return line_.visit([i](auto text) {
        const auto line = bytesOf(text);
        QString found;
        qsizetype position = 0;
        // Skips the first i fields and ends the scan as soon as field i is cut; for "event=WORD;x"
        // and i 1, the result is "WORD".
        fileio::forEachField(line, drillSeparators(), [&](const fileio::FieldSpan& span) {
            if (position++ < i)
                return true;
            found = fieldOf(line, span);
            return false;
        });
        return found;
    });
}

// Fills views in one pass. Unescaped fields point into the line itself, and escaped ones are
// unescaped into storage and viewed there, so storage must be at least as long as views.
qsizetype leadingDrillFields(QStringView line, std::span<QStringView> views, std::span<QString> storage)
{
    qsizetype count = 0;
    fileio::forEachField(line, drillSeparators(), [&](const fileio::FieldSpan& span) {
        if (count >= qsizetype(views.size()))
            return false;
        if (span.escaped) {
            storage[count] = fileio::fieldText(line, span, drillSeparators());
            views[count] = storage[count];
        }
        else {
            views[count] = line.sliced(span.begin, span.end - span.begin);
        }
        // Returning false once views is full stops the scan, so no later field is cut.
        return ++count < qsizetype(views.size());
    });
    return count;
}

qsizetype DrillFields::leading(std::span<QStringView> views, std::span<QString> storage) const
{
    if (edited_) {
        // With an edited list, the views point into the list's own strings, and storage is left
        // untouched.
        const qsizetype count = std::min<qsizetype>(views.size(), edited_->size());
        for (qsizetype i = 0; i < count; ++i)
            views[i] = edited_->at(i);
        return count;
    }
    return line_.visit([&](auto text) {
        const auto line = bytesOf(text);
        // The branch is chosen at compile time from the alternative the CompactText holds.
        if constexpr (std::is_same_v<decltype(text), QStringView>) {
            return leadingDrillFields(line, views, storage);
        }
        else {
            // Latin-1 bytes have no UTF-16 view: every field is copied.
            qsizetype count = 0;
            fileio::forEachField(line, drillSeparators(), [&](const fileio::FieldSpan& span) {
                if (count >= qsizetype(views.size()))
                    return false;
                storage[count] = fieldOf(line, span);
                views[count] = storage[count];
                return ++count < qsizetype(views.size());
            });
            return count;
        }
    });
}

QStringList DrillFields::toList() const
{
    if (edited_)
        return *edited_;
    return line_.visit([](auto text) {
        const auto line = bytesOf(text);
        QStringList fields;
        fileio::forEachField(line, drillSeparators(), [&](const fileio::FieldSpan& span) {
            fields << fieldOf(line, span);
            return true;
        });
        return fields;
    });
}

// A negative index is ignored. The first edit takes every field through toList before the line is
// cleared, so fields after i survive. Missing fields are then padded empty: set(4, "x") on a
// three-field line adds an empty field 3 and "x" as field 4.
void DrillFields::set(qsizetype i, const QString& text)
{
    if (i < 0)
        return;
    if (!edited_) {
        edited_ = std::make_unique<QStringList>(toList());
        // The cleared line is never read again, because each reader checks edited_ first.
        line_.clear();
    }
    while (edited_->size() <= i)
        *edited_ << QString();
    (*edited_)[i] = text;
}

} // namespace course_model
