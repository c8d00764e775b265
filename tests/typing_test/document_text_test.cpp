// Reading documents for new tests: HTML and RTF fixtures of our own, a .docx
// built here with libzip, PDFs with and without a text layer, and the
// messages for what cannot be read.
#include "typing_test/document_text.h"

#include "zip_fixture.h"

#include "pdf/pdf_print.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>

using namespace typing_test;

namespace {

// A one-page PDF whose content stream shows `line` in Helvetica: the
// smallest document with a text layer, its cross-reference table counted here.
QByteArray pdfWithText(const QByteArray& line)
{
    // The text operators select font F1 at 18 points and move to 72,720 before showing the literal
    // string, so any parentheses or backslashes in `line` must already be escaped by the caller.
    const QByteArray content = "BT /F1 18 Tf 72 720 Td (" + line + ") Tj ET";
    // Object numbers follow list position from 1. The catalog is 1, the page tree 2, the page 3,
    // the content stream 4 and the font 5, which matches the "N 0 R" references inside them.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // Each object's byte offset is recorded before the object is appended. After the nine-byte
    // header the first object starts at offset 9, so its xref entry reads 0000000009.
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The subsection counts the objects plus the free entry 0 that heads the table. For five
    // objects it reads "0 6", and /Size in the trailer repeats that 6.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Padding to ten digits makes every entry exactly 20 bytes with its " 00000 n \n" tail, which
    // the fixed-width table needs.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// There are three paragraphs. The first is split over three runs, with bold curly quotes, a
// preserved trailing space and an escaped ampersand. The second has a tab and a line break inside
// one run. The third holds only a field instruction, whose text must not appear.
const QByteArray kDocumentXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body>"
    "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:t>First paragraph with </w:t></w:r>"
    "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">\xE2\x80\x9Cquotes\xE2\x80\x9D </w:t></w:r>"
    "<w:r><w:t>&amp; more</w:t></w:r></w:p>"
    "<w:p><w:r><w:t>Second</w:t><w:tab/><w:t>line</w:t><w:br/><w:t>after a break</w:t></w:r></w:p>"
    "<w:p><w:r><w:instrText>PAGE</w:instrText></w:r></w:p>"
    "<w:sectPr/></w:body></w:document>";

// Each test gets a fresh temporary folder and writes its input files into it.
class Documents : public ::testing::Test {
protected:
    testsupport::TempDir dir;
};

} // namespace

TEST(HtmlReader, DropsTagsScriptsAndStylesAndDecodesTheEntities)
{
    const QString html = QStringLiteral(
        "<html><head><title>T</title><STYLE type=\"text/css\">p { color: red; }</style>"
        "<script>var a = 1 < 2;</SCRIPT></head>\n"
        "<body><p class=\"x\">Fish &amp; chips &lt;b&gt; &quot;q&quot; &apos;a&apos;&nbsp;end&copy;.</p>"
        "<p>caf&#233; &#x41; Tom & Jerry; 3 &lt 4</p></body></html>");
    // The title text is kept and followed by a newline, and style and script bodies vanish
    // whatever the tag case. Known entities are decoded, with &nbsp; becoming a space, while
    // &copy; leaves nothing. A bare "&" and "&lt" without its semicolon stay literal. Closing a
    // paragraph adds no separator, hence "end.caf".
    EXPECT_EQ(htmlToText(html), QStringLiteral("T\nFish & chips <b> \"q\" 'a' end.caf\u00E9 A Tom & Jerry; 3 &lt 4"));
}

TEST(HtmlReader, AnUnclosedScriptRunsToTheEnd)
{
    EXPECT_EQ(htmlToText(QStringLiteral("before<script>never shown")), QStringLiteral("before"));
    // An unclosed tag likewise swallows the rest of the input, leaving only the text before it.
    EXPECT_EQ(htmlToText(QStringLiteral("a <b")), QStringLiteral("a "));
}

TEST(RtfReader, KeepsTheTextOfTheDocumentAndLeavesItsTablesOut)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
        "{\\*\\generator Writer 1.0;}{\\info{\\title Secret title}}\\pard\\f0\\fs24 Hello {\\b bold} world.\\par\n"
        "Caf\\'e9 \\u8220?quoted\\u8221? \\{braces\\} back\\\\slash\\tab end\\par\n}";
    EXPECT_EQ(rtfToText(rtf), QStringLiteral("Hello bold world.\nCaf\u00E9 \u201Cquoted\u201D {braces} back\\slash\tend\n"));
}

