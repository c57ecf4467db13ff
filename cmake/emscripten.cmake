# Builds for the web with Debian's Emscripten, whose cache is frozen: no Emscripten ports, so the
# libraries come from our own builds named by -D CMAKE_FIND_ROOT_PATH.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# The game's handlers block (pauses, boxes), which Asyncify unwinds through: with it, exceptions
# must be JavaScript's.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
