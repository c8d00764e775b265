#include "course_model/course_line.h"

#include "fileio/line_fields.h"

namespace course_model {

QString trimControls(const QString& line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin].unicode() < 33)
        ++begin;
    while (end > begin && line[end - 1].unicode() < 33)
        --end;
    return line.mid(begin, end - begin);
}

namespace {

const fileio::SeparatorSet& courseSeparators()
{
    static const fileio::SeparatorSet separators{QStringView(u"=;")};
    return separators;
}

} // namespace

CourseLine parseCourseLine(const QString& line)
{
    CourseLine c;
    c.text = trimControls(line);
    if (c.text.isEmpty() || c.text.startsWith(u'\''))
        return c;
    const QStringView text(c.text);
    fileio::forEachField(text, courseSeparators(), [&c, text](const fileio::FieldSpan& span) {
        if (c.fieldCount == 0)
            c.key = fileio::fieldText(text, span, courseSeparators()).toLower();
        else if (c.fieldCount == 1)
            c.value = fileio::fieldText(text, span, courseSeparators());
        ++c.fieldCount;
        return true;
    });
    return c;
}

QString CourseLine::field(int i) const
{
    if (i == 1)
        return value;
    QString found;
    int position = 0;
    const QStringView view(text);
    fileio::forEachField(view, courseSeparators(), [&](const fileio::FieldSpan& span) {
        if (position++ < i)
            return true;
        found = fileio::fieldText(view, span, courseSeparators());
        return false;
    });
    return i < 0 ? QString() : found;
}

int toIntOrZero(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace course_model
