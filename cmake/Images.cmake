# Pictures: every SVG source under art/ becomes a PNG under data/Images/ with the same relative
# path (art/Common/logo.svg -> data/Images/Common/logo.png, resource path "Images/Common/logo").
# The PNGs are build output (data/Images is ignored by git); rsvg-convert (Debian librsvg2-bin)
# draws them. The pixel size depends on the kind of picture, see vk_image_size below and
# art/README.md.

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install Debian's librsvg2-bin to build the pictures")
endif()

set(VK_ART_DIR ${PROJECT_SOURCE_DIR}/art)
set(VK_IMAGES_DIR ${PROJECT_SOURCE_DIR}/data/Images)

# Width and height in pixels of the picture at `rel` (path under art/ without ".svg").
# The SVG sources are drawn at these sizes, so the aspect ratio is always kept.
function(vk_image_size rel out_w out_h)
  set(size "")
  if(rel MATCHES "/background$")
    set(size 1080 1920)              # full-screen backgrounds of the 1080 x 1920 reference
  elseif(rel MATCHES "^Category/")
    set(size 480 480)                # category buttons, two per row
  elseif(rel MATCHES "^StudyList/study_")
    set(size 160 160)                # study-step symbols
  elseif(rel MATCHES "^StudyList/cloud_")
    set(size 480 240)
  elseif(rel MATCHES "^Scenarios/" OR rel MATCHES "^Characters/")
    set(size 400 400)                # round portraits: dialogue partners, learner figures
  elseif(rel MATCHES "^Common/(sticker|score_)")
    set(size 256 256)                # stickers and score medals
  elseif(rel MATCHES "^Common/toggle_track_")
    set(size 192 112)
  elseif(rel MATCHES "^Common/(logo|profile_default)$")
    set(size 512 512)
  elseif(rel MATCHES "^Common/btnSelect_")
    set(size 480 144)
  elseif(rel MATCHES "^Common/" OR rel MATCHES "^Icons/")
    set(size 96 96)                  # marks and header icons
  elseif(rel MATCHES "^Menu/")
    set(size 128 128)
  elseif(rel MATCHES "^Introduce/map_")
    set(size 960 600)
  elseif(rel MATCHES "^Quiz/Ex/")
    set(size 960 540)                # quiz question pictures, 16:9 like the culture pictures
  elseif(rel MATCHES "^Quiz/(answer|verdict|finish)_")
    set(size 240 240)                # O and X answer buttons, verdict marks, the finish sticker
  elseif(rel MATCHES "^CulturePeek/flag_")
    set(size 240 160)                # 3:2 country flags of the culture steps
  elseif(rel MATCHES "^CulturePeek/episode_")
    set(size 960 540)                # top pictures of the culture steps
  elseif(rel MATCHES "^Tutorial/")
    set(size 192 192)                # pointer hints (the frames come from cmake/TutorialFrames.cmake)
  endif()
  if(NOT size)
    message(FATAL_ERROR "art/${rel}.svg: no picture size for this kind; add one to cmake/Images.cmake")
  endif()
  list(GET size 0 w)
  list(GET size 1 h)
  set(${out_w} ${w} PARENT_SCOPE)
  set(${out_h} ${h} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE vk_svg_sources CONFIGURE_DEPENDS RELATIVE ${VK_ART_DIR} ${VK_ART_DIR}/*.svg)
list(SORT vk_svg_sources)

# Several build folders share data/Images; each renders into a file of its own and renames it into
# place, so a reader never sees a half-written picture.
string(MD5 vk_build_tag "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${vk_build_tag}" 0 8 vk_build_tag)

# Each picture is drawn twice: at the reference canvas size (data/Images, for large windows and
# the headless canvas) and at half of it (data/Images@0.5x), the size the default 540 x 960
# window draws it at, so that window never decodes or scales down four times the pixels it shows.
set(VK_HALF_IMAGES_DIR ${PROJECT_SOURCE_DIR}/data/Images@0.5x)

set(vk_image_outputs "")
foreach(svg ${vk_svg_sources})
  string(REGEX REPLACE "\\.svg$" "" rel "${svg}")
  vk_image_size("${rel}" w h)
  math(EXPR half_w "(${w} + 1) / 2")
  math(EXPR half_h "(${h} + 1) / 2")
  foreach(variant full half)
    if(variant STREQUAL "full")
      set(png ${VK_IMAGES_DIR}/${rel}.png)
      set(pw ${w})
      set(ph ${h})
      set(label "Images/${rel}")
    else()
      set(png ${VK_HALF_IMAGES_DIR}/${rel}.png)
      set(pw ${half_w})
      set(ph ${half_h})
      set(label "Images@0.5x/${rel}")
    endif()
    get_filename_component(png_dir ${png} DIRECTORY)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND ${RSVG_CONVERT} -w ${pw} -h ${ph} -f png -o ${png}.${vk_build_tag}.tmp ${VK_ART_DIR}/${svg}
      COMMAND ${CMAKE_COMMAND} -E rename ${png}.${vk_build_tag}.tmp ${png}
      DEPENDS ${VK_ART_DIR}/${svg}
      COMMENT "Picture ${label} (${pw} x ${ph})"
      VERBATIM)
    list(APPEND vk_image_outputs ${png})
  endforeach()
endforeach()

add_custom_target(images ALL DEPENDS ${vk_image_outputs})

# The picture tests read data/Images, so building them builds the pictures first. Deferred because
# the tests are declared after this module is included.
function(_vk_images_before_tests)
  if(TARGET app_layouts_tests)
    add_dependencies(app_layouts_tests images)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vk_images_before_tests)
