# `cmake --install`: the desktop program and the egg thumbnailer, its data, the menu entry, the
# AppStream metainfo, the egg file type, the icons, the manual page and the licence.
# Folders come from GNUInstallDirs and WZ_DATA_DIR (top-level CMakeLists.txt).
install(TARGETS wuzzles wuzzles-thumbnailer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# File managers find the thumbnailer by this entry, which names it by its full path.
set(WZ_THUMBNAILER ${CMAKE_INSTALL_FULL_BINDIR}/wuzzles-thumbnailer)
configure_file(${CMAKE_SOURCE_DIR}/packaging/wuzzles.thumbnailer.in ${CMAKE_BINARY_DIR}/packaging/wuzzles.thumbnailer @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/wuzzles.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dat/ DESTINATION ${WZ_DATA_DIR}
        FILES_MATCHING PATTERN "*.bmp" PATTERN "*.wav")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}/${WZ_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}/application-x-wuzzles-egg.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes)
endforeach()
# The egg file type. Debian's shared-mime-info updates its database by a
# dpkg trigger on this folder; a plain install needs update-mime-database.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WZ_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${WZ_APP_ID}.xml)

# Manual pages and the changelog are installed compressed, as distributions keep them.
find_program(WZ_GZIP gzip REQUIRED)
set(compressed ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${compressed})
foreach(file wuzzles.6 wuzzles-thumbnailer.6 changelog)
  add_custom_command(OUTPUT ${compressed}/${file}.gz
                     COMMAND ${WZ_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/${file} > ${compressed}/${file}.gz
                     DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${file} VERBATIM)
endforeach()
add_custom_target(wz_compressed_docs ALL DEPENDS ${compressed}/wuzzles.6.gz ${compressed}/wuzzles-thumbnailer.6.gz
                  ${compressed}/changelog.gz)
install(FILES ${compressed}/wuzzles.6.gz ${compressed}/wuzzles-thumbnailer.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${compressed}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
