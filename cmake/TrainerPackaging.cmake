# A Debian package of both programs. dpkg-shlibdeps finds the runtime libraries they link (Qt,
# libjpeg); Qt's xcb platform plugin is loaded, not linked, so it is named here. The fonts are
# embedded and need no package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fraction-trainer)
set(CPACK_PACKAGE_VENDOR "Fraction trainer developers")
set(CPACK_PACKAGE_CONTACT "Fraction trainer developers <dev@fractiontrainer.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Drill trainer for adding and subtracting common fractions")
# CPack writes the summary above as the synopsis line and this as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A pupil works out the sum or the difference of two fractions by the written\nmethod, one checked step at a time. Two programs: sumtrainer and difftrainer.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
