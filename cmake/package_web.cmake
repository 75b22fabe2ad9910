# `cpack` in the web build: a zip of the page, to put on any static web server.
install(DIRECTORY ${WZ_SITE_DIR}/ DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wuzzles-web)
set(CPACK_PACKAGE_FILE_NAME wuzzles-web-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
