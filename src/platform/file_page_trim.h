#pragma once
// Lets go of the pages of the program's files (its code, the libraries'
// code and read-only data) that it is not using: a background program that
// runs all day should hold in memory what it uses while idle, not all it
// touched while starting or during the last burst of typing. The pages stay
// in the system's file cache, so running that code again only maps them
// back in.
//
// Only private, read-only mappings of a file that hold nothing but the
// file's own pages are given back: a page written since it was mapped (the
// relocations of a library) would come back from the file without what was
// written, so a mapping with any such page is left alone.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace platform {

class FilePageTrim {
public:
    // Gives the pages back. The first time, and whenever the mappings of
    // files that could be given back are not the same as then, it reads the
    // full memory report (/proc/self/smaps, where the kernel visits every
    // page) to learn which of them hold only their file's pages. Otherwise
    // the short list of mappings (/proc/self/maps) shows that nothing
    // changed, at a fraction of the cost: this runs at every rest.
    void trim();

    // How often the full report was read.
    int fullReads() const { return fullReads_; }

    struct Range {
        quintptr start = 0;
        quintptr end = 0;
        bool operator==(const Range&) const = default;
    };

    // The lines of a /proc/<pid>/maps text, in order, that are private,
    // read-only mappings of a file: the ones that may be given back.
    static QByteArray readOnlyFileMappings(const QByteArray& maps);
    // The mappings of a /proc/<pid>/smaps text that are private, read-only
    // mappings of a file and hold only the file's own pages.
    static QList<Range> cleanFileMappings(const QByteArray& smaps);

private:
    QByteArray mappings_;   // readOnlyFileMappings when last learnt
    QList<Range> clean_;    // of those, the ones that hold only their file's pages
    int fullReads_ = 0;
};

} // namespace platform
