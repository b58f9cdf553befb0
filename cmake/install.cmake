# cmake --install and cpack -G DEB: the program, its manual page, the README,
# the licence as a Debian copyright file, the changelog, the demo
# installation as an example tree and the systemd units.
include(GNUInstallDirs)

set(KELDRIN_MAINTAINER "keldrin developers <keldrin@example.org>"
    CACHE STRING "Maintainer of the Debian package and signer of its changelog")

# Read below at configure time, so a change configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE
             ${CMAKE_SOURCE_DIR}/contrib/keldrin-auto.service.in)
set(pkg ${CMAKE_BINARY_DIR}/pkg)
file(MAKE_DIRECTORY ${pkg})

# The machine-readable copyright file: the licence's permission text as the
# Expat licence, each line indented, empty lines as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n" "\n " licence "${licence}")
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
file(CONFIGURE OUTPUT ${pkg}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: keldrin

Files: *
Copyright: the keldrin developers
License: Expat
 ${licence}
" @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/doc/changelog.in ${pkg}/changelog @ONLY)

# Documentation goes compressed, as Debian wants it (gzip -9n: no name, no time).
set(gzipped)
foreach(doc IN ITEMS ${CMAKE_SOURCE_DIR}/doc/keldrin.1 ${CMAKE_SOURCE_DIR}/README.md
                     ${pkg}/changelog)
  get_filename_component(name ${doc} NAME)
  add_custom_command(OUTPUT ${pkg}/${name}.gz
                     COMMAND gzip -9n -c ${doc} > ${pkg}/${name}.gz
                     DEPENDS ${doc} VERBATIM)
  list(APPEND gzipped ${pkg}/${name}.gz)
endforeach()
add_custom_target(keldrin_docs ALL DEPENDS ${gzipped})

install(TARGETS keldrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${pkg}/keldrin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pkg}/README.md.gz ${pkg}/changelog.gz ${pkg}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The demo's empty directories (AUTOEXEC, OUTBOUND, TMP) keep their
# placeholder .keep, a name no DOS program sees, so a copy of the installed
# demo runs as it is.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/demo
        PATTERN ".gitattributes" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/contrib/keldrin-auto.timer
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/contrib)
# The service names the program where this installation puts it; the prefix
# is known only now (cmake --install --prefix, cpack's /usr). Written straight
# to its place, so that installs running at once share no scratch file.
file(READ ${CMAKE_SOURCE_DIR}/contrib/keldrin-auto.service.in unit)
install(CODE "
  set(KELDRIN_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  if(NOT IS_ABSOLUTE \"\${KELDRIN_BINDIR}\")
    set(KELDRIN_BINDIR \"\${CMAKE_INSTALL_PREFIX}/\${KELDRIN_BINDIR}\")
  endif()
  set(unit [==[${unit}]==])
  string(CONFIGURE \"\${unit}\" unit @ONLY)
  set(dest \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/contrib/keldrin-auto.service\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${dest}\")
  file(WRITE \"\$ENV{DESTDIR}\${dest}\" \"\${unit}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dest}\")
")

set(CPACK_PACKAGE_NAME keldrin)
set(CPACK_PACKAGE_VENDOR keldrin)
set(CPACK_PACKAGE_CONTACT "${KELDRIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELDRIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hatches files for Crosspoint points (TIC files, orders, log)")
# Each line of the long description at most 80 columns, as lintian wants.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "keldrin is a full-screen text-mode program with which the user of a\n"
       "Crosspoint point installation hatches files: it writes the TIC file into\n"
       "the outbound directory, leaves message orders for Crosspoint and logs each\n"
       "hatch. A list of files can be sent automatically from cron or a systemd\n"
       "timer.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The run-time dependencies come from the libraries the program links
# (dpkg-shlibdeps of dpkg-dev, which asks file and objdump of binutils).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The archivers are only named by the user's KELDRIN.CRU.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "unzip, zip, arj, lhasa")
set(CPACK_STRIP_FILES ON)
include(CPack)
