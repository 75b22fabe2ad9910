# The Windows distributable: a zip holding both programs, the data beside
# them, the README and the licence. `cmake --build --preset windows` makes it.
set(WZ_PROGRAMS wuzzles-headless)
if(TARGET wuzzles)
  list(PREPEND WZ_PROGRAMS wuzzles)
endif()
install(TARGETS ${WZ_PROGRAMS} RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dat/ DESTINATION dat FILES_MATCHING PATTERN "*.bmp" PATTERN "*.wav")
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)

# CPack installs before packing; the zip is itself part of `all`, so that
# install must not ask for `all` again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wuzzles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# The zip is part of the build, so the preset's build gives it.
add_custom_target(windows-zip ALL
                  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                  COMMENT "Packing the Windows zip"
                  VERBATIM)
add_dependencies(windows-zip ${WZ_PROGRAMS})
