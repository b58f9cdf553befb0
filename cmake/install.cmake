# cmake --install and cpack -G DEB: the program, its manual page, the README
# and the demo installation as an example tree.
include(GNUInstallDirs)

install(TARGETS keldrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/keldrin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The empty directories of the demo (AUTOEXEC, OUTBOUND, TMP) come along
# without the placeholder files that keep them in git.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/demo
        PATTERN ".gitattributes" EXCLUDE PATTERN ".keep" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/contrib/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/contrib)

set(CPACK_PACKAGE_NAME keldrin)
set(CPACK_PACKAGE_VENDOR keldrin)
set(CPACK_PACKAGE_CONTACT "keldrin developers <keldrin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hatches files for Crosspoint points (TIC files, orders, log)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "keldrin is a full-screen text-mode program with which the user of a Crosspoint point\n"
       "installation hatches files: it writes the TIC file into the outbound directory,\n"
       "leaves message orders for Crosspoint and logs each hatch. A list of files can be\n"
       "sent automatically from cron or a systemd timer.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The run-time dependencies come from the libraries the program links
# (dpkg-shlibdeps of dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The archivers are only named by the user's KELDRIN.CRU.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "unzip, zip, arj, lhasa")
set(CPACK_STRIP_FILES ON)
include(CPack)
