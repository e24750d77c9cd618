/*
 * Loads the ground model and draws it by its handle.
 */
#include "view/ground.h"

#include "platform/kit.h"

int loadGroundModel() { return kitLoadModel("asset/ground.mqo"); }

void drawGround(int groundModel) { kitDrawModel(groundModel); }
