// libFuzzer target for the settings file: any bytes give loaded settings or a faulty file with
// the defaults and a problem of one line; a site that was read lies on the Earth; loaded
// settings written out read back as the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Settings settings{};
    std::string problem;
    const SettingsRead result = parseSettingsText(reinterpret_cast<const char*>(data), size, settings, problem);
    if (result == SettingsRead::faulty) {
        if (problem.empty() || problem.find('\n') != std::string::npos) std::abort();
        if (settingsText(settings) != settingsText(defaultSettings())) std::abort();
        return 0;
    }
    if (result != SettingsRead::loaded || !problem.empty()) std::abort();
    if (settings.haveSite) {
        if (!std::isfinite(settings.latitudeDeg) || !std::isfinite(settings.longitudeDeg)) std::abort();
        if (std::fabs(settings.latitudeDeg) > 90 || settings.longitudeDeg < -180 || settings.longitudeDeg > 360)
            std::abort();
    }
    const std::string text = settingsText(settings);
    Settings back{};
    if (parseSettingsText(text.data(), text.size(), back, problem) != SettingsRead::loaded) std::abort();
    if (settingsText(back) != text) std::abort();
    return 0;
}
