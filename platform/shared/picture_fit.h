// Where the program's fixed-size picture goes in a window that a window manager made another
// size (a tiling window manager does): scaled by one factor to fill the window as far as its
// aspect allows, centred, the rest of the window left as bars. The mouse is mapped back the
// same way, so a click lands on what is drawn under it.
#pragma once

// The picture's rectangle in the window, in window pixels from the top-left corner.
struct PictureFit {
    int left = 0, top = 0, width = 0, height = 0;
};

// The picture of pictureW x pictureH in a window of windowW x windowH. A window of the
// picture's own size gives the picture's own rectangle.
PictureFit fitPicture(int pictureW, int pictureH, int windowW, int windowH);

// A window pixel as a pixel of the picture: inside the picture 0..pictureW-1 and
// 0..pictureH-1, on the bars beyond those ranges.
void windowToPicture(const PictureFit& fit, int pictureW, int pictureH, int windowX, int windowY, int& pictureX,
                     int& pictureY);
