#include "harness_output.h"

#include <cstdio>

namespace coursewright {

void printLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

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
                               platform::MsgIcon)
{
    const int answer = answers_.isEmpty() ? platform::defaultAnswer(buttons) : answers_.dequeue();
    static const char* const names[] = {"none", "ok", "cancel", "abort", "retry", "ignore", "yes", "no"};
    const char* name = answer >= 0 && answer < 8 ? names[answer] : "?";
    printLine(QStringLiteral("message: [%1] %2 -> %3")
                  .arg(caption, platform::messageText(text).replace(u'\n', QLatin1String("\\n")),
                       QLatin1String(name)));
    return answer;
}

} // namespace coursewright
