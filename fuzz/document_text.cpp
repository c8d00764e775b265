// The text taken from a document for a new typing test. The first byte
// picks the reader (HTML, RTF, a .docx archive, a plain text file); the
// rest is the document.
#include "support/fuzz_input.h"

#include "typing_test/document_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    if (size == 0)
        return 0;
    const QByteArray document(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QString text, error;
    switch (data[0] % 4) {
    case 0:
        typing_test::htmlToText(QString::fromUtf8(document));
        break;
    case 1:
        typing_test::rtfToText(document);
        break;
    case 2:
        typing_test::docxToText(fuzz::writeInput(data + 1, size - 1, QStringLiteral("fuzz.docx")), &text, &error);
        break;
    default:
        typing_test::readDocument(fuzz::writeInput(data + 1, size - 1, QStringLiteral("fuzz.txt")));
        break;
    }
    return 0;
}
