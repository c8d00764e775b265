#pragma once
// Byte-for-byte comparison against expected ("golden") files kept under
// tests/golden/. Run a test with KORVALA_UPDATE_GOLDEN=1 to (re)write the
// expected file from the actual bytes; review the diff before committing.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// Path of a file in the tests' source folder, e.g. "golden/settings/a.dyn".
QString testDataPath(const QString& relative);

// Succeeds when `actual` equals the golden file byte for byte; on failure the
// message names the first differing offset.
::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& goldenRelative);

} // namespace testsupport

#define EXPECT_GOLDEN(actual, golden) EXPECT_TRUE(::testsupport::matchesGolden((actual), (golden)))
