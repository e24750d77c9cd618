// A planet's own look against the recording kit, in a scratch working directory that holds
// the planet files of each case: its own model, else the planet model's duplicate painted
// with its own map, else the plain duplicate; the inset image is the shared one throughout.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/view/recording_fixture.h"
#include "view/body_setup.h"
#include "view/inset_map.h"

namespace fs = std::filesystem;

namespace {

class PlanetLookTest : public WorkingDirectoryTest {
protected:

    // Fresh asset folder holding copies of these files of data/asset.
    void useAssets(const std::vector<std::string>& files) {
        fs::remove_all("asset");
        fs::create_directories("asset");
        for (const std::string& file : files)
            fs::copy_file(fs::path(ORBELUNE_DATA_DIR) / "asset" / file, fs::path("asset") / file);
    }

};

const PlanetSetUp& setUpOf(const char* stem) {
    for (const PlanetSetUp& setUp : kPlanetSetUps)
        if (std::string(setUp.fileStem) == stem) return setUp;
    ADD_FAILURE() << "no planet " << stem;
    return kPlanetSetUps[0];
}

TEST_F(PlanetLookTest, EachPlanetTakesItsOwnFilesAndFallsBackToThePlanetModel) {
    struct Case {
        const char* what;
        const char* planet;
        std::vector<std::string> files;  // in asset/
        const char* modelPath;           // the planet's model handle names this file
        bool duplicate;                  // the model is a duplicate of the planet model
        const char* paintPath;           // painted on the model, or nullptr
    };
    const Case cases[] = {
        {"own map on the duplicate", "mars", {"planet.mqo", "planet.png", "mars.png"}, "asset/planet.mqo",
         true, "asset/mars.png"},
        {"no own map: the plain duplicate", "jupiter", {"planet.mqo", "planet.png"}, "asset/planet.mqo", true,
         nullptr},
        {"another planet's map is not used", "venus", {"planet.mqo", "planet.png", "mars.png"}, "asset/planet.mqo",
         true, nullptr},
        {"own model, its map left to the model", "saturn", {"planet.mqo", "planet.png", "saturn.mqo", "saturn.png"},
         "asset/saturn.mqo", false, nullptr},
        {"own model missing: the duplicate with the own map", "saturn", {"planet.mqo", "planet.png", "saturn.png"},
         "asset/planet.mqo", true, "asset/saturn.png"},
        {"own model without the planet model", "saturn", {"saturn.mqo"}, "asset/saturn.mqo", false, nullptr},
        {"no planet model: nothing to paint", "neptune", {"planet.png", "neptune.png"}, "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kitRecordReset();
        useAssets(c.files);
        const int planetModel = kitLoadModel("asset/planet.mqo");
        const int planetImage = kitLoadImage("asset/planet.png");
        const PlanetSetUp& setUp = setUpOf(c.planet);
        BodyRecord planet{};
        kitRecordClearCalls();
        setUpPlanetBodyWithOwnLook(planet, planetModel, setUp, planetImage);

        EXPECT_TRUE(planet.name == std::u16string_view(setUp.name));
        EXPECT_FLOAT_EQ(planet.insetRadius, setUp.insetRadius);
        EXPECT_EQ(planet.textureHandle, planetImage) << "the inset map keeps the shared image";
        EXPECT_EQ(kitRecordModelPath(planet.modelHandle), c.modelPath);
        if (planet.modelHandle >= 0) {
            EXPECT_NE(planet.modelHandle, planetModel) << "never the source itself";
        }

        const std::vector<DuplicateCall> duplicates = duplicateCalls();
        EXPECT_EQ(!duplicates.empty() && duplicates[0].model >= 0, c.duplicate);
        const std::vector<ModelCall> scales = modelCalls(kCallSetModelScale);
        if (planet.modelHandle >= 0) {
            ASSERT_EQ(scales.size(), 1u);
            EXPECT_EQ(scales[0].model, planet.modelHandle);
            const KitVec3 scale = scales[0].value;
            EXPECT_FLOAT_EQ(scale.x, 0.6f);
            EXPECT_FLOAT_EQ(scale.y, 0.6f);
            EXPECT_FLOAT_EQ(scale.z, 0.6f);
        }
        const std::vector<PaintCall> paints = paintCalls();
        if (c.paintPath == nullptr) {
            EXPECT_TRUE(paints.empty());
        } else {
            ASSERT_EQ(paints.size(), 1u);
            EXPECT_EQ(paints[0].model, planet.modelHandle);
            EXPECT_EQ(kitRecordImagePath(paints[0].image), c.paintPath);
        }
    }
}

// The inset map is not to scale, but its circles keep the planets' order outward from the
// Sun, the Earth's circle (45 pixels) between Venus's and Mars's, and every planet's image
// (3 pixels each side of its place) inside the map.
TEST(PlanetSetUps, InsetCirclesGrowOutwardFromTheSunAndStayInsideTheMap) {
    const int halfSizePx = std::min({kInsetRightPx - kInsetCentreXPx, kInsetCentreXPx - kInsetLeftPx,
                                     kInsetBottomPx - kInsetCentreYPx, kInsetCentreYPx - kInsetTopPx});
    EXPECT_GT(kPlanetSetUps[kMercury].insetRadius, 0.0f);
    for (int i = 1; i < 7; ++i) {
        EXPECT_GT(kPlanetSetUps[i].insetRadius, kPlanetSetUps[i - 1].insetRadius) << kPlanetSetUps[i].fileStem;
    }
    EXPECT_LT(kPlanetSetUps[kVenus].insetRadius, 45.0f);
    EXPECT_GT(kPlanetSetUps[kMars].insetRadius, 45.0f);
    EXPECT_LE(kPlanetSetUps[kNeptune].insetRadius + 3.0f, static_cast<float>(halfSizePx));
}

// The files a planet tries are its English name in lower case, under asset/.
TEST_F(PlanetLookTest, ThePlanetsFilesAreTheirEnglishNames) {
    useAssets({"planet.mqo", "planet.png"});
    const int planetModel = kitLoadModel("asset/planet.mqo");
    const int planetImage = kitLoadImage("asset/planet.png");
    kitRecordClearCalls();
    BodyRecord planets[7]{};
    for (int i = 0; i < 7; ++i) setUpPlanetBodyWithOwnLook(planets[i], planetModel, kPlanetSetUps[i], planetImage);
    std::vector<std::string> tried;
    for (const LoadCall& load : loadCalls()) tried.push_back(load.path);
    EXPECT_EQ(tried, (std::vector<std::string>{
                         "asset/mercury.mqo", "asset/mercury.png", "asset/venus.mqo", "asset/venus.png",
                         "asset/mars.mqo", "asset/mars.png", "asset/jupiter.mqo", "asset/jupiter.png",
                         "asset/saturn.mqo", "asset/saturn.png", "asset/uranus.mqo", "asset/uranus.png",
                         "asset/neptune.mqo", "asset/neptune.png"}));
}

}  // namespace
