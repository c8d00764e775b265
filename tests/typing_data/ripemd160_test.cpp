// RIPEMD-160 against the published test vectors of its designers.
#include "typing_data/ripemd160.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Pairs a message with its expected digest as lowercase hex, the form toHex produces, so the two
// compare directly.
struct Vector {
    QByteArray message;
    const char* digest;
};

TEST(Ripemd160, PublishedVectors)
{
    const QList<Vector> vectors = {
        {"", "9c1185a5c5e9fc54612808977ee8f548b2258d31"},
        {"a", "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe"},
        {"abc", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
        {"message digest", "5d0689ef49d2fae572b881b123a85ffa21595f36"},
        {"abcdefghijklmnopqrstuvwxyz", "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"},
        // 56 bytes: the length no longer fits the first padding block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "12a053384a9c0c88e405a06c27dcf49ada62eb2b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "b0e20b6e3116640286ed3a87a5713079b21f5189"},
        {QByteArray("1234567890").repeated(8), "9b752e45573d4b39f4dbd3323cab82bf63326bfb"},
    };
    // EXPECT rather than ASSERT checks every vector even after one fails, and the streamed message
    // names the one that broke.
    for (const Vector& v : vectors)
        EXPECT_EQ(typing_data::Ripemd160(v.message).toHex(), QByteArray(v.digest)) << v.message.constData();
}

TEST(Ripemd160, OneMillionA)
{
    // A million bytes run the hash over far more blocks than any vector above.
    EXPECT_EQ(typing_data::Ripemd160(QByteArray(1000000, 'a')).toHex(),
              QByteArray("52783243c1697bdbe16d37f97f68f08325dc1528"));
}

} // namespace
