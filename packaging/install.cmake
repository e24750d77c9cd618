# What `cmake --install` puts in place (under any prefix, with or without DESTDIR) and the
# Debian package that `cpack -G DEB` makes of it:
#   bin/orbelune, bin/orbelune-sky
#   share/orbelune/            location.txt, hipparcos.txt, asset/ and the data's README.md
#   share/applications/        the desktop entry
#   share/icons/hicolor/       the icon, scalable and 256 px (made by tools/make_assets.py)
#   share/metainfo/            the AppStream description, with a screenshot and the licences
#   share/man/man1/            orbelune.1, orbelune-sky.1
#   share/doc/orbelune/        the code's licence
# Included by the top-level CMakeLists.txt after the targets.

set(ORBELUNE_APP_ID "io.github.orbelune.Orbelune" CACHE STRING
    "Desktop and AppStream id (reverse DNS); names the desktop entry, the icon and the metainfo")
set(ORBELUNE_HOMEPAGE "https://github.com/orbelune/orbelune" CACHE STRING
    "The project's home page, given in the AppStream description")
set(ORBELUNE_SCREENSHOT_URL "${ORBELUNE_HOMEPAGE}/raw/main/docs/screenshot-ground.png" CACHE STRING
    "Web address of the screenshot in the AppStream description (docs/screenshot-ground.png)")
# The day of the release named by the project's version (the man pages and AppStream).
set(ORBELUNE_RELEASE_DATE "2026-12-14")

set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(generated_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging_dir}/orbelune.desktop.in ${generated_dir}/${ORBELUNE_APP_ID}.desktop @ONLY)
configure_file(${packaging_dir}/orbelune.metainfo.xml.in ${generated_dir}/${ORBELUNE_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging_dir}/orbelune.1.in ${generated_dir}/orbelune.1 @ONLY)
configure_file(${packaging_dir}/orbelune-sky.1.in ${generated_dir}/orbelune-sky.1 @ONLY)

if(TARGET orbelune)
  install(TARGETS orbelune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS orbelune-sky RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Every data file the programs read; asset/ as it stands when installing, whatever it holds.
install(FILES ${CMAKE_SOURCE_DIR}/data/location.txt ${CMAKE_SOURCE_DIR}/data/hipparcos.txt
              ${CMAKE_SOURCE_DIR}/data/README.md
        DESTINATION ${ORBELUNE_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/asset/ DESTINATION ${ORBELUNE_INSTALL_DATADIR}/asset)

install(FILES ${generated_dir}/${ORBELUNE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated_dir}/${ORBELUNE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/icons/orbelune.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ORBELUNE_APP_ID}.svg)
install(FILES ${packaging_dir}/icons/orbelune-256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${ORBELUNE_APP_ID}.png)
install(FILES ${generated_dir}/orbelune.1 ${generated_dir}/orbelune-sky.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbelune)

# ---- the Debian package: cpack -G DEB in the build directory ---------------------------------
set(CPACK_PACKAGE_NAME orbelune)
set(CPACK_PACKAGE_VENDOR "The Orbelune developers")
set(CPACK_PACKAGE_CONTACT "The Orbelune developers <orbelune@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planetarium: the sky of any place on the Earth at any moment")
set(CPACK_PACKAGE_DESCRIPTION
    "Orbelune shows, in a window with a Japanese interface, the sky of one site at a simulated\n"
    "date and time: 20000 Hipparcos stars, 35 constellation figures, the Sun, the Moon and the\n"
    "planets, from the ground or from space. orbelune-sky prints the same places as CSV.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ORBELUNE_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link are found by dpkg-shlibdeps, not listed here. The one
# need it cannot see: a face with kanji and kana for the interface, found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
# Mesa's drivers, for machines without a vendor OpenGL driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)

# ---- the install as a user meets it: a scratch prefix, used by the end-to-end cases too ------
if(NOT ORBELUNE_FUZZ)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_FOUND)
    set(ORBELUNE_TEST_PREFIX ${CMAKE_BINARY_DIR}/test-install)
    set(install_check_window "")
    if(TARGET orbelune)
      set(install_check_window --window)
    endif()
    add_test(NAME install_check
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/packaging/install_check.py
                     --build ${CMAKE_BINARY_DIR} --prefix ${ORBELUNE_TEST_PREFIX}
                     --data ${CMAKE_SOURCE_DIR}/data --version ${PROJECT_VERSION} ${install_check_window})
    set_tests_properties(install_check PROPERTIES FIXTURES_SETUP orbelune_installed TIMEOUT 300)
  endif()
endif()
