/*
 * Converts TtopTable rows to and from their 268-byte stored form: the character count at offset 0,
 * the name at 4, the score at 260 and the date at 264.
 */
#include "typing_data/top_ten_rows.h"

#include <QtEndian>

namespace typing_data {

namespace {

constexpr int kNameOffset = 4;
constexpr int kScoreOffset = kNameOffset + 2 * TtopTen::kNameUnits;
constexpr int kDateOffset = kScoreOffset + 4;

} // namespace

QByteArray encodeTopTenRow(const TtopTable& row)
{
    // Zero-filled, so the name units past the cut name serve as both padding and terminator.
    QByteArray bytes(TtopTen::kRowBytes, '\0');
    char* out = bytes.data();
    qToLittleEndian<qint32>(TtopTen::kNameUnits, out);
    const QString name = TtopTen::cutName(row.name);
    for (int i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name.at(i).unicode(), out + kNameOffset + 2 * i);
    qToLittleEndian<qint32>(row.score, out + kScoreOffset);
    // The fractional part of the date is dropped.
    qToLittleEndian<qint32>(qint32(row.date), out + kDateOffset);
    return bytes;
}

QList<TtopTable> decodeTopTenRows(const QByteArray& bytes, int maxRows)
{
    QList<TtopTable> rows;
    // A trailing partial row is ignored, and the count field at offset 0 is never read back.
    const int count = int(qMin<qint64>(bytes.size() / TtopTen::kRowBytes, maxRows));
    for (int r = 0; r < count; ++r) {
        const char* in = bytes.constData() + qint64(r) * TtopTen::kRowBytes;
        TtopTable row;
        for (int i = 0; i < TtopTen::kNameUnits; ++i) {
            const quint16 unit = qFromLittleEndian<quint16>(in + kNameOffset + 2 * i);
            // A name filling all 128 units has no terminator and is read whole.
            if (unit == 0)
                break;
            row.name += QChar(unit);
        }
        row.score = qFromLittleEndian<qint32>(in + kScoreOffset);
        row.date = qFromLittleEndian<qint32>(in + kDateOffset);
        rows.append(row);
    }
    return rows;
}

} // namespace typing_data
