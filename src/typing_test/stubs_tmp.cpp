// Bodies still to come; the headers are the interface.
#include "typing_test/custom_test.h"
#include "typing_test/document_text.h"
#include "typing_test/test_folders.h"
#include "typing_test/test_library.h"
#include "typing_test/test_pack.h"
#include "typing_test/test_text.h"
#include "typing_test/typing_test.h"

namespace typing_test {
// Leaves entries_ as it is, without clearing or listing anything.
void TestLibrary::build(const QString&, const QString&, const LibraryOptions&) {}
QStringList TestLibrary::displayNames() const { return {}; }
int TestLibrary::indexOf(const QString&) const { return -1; }
const LibraryEntry* TestLibrary::find(const QString&) const { return nullptr; }
// Reports failure without setting *message, so the caller's message stays as it was.
bool TestLibrary::remove(int, QString*) { return false; }
QStringList listWebFolder(const QString&, platform::WebFetcher&) { return {}; }
// The default DocumentText has ok false and an empty message.
DocumentText readDocument(const QString&, const DocumentOptions&) { return {}; }
QString htmlToText(const QString&) { return {}; }
QString rtfToText(const QByteArray&) { return {}; }
// Returns false without setting *text or *error.
bool docxToText(const QString&, QString*, QString*) { return false; }
bool pdfToText(const QString&, QString*, QString*) { return false; }
int ImportPack(const QString&, const QString&, const QDateTime&, QString*) { return -1; }
QString packImportedMessage(int, bool) { return {}; }
ExportedPack exportTestPack(const CustomTestFields&, const QString&, const QDateTime&) { return {}; }
}
