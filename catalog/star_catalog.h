// The star catalogue: up to 20000 Hipparcos stars read from "hipparcos.txt", and the
// display names of 23 bright stars.
#pragma once
#include <cstddef>
#include <cstdint>

#include "time/horizontal.h"

constexpr int kStarCapacity = 20000;
constexpr int kStarHeaderLines = 5;
constexpr double kMagnitudeCap = 8.0;

// StarRecord fields, with their units:
//   place            azimuthDeg, altitudeDeg   degrees; azimuth from the south through the west
//   raText, decText  the catalogue's place fields as read (UTF-16)
//   raCatalogDeg     J2000 right ascension       degrees
//   decCatalogDeg    J2000 declination           degrees
//   raDeg, raRad     current right ascension     degrees, radians
//   decDeg, decRad   current declination         degrees, radians
//   tCenturies       T of the last update        Julian centuries from J2000.0
//   pmRa, pmDec      proper motion as applied    degrees per Julian century (the defined scale)
//   spectralClass    0 O .. 6 M or L; -1 never drawn
//   magnitude        visual magnitude, at most 8
//   position         world position on the sky sphere, world units (radius 100)
//   onScreen         drawn in the last frame
//   hip              catalogue number
//   name             display name (UTF-16), empty for most stars
struct StarRecord {
    HorizontalPlace place;  // azimuthDeg, altitudeDeg of the current place
    char16_t raText[16];    // RA field as read, "h" and "m" over characters 2 and 5
    char16_t decText[16];   // Dec field as read, "o" and "'" over characters 3 and 6
    double raCatalogDeg;    // J2000 catalogue place
    double raRad;           // current place, after proper motion and precession
    double raDeg;
    double decCatalogDeg;
    double decRad;
    double decDeg;
    double tCenturies;  // T of the last update
    double pmRa;        // degrees per Julian century
    double pmDec;
    int32_t spectralClass;  // 0 O, 1 B, 2 A, 3 F, 4 G, 5 K, 6 M or L; -1 never drawn
    double magnitude;       // visual, at most 8.0
    float position[3];      // world position on the sky sphere, set by the star drawing
    bool onScreen;          // set by the star drawing, read by the figure drawing
    int32_t hip;
    char16_t name[32];  // display name, empty unless the names table has the star
};

// The largest catalogue file read: 20000 stars in lines of at most 126 characters take
// 2.6 MB (the catalogue shipped, 1.2 MB); anything past this is no catalogue.
constexpr std::size_t kStarFileMaxBytes = 8u << 20;

// Reads "hipparcos.txt" from the working directory into records[0..count-1].
// Returns true on failure: the file cannot be opened, is no regular file, holds more than
// kStarFileMaxBytes, ends inside the five-line header, or has no star that can be read.
bool loadStarCatalogue(StarRecord* records, int32_t& count);
bool loadStarCatalogueFrom(const char* path, StarRecord* records, int32_t& count);
// The same on text already in memory (the reader's whole logic; used by the loaders).
bool parseStarCatalogue(const char* text, std::size_t size, StarRecord* records, int32_t& count);

// The place fields as degrees: right ascension from hours, minutes and seconds of time;
// declination from degrees, arcminutes and arcseconds, its sign in character 0.
double parseRightAscensionDeg(const StarRecord& record);
double parseDeclinationDeg(const StarRecord& record);
int32_t spectralClassOf(char16_t firstLetter);

void attachStarNames(StarRecord* records, int32_t count);
