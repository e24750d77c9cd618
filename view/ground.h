// The ground: a dark bowl below the horizon with a low hill line on its rim, drawn at the
// world origin exactly as its model file defines it. The frame composition draws it before
// the figures in the space view and after them in the ground view.
#pragma once

// Loads "asset/ground.mqo"; -1 when it is missing, and then no ground is drawn.
int loadGroundModel();
void drawGround(int groundModel);
