# `cpack -G DEB`: a Debian package of what cmake/install.cmake installs.
# Configure with the Debian folders for a package that fits the archive:
#   cmake --preset package   (/usr, /usr/games, /usr/share/games/wuzzles)
set(CPACK_PACKAGE_NAME wuzzles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Wuzzles developers")
set(CPACK_PACKAGE_CONTACT "The Wuzzles developers <wuzzles@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "breeding toy with soft, hopping, talking creatures")
set(CPACK_PACKAGE_DESCRIPTION
    "Wuzzles is a small desktop breeding toy. Soft, hopping creatures live on a
play field of three ledges; each one's genome decides its colours, its
pattern and its voice. Carry them around, breed pairs in the birdcage, send
one off in the rocket, and keep your favourites as egg files.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The debug symbols go to a separate -dbgsym package, as Debian splits them:
# the DEB generator strips the programs itself once it has copied their
# symbols out, so they must reach it unstripped.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/wuzzles/wuzzles)
# Library dependencies are read from the program by dpkg-shlibdeps; the
# dialogs' helpers are only suggested (the game has its own chooser).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zenity | kdialog")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Two builds of one commit give the same package: cpack stamps its files with
# the time of the last commit (unless SOURCE_DATE_EPOCH is already set), read
# when cpack runs so that a later commit needs no new configure.
set(WZ_SOURCE_DIR ${CMAKE_SOURCE_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/cpack_options.cmake.in ${CMAKE_BINARY_DIR}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack_options.cmake)

include(CPack)
