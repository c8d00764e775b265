#pragma once
// The shared isolation with a fixed set of platform services (Windows-1252 as
// the system code page, canned web answers) for the file-object tests.
#include "platform/codepage.h"
#include "platform/web_fetch.h"
#include "support/isolation.h"

#include <gtest/gtest.h>
#include <memory>

class FileObjectsTest : public ::testing::Test {
protected:
    FileObjectsTest()
    {
        isolation_.services->codePage = codePage_.get();
        isolation_.services->web = &web_;
    }

    platform::FakeWebFetcher web_;

private:
    // Before the isolation, whose services point at them until it ends.
    std::unique_ptr<platform::CodePage> codePage_ = platform::CodePage::byName(QStringLiteral("windows-1252"));
    testsupport::Isolation isolation_;

protected:
    testsupport::TempDir& dir_ = isolation_.root;
};
