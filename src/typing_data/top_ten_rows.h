#pragma once
// The stored form of top-ten rows: per row a 32-bit character count (always
// 128), the name as 128 UTF-16 code units padded with code 0, the score and
// the date as whole days, all little-endian. Whole rows only; at most
// `maxRows` are read.
#include <QByteArray>
#include <QList>

#include "typing_data/top_ten.h"

namespace typing_data {

QByteArray encodeTopTenRow(const TtopTable& row);
QList<TtopTable> decodeTopTenRows(const QByteArray& bytes, int maxRows);

} // namespace typing_data
