// The programs' icons: every size a desktop asks for, drawn (not empty), and
// the two programs told apart.
#include "toolbox/gui/program_icons.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using toolbox::ProgramIcon;

// The share of a picture's pixels that are at least half opaque.
double inkShare(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                ++ink;
    return double(ink) / (image.width() * image.height());
}

TEST(ProgramIcons, EverySizeIsDrawnAndTheProgramsDiffer)
{
    for (const ProgramIcon which : {ProgramIcon::Coursewright, ProgramIcon::Tallyhawk}) {
        const QIcon icon = toolbox::programIcon(which);
        ASSERT_FALSE(icon.isNull());
        for (int size : {16, 32, 48, 256}) {
            const QImage image = icon.pixmap(size, size).toImage();
            EXPECT_EQ(image.size(), QSize(size, size)) << size;
            // A picture that fills the square well, with transparent corners.
            EXPECT_GT(inkShare(image), 0.4) << size;
            EXPECT_EQ(qAlpha(image.convertToFormat(QImage::Format_ARGB32).pixel(0, 0)), 0) << size;
        }
    }
    const QImage editor = toolbox::programPixmap(ProgramIcon::Coursewright, 48).toImage();
    const QImage monitor = toolbox::programPixmap(ProgramIcon::Tallyhawk, 48).toImage();
    EXPECT_NE(editor, monitor);
}

} // namespace
