# Installing and the Debian package: `cpack -G DEB` in the build folder.
#   /usr/bin/varnel                     the program
#   /usr/share/varnel/...               its shipped files (resources/CMakeLists.txt)
#   /usr/share/applications, icons      the desktop menu's entry and icon
#   /usr/share/man/man1/varnel.1.gz     the manual page, written from `varnel --help`
install(TARGETS varnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/varnel.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/varnel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(GZIP_PROGRAM gzip REQUIRED)
set(varnel_man_page ${CMAKE_BINARY_DIR}/man/varnel.1)
add_custom_command(OUTPUT ${varnel_man_page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:varnel> -DOUTPUT=${varnel_man_page}
        -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    # -n: no name or time stamp inside, so the same program gives the same file.
    COMMAND ${GZIP_PROGRAM} -9nf ${varnel_man_page}
    DEPENDS varnel ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page varnel(1) from varnel --help"
    VERBATIM)
add_custom_target(varnel_man_page ALL DEPENDS ${varnel_man_page}.gz)
install(FILES ${varnel_man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VENDOR "Varnel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Point of sale and back office of a small retail store")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Varnel Store Front rings up sales at the register, keeps the store's parts, stock, customers "
    "and employees, prints receipts, labels and reports, and backs the store up. Its data lives "
    "in one encrypted file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Varnel Store Front developers <dev@varnel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The packages of the libraries the program links are found by dpkg-shlibdeps (package
# dpkg-dev); Qt's platform plugins for windows and for drawing without a display come with its
# GUI library's package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Help opens in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
