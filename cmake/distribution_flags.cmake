# Flags for the builds that are shipped: hardening and reproducibility.

# The hardening a distribution expects of a program it ships: position-
# independent code, stack protector and stack clash protection, control flow
# protection, fortified C library calls where the build
# optimises, read-only relocations bound at start. On by default, so that every
# documented route (scripts/play.sh, the release and package presets) builds it.
# A web page runs in the browser's sandbox, as WebAssembly, where none of
# these apply (its C library has no stack guard to link).
option(WZ_HARDEN "Build with PIE, stack protector, _FORTIFY_SOURCE, RELRO and BIND_NOW" ON)
if(WZ_HARDEN AND NOT WIN32 AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  # Where the compiler and processor offer them (x86 for the second).
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "WZ_HAS${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
      add_compile_options(${flag})
    endif()
  endforeach()
  # The fortified calls need optimisation, and the sanitizers replace them.
  if(NOT WZ_SANITIZE AND NOT WZ_TSAN AND NOT WZ_FUZZ)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# A package build records no path of the machine it was built on, so that two
# builds of one commit in different folders give the same files.
option(WZ_REPRODUCIBLE "Map the source and build folders out of the compiled files" OFF)
if(WZ_REPRODUCIBLE)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
