#include "platform/shared/picture_fit.h"

#include <algorithm>
#include <cmath>

PictureFit fitPicture(int pictureW, int pictureH, int windowW, int windowH) {
    PictureFit fit{0, 0, pictureW, pictureH};
    if (pictureW <= 0 || pictureH <= 0 || windowW <= 0 || windowH <= 0) return fit;
    if (windowW == pictureW && windowH == pictureH) return fit;
    // The side that binds sets the scale; the other is rounded and never passes the window.
    const double scale = std::min(static_cast<double>(windowW) / pictureW, static_cast<double>(windowH) / pictureH);
    fit.width = std::clamp(static_cast<int>(std::lround(pictureW * scale)), 1, windowW);
    fit.height = std::clamp(static_cast<int>(std::lround(pictureH * scale)), 1, windowH);
    fit.left = (windowW - fit.width) / 2;
    fit.top = (windowH - fit.height) / 2;
    return fit;
}

void windowToPicture(const PictureFit& fit, int pictureW, int pictureH, int windowX, int windowY, int& pictureX,
                     int& pictureY) {
    if (fit.width <= 0 || fit.height <= 0) {
        pictureX = windowX;
        pictureY = windowY;
        return;
    }
    // The picture pixel whose scaled square holds the window pixel's centre.
    pictureX = static_cast<int>(std::floor((windowX - fit.left + 0.5) * pictureW / fit.width));
    pictureY = static_cast<int>(std::floor((windowY - fit.top + 0.5) * pictureH / fit.height));
}
