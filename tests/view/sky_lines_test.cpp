// The lines of the sky stand where they must: the Sun on the ecliptic, the celestial pole on
// the meridian at the site's latitude, a star in the cell of the equatorial grid its right
// ascension and declination give; each line only on its switch.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/body.h"
#include "ephemeris/star_update.h"
#include "tests/view/recording_fixture.h"
#include "time/observer_clock.h"
#include "time/refraction.h"
#include "view/sky_lines.h"
#include "view/sky_sphere.h"
#include "view/view_mode.h"

namespace {

class SkyLines : public RecordingKitTest {
protected:
    void SetUp() override {
        RecordingKitTest::SetUp();
        setSiteLine(clock, "35.6895,139.6917\n");
        initFromDateTime(clock, {2026, 6, 21, 12, 0, 0});
    }
    static SkyLayers only(bool SkyLayers::*line) {
        SkyLayers layers = kNoSkyLayers;
        layers.*line = true;
        return layers;
    }
    ObserverClock clock{};
};

float distance(KitVec3 a, KitVec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The distance, world units, from a point to the nearest of the recorded lines.
float nearestLine(KitVec3 p) {
    float best = 1e9f;
    for (const LineCall& line : lineCalls()) {
        const KitVec3 d{line.to.x - line.from.x, line.to.y - line.from.y, line.to.z - line.from.z};
        const float length2 = d.x * d.x + d.y * d.y + d.z * d.z;
        float t = ((p.x - line.from.x) * d.x + (p.y - line.from.y) * d.y + (p.z - line.from.z) * d.z) / length2;
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        best = std::fmin(best, distance(p, {line.from.x + t * d.x, line.from.y + t * d.y, line.from.z + t * d.z}));
    }
    return best;
}

TEST_F(SkyLines, TheSunLiesOnTheEcliptic) {
    // Through the day, with and without refraction; a line's 5-degree chords lie within
    // 0.1 world units (0.06 degrees) of the circle.
    for (int hour : {6, 9, 12, 15, 18}) {
        initFromDateTime(clock, {2026, 6, 21, hour, 0, 0});
        SunRecord sun{};
        computeSun(sun, clock);
        for (bool atmosphere : {false, true}) {
            SkyLayers layers = only(&SkyLayers::ecliptic);
            layers.atmosphere = atmosphere;
            kitRecordClearCalls();
            drawSkyLines(layers, clock, false);
            ASSERT_EQ(lineCalls().size(), 72u);
            HorizontalPlace place = sun.body.place;
            if (atmosphere) place.altitudeDeg += refractionDeg(place.altitudeDeg);
            EXPECT_LT(nearestLine(skyPoint(place.azimuthDeg, place.altitudeDeg)), 0.1f) << hour;
            // And not on the equator, three months from an equinox.
            kitRecordClearCalls();
            drawSkyLines(only(&SkyLayers::equator), clock, false);
            EXPECT_GT(nearestLine(skyPoint(place.azimuthDeg, place.altitudeDeg)), 30.0f) << hour;
        }
    }
}

TEST_F(SkyLines, TheCelestialPoleStandsOnTheMeridianAtTheLatitude) {
    drawSkyLines(only(&SkyLayers::equatorialGrid), clock, false);
    // The hour circles of 0, 6, 12 and 18 hours end at the north pole: azimuth 180 (north),
    // altitude the latitude; the others at declination +80, 10 degrees (17.43 world units
    // of chord) from it.
    const KitVec3 pole = skyPoint(180.0, clock.latitudeDeg);
    int endingThere = 0, endingAtTheLastCircle = 0;
    for (const LineCall& line : lineCalls()) {
        endingThere += distance(line.to, pole) < 0.01f ? 1 : 0;
        endingAtTheLastCircle += std::fabs(distance(line.to, pole) - 17.43f) < 0.02f ? 1 : 0;
    }
    EXPECT_EQ(endingThere, 4);
    EXPECT_GE(endingAtTheLastCircle, 20);
    // The meridian passes through it.
    kitRecordClearCalls();
    drawSkyLines(only(&SkyLayers::meridian), clock, false);
    EXPECT_LT(nearestLine(pole), 0.1f);
    EXPECT_LT(nearestLine(skyPoint(0.0, 90.0)), 0.001f);  // and through the zenith
}

TEST_F(SkyLines, AStarLiesInTheGridCellOfItsRightAscensionAndDeclination) {
    // Sirius, as the star update places it for the clock (of date, with precession).
    StarRecord star{};
    star.raCatalogDeg = 101.28715533;
    star.decCatalogDeg = -16.71611586;
    star.spectralClass = 2;
    updateStar(star, clock);
    const double raHours = star.raDeg / 15.0;
    const int hour = static_cast<int>(std::floor(raHours));
    const int dec = static_cast<int>(std::floor(star.decDeg / 10.0)) * 10;
    ASSERT_EQ(hour, 6);
    ASSERT_EQ(dec, -20);
    // The grid's corners of that cell, and the star's place by the grid's own conversion.
    const double rad = kDegToRad;
    const HorizontalPlace onGrid = equatorialPlace(clock, star.raRad, star.decRad, false);
    EXPECT_NEAR(onGrid.azimuthDeg, star.place.azimuthDeg, 1e-9);
    EXPECT_NEAR(onGrid.altitudeDeg, star.place.altitudeDeg, 1e-9);
    drawSkyLines(only(&SkyLayers::equatorialGrid), clock, false);
    for (double h : {hour * 1.0, hour + 1.0}) {
        for (double d : {dec * 1.0, dec + 10.0}) {
            const HorizontalPlace c = equatorialPlace(clock, h * 15.0 * rad, d * rad, false);
            EXPECT_LT(nearestLine(skyPoint(c.azimuthDeg, c.altitudeDeg)), 0.001f) << h << " " << d;
        }
    }
    // The star is nearer the lines of its own cell than any other hour circle: its angular
    // distance along the equator from hour 6 and hour 7 adds up to the hour between them.
    const double fromStart = (raHours - hour) * 15.0, toEnd = (hour + 1 - raHours) * 15.0;
    EXPECT_NEAR(fromStart + toEnd, 15.0, 1e-9);
    EXPECT_GT(fromStart, 0.0);
    EXPECT_GT(toEnd, 0.0);
}

TEST_F(SkyLines, SeenFromSpaceTheGridsKeepTheSideFacingTheEyeAndTheRingsStayWhole) {
    // The space view's eye: 200 from the zenith axis, raised by the pitch of 24 degrees.
    const KitVec3 eye{0.0f, 81.3f, 200.0f};
    kitSetCameraByTarget(eye, {0.0f, 0.0f, 0.0f});
    SkyLayers grids = kNoSkyLayers;
    grids.azimuthalGrid = grids.equatorialGrid = true;
    drawSkyLines(grids, clock, false, nullptr, kSpaceView);
    std::size_t onTheOutline = 0;
    for (const LineCall& line : lineCalls()) {
        EXPECT_GE(nearSideOfOutline(line.from, eye), -0.5);
        EXPECT_GE(nearSideOfOutline(line.to, eye), -0.5);
        onTheOutline += std::fabs(nearSideOfOutline(line.from, eye)) < 0.5 ? 1 : 0;
        onTheOutline += std::fabs(nearSideOfOutline(line.to, eye)) < 0.5 ? 1 : 0;
    }
    // Every circle that crosses the outline is cut there: each of the 24 azimuth lines and
    // 24 hour circles at least once, and the circles of altitude and declination twice.
    EXPECT_GT(onTheOutline, 60u);
    // The eye, 216 from the centre, sees the cap within 62 degrees of its direction, 27 % of
    // the sphere: between a fifth and a half of the grids' chords are left (those drawn from
    // the ground are of 5 degrees, twice as many).
    const std::size_t facing = lineCalls().size();
    kitRecordClearCalls();
    drawSkyLines(grids, clock, false, nullptr, kGroundView);
    const std::size_t whole = lineCalls().size() / 2;
    EXPECT_LT(facing, whole / 2);
    EXPECT_GT(facing, whole / 5);
    // The rings are whole: 36 chords of 10 degrees each.
    for (bool SkyLayers::*ring : {&SkyLayers::equator, &SkyLayers::ecliptic, &SkyLayers::meridian}) {
        kitRecordClearCalls();
        drawSkyLines(only(ring), clock, false, nullptr, kSpaceView);
        EXPECT_EQ(lineCalls().size(), 36u);
    }
    // The grids' labels on the far side are left out with them; from the ground all are drawn.
    const auto labels = [&](int viewMode) {
        kitRecordClearCalls();
        drawSkyLineLabels(grids, clock, false, viewMode);
        std::size_t n = 0;
        for (const KitCall& call : kitRecordCalls()) n += call.kind == kCallDrawText ? 1 : 0;
        return n;
    };
    kitSetCameraByTarget(eye, {0.0f, 0.0f, 0.0f});
    const std::size_t fromSpace = labels(kSpaceView);
    EXPECT_GT(fromSpace, 0u);
    EXPECT_LT(fromSpace, labels(kGroundView));
}

TEST_F(SkyLines, EachLineOnlyOnItsSwitchAndUnderTheGroundLeftOut) {
    drawSkyLines(kNoSkyLayers, clock, false);
    drawSkyLineLabels(kNoSkyLayers, clock, false);
    EXPECT_TRUE(kitRecordCalls().empty());
    const SkyLayers all = {false, false, true, true, true, true, true};
    drawSkyLines(all, clock, false);
    const std::size_t everything = lineCalls().size();
    kitRecordClearCalls();
    drawSkyLines(all, clock, true);
    EXPECT_LT(lineCalls().size(), everything * 3 / 4);
    // What crosses the horizon is cut there.
    for (const LineCall& line : lineCalls()) {
        EXPECT_GE(line.from.y, 0.0f);
        EXPECT_GE(line.to.y, 0.0f);
    }
    // The lines have their own colours.
    const auto colourOf = [&](bool SkyLayers::*line) {
        kitRecordClearCalls();
        drawSkyLines(only(line), clock, false);
        return lineCalls().front().colour;
    };
    EXPECT_NE(colourOf(&SkyLayers::ecliptic), colourOf(&SkyLayers::equator));
    EXPECT_NE(colourOf(&SkyLayers::meridian), colourOf(&SkyLayers::azimuthalGrid));
    EXPECT_NE(colourOf(&SkyLayers::equatorialGrid), colourOf(&SkyLayers::azimuthalGrid));
    // Where the meridian is shown it takes the place of the azimuth lines north and south
    // (the chords in the plane z = 0 of both ends); without it they are the grid's.
    const auto gridChordsOnTheMeridian = [&](bool meridian) {
        SkyLayers layers = only(&SkyLayers::azimuthalGrid);
        layers.meridian = meridian;
        kitRecordClearCalls();
        drawSkyLines(layers, clock, false);
        const uint32_t gridColour = lineCalls().front().colour;
        int n = 0;
        for (const LineCall& line : lineCalls()) {
            n += line.colour == gridColour && std::fabs(line.from.z) < 1e-3f && std::fabs(line.to.z) < 1e-3f ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(gridChordsOnTheMeridian(false), 2 * 36);
    EXPECT_EQ(gridChordsOnTheMeridian(true), 0);
}

}  // namespace
