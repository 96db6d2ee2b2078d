# Spoken clips: tools/make_speech reads the content tables and speaks every clip they name with
# espeak-ng (Debian espeak-ng) into data/Sounds/<resource path>.ogg, where the screens load them
# (Sounds/Word/, Sounds/Grammar/, Sounds/Scenarios/<category>_<chapter>/, Sounds/Quiz/,
# Sounds/CulturePeek/). The clips are build output, ignored by git.
#
# One command for all clips: it runs when a table, the voice list, the respellings or the tool
# changed and then remakes only the clips whose text, voice or settings changed (a hash per clip in data/Sounds/.speech-manifest), on a pool of
# threads. The manifest is the command's output, so every build folder sharing data/ sees the
# clips as current; with nothing changed the step does not run at all.

find_program(ESPEAK_NG espeak-ng)
if(NOT ESPEAK_NG)
  message(FATAL_ERROR "espeak-ng not found: install Debian's espeak-ng to build the spoken clips")
endif()

set(VK_SPEECH_MANIFEST ${PROJECT_SOURCE_DIR}/data/Sounds/.speech-manifest)
file(GLOB vk_speech_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/Tables/*.json)

# As many clips at once as the build may run jobs (other targets wait for this one anyway).
cmake_host_system_information(RESULT vk_speech_jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(vk_speech_jobs GREATER 6)
  set(vk_speech_jobs 6)
endif()

add_custom_command(
  OUTPUT ${VK_SPEECH_MANIFEST}
  COMMAND make_speech ${PROJECT_SOURCE_DIR}/data --jobs ${vk_speech_jobs}
    --voices ${PROJECT_SOURCE_DIR}/scripts/course/voices.json
    --respellings ${PROJECT_SOURCE_DIR}/scripts/course/pronunciation.txt
  DEPENDS make_speech ${vk_speech_tables} ${PROJECT_SOURCE_DIR}/scripts/course/voices.json
    ${PROJECT_SOURCE_DIR}/scripts/course/pronunciation.txt
  COMMENT "Speech clips from the content tables"
  VERBATIM)

add_custom_target(speech ALL DEPENDS ${VK_SPEECH_MANIFEST})

# Whatever runs the app or checks the content needs the clips. Deferred because the tests are
# declared after this module is included.
function(_vk_speech_before_tests)
  foreach(target tools_tests app_content_tests app_study_tests e2e_tests vkbusiness)
    if(TARGET ${target})
      add_dependencies(${target} speech)
    endif()
  endforeach()
  # The tool tests check the clips they make with the content tool.
  if(TARGET tools_tests)
    add_dependencies(tools_tests content_tool)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vk_speech_before_tests)
