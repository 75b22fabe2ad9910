# The web page: index.html, its script, the game's wasm, dat/ packed for
# preloading (but the help picture, fetched on its own) and the favicon,
# together in ${WZ_SITE_DIR}.
set(WZ_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE INTERNAL "The web page's folder")
set(page ${CMAKE_SOURCE_DIR}/platform/host/web/page)
add_executable(wuzzles-web web_main.cpp)
set_target_properties(wuzzles-web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${WZ_SITE_DIR}
                      LINK_DEPENDS "${page}/page.js;${page}/index.html")
target_link_libraries(wuzzles-web PRIVATE wuzzles_game wz_host_web)
# The game's loop waits for input as on the desktop: ASYNCIFY lets that wait
# give the browser its turn.
target_link_options(wuzzles-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/dat@/dat"
  "SHELL:--exclude-file *.txt"
  # The help picture (a third of dat/) is shown only on F1: the page fetches
  # it beside the rest instead of the first frame waiting for it.
  "SHELL:--exclude-file *help.bmp"
  "SHELL:--pre-js ${page}/page.js"
  "SHELL:--shell-file ${page}/index.html")
add_custom_command(TARGET wuzzles-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/icons/32x32/${WZ_APP_ID}.png ${WZ_SITE_DIR}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dat/help.bmp ${WZ_SITE_DIR}/help.bmp
  VERBATIM)
