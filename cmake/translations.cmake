# The catalogues of the other languages, compiled from po/<language>.po by msgfmt: in locale/
# beside the game in the build folder (and the Windows zip), below share/locale when installed.
set(MOSS_CATALOGUES)
foreach(po IN LISTS MOSS_PO_FILES)
  get_filename_component(language ${po} NAME_WE)
  set(mo ${MOSS_OUTPUT_DIR}/locale/${language}/LC_MESSAGES/moss_reef.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MOSS_OUTPUT_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND MOSS_CATALOGUES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(catalogues ALL DEPENDS ${MOSS_CATALOGUES})
