/*
 * Computes the RIPEMD-160 digest of a byte array. Ripemd160 passes each whole 64-byte block of the
 * message to compress, then pads what is left into one or two final blocks and writes the
 * five-word state out as 20 bytes. compress turns a block into 16 little-endian words, runs two
 * lines of 80 steps over copies of the state and folds both lines back into it. Each call starts
 * from a fresh state, so calls share nothing.
 */
#include "typing_data/ripemd160.h"

#include <array>
#include <cstdint>

namespace typing_data {

namespace {

using Word = std::uint32_t;

// The shift must be between 1 and 31, because shifting a 32-bit value by 32 is undefined. Callers
// pass 10 or an amount from the rotation tables, and none of those is 0 or 32.
constexpr Word rol(Word x, int n) { return (x << n) | (x >> (32 - n)); }

// The five boolean functions, selected by round number 0..4.
constexpr Word f(int round, Word x, Word y, Word z)
{
    // Round 4 falls to the default case. The right line calls this with 4 - round, so during left
    // round 0 the right line uses the last function.
    switch (round) {
    case 0: return x ^ y ^ z;
    case 1: return (x & y) | (~x & z);
    case 2: return (x | ~y) ^ z;
    case 3: return (x & z) | (y & ~z);
    default: return x ^ (y | ~z);
    }
}

// Each line has one constant per round, chosen by j / 16, so one constant serves 16 steps in a
// row.
constexpr std::array<Word, 5> kLeftK = {0x00000000u, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xA953FD4Eu};
constexpr std::array<Word, 5> kRightK = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x7A6D76E9u, 0x00000000u};

// Message word used at each of the 80 steps, left and right line.
constexpr std::array<int, 80> kLeftR = {
    0, 1, 2,  3,  4,  5,  6,  7,  8, 9,  10, 11, 12, 13, 14, 15, 7,  4,  13, 1,  10, 6,  15, 3,  12, 0, 9,
    5, 2, 14, 11, 8,  3,  10, 14, 4, 9,  15, 8,  1,  2,  7,  0,  6,  13, 11, 5,  12, 1,  9,  11, 10, 0, 8,
    12, 4, 13, 3, 7,  15, 14, 5,  6, 2,  4,  0,  5,  9,  7,  12, 2,  10, 14, 1,  3,  8,  11, 6,  15, 13};
constexpr std::array<int, 80> kRightR = {
    5,  14, 7,  0, 9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3,  12, 6,  11, 3,  7, 0,  13, 5,  10, 14, 15, 8,
    12, 4,  9,  1, 2, 15, 5,  1,  3,  7,  14, 6,  9,  11, 8,  12, 2,  10, 0,  4, 13, 8,  6,  4,  1,  3,  11,
    15, 0,  5,  12, 2, 13, 9, 7,  10, 14, 12, 15, 10, 4,  1,  5,  8,  7,  6,  2, 13, 14, 0,  3,  9,  11};
// Rotation amounts at each step.
constexpr std::array<int, 80> kLeftS = {
    11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,  7,  6,  8,  13, 11, 9,  7,  15, 7,  12, 15,
    9,  11, 7,  13, 12, 11, 13, 6,  7,  14, 9,  13, 15, 14, 8,  13, 6,  5,  12, 7,  5,  11, 12, 14, 15, 14, 15,
    9,  8,  9,  14, 5,  6,  8,  6,  5,  12, 9,  15, 5,  11, 6,  8,  13, 12, 5,  12, 13, 14, 11, 8,  5,  6};
constexpr std::array<int, 80> kRightS = {
    8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,  9,  13, 15, 7,  12, 8,  9,  11, 7,  7,  12,
    7,  6,  15, 13, 11, 9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14, 13, 13, 7,  5,  15, 5,  8,  11, 14, 14,
    6,  14, 6,  9,  12, 9,  12, 5,  15, 8,  8,  5,  12, 9,  12, 5,  14, 6,  8,  13, 6,  5,  15, 13, 11, 11};

void compress(std::array<Word, 5>& h, const unsigned char* block)
{
    std::array<Word, 16> x{};
    // Bytes become words with the lowest byte first: the bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = Word(block[4 * i]) | Word(block[4 * i + 1]) << 8 | Word(block[4 * i + 2]) << 16
               | Word(block[4 * i + 3]) << 24;

    Word al = h[0], bl = h[1], cl = h[2], dl = h[3], el = h[4];
    Word ar = al, br = bl, cr = cl, dr = dl, er = el;
    // There are 16 steps per round. For example, step 37 gives round 37 / 16 = 2.
    for (int j = 0; j < 80; ++j) {
        const int round = j / 16;
        Word t = rol(al + f(round, bl, cl, dl) + x[kLeftR[j]] + kLeftK[round], kLeftS[j]) + el;
        // The five registers shift along by one each step: a takes e, e takes d, d takes c turned
        // left by 10, c takes b, and b takes the new value t.
        al = el;
        el = dl;
        dl = rol(cl, 10);
        cl = bl;
        bl = t;
        // The right line runs the functions in reverse order.
        t = rol(ar + f(4 - round, br, cr, dr) + x[kRightR[j]] + kRightK[round], kRightS[j]) + er;
        ar = er;
        er = dr;
        dr = rol(cr, 10);
        cr = br;
        br = t;
    }
    // Each new word mixes one old state word with one register from each line. The new h[0] waits
    // in t because h[4] still needs the old h[0]. Assigning h[0] first would feed the new value
    // into h[4].
    const Word t = h[1] + cl + dr;
    h[1] = h[2] + dl + er;
    h[2] = h[3] + el + ar;
    h[3] = h[4] + al + br;
    h[4] = h[0] + bl + cr;
    h[0] = t;
}

} // namespace

QByteArray Ripemd160(const QByteArray& message)
{
    // These are the standard starting values. A local state means each digest begins here.
    std::array<Word, 5> h = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

    const auto* data = reinterpret_cast<const unsigned char*>(message.constData());
    const std::uint64_t length = std::uint64_t(message.size());
    std::uint64_t offset = 0;
    // Only whole blocks go through here. For a 130-byte message, two blocks are compressed, offset
    // ends at 128 and 2 bytes are left.
    for (; offset + 64 <= length; offset += 64)
        compress(h, data + offset);

    // Padding: a 1 bit, zeros, and the message length in bits (little-endian).
    unsigned char tail[128] = {};
    // rest is from 0 to 63, so tail[rest] and the whole final block always fit in the 128-byte
    // buffer.
    const std::uint64_t rest = length - offset;
    for (std::uint64_t i = 0; i < rest; ++i)
        tail[i] = data[offset + i];
    tail[rest] = 0x80;
    // The length needs 8 bytes after the 0x80 byte. A 3-byte remainder fits in one block, with the
    // length at bytes 56–63. A 60-byte remainder needs a second block, with the length at bytes
    // 120–127.
    const int tailBlocks = rest < 56 ? 1 : 2;
    // The bit count is worked out in 64 bits, so a long message does not wrap at 32 bits.
    const std::uint64_t bits = length * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailBlocks * 64 - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (int b = 0; b < tailBlocks; ++b)
        compress(h, tail + 64 * b);

    QByteArray digest(20, '\0');
    // Each state word is written lowest byte first, four bytes per word, h[0] first.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
            digest[4 * i + k] = static_cast<char>(h[i] >> (8 * k));
    return digest;
}

} // namespace typing_data
