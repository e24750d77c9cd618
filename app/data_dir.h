// Where the programs find their data files: the working directory when it holds them (a
// development run in data/), otherwise the data installed with the program, found beside
// the program itself (<prefix>/bin/orbelune reads <prefix>/share/orbelune), so that a
// package, a relocated prefix or a DESTDIR staging tree all work.
#pragma once
#include <string>
#include <vector>

struct DataPlaces {
    std::string workDir;        // where the program was started
    std::string besideProgram;  // <prefix>/share/orbelune for the running program; "" if unknown
    std::string configured;     // the data directory of the install prefix chosen at build time
};

// The data directory that belongs to a program at `programPath`: the relative way from the
// install's bin directory to its data directory, taken from the program's own folder.
std::string dataDirBesideProgram(const std::string& programPath);

// Fills the places for the running process (its working directory and /proc/self/exe).
void findDataPlaces(DataPlaces& places);

// The first of the working directory, the data beside the program and the configured data
// directory that holds any of `markers`; the working directory when none does, so that the
// readers report the missing file as they always have.
std::string dataDirHolding(const DataPlaces& places, const std::vector<std::string>& markers);

// The path of one data file, by the same rule with the file itself as the marker.
std::string dataFilePath(const DataPlaces& places, const std::string& name);
