# cmake --install: the game in bin/, its pictures, sounds, name list and a new game's save in the
# data folder, a menu entry, icons, AppStream metadata, a manual page and the README. An installed
# game finds its data from its own folder and keeps the player's progress in the player's folder.
include(GNUInstallDirs)
set(MOSS_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/moss_reef" CACHE STRING
    "Where the pictures and sounds go, below the prefix (share/games/moss_reef beside games/)")
set(MOSS_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/moss-reef" CACHE STRING
    "Where the README and the copyright go, below the prefix")
foreach(folder CMAKE_INSTALL_BINDIR MOSS_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${folder}}")
    message(FATAL_ERROR "${folder} must be below the prefix, so that the game can be moved")
  endif()
endforeach()
# The game is found wherever the prefix is: its data is looked up from its own folder.
file(RELATIVE_PATH data_from_program /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${MOSS_INSTALL_DATADIR})
file(RELATIVE_PATH locale_from_program /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${CMAKE_INSTALL_LOCALEDIR})
target_compile_definitions(moss_reef PRIVATE MOSS_DATA_FROM_PROGRAM="${data_from_program}"
                                             MOSS_LOCALE_FROM_PROGRAM="${locale_from_program}")

set(installed ${CMAKE_BINARY_DIR}/installed)
file(MAKE_DIRECTORY ${installed})
set(dist ${CMAKE_SOURCE_DIR}/dist)
set(app_id invalid.mossreef.MossReef)
include(${CMAKE_CURRENT_LIST_DIR}/translations.cmake)
add_dependencies(moss_reef catalogues)

# A new game's save of its own: the build's dat/my.dat may hold a developer's progress.
add_custom_command(
  OUTPUT ${installed}/my.dat
  COMMAND ${CMAKE_COMMAND} -E rm -f ${installed}/my.dat
  COMMAND ${CMAKE_COMMAND} -DSAVE_FILE=${installed}/my.dat -P
          ${CMAKE_SOURCE_DIR}/assets/data/install_new_save.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/install_new_save.cmake
  COMMENT "Writing the new game's my.dat to install"
  VERBATIM)

# The icons: the face of cg/icon.bmp, which the window shows, enlarged whole-number times.
set(icon_sizes 16 32 48 64 128 256)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  set(icon ${installed}/moss_reef_${size}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND moss_picture_tool icon ${CMAKE_SOURCE_DIR}/assets/pictures/icon.pic ${icon} ${size}
    DEPENDS moss_picture_tool ${CMAKE_SOURCE_DIR}/assets/pictures/icon.pic
            ${CMAKE_SOURCE_DIR}/assets/pictures/parts/palette.part
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME moss_reef.png)
endforeach()

# Compressed as Debian's tools want them, without a time stamp, so builds are alike.
set(compressed)
foreach(file moss_reef.6 changelog)
  add_custom_command(
    OUTPUT ${installed}/${file}.gz
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${dist}/${file} ${installed}/${file}.gz
    DEPENDS ${dist}/${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND compressed ${installed}/${file}.gz)
endforeach()

# The menu entry and the AppStream metadata, with the catalogues' names and summaries.
foreach(entry desktop metainfo)
  set(kind xml)
  set(file moss_reef.metainfo.xml)
  if(entry STREQUAL desktop)
    set(kind desktop)
    set(file moss_reef.desktop)
  endif()
  add_custom_command(
    OUTPUT ${installed}/${file}
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/translated_entry.sh ${kind} ${dist}/${file}.in ${installed}/${file}
            ${MOSS_PO_FILES}
    DEPENDS ${dist}/${file}.in ${MOSS_PO_FILES} ${CMAKE_SOURCE_DIR}/cmake/translated_entry.sh
    COMMENT "Writing ${file} in every language"
    VERBATIM)
endforeach()

add_custom_target(installed_files ALL DEPENDS ${installed}/my.dat ${icon_files} ${compressed}
                                              ${installed}/moss_reef.desktop
                                              ${installed}/moss_reef.metainfo.xml)
add_dependencies(installed_files game_assets)

install(TARGETS moss_reef RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(picture_files GLOBAL PROPERTY moss_picture_files)
get_property(dat_files GLOBAL PROPERTY moss_dat_files)
install(FILES ${picture_files} DESTINATION ${MOSS_INSTALL_DATADIR}/cg)
install(FILES ${dat_files} ${installed}/my.dat DESTINATION ${MOSS_INSTALL_DATADIR}/dat)
install(FILES ${installed}/moss_reef.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${installed}/moss_reef.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${app_id}.metainfo.xml)
install(FILES ${installed}/moss_reef.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${dist}/copyright ${installed}/changelog.gz
        DESTINATION ${MOSS_INSTALL_DOCDIR})

if(MOSS_TESTS)
  add_dependencies(moss_tests installed_files)
  target_compile_definitions(moss_tests PRIVATE MOSS_BUILD_DIR="${CMAKE_BINARY_DIR}")
  # What the desktop's own tools say of the menu entry and the metadata.
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${installed}/moss_reef.desktop)
  endif()
  if(APPSTREAMCLI)
    add_test(NAME appstream_metadata_valid COMMAND ${APPSTREAMCLI} validate --no-net
                                                   ${installed}/moss_reef.metainfo.xml)
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
