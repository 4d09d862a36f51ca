#include "ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

TEST(ProgramIcon, HasAPictureDrawnForEverySize)
{
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(picture.size(), QSize(size, size)) << "the picture is in the resources";
        EXPECT_TRUE(picture.hasAlphaChannel());
        EXPECT_EQ(qAlpha(picture.pixel(0, size - 1)), 0) << "transparent around the box";
    }
}

TEST(ProgramIcon, AtTwiceTheScaleTakesThePictureDrawnForThatSize)
{
    const QPixmap titleBar = programIcon().pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(titleBar.size(), QSize(32, 32));
    EXPECT_EQ(titleBar.toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/icons/32/" MORV2744_APPLICATION_ID ".png"))
                  .convertToFormat(QImage::Format_ARGB32));
}

// The window managers' sizes, title bar and task switcher, each with the
// picture the whole set gives at that scale, so that starting with fewer
// sizes costs no sharpness.
TEST(ProgramIcon, StartingIconListsTheWindowManagersSizesDrawnAsTheWholeSetDrawsThem)
{
    const QIcon wholeSet = programIcon();
    for (qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const QIcon starting = startingProgramIcon(scale);
        EXPECT_EQ(starting.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        for (const QSize &size : starting.availableSizes()) {
            SCOPED_TRACE(size.width());
            const QPixmap picture = starting.pixmap(size, scale);
            EXPECT_EQ(picture.size(), wholeSet.pixmap(size, scale).size());
            EXPECT_EQ(picture.toImage().convertToFormat(QImage::Format_ARGB32),
                      wholeSet.pixmap(size, scale).toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
}