TEST(RtfReader, FallsBackToThePlainReaderWhenTheDocumentShowsNothing)
{
    // Everything sits in an ignorable destination: the plain reader keeps
    // every character that is no group and no control word.
    EXPECT_EQ(rtfToText("{\\*\\foo visible}"), QStringLiteral("*visible"));
    // A bare header with no content leaves both readers empty, so the result is the empty string.
    EXPECT_EQ(rtfToText("{\\rtf1}"), QString());
}

TEST_F(Documents, PlainTextIsReadByItsMarkAndNormalised)
{
    // The file begins with a byte-order mark, followed by curly quotes and an ellipsis in UTF-8.
    const QString path = dir.write(QStringLiteral("story.txt"), "\xEF\xBB\xBF\xE2\x80\x9CHi\xE2\x80\x9D\xE2\x80\xA6");
    const DocumentText read = readDocument(path);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    // The mark does not reach the text, and normalising turns the curly quotes into straight ones
    // and the ellipsis into three dots.
    EXPECT_EQ(read.text, QStringLiteral("\"Hi\"..."));
    // An unknown extension is read as text.
    EXPECT_EQ(readDocument(dir.write(QStringLiteral("notes.md"), "plain \xE2\x80\x93 text")).text,
              QStringLiteral("plain - text"));
}

TEST_F(Documents, HtmlAndRtfFilesGiveTheirTextOrTheirMessage)
{
    // The upper-case extension still selects the HTML reader.
    const DocumentText html = readDocument(dir.write(QStringLiteral("page.HTM"), "<p>A &ldquo;x&rdquo; b\xE2\x80\x94" "c</p>"));
    ASSERT_TRUE(html.ok) << html.message.toStdString();
    // The curly-quote entities leave nothing, not even straight quotes, and the em dash becomes
    // two hyphens.
    EXPECT_EQ(html.text, QStringLiteral("A x b--c"));
    // Only a script and whitespace remain, which counts as no readable text and fails with the
    // HTML message.
    const DocumentText emptyHtml = readDocument(dir.write(QStringLiteral("empty.html"), "<html><script>x</script> </html>"));
    EXPECT_FALSE(emptyHtml.ok);
    EXPECT_EQ(emptyHtml.message, QStringLiteral("Cannot extract text from HTML file or the file contains no readable text."));

    const DocumentText rtf = readDocument(dir.write(QStringLiteral("doc.rtf"), "{\\rtf1 Dash\\emdash here\\par}"));
    ASSERT_TRUE(rtf.ok) << rtf.message.toStdString();
    // \emdash becomes two hyphens, and the closing \par gives the trailing newline.
    EXPECT_EQ(rtf.text, QStringLiteral("Dash--here\n"));
    // A body holding only whitespace gives the RTF message instead of an empty success.
    const DocumentText emptyRtf = readDocument(dir.write(QStringLiteral("empty.rtf"), "{\\rtf1\\ansi }"));
    EXPECT_FALSE(emptyRtf.ok);
    EXPECT_EQ(emptyRtf.message, QStringLiteral("Cannot extract text from RTF file. The file may be corrupted."));
}

