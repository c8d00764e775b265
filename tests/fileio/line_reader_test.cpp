// The buffered line reader: every line end (CR, LF, CR LF) wherever the read
// buffer happens to cut the bytes, and the exact byte position after each line.
#include "fileio/byte_stream.h"
#include "fileio/line_reader.h"

#include <gtest/gtest.h>

using namespace fileio;

namespace {

struct LineAt {
    const char* text;
    qint64 position;   // byte position after the line and its end
};

TEST(LineReader, SameLinesAndPositionsForEveryBufferSize)
{
    const QByteArray bytes = "alpha\r\nbeta\rgamma\n\ndelta-long-line-of-30-chars-x\r\nend";
    const LineAt expected[] = {{"alpha", 7}, {"beta", 12}, {"gamma", 18}, {"", 19},
                               {"delta-long-line-of-30-chars-x", 50}, {"end", 53}};
    // 16 is the smallest buffer; sizes up to 24 put a buffer end on every kind of byte, a CR included.
    for (int bufferSize : {16, 17, 18, 19, 20, 21, 22, 23, 24, 4096}) {
        MemoryByteStream stream(bytes);
        LineReader reader(stream, TextEncoding::SystemCodePage, false, bufferSize);
        QString line;
        for (const LineAt& e : expected) {
            ASSERT_TRUE(reader.readLine(line)) << bufferSize << " " << e.text;
            EXPECT_EQ(line, QLatin1String(e.text)) << bufferSize;
            EXPECT_EQ(reader.position(), e.position) << bufferSize << " " << e.text;
        }
        EXPECT_FALSE(reader.readLine(line)) << bufferSize;
        EXPECT_TRUE(line.isEmpty());
        EXPECT_FALSE(reader.failed());
    }
}

TEST(LineReader, ByteOrderMarkIsSkippedAndUtf16LinesAreCutOnUnits)
{
    // "\xFF\xFE" then "ab\r\n\u20AC\n" in UTF-16LE: 2 + 8 + 4 bytes.
    const QByteArray bytes("\xFF\xFE" "a\0b\0\r\0\n\0\xAC\x20\n\0", 14);
    for (int bufferSize : {16, 4096}) {
        MemoryByteStream stream(bytes);
        LineReader reader(stream, TextEncoding::SystemCodePage, true, bufferSize);
        QString line;
        ASSERT_TRUE(reader.readLine(line));
        EXPECT_EQ(line, QStringLiteral("ab"));
        EXPECT_EQ(reader.position(), 10);
        ASSERT_TRUE(reader.readLine(line));
        EXPECT_EQ(line, QStringLiteral("\u20AC"));
        EXPECT_EQ(reader.position(), 14);
        EXPECT_FALSE(reader.readLine(line));
        EXPECT_EQ(reader.encoding(), TextEncoding::Utf16LE);
    }
}

} // namespace
