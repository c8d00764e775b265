#pragma once
// A message between our processes: the counterpart of a registered window
// message posted to another program's window. On the wire it is one line:
// the message name and its arguments separated by single blanks, each field
// percent-encoded (UTF-8), so that blanks, line breaks and any other
// character in an argument survive. The receiver answers every request line
// with "OK" or "ERROR <reason>", then any reply lines, then an empty line.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::ipc {

struct Message {
    QString name;
    QStringList args;

    bool operator==(const Message&) const = default;
};

// What a receiver makes of a message.
struct Reply {
    bool ok = true;
    QString error;          // why the message was refused (ok == false)
    QStringList lines;      // further answer, e.g. "state=tracking"

    static Reply refused(const QString& why) { return Reply{false, why, {}}; }
};

// Longest request or reply line accepted, in bytes.
constexpr qsizetype kMaxLineBytes = 16 * 1024;

// One request line without its line end.
QByteArray encodeMessage(const Message& message);
// Nothing when the line is empty or has an empty name.
std::optional<Message> decodeMessage(const QByteArray& line);

// The reply block: status line, reply lines, empty line (all with their line ends).
QByteArray encodeReply(const Reply& reply);

} // namespace platform::ipc
