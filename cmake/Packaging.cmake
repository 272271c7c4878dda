# The Debian package: `cpack -G DEB` in the build folder writes
# billprintqzmw_<version>_<arch>.deb with what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME billprintqzmw)

# Who answers for the package: its Maintainer field, the contact of its
# copyright file and the signature of its changelog.
set(BILLPRINT_MAINTAINER "汐岚明川 IT 运维 <it-ops@xilanmingchuan.com.cn>")
# The day of the release, for the changelog entry.
set(BILLPRINT_RELEASE_DATE "Thu, 17 Dec 2026 09:00:00 +0800")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-envelope printing of fund investor documents")
# Within 80 columns a line: the lines go into the control file as they are.
set(CPACK_PACKAGE_DESCRIPTION [[
Prints one investor's account-opening confirmation or transaction statement
of 汐岚明川 from a bill data file written by the back-office system (text in
code page 936), laid out for a window envelope: through CUPS, in a print
preview or to a PDF file. The bill data file is deleted once its document
exists and kept when the run fails.
.
A batch mode takes many bill data files in one run, builds their documents
on worker threads, prints them or writes them as PDF files in input order,
and writes a JSON Lines report.]])
set(CPACK_PACKAGE_CONTACT "${BILLPRINT_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The shared libraries give most of the dependencies (Qt, with its display and
# printing plugins); no library names the fonts the documents are drawn with,
# nor Qt's own translations, which the print dialog uses, nor libcups, which
# the program opens when it first prints.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-gbsn00lp, fonts-noto-cjk, libcups2, qt6-translations-l10n")
# What the completion of the printer names runs, when it is there.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, cups-client")

# The files Debian wants of every package, in /usr/share/doc/billprintqzmw:
# the copyright (machine-readable) and the changelog (compressed, without a
# time stamp in it, so that two builds give the same bytes).
set(package_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
configure_file(cmake/debian/copyright.in debian/copyright @ONLY)
configure_file(cmake/debian/changelog.in debian/changelog @ONLY)
add_custom_command(OUTPUT debian/changelog.gz
  COMMAND ${GZIP} -9nfk changelog
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/debian
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS debian/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${package_doc_dir})

include(CPack)
