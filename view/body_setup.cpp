/*
 * Fills the render records of the Sun, the Moon and the planets with label, scaled model, model
 * handle and inset-map image. The Sun and the Moon load their own files, while a planet gets the
 * planet model and image from the caller, so these must be loaded first. A planet tries its own
 * model, then falls back to a duplicate of the planet model, painted if its image loads.
 */
#include "view/body_setup.h"

#include <string>

#include "platform/kit.h"
#include "platform/shared/text16.h"

// The radii grow by 15 pixels per orbit; 45, between Venus and Mars, is the step of the Earth's
// orbit and has no entry.
const PlanetSetUp kPlanetSetUps[7] = {
    {u"水星", 15.0f, "mercury"}, {u"金星", 30.0f, "venus"},    {u"火星", 60.0f, "mars"},
    {u"木星", 75.0f, "jupiter"}, {u"土星", 90.0f, "saturn"},   {u"天王星", 105.0f, "uranus"},
    {u"海王星", 120.0f, "neptune"},
};

namespace {
void scaleEvenly(int model, float scale) { kitSetModelScale(model, KitVec3{scale, scale, scale}); }
}  // namespace

void setUpSunBody(SunRecord& sun) {
    const int earthImage = kitLoadImage("asset/earth.png");
    const int sunImage = kitLoadImage("asset/sun.png");
    const int sunModel = kitLoadModel("asset/sun.mqo");
    copyText16(sun.body.name, 32, u"太陽");
    scaleEvenly(sunModel, kSunModelScale);
    sun.body.modelHandle = sunModel;
    sun.body.textureHandle = sunImage;
    sun.earthTextureHandle = earthImage;
}

void setUpMoonBody(BodyRecord& moon) {
    const int moonImage = kitLoadImage("asset/moon.png");
    const int moonModel = kitLoadModel("asset/moon.mqo");
    copyText16(moon.name, 32, u"月");
    scaleEvenly(moonModel, kMoonModelScale);
    moon.modelHandle = moonModel;
    moon.textureHandle = moonImage;
}

void setUpPlanetBody(BodyRecord& planet, int planetModel, const char16_t* name, float insetRadiusPx,
                     int planetImage) {
    copyText16(planet.name, 32, name);
    // A handle for each planet keeps position, airlight and texture apart, since drawing sets them
    // by model handle.
    const int model = kitDuplicateModel(planetModel);
    scaleEvenly(model, kPlanetModelScale);
    planet.modelHandle = model;
    planet.insetRadius = insetRadiusPx;
    planet.textureHandle = planetImage;
}

void setUpPlanetBodyWithOwnLook(BodyRecord& planet, int planetModel, const PlanetSetUp& setUp,
                                int planetImage) {
    const std::string ownFiles = std::string("asset/") + setUp.fileStem;
    const int ownModel = kitLoadModel((ownFiles + ".mqo").c_str());
    // A negative handle means that the model did not load; "mars" tries asset/mars.mqo here and
    // asset/mars.png below.
    if (ownModel >= 0) {
        // A model of its own carries its own colours and textures.
        copyText16(planet.name, 32, setUp.name);
        scaleEvenly(ownModel, kPlanetModelScale);
        planet.modelHandle = ownModel;
        planet.insetRadius = setUp.insetRadius;
        planet.textureHandle = planetImage;
        return;
    }
    // This must come before the painting, which needs the duplicate's handle in the record.
    setUpPlanetBody(planet, planetModel, setUp.name, setUp.insetRadius, planetImage);
    const int ownImage = kitLoadImage((ownFiles + ".png").c_str());
    if (ownImage >= 0) kitSetModelTexture(planet.modelHandle, ownImage);
}
