# The Windows distributables, made by `cmake --build --preset windows`: the
# player's zip and, where makensis is installed, the installer, each holding
# the stripped wuzzles.exe, dat\, the player's README and the licence; and a
# developers' zip with wuzzles-headless.exe.
if(TARGET wuzzles)
  install(TARGETS wuzzles RUNTIME DESTINATION .)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dat/ DESTINATION dat FILES_MATCHING PATTERN "*.bmp" PATTERN "*.wav")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# CPack installs before packing; the packages are themselves part of `all`,
# so that install must not ask for `all` again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR ZIP)
# The installer where Debian's nsis is installed (scripts/deps.sh --windows).
find_program(WZ_MAKENSIS makensis)
if(WZ_MAKENSIS AND TARGET wuzzles)
  list(APPEND CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_EXECUTABLE ${WZ_MAKENSIS})
  # Our own template: CPack's asks for administrator rights.
  list(PREPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/packaging/windows)
  set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/packaging/wuzzles.ico)
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
endif()
set(CPACK_PACKAGE_VENDOR "The Wuzzles developers")
set(CPACK_PACKAGE_NAME wuzzles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/windows/cpack_options.cmake)
set(CPACK_STRIP_FILES ON)
include(CPack)

add_custom_target(windows-packages ALL
                  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                  COMMENT "Packing the Windows zip and installer"
                  VERBATIM)
if(TARGET wuzzles)
  add_dependencies(windows-packages wuzzles)
endif()

# Developers only: the headless program, which a player has no use for (and
# which writes a game.dat wherever it is double-clicked).
set(dev_name wuzzles-${PROJECT_VERSION}-windows-x64-developers)
set(dev_folder ${CMAKE_BINARY_DIR}/${dev_name})
add_custom_target(windows-developers-zip ALL
                  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dev_folder}
                  COMMAND ${CMAKE_COMMAND} -E make_directory ${dev_folder}
                  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:wuzzles-headless> ${CMAKE_SOURCE_DIR}/README.md
                          ${dev_folder}
                  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${dev_folder}/LICENSE.txt
                  COMMAND ${CMAKE_COMMAND} -E tar cf ${dev_name}.zip --format=zip ${dev_name}
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                  COMMENT "Packing the Windows developers' zip"
                  VERBATIM)
add_dependencies(windows-developers-zip wuzzles-headless)
