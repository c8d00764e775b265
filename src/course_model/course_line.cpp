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

CourseLine parseCourseLine(const QString& line)
{
    CourseLine c;
    c.text = trimControls(line);
    if (c.text.isEmpty() || c.text.startsWith(u'\''))
        return c;
    c.fields = fileio::SplitText(c.text, QStringLiteral("=;"));
    if (c.fields.isEmpty())
        return c;
    c.key = c.fields[0].toLower();
    c.value = c.field(1);
    return c;
}

int toIntOrZero(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace course_model
