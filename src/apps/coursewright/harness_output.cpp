/*
 * Prints the harness's result lines and answers the program's message boxes and file dialogs from
 * queues filled from the command line, printing each question with the answer it got. Message
 * boxes can also be drawn into numbered PNG files, in the dark desktop style when asked.
 */
#include "harness_output.h"

#include "platform/gui/dark_desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <cstdio>
#include <memory>

namespace coursewright {

void printLine(const QString& line)
{
    // Flushed after each line so every line reaches a pipe as soon as it is printed.
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// An unknown word leaves *answer untouched. Matching is exact, so "Yes" is not taken.
bool answerNamed(const QString& word, int* answer)
{
    static const QPair<const char*, int> answers[] = {
        {"yes", platform::mrYes}, {"no", platform::mrNo}, {"ok", platform::mrOk}, {"cancel", platform::mrCancel}};
    for (const auto& [name, code] : answers)
        if (word == QLatin1String(name)) {
            *answer = code;
            return true;
        }
    return false;
}

HarnessDialogs::HarnessDialogs(const QList<int>& answers)
{
    for (int answer : answers)
        answers_.enqueue(answer);
}

int HarnessDialogs::messageBox(const QString& text, const QString& caption, platform::MsgButtons buttons,
                               platform::MsgIcon icon)
{
    // Once the queued answers run out, each box gets the default answer for its buttons.
    const int answer = answers_.isEmpty() ? platform::defaultAnswer(buttons) : answers_.dequeue();
    static const char* const names[] = {"none", "ok", "cancel", "abort", "retry", "ignore", "yes", "no"};
    // The names follow the answer codes 0 to 7; any other code prints as "?".
    const char* name = answer >= 0 && answer < 8 ? names[answer] : "?";
    printLine(QStringLiteral("message: [%1] %2 -> %3")
                  .arg(caption, platform::messageText(text).replace(u'\n', QLatin1String("\\n")),
                       QLatin1String(name)));
    // Pictures are taken only when a file prefix has been set.
    if (!messageShots_.isEmpty())
        grabMessage(text, caption, icon);
    return answer;
}

void HarnessDialogs::setFiles(const QStringList& files)
{
    for (const QString& file : files)
        files_.enqueue(file);
}

QString HarnessDialogs::nextFile(const platform::FileDialogRequest& request)
{
    // An empty queue answers cancel: it prints "cancel" and returns an empty name.
    const QString file = files_.isEmpty() ? QString() : files_.dequeue();
    printLine(QStringLiteral("file dialog: [%1] %2 -> %3")
                  .arg(request.caption, request.defaultName, file.isEmpty() ? QStringLiteral("cancel") : file));
    return file;
}

// The box as the program would show it, drawn without waiting for a press.
void HarnessDialogs::grabMessage(const QString& text, const QString& caption, platform::MsgIcon icon)
{
    const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                       QMessageBox::Critical, QMessageBox::Question};
    // The icon's enum value is used as an index into icons, so their orders must match.
    QMessageBox box(icons[int(icon)], caption, platform::messageText(text));
    std::unique_ptr<QStyle> darkStyle;
    if (darkShots_) {
        darkStyle.reset(platform::makeDarkDesktopStyle());
        box.setStyle(darkStyle.get());
        box.setPalette(platform::darkDesktopPalette());
        for (QWidget* child : box.findChildren<QWidget*>())
            child->setStyle(darkStyle.get());
    }
    box.show();
    QApplication::processEvents();
    // Files are named PREFIX1.png, PREFIX2.png and so on, counting every box grabbed in the run.
    const QString file = messageShots_ + QString::number(++messageShotCount_) + QStringLiteral(".png");
    if (box.grab().save(file))
        printLine(QStringLiteral("message shot=") + file);
    box.hide();
}

} // namespace coursewright
