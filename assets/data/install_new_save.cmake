# cmake -DSAVE_FILE=<dat/my.dat> -P install_new_save.cmake
# Writes a new game's save where none exists yet. An existing one is the player's progress and is
# never touched, so this runs on every build.
if(NOT SAVE_FILE)
  message(FATAL_ERROR "give -DSAVE_FILE=<path of my.dat>")
endif()
if(EXISTS "${SAVE_FILE}" OR IS_SYMLINK "${SAVE_FILE}")
  return()
endif()

# An empty best-score name, then score, lv, hp, exp, str, kawaii, travel, hi_score and stage,
# then the 513 stone counts; every line ends in CR LF.
set(save "\r\n")
foreach(value 0 1 50 0 0 0 0 0 1)
  string(APPEND save "${value}\r\n")
endforeach()
foreach(stock RANGE 1 513)
  string(APPEND save "0\r\n")
endforeach()

# Renaming without replacing keeps a save that a running game wrote meanwhile. CMake may move by
# linking, so the partial file is removed in any case.
set(partial "${SAVE_FILE}.new")
file(WRITE "${partial}" "${save}")
file(RENAME "${partial}" "${SAVE_FILE}" RESULT moved NO_REPLACE)
file(REMOVE "${partial}")
if(NOT moved STREQUAL "0" AND NOT EXISTS "${SAVE_FILE}")
  message(FATAL_ERROR "cannot write ${SAVE_FILE}: ${moved}")
endif()
