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

# What a Debian package carries beside the program: the copyright and changelog in share/doc,
# the manual pages, the demo script as an example, and the reasoned lintian overrides. Manual
# pages and the changelog are compressed the way Debian tools do it (gzip -9n: no name, no time).
set(VK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vkbusiness)
find_program(VK_GZIP gzip REQUIRED)
set(VK_COMPRESSED_DOCS)
foreach(pair "changelog;changelog.gz" "vkbusiness.1;vkbusiness.1.gz" "vkbusiness-reminder.1;vkbusiness-reminder.1.gz")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${output}
                     COMMAND ${VK_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/${source}
                             > ${PROJECT_BINARY_DIR}/packaging/${output}
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND VK_COMPRESSED_DOCS ${PROJECT_BINARY_DIR}/packaging/${output})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${VK_COMPRESSED_DOCS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${VK_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/demo.txt DESTINATION ${VK_DOC_DIR}/examples)
install(FILES ${PROJECT_BINARY_DIR}/packaging/vkbusiness.1.gz ${PROJECT_BINARY_DIR}/packaging/vkbusiness-reminder.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vkbusiness)

# cpack -G DEB: the runtime libraries are found by dpkg-shlibdeps; the font is a plain dependency.
set(CPACK_PACKAGE_NAME vkbusiness)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VK Business Korean")
set(CPACK_PACKAGE_CONTACT "VK Business Korean developers <dev@vkbusiness.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learn business Korean for the workplace")
# Debian wants the long description in lines of at most 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A course in the Korean that a foreign employee needs in the first weeks at a\n"
    "Korean workplace: six workplace categories (travel, entertainment, cosmetics,\n"
    "electronics, trade, hospital) of twelve chapters each.\n"
    "\n"
    "Every chapter has a warm-up quiz, words and grammar with spoken examples, a\n"
    "branching workplace dialogue with eight endings and stickers, true/false and\n"
    "final quizzes, and culture listening pieces. The interface is in Korean,\n"
    "English, Russian, Chinese, Indonesian and Vietnamese; progress, levels, a\n"
    "profile picture, study reminders and menu music are kept on the machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs are installed by then (their folders come earlier): drop the compiler's .comment
# notes, which Debian's own strip removes too.
if(CMAKE_OBJCOPY)
  install(CODE "foreach(program vkbusiness vkbusiness-reminder)
    set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    if(EXISTS \"\${path}\")
      execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note \"\${path}\")
    endif()
  endforeach()")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer, libcurl and aubio are loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, libsdl2-mixer-2.0-0 (>= 2.6), libcurl4 (>= 7.88), libaubio5 (>= 0.4.9)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vkbusiness.invalid/")
include(CPack)
