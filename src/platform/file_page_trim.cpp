#include "platform/file_page_trim.h"

#include <QByteArrayView>
#include <QFile>
#include <sys/mman.h>

namespace platform {

namespace {

// The next blank-separated word of `line` from `at` on; `at` moves past it.
QByteArrayView nextWord(QByteArrayView line, qsizetype& at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    const qsizetype begin = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t')
        ++at;
    return line.sliced(begin, at - begin);
}

bool hexNumber(QByteArrayView text, quintptr* value)
{
    if (text.isEmpty() || text.size() > qsizetype(2 * sizeof(quintptr)))
        return false;
    quintptr v = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v << 4 | quintptr(digit);
    }
    *value = v;
    return true;
}

struct Mapping {
    FilePageTrim::Range range;
    bool readOnlyFile = false;   // a private, read-only mapping of a file
};

// A mapping's line: "start-end perms offset dev inode [path]"; false for
// any other line (the figures of smaps are "Name: value ...").
bool readMapping(QByteArrayView line, Mapping* m)
{
    const qsizetype colon = line.indexOf(':');
    const qsizetype blank = line.indexOf(' ');
    if (colon < 0 || blank < 0 || colon < blank)
        return false;
    qsizetype at = 0;
    const QByteArrayView range = nextWord(line, at);
    const QByteArrayView perms = nextWord(line, at);
    nextWord(line, at);   // offset
    nextWord(line, at);   // device
    const QByteArrayView inode = nextWord(line, at);
    const qsizetype dash = range.indexOf('-');
    if (dash <= 0 || inode.isEmpty())
        return false;
    const bool ok = hexNumber(range.first(dash), &m->range.start) && hexNumber(range.sliced(dash + 1), &m->range.end);
    m->readOnlyFile = ok && m->range.end > m->range.start && inode != "0" && !perms.contains('w')
                      && perms.endsWith('p');
    return true;
}

// The figure of a "Name:   value kB" line.
long kilobytes(QByteArrayView line)
{
    qsizetype at = line.indexOf(':') + 1;
    return nextWord(line, at).toLong();
}

// Calls `each` with every line of `text`, looked at in place: the reports
// have thousands of lines.
template<typename Each>
void forEachLine(const QByteArray& text, Each each)
{
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = text.indexOf('\n', from);
        if (to < 0)
            to = text.size();
        each(QByteArrayView(text).sliced(from, to - from));
        from = to + 1;
    }
}

QByteArray readAll(const char* path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray FilePageTrim::readOnlyFileMappings(const QByteArray& maps)
{
    QByteArray lines;
    forEachLine(maps, [&lines](QByteArrayView line) {
        Mapping m;
        if (readMapping(line, &m) && m.readOnlyFile) {
            lines += line;
            lines += '\n';
        }
    });
    return lines;
}

QList<FilePageTrim::Range> FilePageTrim::cleanFileMappings(const QByteArray& smaps)
{
    QList<Range> clean;
    Mapping current;
    bool written = false;   // a page of the current mapping was written since it was mapped
    const auto finish = [&] {
        if (current.readOnlyFile && !written)
            clean.append(current.range);
    };
    forEachLine(smaps, [&](QByteArrayView line) {
        Mapping next;
        if (readMapping(line, &next)) {
            finish();
            current = next;
            written = false;
        } else if ((line.startsWith("Private_Dirty:") || line.startsWith("Anonymous:")) && kilobytes(line) != 0) {
            written = true;
        }
    });
    finish();
    return clean;
}

void FilePageTrim::trim()
{
    const QByteArray mappings = readOnlyFileMappings(readAll("/proc/self/maps"));
    if (mappings.isEmpty() || mappings != mappings_) {
        // Learnt anew: the report and the list are read one after the
        // other, so a mapping that came meanwhile makes the next trim learn
        // again.
        ++fullReads_;
        clean_ = cleanFileMappings(readAll("/proc/self/smaps"));
        mappings_ = mappings;
    }
    for (const Range& r : clean_)
        madvise(reinterpret_cast<void*>(r.start), r.end - r.start, MADV_DONTNEED);
}

} // namespace platform
