/*
 * A scripted printer double. With no names it behaves as a machine without printers. Otherwise
 * each print counts a dialog, keeps the job only when the answer is Printed, and returns that
 * answer.
 */
#include "platform/print/fake_printers.h"

namespace platform::print {

std::optional<PrinterPage> FakePrinters::defaultPage()
{
    if (names.isEmpty())
        return std::nullopt;
    return page;
}

PrintOutcome FakePrinters::print(const QList<QPicture>& pages, const QString& title, QWidget*)
{
    if (names.isEmpty())
        return {PrintOutcome::Failed, QStringLiteral("No printer is available.")};
    ++dialogsShown;
    if (answer.kind == PrintOutcome::Printed)
        jobs.append({title, pages});
    return answer;
}

} // namespace platform::print
