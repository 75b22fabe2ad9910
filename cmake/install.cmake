# `cmake --install`: the desktop program, its data, the menu entry and icon.
# The program finds its data at ../share/wuzzles/dat from its own folder, so
# the layout below is fixed rather than taken from GNUInstallDirs.
install(TARGETS wuzzles RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dat/ DESTINATION share/wuzzles/dat
        FILES_MATCHING PATTERN "*.bmp" PATTERN "*.wav")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wuzzles.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wuzzles.png DESTINATION share/icons/hicolor/128x128/apps)
