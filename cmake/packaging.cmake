# Installing and packaging: cmake --install and cpack. Included at the end of
# CMakeLists.txt, once every target is defined.

# Installing: the program, its manual page, and for the Debian package the
# copyright and changelog; the page and the changelog gzipped without a
# timestamp, as Debian wants them.
include(GNUInstallDirs)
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
include(CPack)
