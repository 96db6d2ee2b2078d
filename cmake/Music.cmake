# Synthesised sounds: tools/make_music makes them at build time into data/Sounds (build output,
# ignored by git). Included after the tools, so the make_music program exists.
#
#   Sounds/BGM/menu_theme       the menu screens' background tune
#   Sounds/BGM/study_theme      the study screens' calmer background loop
#   Sounds/Effects/answer_right the quiz's right-answer sound
#   Sounds/Effects/answer_wrong the quiz's wrong-answer sound

set(VK_MUSIC_FILE ${PROJECT_SOURCE_DIR}/data/Sounds/BGM/menu_theme.wav)

# Several build folders share data/Sounds; each writes a file of its own and renames it into
# place, so a reader never sees a half-written clip.
string(MD5 vk_music_tag "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${vk_music_tag}" 0 8 vk_music_tag)

set(vk_music_outputs "")
foreach(entry "menu;BGM/menu_theme" "study;BGM/study_theme" "right;Effects/answer_right" "wrong;Effects/answer_wrong")
  list(GET entry 0 kind)
  list(GET entry 1 rel)
  set(file ${PROJECT_SOURCE_DIR}/data/Sounds/${rel}.wav)
  get_filename_component(dir ${file} DIRECTORY)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND make_music ${kind} ${file}.${vk_music_tag}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${file}.${vk_music_tag}.tmp ${file}
    DEPENDS make_music
    COMMENT "Music Sounds/${rel}"
    VERBATIM)
  list(APPEND vk_music_outputs ${file})
endforeach()

add_custom_target(music ALL DEPENDS ${vk_music_outputs})

# The tests that play the sounds or run the app read the files, so building them makes them
# first. Deferred because the tests are declared after this module is included.
function(_vk_music_before_tests)
  foreach(target app_settings_tests app_navigation_tests app_study_tests tools_tests e2e_tests vkbusiness)
    if(TARGET ${target})
      add_dependencies(${target} music)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vk_music_before_tests)
