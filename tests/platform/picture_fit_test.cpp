// The picture in a window of another size: its rectangle keeps the aspect and fills the
// binding side, and the mouse maps back onto what is drawn under it.
#include "platform/shared/picture_fit.h"

#include <gtest/gtest.h>

TEST(PictureFit, ThePictureFillsTheBindingSideCentredWithItsAspect) {
    struct {
        int windowW, windowH;
        PictureFit fit;
    } cases[] = {
        {1152, 648, {0, 0, 1152, 648}},     // its own size: untouched
        {2304, 1296, {0, 0, 2304, 1296}},   // twice: fills it
        {1920, 1080, {0, 0, 1920, 1080}},   // the same aspect
        {1728, 1080, {0, 54, 1728, 972}},   // taller: bars above and below
        {1920, 648, {384, 0, 1152, 648}},   // wider: bars left and right, no scaling
        {1600, 1200, {0, 150, 1600, 900}},  // 4:3
        {576, 324, {0, 0, 576, 324}},       // smaller: scaled down
        {1153, 649, {0, 0, 1153, 649}},     // a pixel more: rounded, never past the window
        {1, 1000, {0, 499, 1, 1}},          // a sliver still holds a pixel
    };
    for (const auto& c : cases) {
        const PictureFit fit = fitPicture(1152, 648, c.windowW, c.windowH);
        EXPECT_EQ(fit.left, c.fit.left) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(fit.top, c.fit.top) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(fit.width, c.fit.width) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(fit.height, c.fit.height) << c.windowW << "x" << c.windowH;
        EXPECT_LE(fit.left + fit.width, c.windowW);
        EXPECT_LE(fit.top + fit.height, c.windowH);
    }
}

TEST(PictureFit, TheMouseLandsOnThePicturePixelDrawnUnderIt) {
    struct {
        int windowW, windowH, windowX, windowY, pictureX, pictureY;
    } cases[] = {
        {1152, 648, 0, 0, 0, 0},          // its own size: the identity
        {1152, 648, 1151, 647, 1151, 647},
        {2304, 1296, 2303, 1295, 1151, 647},  // twice: each picture pixel is 2 x 2
        {2304, 1296, 3, 2, 1, 1},
        {1728, 1080, 0, 54, 0, 0},        // the picture's top-left corner below the bar
        {1728, 1080, 1727, 1025, 1151, 647},
        {1728, 1080, 864, 540, 576, 324},  // the centre
        {1728, 1080, 100, 10, 67, -29},    // on the top bar: above the picture
        {1920, 648, 383, 300, -1, 300},    // on the left bar
        {1920, 648, 1536, 300, 1152, 300}, // on the right bar
    };
    for (const auto& c : cases) {
        const PictureFit fit = fitPicture(1152, 648, c.windowW, c.windowH);
        int x = -99, y = -99;
        windowToPicture(fit, 1152, 648, c.windowX, c.windowY, x, y);
        EXPECT_EQ(x, c.pictureX) << c.windowW << "x" << c.windowH << " at " << c.windowX << ", " << c.windowY;
        EXPECT_EQ(y, c.pictureY) << c.windowW << "x" << c.windowH << " at " << c.windowX << ", " << c.windowY;
    }
}
