# The platform layer: camera mathematics, the model reader, the SDL2 + OpenGL window kit,
# the kit smoke program and the platform unit tests. Included by
# window.cmake; paths are taken from this file's place in the tree.
#
# The models and images in data/asset/ come from tools/make_assets.py (Python 3, standard
# library only): run `python3 tools/make_assets.py` and commit its output.

set(ORBELUNE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# Dear ImGui (libimgui-dev): a static library with its SDL2 and OpenGL 3 back ends and its
# FreeType font builder, whose FreeType is linked here.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(glm REQUIRED)

# ---- camera mathematics, shared by the window kit and the recording kit ----------------------
add_library(orbelune_camera_math STATIC ${ORBELUNE_ROOT}/platform/shared/camera_math.cpp)
target_include_directories(orbelune_camera_math PUBLIC ${ORBELUNE_ROOT})
target_link_libraries(orbelune_camera_math PUBLIC glm::glm)

# ---- what both kits do alike: colour packing and text conversion -----------------------------
add_library(orbelune_kit_common STATIC ${ORBELUNE_ROOT}/platform/shared/colour.cpp
                                       ${ORBELUNE_ROOT}/platform/shared/utf_decode.cpp
                                       ${ORBELUNE_ROOT}/platform/shared/picture_fit.cpp)
target_include_directories(orbelune_kit_common PUBLIC ${ORBELUNE_ROOT})

# ---- the file formats: the Metasequoia model reader, the models' drawn form, the PNG reader --
# ---- (no window) ---------------------------------------------------------------------------
add_library(orbelune_formats STATIC ${ORBELUNE_ROOT}/platform/formats/mqo_reader.cpp
                              ${ORBELUNE_ROOT}/platform/formats/model_geometry.cpp
                              ${ORBELUNE_ROOT}/platform/formats/model_detail.cpp
                              ${ORBELUNE_ROOT}/platform/formats/png_reader.cpp)
target_include_directories(orbelune_formats PUBLIC ${ORBELUNE_ROOT})
target_link_libraries(orbelune_formats PUBLIC orbelune_core glm::glm PkgConfig::PNG)

# ---- the user interface's font and style, shared by both kits -------------------------------
add_library(orbelune_ui_common STATIC ${ORBELUNE_ROOT}/platform/ui/ui_font.cpp)
target_include_directories(orbelune_ui_common PUBLIC ${ORBELUNE_ROOT})
target_link_libraries(orbelune_ui_common PUBLIC PkgConfig::IMGUI PkgConfig::FREETYPE)

# ---- the window kit ---------------------------------------------------------------------------
add_library(orbelune_kit_sdl STATIC
  ${ORBELUNE_ROOT}/platform/sdl/window.cpp
  ${ORBELUNE_ROOT}/platform/sdl/dialog.cpp
  ${ORBELUNE_ROOT}/platform/system/compiler_code.cpp
  ${ORBELUNE_ROOT}/platform/system/process_tuning.cpp
  ${ORBELUNE_ROOT}/platform/system/stop_signals.cpp
  ${ORBELUNE_ROOT}/platform/sdl/input.cpp
  ${ORBELUNE_ROOT}/platform/gl/programs.cpp
  ${ORBELUNE_ROOT}/platform/gl/program_cache.cpp
  ${ORBELUNE_ROOT}/platform/gl/flat.cpp
  ${ORBELUNE_ROOT}/platform/gl/present.cpp
  ${ORBELUNE_ROOT}/platform/gl/shapes.cpp
  ${ORBELUNE_ROOT}/platform/gl/images.cpp
  ${ORBELUNE_ROOT}/platform/sdl/font.cpp
  ${ORBELUNE_ROOT}/platform/gl/text.cpp
  ${ORBELUNE_ROOT}/platform/gl/spheres.cpp
  ${ORBELUNE_ROOT}/platform/gl/lines.cpp
  ${ORBELUNE_ROOT}/platform/gl/colour_mesh.cpp
  ${ORBELUNE_ROOT}/platform/gl/models.cpp
  ${ORBELUNE_ROOT}/platform/gl/offscreen.cpp
  ${ORBELUNE_ROOT}/platform/sdl/window_background.cpp
  ${ORBELUNE_ROOT}/platform/sdl/window_fit.cpp
  ${ORBELUNE_ROOT}/platform/ui/window_ui.cpp)
target_include_directories(orbelune_kit_sdl PUBLIC ${ORBELUNE_ROOT})
target_link_libraries(orbelune_kit_sdl PUBLIC
  orbelune_camera_math orbelune_kit_common orbelune_formats orbelune_ui_common
  PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::PNG PkgConfig::EPOXY PkgConfig::FONTCONFIG PkgConfig::X11)

# ---- a few seconds of the window kit on screen ----------------------------------------------
add_executable(kit_smoke ${ORBELUNE_ROOT}/tools/kit_smoke.cpp)
target_link_libraries(kit_smoke PRIVATE orbelune_kit_sdl)
target_compile_definitions(kit_smoke PRIVATE ORBELUNE_DATA_DIR="${ORBELUNE_ROOT}/data")

# ---- platform unit tests --------------------------------------------------------------------
if(NOT ORBELUNE_FUZZ)
  file(GLOB PLATFORM_TEST_SOURCES CONFIGURE_DEPENDS ${ORBELUNE_ROOT}/tests/platform/*.cpp)
  add_executable(platform_tests ${PLATFORM_TEST_SOURCES})
  target_link_libraries(platform_tests PRIVATE orbelune_kit_sdl GTest::gtest_main)
  target_compile_definitions(platform_tests PRIVATE ORBELUNE_DATA_DIR="${ORBELUNE_ROOT}/data")
  gtest_discover_tests(platform_tests DISCOVERY_TIMEOUT 60)
endif()
