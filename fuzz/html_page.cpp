// An HTML page of a course, prepared for the viewer. The preparation must
// hold its promises on any input: never longer than the cap plus its note,
// no NUL left, and a prepared page prepared again is unchanged.
#include "support/fuzz_input.h"

#include "toolbox/html_page.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QSize viewer(510, 410);
    const QString prepared = toolbox::prepareHtmlPage(page, viewer);
    if (prepared.size() > toolbox::HtmlPageLimits::kMaxPageChars + toolbox::pageCutNote().size())
        std::abort();
    if (prepared.contains(QChar(0)))
        std::abort();
    if (toolbox::prepareHtmlPage(prepared, viewer) != prepared)
        std::abort();
    return 0;
}
