/*
 * Reports errors in two ways: a message box, and a text block appended to the log file, encoded as
 * UTF-8 or in the code page depending on the encoding set. errorLog() reaches one program-wide
 * ErrorLog kept in a ProgramWide holder, and setErrorLog or ScopedErrorLog can put another in its
 * place. showError and showErrorPair show the box and then append a block; logError only appends.
 * append first puts the header in place when the file is missing, then writes the whole block
 * through a descriptor opened for appending.
 */
#include "settings/error_log.h"

#include "fileio/line_fields.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSysInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace settings {

namespace {

const QString kFileName = QStringLiteral("Errors.log");
const QString kCrLf = QStringLiteral("\r\n");
// This is the language-text number of the product name, used as the box caption and in the header.
constexpr int kProductNameText = 1;


// "major.minor" of the running kernel, the counterpart of the Windows version.
QString osVersion()
{
    // Keeps the leading digits of the first two kernel-version parts. For example,
    // "6.5.0-14-generic" gives "6.5". A part that is missing or that starts with a non-digit gives
    // "0".
    const QStringList parts = QSysInfo::kernelVersion().split(u'.');
    const auto number = [&](int i) {
        if (i >= parts.size())
            return QStringLiteral("0");
        QString digits;
        for (QChar c : parts[i]) {
            if (!c.isDigit())
                break;
            digits += c;
        }
        return digits.isEmpty() ? QStringLiteral("0") : digits;
    };
    return number(0) + u'.' + number(1);
}

QString nowText()
{
    // The clock's day number is turned into a date and time. The date uses the system locale's
    // short format and the time is 24-hour hh:mm:ss.
    const QDateTime now = platform::fromDayNumber(platform::clock().now());
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' + now.time().toString(QStringLiteral("hh:mm:ss"));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    // Loops because write may take only part of the bytes. EINTR retries the same write; any other
    // error gives false.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

platform::ProgramWide<ErrorLog>& errorLogHolder()
{
    // A function-local static, created on first use.
    static platform::ProgramWide<ErrorLog> holder;
    return holder;
}

ErrorLog& errorLog() { return errorLogHolder().get(); }

ErrorLog* setErrorLog(ErrorLog* log) { return errorLogHolder().replace(log); }

QString ErrorLog::filePath() const
{
    // An empty folder means the current directory at the moment of the call, not at start.
    const QString folder = folder_.isEmpty() ? QDir::currentPath() : folder_;
    return QDir(folder).filePath(kFileName);
}

QString ErrorLog::languageText(int number) const
{
    if (languageText_)
        return languageText_(number);
    // Until a lookup is installed, only number 1 gives any text (the product name). Every other
    // number gives an empty string, including 126, the text of -801.
    return number == kProductNameText ? QStringLiteral("Korvala") : QString();
}

QByteArray ErrorLog::encoded(const QString& text) const
{
    return encoding_ == Encoding::Utf8 ? text.toUtf8() : platform::codePage().encode(text);
}

QString ErrorLog::versionLine(const QString& middle, const QString& osLead) const
{
    // For logError the line reads "<date> <time> Build <build> (<platform>) compiled <compiled> -
    // OS 6.5".
    return nowText() + QStringLiteral(" Build ") + identity_.build + QStringLiteral(" (") + identity_.platform
           + middle + identity_.compiled + osLead + osVersion();
}

bool ErrorLog::append(const QString& block) const
{
    const QString path = filePath();
    const QByteArray native = QFile::encodeName(path);
    // The temporary file is fsynced before it is linked, so the header is on disk before the name
    // appears. link fails when the name already exists, so a process that loses the race simply
    // appends to the winner's file. The temporary name is removed when temp goes out of scope.
    if (!QFile::exists(path)) {
        // The header is put in place whole, by linking a finished temporary
        // file to the log's name: no other process can append a block
        // before it, and when two create the log at once only one wins.
        const QString header = languageText(kProductNameText) + u' ' + identity_.version
                               + QStringLiteral(" error file.  ") + kCrLf
                               + QStringLiteral("Please send this file to technical support. ") + kCrLf;
        QTemporaryFile temp(path + QStringLiteral(".XXXXXX"));
        if (temp.open() && temp.write(encoded(header)) >= 0 && temp.flush()) {
            ::fsync(temp.handle());
            ::link(QFile::encodeName(temp.fileName()).constData(), native.constData());
        }
    }
    // The file is not created here. If the header step failed and the file is still missing, open
    // fails and the block is lost; the callers do not check append's result.
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, encoded(block));
    ::close(fd);
    return ok;
}

int ErrorLog::showError(int code, const QString& text)
{
    const QString caption = languageText(kProductNameText);
    // The box shows, for example, "#-5 File write error" followed on the next line by the detail
    // text.
    platform::dialogs().messageBox(u'#' + QString::number(code) + u' ' + errorText(code) + u'\n' + text, caption,
                                   platform::MsgButtons::Ok, platform::MsgIcon::Error);
    return logError(code, text);
}

int ErrorLog::logError(int code, const QString& text)
{
    // The detail goes on one line of the block: line breaks become spaces.
    append(QString(58, u'-') + kCrLf + versionLine(QStringLiteral(") compiled "), QStringLiteral(" - OS ")) + kCrLf
           + u'#' + QString::number(code) + QStringLiteral("  ") + errorText(code) + kCrLf + QStringLiteral(" - ")
           + fileio::oneLine(text) + kCrLf);
    // Returns 0 whether or not the block reached the file.
    return 0;
}

int ErrorLog::showErrorPair(int code, int code2)
{
    const QString caption = languageText(kProductNameText);
    platform::dialogs().messageBox(u'#' + QString::number(code) + u' ' + errorText(code) + u'\n' + errorText(code2),
                                   caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
    // The detail line carries the second code's text and number. For example, a second code of -1
    // gives " - File not found = -1".
    append(QString(58, u'-') + kCrLf + versionLine(QStringLiteral(") released "), QStringLiteral("OS ")) + kCrLf
           + u'#' + QString::number(code) + QStringLiteral("  ") + errorText(code) + kCrLf + QStringLiteral(" - ")
           + fileio::oneLine(errorText(code2)) + QStringLiteral(" = ") + QString::number(code2) + kCrLf);
    return 0;
}

// The free functions go through errorLog() on each call, so an error log installed with
// setErrorLog receives them.
int ShowError(int Code, const QString& Text) { return errorLog().showError(Code, Text); }

int LogError(int Code, const QString& Text) { return errorLog().logError(Code, Text); }

int ShowErrorPair(int Code, int Code2) { return errorLog().showErrorPair(Code, Code2); }

} // namespace settings
