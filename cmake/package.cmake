# cpack -G DEB (scripts/package): a Debian package of what cmake --install puts below /usr.
set(CPACK_PACKAGE_NAME moss-reef)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The MOSS REEF team")
set(CPACK_PACKAGE_CONTACT "The MOSS REEF team <team@moss-reef.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Japanese role-playing game played with the mouse")
# CPack puts the summary above it and indents it as Debian's control files want.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Type a name, press START and explore a small island: each press of the
explore button finds a stone, a healing tune, a gamble, a pixie's bomb or an
enemy to fight turn by turn with attacks, summons, enduring or running away.
Victories raise the level, the combo and the score and drop stones to spend
or to cash in. The game speaks Japanese, and English to a desktop in any
other language.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' own packages come from dpkg-shlibdeps; the fonts are looked up by name at run
# time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