TEST_F(Documents, AMissingFileGivesTheReadErrorWithItsReason)
{
    const DocumentText missing = readDocument(dir.file(QStringLiteral("gone.txt")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.startsWith(QStringLiteral("Error reading the file content:\n"))) << missing.message.toStdString();
    // The reason from the failed read must follow the prefix, so the whole message is longer than
    // the prefix alone.
    EXPECT_GT(missing.message.size(), QStringLiteral("Error reading the file content:\n").size());
}

TEST_F(Documents, ADocxGivesItsParagraphsAsLines)
{
    const QString path = dir.file(QStringLiteral("letter.docx"));
    // The archive needs only a content-types part and word/document.xml for the reader to accept
    // it.
    ASSERT_TRUE(typingtest::writeFixtureZip(
        path, {{QStringLiteral("[Content_Types].xml"), "<Types/>"}, {QStringLiteral("word/document.xml"), kDocumentXml}}));
    QString raw;
    QString error;
    ASSERT_TRUE(docxToText(path, &raw, &error)) << error.toStdString();
    // docxToText gives unnormalised text: curly quotes stay and each paragraph ends in a newline.
    // The field-only paragraph adds an empty line while its instruction text is left out.
    EXPECT_EQ(raw, QStringLiteral("First paragraph with \u201Cquotes\u201D & more\nSecond\tline\nafter a break\n\n"));
    const DocumentText read = readDocument(path);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    // readDocument applies the same normalising as for plain text, so only the quotes change.
    EXPECT_EQ(read.text, QStringLiteral("First paragraph with \"quotes\" & more\nSecond\tline\nafter a break\n\n"));
}

TEST_F(Documents, ADamagedOrForeignDocxGivesTheWordMessage)
{
    // The file starts like a zip archive but is not one.
    const QString garbage = dir.write(QStringLiteral("broken.docx"), "PK\x03\x04 this is no archive");
    const QString noBody = dir.file(QStringLiteral("other.docx"));
    ASSERT_TRUE(typingtest::writeFixtureZip(noBody, {{QStringLiteral("content.xml"), "<x/>"}}));
    const QString badXml = dir.file(QStringLiteral("badxml.docx"));
    ASSERT_TRUE(typingtest::writeFixtureZip(badXml, {{QStringLiteral("word/document.xml"), "<w:document><w:p>"}}));
    // Three kinds of failure are covered: an unreadable archive, a valid archive without the
    // document part, and a document part with malformed XML. All three must give the same opening
    // and closing wording.
    for (const QString& path : {garbage, noBody, badXml}) {
        const DocumentText read = readDocument(path);
        EXPECT_FALSE(read.ok) << path.toStdString();
        EXPECT_TRUE(read.message.startsWith(QStringLiteral("Cannot extract text from Word document.")))
            << read.message.toStdString();
        EXPECT_TRUE(read.message.endsWith(QStringLiteral("\nAlternative: Save the document as RTF or TXT format and try again.")));
        // The message must not name the word processor's vendor.
        EXPECT_FALSE(read.message.contains(QLatin1String("Microsoft")));
    }
}

TEST_F(Documents, ADocWithoutAConverterSaysWhichToInstall)
{
    DocumentOptions options;
    // An otherwise empty environment whose PATH points only at the empty temporary folder makes
    // the converter lookup fail. This shows the lookup uses options.environment rather than the
    // process's own.
    options.environment = QProcessEnvironment();
    options.environment.insert(QStringLiteral("PATH"), dir.path());   // holds neither converter
    const DocumentText read = readDocument(dir.write(QStringLiteral("old.doc"), "\xD0\xCF\x11\xE0 not really"), options);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.message.contains(QLatin1String("antiword or catdoc"))) << read.message.toStdString();
    EXPECT_TRUE(read.message.startsWith(QStringLiteral("Cannot extract text from Word document.")));
    EXPECT_FALSE(read.message.contains(QLatin1String("Microsoft")));
}

TEST_F(Documents, ADamagedDocThroughAntiwordGivesTheWordMessage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("antiword")).isEmpty())
        GTEST_SKIP() << "antiword is not installed (scripts/setup.sh installs it)";
    // The converter runs on 2048 bytes of one letter and cannot read them, and its failure must
    // come back as the corrupted-file message.
    const DocumentText read = readDocument(dir.write(QStringLiteral("old.doc"), QByteArray(2048, 'x')));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.message.startsWith(QStringLiteral("Cannot extract text from Word document. The file may be corrupted")))
        << read.message.toStdString();
}

TEST_F(Documents, APdfWithATextLayerGivesItsText)
{
    // The doubled backslashes put \( and \) into the PDF string, which extraction turns back into
    // plain parentheses.
    const QString path = dir.write(QStringLiteral("test.pdf"), pdfWithText("Typing test \\(one\\) of 2"));
    QString raw;
    QString error;
    ASSERT_TRUE(pdfToText(path, &raw, &error)) << error.toStdString();
    // The result is trimmed because extraction may add whitespace or line ends around the text.
    EXPECT_EQ(raw.trimmed(), QStringLiteral("Typing test (one) of 2"));
    const DocumentText read = readDocument(path);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(read.text.trimmed(), QStringLiteral("Typing test (one) of 2"));
}

TEST_F(Documents, APdfOfPicturesOnlyOrNoPdfAtAllGivesThePdfMessage)
{
    // Our own writer stores report pages as pictures: there is no text to take.
    pdf::TPDFPrint writer;
    writer.FileName = dir.file(QStringLiteral("pictures.pdf"));
    writer.BeginDoc();
    QImage page(40, 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    // The page holds a single white image and no text operators.
    writer.ImageOut(0, 0, page);
    ASSERT_TRUE(writer.EndDoc()) << writer.errorString().toStdString();
    // The picture PDF is well formed but has no text, and the fake one is only a header. Both must
    // end in the same PDF message.
    for (const QString& path : {writer.FileName, dir.write(QStringLiteral("fake.pdf"), "%PDF-1.4 nothing")}) {
        const DocumentText read = readDocument(path);
        EXPECT_FALSE(read.ok) << path.toStdString();
        EXPECT_TRUE(read.message.startsWith(QStringLiteral("Cannot extract text from PDF document.")))
            << read.message.toStdString();
        // The message must not name the format's vendor either.
        EXPECT_FALSE(read.message.contains(QLatin1String("Adobe")));
    }
}
