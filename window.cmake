# The planetarium window: the platform layer, the recording kit, the view and application
# logic, the program, its unit tests, the end-to-end tests under Xvfb and the start-up and
# frame benchmark. Included by the top-level CMakeLists.txt when ORBELUNE_WINDOW is on.

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/platform/platform.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/platform/platform.cmake)
endif()

# ---- the recording kit: every call kept in order, input and time set by the test ------------
add_library(orbelune_kit_record STATIC
  ${CMAKE_CURRENT_LIST_DIR}/platform/record/kit_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/record/record_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/record/record_ui.cpp)
target_link_libraries(orbelune_kit_record PUBLIC orbelune_camera_math orbelune_kit_common orbelune_core orbelune_ui_common)

# ---- view and application logic, written against platform/kit.h only ------------------------
file(GLOB VIEW_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/view/*.cpp ${CMAKE_CURRENT_LIST_DIR}/app/*.cpp)
list(REMOVE_ITEM VIEW_SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/main.cpp
     ${CMAKE_CURRENT_LIST_DIR}/app/command_line.cpp ${CMAKE_CURRENT_LIST_DIR}/app/data_dir.cpp)
add_library(orbelune_view STATIC ${VIEW_SOURCES})
# The panels are built with ImGui's own API (imgui.h); its context and back ends are the kit's.
target_link_libraries(orbelune_view PUBLIC orbelune_core orbelune_kit_common PkgConfig::INIH PkgConfig::IMGUI)

# ---- the planetarium ----------------------------------------------------------------------
if(TARGET orbelune_kit_sdl)
  add_executable(orbelune ${CMAKE_CURRENT_LIST_DIR}/app/main.cpp)
  target_link_libraries(orbelune PRIVATE orbelune_entry orbelune_view orbelune_core orbelune_kit_sdl
                        orbelune_kit_system)
endif()

# ---- tests ----------------------------------------------------------------------------------
if(NOT ORBELUNE_FUZZ)
  file(GLOB VIEW_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/tests/view/*.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/app/*.cpp)
  add_executable(view_tests ${VIEW_TEST_SOURCES})
  target_link_libraries(view_tests PRIVATE orbelune_entry orbelune_view orbelune_core orbelune_kit_record
                        GTest::gtest_main)
  target_compile_definitions(view_tests PRIVATE
    ORBELUNE_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
  gtest_discover_tests(view_tests DISCOVERY_TIMEOUT 60)

  # The sky's drawing with the real kit: SDL's offscreen driver and Mesa's software renderer.
  if(TARGET orbelune_kit_sdl)
    file(GLOB RENDER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests/render/*.cpp)
    add_executable(render_tests ${RENDER_TEST_SOURCES})
    target_link_libraries(render_tests PRIVATE orbelune_view orbelune_core orbelune_kit_sdl orbelune_kit_system
                          GTest::gtest_main)
    target_compile_definitions(render_tests PRIVATE ORBELUNE_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
    gtest_discover_tests(render_tests DISCOVERY_TIMEOUT 60)
  endif()

  # End-to-end: the real program in a real window under Xvfb, one X server per test.
  if(TARGET orbelune)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(E2E_DIR ${CMAKE_CURRENT_LIST_DIR}/tests/e2e)
    # The cases as run_case.py lists them: the one list of the end-to-end cases.
    execute_process(COMMAND ${Python3_EXECUTABLE} ${E2E_DIR}/run_case.py --list
                    OUTPUT_VARIABLE E2E_CASES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${E2E_DIR}/run_case.py --list-installed
                    OUTPUT_VARIABLE E2E_INSTALLED_CASES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${E2E_DIR}/run_case.py)
    # Prints where the program's own start-up and frame put the sky at a given local time,
    # through the recording kit: the places the sky cases look at in the real window.
    add_executable(sky_probe ${E2E_DIR}/sky_probe.cpp)
    target_link_libraries(sky_probe PRIVATE orbelune_view orbelune_core orbelune_kit_record)
    foreach(case ${E2E_CASES})
      add_test(NAME e2e_${case}
               COMMAND ${Python3_EXECUTABLE} ${E2E_DIR}/run_case.py ${case}
                       --binary $<TARGET_FILE:orbelune>
                       --probe $<TARGET_FILE:sky_probe>
                       --data ${CMAKE_CURRENT_LIST_DIR}/data
                       --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts)
      # One software-rendered X server at a time keeps a two-core machine responsive.
      set_tests_properties(e2e_${case} PROPERTIES TIMEOUT 180 RESOURCE_LOCK orbelune_xvfb SKIP_RETURN_CODE 77)
    endforeach()
    # The sky's pixel checks again with every switchable mechanism of the platform turned off
    # (platform/README.md): the pictures must not depend on them.
    foreach(case sky_bodies_and_names sky_star_count_and_layers sky_inset_map moon_phase_in_the_window)
      add_test(NAME e2e_${case}_mechanisms_off
               COMMAND ${Python3_EXECUTABLE} ${E2E_DIR}/run_case.py ${case}
                       --binary $<TARGET_FILE:orbelune>
                       --probe $<TARGET_FILE:sky_probe>
                       --data ${CMAKE_CURRENT_LIST_DIR}/data
                       --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts-mechanisms-off)
      set_tests_properties(e2e_${case}_mechanisms_off PROPERTIES TIMEOUT 180 RESOURCE_LOCK orbelune_xvfb SKIP_RETURN_CODE 77
                           ENVIRONMENT "ORBELUNE_KEEP_COMPILER_CODE=1;ORBELUNE_NO_PROGRAM_CACHE=1;LP_NUM_THREADS=16")
    endforeach()
    # The installed planetarium, from the scratch prefix that install_check fills.
    foreach(case ${E2E_INSTALLED_CASES})
      add_test(NAME e2e_${case}
               COMMAND ${Python3_EXECUTABLE} ${E2E_DIR}/run_case.py ${case}
                       --binary ${CMAKE_BINARY_DIR}/test-install/bin/orbelune
                       --data ${CMAKE_CURRENT_LIST_DIR}/data
                       --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts)
      set_tests_properties(e2e_${case} PROPERTIES TIMEOUT 180 RESOURCE_LOCK orbelune_xvfb
                           FIXTURES_REQUIRED orbelune_installed)
    endforeach()
  endif()
endif()

# ---- start-up and frame benchmark of the real window ---------------------------------------
if(ORBELUNE_BENCH AND TARGET orbelune_kit_sdl)
  add_executable(startup_frame_bench ${CMAKE_CURRENT_LIST_DIR}/bench/startup_frame_bench.cpp)
  target_link_libraries(startup_frame_bench PRIVATE orbelune_view orbelune_core orbelune_kit_sdl
                        orbelune_kit_system)
endif()

# ---- frame benchmark of the whole sky with the real kit ---------------------------------------
if(ORBELUNE_BENCH AND TARGET orbelune_kit_sdl)
  add_executable(sky_frame_bench ${CMAKE_CURRENT_LIST_DIR}/bench/sky_frame_bench.cpp)
  target_link_libraries(sky_frame_bench PRIVATE orbelune_view orbelune_core orbelune_kit_sdl orbelune_kit_system)
  # The real main loop, paced as users run it.
  add_executable(paced_loop_bench ${CMAKE_CURRENT_LIST_DIR}/bench/paced_loop_bench.cpp)
  target_link_libraries(paced_loop_bench PRIVATE orbelune_view orbelune_core orbelune_kit_sdl orbelune_kit_system)
endif()

# ---- one model file loaded through the window kit (bench/model_cases.py writes costly ones) ---
if(ORBELUNE_BENCH AND TARGET orbelune_kit_sdl)
  add_executable(model_load_bench ${CMAKE_CURRENT_LIST_DIR}/bench/model_load_bench.cpp)
  target_link_libraries(model_load_bench PRIVATE orbelune_kit_sdl orbelune_core orbelune_kit_system)
endif()
