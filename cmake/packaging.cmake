# Installing and packaging: cmake --install and cpack. Included at the end of
# CMakeLists.txt, once every target is defined.

# Installing: the program, its manual page, the README and the licence, and
# for the Debian package the copyright and changelog; the page and the
# changelog gzipped without a timestamp, as Debian wants them.
include(GNUInstallDirs)
# All of it is the component "program" but the licence, which has its own.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
install(TARGETS qxcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT WIN32)
  configure_file(docs/qxcalc.1.in ${CMAKE_BINARY_DIR}/qxcalc.1 @ONLY)
  foreach(file qxcalc.1 changelog)
    set(source ${CMAKE_BINARY_DIR}/qxcalc.1)
    if(file STREQUAL changelog)
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
    endif()
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}.gz
                       COMMAND gzip -9nc ${source} > ${CMAKE_BINARY_DIR}/${file}.gz
                       DEPENDS ${source} VERBATIM)
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/qxcalc.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/qxcalc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # A component of its own, so that the Debian package can leave it out.
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
endif()

# cpack -G DEB: a Debian package whose Depends come from the shared
# libraries the program really uses.
set(CPACK_PACKAGE_NAME qxcalc)
set(CPACK_PACKAGE_CONTACT "The qxcalc developers <qxcalc@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colourful calculator for one person at a terminal")
set(CPACK_PACKAGE_DESCRIPTION [[qxcalc opens with a short animated title show, asks for your name, then
runs one operation after another from a framed menu of ten operators
(add, subtract, multiply, divide, modulus, absolute value, square root,
ceiling, floor and power), and ends with an animated farewell sign.]])
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A Debian package has its licence in the copyright file alone (Debian policy
# 12.5; lintian's extra-license-file): one package of every component but the
# licence. Only the generators whose component install is on (here the
# Debian one) heed CPACK_COMPONENTS_ALL.
if(NOT WIN32)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL program)
endif()
include(CPack)
