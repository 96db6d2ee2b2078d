# The tests' temporary folder: made empty before the suite (MODE=setup) and required to be empty
# after it (MODE=check), so that a test leaving files behind fails the run instead of filling /tmp.
# Used by tests/CMakeLists.txt through the vk_scratch fixture.
if(MODE STREQUAL "setup")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
elseif(MODE STREQUAL "check")
  file(GLOB leftovers RELATIVE "${DIR}" "${DIR}/*")
  if(leftovers)
    list(JOIN leftovers "\n  " listed)
    file(REMOVE_RECURSE "${DIR}")
    file(MAKE_DIRECTORY "${DIR}")
    message(FATAL_ERROR "tests left these behind in their temporary folder ${DIR}:\n  ${listed}")
  endif()
else()
  message(FATAL_ERROR "MODE must be setup or check")
endif()
