#pragma once
// RIPEMD-160 message digest. Users' passwords are stored as the start of this
// digest, so the bytes must match every other implementation of the hash.
#include <QByteArray>

namespace typing_data {

// The 20-byte digest of `message`.
QByteArray Ripemd160(const QByteArray& message);

} // namespace typing_data
