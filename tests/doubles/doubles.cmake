# Test-only doubles of the stand-in's seams, linked into test and benchmark
# programs in place of the program's own versions: as object files they come
# before the libraries, so the linker never takes the program's.
add_library(wz_ddraw_faults OBJECT ${CMAKE_CURRENT_LIST_DIR}/ddraw_faults.cpp)
target_link_libraries(wz_ddraw_faults PUBLIC wz_ddraw)
add_library(wz_drawing_order OBJECT ${CMAKE_CURRENT_LIST_DIR}/drawing_order.cpp)
target_link_libraries(wz_drawing_order PUBLIC wz_ddraw)
