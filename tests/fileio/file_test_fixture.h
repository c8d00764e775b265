#pragma once
// A temporary folder and a fixed set of platform services (Windows-1252 as the
// system code page, canned web answers) for the file-object tests.
#include "platform/codepage.h"
#include "platform/services.h"
#include "platform/web_fetch.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <memory>

class FileObjectsTest : public ::testing::Test {
protected:
    FileObjectsTest()
    {
        services_->codePage = codePage_.get();
        services_->web = &web_;
    }

    testsupport::TempDir dir_;
    platform::FakeWebFetcher web_;

private:
    std::unique_ptr<platform::CodePage> codePage_ = platform::CodePage::byName(QStringLiteral("windows-1252"));
    platform::ScopedServices services_;
};
