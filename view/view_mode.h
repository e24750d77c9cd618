// The two ways of looking at the sky: from the ground at the centre of the sky sphere, or
// from space, circling the sphere.
#pragma once
#include <cstdint>

enum ViewMode : int32_t {
    kGroundView = 0,  // the observer at the centre looks out
    kSpaceView = 1,   // the camera circles the sphere at 200 and looks at its centre
};
