# Every folder of the architecture is one library; its sources are the .cpp files in it, so that
# adding a file never needs an edit here. Includes are written from the repository root
# ("engine/core/Node.h").

set(VK_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

function(vk_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${VK_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# A program that links every object of library `name` against the libraries `name` declares and
# nothing more: a call from it into code it does not declare (a room above it) leaves an undefined
# reference, and the build fails with the linker's message. The program is built, never run.
function(vk_link_check name)
  set(stub ${PROJECT_BINARY_DIR}/link_check_main.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "int main() { return 0; }\n")
  endif()
  add_executable(${name}_links ${stub})
  target_link_libraries(${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()

# One GoogleTest program per test folder; each test becomes a CTest case.
function(vk_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${VK_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VK_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    VK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The tests' environment (dummy audio, offscreen video, leak suppressions) is set by the test
  # presets in CMakePresets.json, their temporary folder too: one that must be empty afterwards
  # (the vk_scratch fixture of tests/CMakeLists.txt).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES FIXTURES_REQUIRED vk_scratch)
endfunction()

# One benchmark program per file under bench/<dir>.
function(vk_bench_suite dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    set(target bench_${stem})
    add_executable(${target} ${src})
    target_compile_options(${target} PRIVATE ${VK_WARNINGS})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${target} PRIVATE
      VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VK_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  endforeach()
endfunction()
