# The menu screens' background tune: tools/make_music synthesises it at build time into
# data/Sounds/BGM/menu_theme.wav (resource path "Sounds/BGM/menu_theme"). data/Sounds is build
# output, ignored by git. Included after the tools, so the make_music program exists.

set(VK_MUSIC_FILE ${PROJECT_SOURCE_DIR}/data/Sounds/BGM/menu_theme.wav)
get_filename_component(vk_music_dir ${VK_MUSIC_FILE} DIRECTORY)

# Several build folders share data/Sounds; each writes a file of its own and renames it into
# place, so a reader never sees a half-written clip.
string(MD5 vk_music_tag "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${vk_music_tag}" 0 8 vk_music_tag)

add_custom_command(
  OUTPUT ${VK_MUSIC_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${vk_music_dir}
  COMMAND make_music ${VK_MUSIC_FILE}.${vk_music_tag}.tmp
  COMMAND ${CMAKE_COMMAND} -E rename ${VK_MUSIC_FILE}.${vk_music_tag}.tmp ${VK_MUSIC_FILE}
  DEPENDS make_music
  COMMENT "Music Sounds/BGM/menu_theme"
  VERBATIM)

add_custom_target(music ALL DEPENDS ${VK_MUSIC_FILE})

# The tests that play the tune or run the app read the file, so building them makes it first.
# Deferred because the tests are declared after this module is included.
function(_vk_music_before_tests)
  foreach(target app_settings_tests app_navigation_tests e2e_tests vkbusiness)
    if(TARGET ${target})
      add_dependencies(${target} music)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vk_music_before_tests)
