/*
 * Turns messages into request lines and back, and replies into blocks. Each field is
 * percent-encoded as UTF-8, so an encoded field never holds a blank or a line break, which the
 * split on single blanks in decodeMessage relies on.
 */
#include "platform/ipc/message.h"

#include <QList>

namespace platform::ipc {

namespace {

QByteArray encodeField(const QString& text) { return text.toUtf8().toPercentEncoding(); }
QString decodeField(const QByteArray& field) { return QString::fromUtf8(QByteArray::fromPercentEncoding(field)); }

} // namespace

QByteArray encodeMessage(const Message& message)
{
    QByteArray line = encodeField(message.name);
    for (const QString& arg : message.args)
        line += ' ' + encodeField(arg);
    return line;
}

std::optional<Message> decodeMessage(const QByteArray& line)
{
    // Two blanks in a row give an empty field, which decodes to an empty argument; an empty first
    // field is refused before any decoding.
    const QList<QByteArray> fields = line.split(' ');
    if (fields.isEmpty() || fields.first().isEmpty())
        return std::nullopt;
    Message message;
    message.name = decodeField(fields.first());
    for (qsizetype i = 1; i < fields.size(); ++i)
        message.args << decodeField(fields[i]);
    if (message.name.isEmpty())
        return std::nullopt;
    return message;
}

QByteArray encodeReply(const Reply& reply)
{
    QByteArray block = reply.ok ? QByteArrayLiteral("OK") : QByteArrayLiteral("ERROR ") + encodeField(reply.error);
    block += '\n';
    for (const QString& line : reply.lines)
        block += encodeField(line) + '\n';
    block += '\n';
    return block;
}

} // namespace platform::ipc
