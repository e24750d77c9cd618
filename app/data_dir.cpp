/*
 * Chooses where data files are read from by testing candidate directories in a fixed order for
 * marker files, with the working directory as both first choice and fallback.
 */
#include "app/data_dir.h"

#include <filesystem>
#include <system_error>

#if !defined(ORBELUNE_DATA_FROM_BIN) || !defined(ORBELUNE_INSTALLED_DATA)
#error "the install's data directories come from CMake (GNUInstallDirs)"
#endif

namespace fs = std::filesystem;

namespace {

bool holdsAny(const std::string& dir, const std::vector<std::string>& markers) {
    // An empty directory joined to a marker would give a relative path and so test the working
    // directory.
    if (dir.empty()) return false;
    std::error_code ignored;
    for (const std::string& marker : markers) {
        // With the error_code overload, a file that cannot be examined counts as absent instead of
        // throwing.
        if (fs::is_regular_file(fs::path(dir) / marker, ignored)) return true;
    }
    return false;
}

}  // namespace

std::string dataDirBesideProgram(const std::string& programPath) {
    if (programPath.empty()) return "";
    // Works on the text of the path alone, so the directory need not exist.
    return (fs::path(programPath).parent_path() / ORBELUNE_DATA_FROM_BIN).lexically_normal().string();
}

void findDataPlaces(DataPlaces& places) {
    std::error_code error;
    const fs::path work = fs::current_path(error);
    places.workDir = error ? fs::path(".").string() : work.string();
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Each call resets `error`, so this tests only the link's reading.
    places.besideProgram = error ? "" : dataDirBesideProgram(program.string());
    places.configured = ORBELUNE_INSTALLED_DATA;
}

std::string dataDirHolding(const DataPlaces& places, const std::vector<std::string>& markers) {
    for (const std::string* dir : {&places.workDir, &places.besideProgram, &places.configured}) {
        if (holdsAny(*dir, markers)) return *dir;
    }
    return places.workDir;
}

std::string dataFilePath(const DataPlaces& places, const std::string& name) {
    const std::string dir = dataDirHolding(places, {name});
    // A file of the working directory keeps its plain relative name, as in every message.
    if (dir == places.workDir) return name;
    return (fs::path(dir) / name).string();
}
