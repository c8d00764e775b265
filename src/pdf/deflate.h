#pragma once
// zlib's deflate in its zlib wrapper, which is what a PDF /FlateDecode
// filter reads.
#include <QByteArray>
#include <QString>

namespace pdf {

struct Deflated {
    bool ok = false;
    QByteArray bytes;
    QString error;   // what zlib reported when !ok
};

// Compresses at zlib's default level (6).
Deflated deflateBytes(const char* data, qsizetype size);
inline Deflated deflateBytes(const QByteArray& data) { return deflateBytes(data.constData(), data.size()); }

} // namespace pdf
