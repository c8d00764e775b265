#include "course_model/review_pair.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace course_model {

namespace {

const QByteArray kTitle = QByteArrayLiteral("korvala-review-pair 1\n");

QByteArray line(const char* what, const QByteArray& bytes)
{
    return QByteArray(what) + ' ' + QByteArray::number(bytes.size()) + ' '
           + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
}

// At most this much of a record is read: it is a few lines.
constexpr qint64 kRecordLimit = 4096;
// The files are hashed only up to the size a build can write (32,767 words
// of 25 bytes, and as many header records); larger ones never match.
constexpr qint64 kPairFileLimit = 32LL * 1024 * 1024;

bool readSmall(const QString& path, qint64 limit, QByteArray* bytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > limit)
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

QString reviewPairRecordPath(const QString& headerPath)
{
    const QFileInfo info(headerPath);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".pair");
}

QByteArray reviewPairRecord(const QByteArray& words, const QByteArray& headers)
{
    return kTitle + line("words", words) + line("header", headers);
}

ReviewPairState checkReviewPair(const QString& headerPath, const QString& wordPath)
{
    const QString recordPath = reviewPairRecordPath(headerPath);
    if (!QFileInfo::exists(recordPath))
        return ReviewPairState::Unchecked;
    QByteArray record, words, headers;
    if (!readSmall(recordPath, kRecordLimit, &record) || !readSmall(wordPath, kPairFileLimit, &words)
        || !readSmall(headerPath, kPairFileLimit, &headers))
        return ReviewPairState::Mismatched;
    return record == reviewPairRecord(words, headers) ? ReviewPairState::Matches : ReviewPairState::Mismatched;
}

} // namespace course_model
