#pragma once
// Private folders and a fixed set of platform services (Windows-1252 as the
// system code page, canned web answers) for the file-object tests.
#include "platform/codepage.h"
#include "platform/services.h"
#include "support/platform/fake_web_fetcher.h"
#include "support/private_folders.h"

#include <gtest/gtest.h>
#include <memory>

class FileObjectsTest : public ::testing::Test {
protected:
    FileObjectsTest()
    {
        services_->codePage = codePage_.get();
        services_->web = &web_;
    }

    platform::FakeWebFetcher web_;

private:
    // Before the services, which point at them until they end.
    std::unique_ptr<platform::CodePage> codePage_ = platform::CodePage::byName(QStringLiteral("windows-1252"));
    testsupport::PrivateFolders folders_;
    platform::ScopedServices services_;

protected:
    testsupport::TempDir& dir_ = folders_.root;
};
