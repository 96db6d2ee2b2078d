# The tutorial's slideshow frames: scripts/tutorial/make_frames.py runs the built program offscreen
# through a first start in each interface language, photographs the category screen and a study
# list at the reference size, and makes each frame from a part of them with the element its
# caption explains ringed (data/Images/Tutorial/<lang>/frame_<page>_<n>.png, the half-size set in
# data/Images@0.5x, and spots.txt with where the tutorial places its pointer hints). Build output,
# ignored by git.
#
# The frames show the program's own screens, so they are made again whenever the program, the
# pictures on those screens, the content tables or the script change (a few seconds).

if(NOT TARGET vkbusiness OR NOT VK_BUILD_SDL)
  return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VK_TUTORIAL_LANGUAGES kor eng rus chn idn vnm)
set(VK_TUTORIAL_FRAMES 1_1 1_2 1_3 2_1 2_2 2_3 2_4 3_1 3_2 3_3)
set(vk_tutorial_outputs "")
foreach(lang ${VK_TUTORIAL_LANGUAGES})
  list(APPEND vk_tutorial_outputs ${VK_IMAGES_DIR}/Tutorial/${lang}/spots.txt)
  foreach(frame ${VK_TUTORIAL_FRAMES})
    list(APPEND vk_tutorial_outputs ${VK_IMAGES_DIR}/Tutorial/${lang}/frame_${frame}.png
                                    ${VK_HALF_IMAGES_DIR}/Tutorial/${lang}/frame_${frame}.png)
  endforeach()
endforeach()

file(GLOB vk_tutorial_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/Tables/*.json)
cmake_host_system_information(RESULT vk_tutorial_jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(vk_tutorial_jobs GREATER 6)
  set(vk_tutorial_jobs 6)
endif()

add_custom_command(
  OUTPUT ${vk_tutorial_outputs}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/tutorial/make_frames.py
          --app $<TARGET_FILE:vkbusiness> --data ${PROJECT_SOURCE_DIR}/data
          --work ${PROJECT_BINARY_DIR}/tutorial-frames --jobs ${vk_tutorial_jobs}
  DEPENDS vkbusiness images ${vk_image_outputs} ${vk_tutorial_tables}
          ${PROJECT_SOURCE_DIR}/scripts/tutorial/make_frames.py
  COMMENT "Tutorial frames from the program's own screens"
  VERBATIM)

add_custom_target(tutorial_frames ALL DEPENDS ${vk_tutorial_outputs})

# The tests that show the tutorial read the frames. Deferred because the tests are declared after
# this module is included.
function(_vk_tutorial_frames_before_tests)
  foreach(target app_layouts_tests app_study_tests e2e_tests)
    if(TARGET ${target})
      add_dependencies(${target} tutorial_frames)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vk_tutorial_frames_before_tests)
