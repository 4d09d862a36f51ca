/*
 * Compares the program's icons with the PNG pictures kept in the resources under :/icons/<size>/.
 * Single pictures are loaded directly as a QImage, while the last test builds a reference QIcon
 * with addFile and compares pixmaps at several scales. Both sides of a picture comparison are
 * converted to one image format first, because QImage holds pictures of different formats to be
 * unequal.
 */
#include "ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(ProgramIcon, HasAPictureDrawnForEverySize)
{
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        // A missing resource gives a null picture, so the test stops here before it reads pixels
        // outside it.
        ASSERT_EQ(picture.size(), QSize(size, size)) << "the picture is in the resources";
        EXPECT_TRUE(picture.hasAlphaChannel());
        EXPECT_EQ(qAlpha(picture.pixel(0, size - 1)), 0) << "transparent around the box";
    }
}

TEST(ProgramIcon, AtTwiceTheScaleTakesThePictureDrawnForThatSize)
{
    // 16 logical pixels at ratio 2.0 make 32 device pixels, and QPixmap::size counts device
    // pixels.
    const QPixmap titleBar = programIcon().pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(titleBar.size(), QSize(32, 32));
    EXPECT_EQ(titleBar.toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/icons/32/" MORV2744_APPLICATION_ID ".png"))
                  .convertToFormat(QImage::Format_ARGB32));
}

// Widgets that show the window's icon paint it into a rectangle: the
// picture drawn for that size, centred, neither stretched nor moved.
TEST(ProgramIcon, PaintsThePictureDrawnForTheRectangleInIt)
{
    QImage canvas(48, 48, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The rectangle covers pixels 8 to 39 both ways, which leaves (4, 4) in the untouched border.
    programIcon().paint(&painter, QRect(8, 8, 32, 32));
    painter.end();
    EXPECT_EQ(canvas.copy(8, 8, 32, 32),
              QImage(QStringLiteral(":/icons/32/" MORV2744_APPLICATION_ID ".png"))
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(qAlpha(canvas.pixel(4, 4)), 0) << "nothing outside the rectangle";
}

// Qt's own icon of the drawn pictures, all read at once: what the program's
// icons, which read a picture only when asked for it, must show at every
// scale.
QIcon iconOfEveryDrawing()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1/" MORV2744_APPLICATION_ID ".png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

struct ListedIcon
{
    const char *name;
    QIcon (*make)();
    QList<int> sizes;
};

TEST(ProgramIcon, EachIconListsItsSizesDrawnAsQtDrawsThemAtEveryScale)
{
    const QIcon reference = iconOfEveryDrawing();
    const ListedIcon icons[] = {
        {"whole set", programIcon, {16, 22, 24, 32, 48, 64, 128, 256}},
        {"starting icon: the title bar's and the task switcher's", startingProgramIcon, {16, 32}},
    };
    for (const ListedIcon &listed : icons) {
        SCOPED_TRACE(listed.name);
        const QIcon icon = listed.make();
        QList<QSize> sizes;
        for (int size : listed.sizes)
            sizes.append(QSize(size, size));
        // The lists are compared in order, so the icon must report its sizes from smallest to
        // largest.
        EXPECT_EQ(icon.availableSizes(), sizes);
        // A scale may ask for a size the icon does not list: 16 at 3.0 is 48 pixels, which the
        // starting icon must show like the reference although it lists 16 and 32. Others, such as
        // 22 at 1.25, match no drawing, and the scaled result must still agree.
        for (qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
            for (const QSize &size : sizes) {
                SCOPED_TRACE(testing::Message() << size.width() << " at " << scale);
                const QPixmap picture = icon.pixmap(size, scale);
                const QPixmap expected = reference.pixmap(size, scale);
                EXPECT_EQ(picture.size(), expected.size());
                EXPECT_EQ(picture.toImage().convertToFormat(QImage::Format_ARGB32),
                          expected.toImage().convertToFormat(QImage::Format_ARGB32));
            }
        }
    }
}

} // namespace
