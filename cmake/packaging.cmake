# Installing and packaging: cmake --install and cpack. Included at the end of
# CMakeLists.txt, once every target is defined.

# Installing: the program, the README and the licence; elsewhere than on
# Windows also the manual page, and for the Debian package the copyright and
# changelog; the page and the changelog gzipped without a timestamp, as
# Debian wants them.
include(GNUInstallDirs)
# All of it is the component "program", but for LICENSE in share/doc, which
# has its own (see the Debian package below).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
if(WIN32)
  # On Windows a program lives in a folder of its own: qxcalc.exe, and beside
  # it the README and the licence as .txt files with CR LF line ends, which
  # every Notepad opens as lines (before Windows 10 1809 it showed a file with
  # bare LF ends as one long line). They stay UTF-8 without a byte order
  # mark, as Notepad itself saves text since Windows 10 1903.
  install(TARGETS qxcalc RUNTIME DESTINATION .)
  foreach(name README LICENSE)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    if(name STREQUAL "README")
      set(source ${source}.md)
    endif()
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/${name}.txt "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    install(FILES ${CMAKE_BINARY_DIR}/${name}.txt DESTINATION .)
  endforeach()
else()
  install(TARGETS qxcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
# libraries the program really uses. cpack -G ZIP in a Windows build:
# qxcalc-<version>-win64.zip, holding the program and its two texts at its
# top (Windows' "Extract all" makes the folder for them).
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
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# No CPACK_PACKAGING_INSTALL_PREFIX: the Debian generator installs under /usr
# of itself, and one set here put the zip's files under usr/ as well.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()

# cpack --config CPackSourceConfig.cmake: qxcalc-<version>.tar.gz, the tree
# under one folder qxcalc-<version>/ (there being no top folder of the
# archive's own), less what git keeps out of it: .git, and what .gitignore
# ignores. The patterns are anchored at the tree, so a tree that itself lies
# in a folder called build is packed whole.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_INSTALLED_DIRECTORIES ${CMAKE_CURRENT_SOURCE_DIR} ${CPACK_SOURCE_PACKAGE_FILE_NAME})
string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" tree "${CMAKE_CURRENT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
  "^${tree}/(.*/)?\\.git(/|$)"
  # .gitignore: build/ and build-*/ at any depth, docs/.svg-term/, unicode/node_modules/
  "^${tree}/(.*/)?build(-[^/]*)?/"
  "^${tree}/docs/\\.svg-term/"
  "^${tree}/unicode/node_modules/")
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
