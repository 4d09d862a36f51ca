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
