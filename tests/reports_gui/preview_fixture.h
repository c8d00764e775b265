#pragma once
// A preview window over a fake printer, with the English texts and scripted
// message boxes, and a document of simply drawn pages.
#include "support/test_workspace.h"

#include "platform/gui/fakes/scripted_modal_runner.h"
#include "platform/print/fake_printers.h"
#include "reports/gui/preview_form.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace reports_test {

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest()
    {
        env.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/"));
        EXPECT_EQ(env.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    }

    // A window whose EndDoc returns at once, counting the modal runs.
    std::unique_ptr<reports::TPreviewForm> makeForm()
    {
        auto form = std::make_unique<reports::TPreviewForm>(printers, env.texts, env.dialogs);
        form->resize(1000, 700);
        return form;
    }

    // Begins a document of `count` pages, each filled with its own colour
    // (page 1 red, page 2 blue, then green), and ends it.
    void drawPages(reports::TPreviewForm& form, int count, bool end = true)
    {
        form.BeginDoc();
        const QColor colours[] = {Qt::red, Qt::blue, Qt::green};
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                form.NewPage();
            QPainter* canvas = form.GetCanvas();
            canvas->fillRect(QRect(QPoint(0, 0), form.PageSize()), colours[i % 3]);
        }
        if (end)
            form.EndDoc();
    }

    testsupport::TestWorkspace env;
    platform::print::FakePrinters printers;   // no printer unless a test adds one
    int modalRuns = 0;
    platform::ScriptedModalRunner runner{[this](QDialog&) {
        ++modalRuns;
        return int(QDialog::Rejected);
    }};
    platform::ScopedModalRunner useRunner{&runner};
};

} // namespace reports_test
