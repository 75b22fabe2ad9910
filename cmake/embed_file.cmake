# Writes a C++ source holding a file's bytes as a named array.
# Usage: cmake -DINPUT=file -DOUTPUT=file.cpp -DNAMESPACE=ns -DNAME=kName -P embed_file.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
file(WRITE ${OUTPUT}
     "// Made by the build from ${INPUT}.\n#include <cstddef>\n#include <cstdint>\n\n"
     "namespace ${NAMESPACE} {\nextern const std::uint8_t ${NAME}[];\nextern const std::size_t ${NAME}Size;\n"
     "const std::uint8_t ${NAME}[] = {${bytes}};\nconst std::size_t ${NAME}Size = ${size};\n}\n")
