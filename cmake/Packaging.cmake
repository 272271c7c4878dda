# The Debian package: `cpack -G DEB` in the build folder writes
# billprintqzmw_<version>_<arch>.deb with what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME billprintqzmw)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-envelope printing of fund investor documents")
set(CPACK_PACKAGE_DESCRIPTION "Prints one investor's account-opening confirmation or \
transaction statement from a bill data file: through CUPS, in a print preview or to a PDF file.")
set(CPACK_PACKAGE_CONTACT "BillPrintQZMW maintainers <root@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The shared libraries give most of the dependencies (Qt, with its display and
# printing plugins, and CUPS); no library names the fonts the documents are
# drawn with, nor Qt's own translations, which the print dialog uses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-gbsn00lp, fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
