# Read by CPack once per generator: the zip unpacks into a folder of its own,
# while the installer has no top folder (NSIS refuses one).
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
