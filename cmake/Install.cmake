# Installation and the Debian package. The layout follows the Filesystem Hierarchy Standard:
#   bin/vkbusiness                      the program
#   share/vkbusiness/data/              the shipped data: tables, generated pictures, sounds, music,
#                                       and Fonts/fonts.txt, the reference to the system font
#   share/applications/, share/metainfo/, share/icons/hicolor/   the desktop integration
# The installed program finds share/vkbusiness/data beside its own bin/ folder.

include(GNUInstallDirs)

if(TARGET vkbusiness)
  install(TARGETS vkbusiness RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The generated pictures and sounds live in data/ too (built before installing).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vkbusiness/data
        PATTERN "*.tmp" EXCLUDE)

configure_file(${PROJECT_SOURCE_DIR}/packaging/vkbusiness.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/${VK_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vkbusiness.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${VK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${VK_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${VK_ART_DIR}/Common/logo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VK_APP_ID}.svg)

# cpack -G DEB: the runtime libraries are found by dpkg-shlibdeps; the font is a plain dependency.
set(CPACK_PACKAGE_NAME vkbusiness)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VK Business Korean")
set(CPACK_PACKAGE_CONTACT "VK Business Korean developers <dev@vkbusiness.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learn business Korean for the workplace")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Six workplace categories of twelve chapters each, with a warm-up quiz, vocabulary and grammar "
    "with recorded sound, a branching workplace dialogue, true/false and final quizzes and culture "
    "listening pieces, in six interface languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer and libcurl are loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, libsdl2-mixer-2.0-0 (>= 2.6), libcurl4 (>= 7.88)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vkbusiness.invalid/")
include(CPack)
