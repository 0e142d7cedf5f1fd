# A Debian package of both programs. dpkg-shlibdeps finds the runtime libraries they link (Qt,
# libjpeg); Qt's xcb platform plugin is loaded, not linked, so it is named here, and its Wayland
# plugin is recommended for desktops with no X server at hand. The fonts are embedded and need no
# package; the copyright file names their licence. With SOURCE_DATE_EPOCH set (the last commit's
# time, say) the same commit gives the same package, byte for byte, in any folder.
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-wayland")
set(CPACK_STRIP_FILES ON)
# A stripped install (the package's, or cmake --install --strip) also drops the sections Debian's
# own strip drops: the compilers' version strings and the old-style notes.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program sumtrainer difftrainer)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
