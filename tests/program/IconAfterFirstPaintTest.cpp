#include "IconAfterFirstPaint.h"
#include "ProgramIcon.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QList<QSize> squares(std::initializer_list<int> sides)
{
    QList<QSize> sizes;
    for (int side : sides)
        sizes.append(QSize(side, side));
    return sizes;
}

// The program sets the starting icon on the application; the window carries
// it until it has been painted, and the whole set after.
TEST(IconAfterFirstPaint, WindowCarriesTheStartingSizesUntilShownThenTheWholeSet)
{
    QApplication::setWindowIcon(startingProgramIcon());
    QWidget window;
    completeProgramIconAfterFirstPaint(window);
    EXPECT_EQ(window.windowIcon().availableSizes(), squares({16, 32}));
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowIcon().availableSizes().size() > 2; }));
    EXPECT_EQ(window.windowIcon().availableSizes(), squares({16, 22, 24, 32, 48, 64, 128, 256}));
    QApplication::setWindowIcon(QIcon());
}

} // namespace
