# Shared build rules: warnings, sanitizers, and the helpers that declare
# one library per subsystem folder and one test program per subsystem.

# Game numbers must come out the same on every machine (online play compares
# them), so float expressions are never fused into multiply-adds. The game reads one
# record through the views of several kinds (an object data record is a crate's record),
# so the compiler may not assume two such views never meet.
add_compile_options(-Wall -Wextra -fno-exceptions -ffp-contract=off -fno-strict-aliasing)
if(ZP_WERROR)
  add_compile_options(-Werror)
endif()
if(ZP_CHECKS)
  add_compile_definitions(ZP_CHECKS=1)
endif()
add_compile_definitions(ZP_VERSION="${PROJECT_VERSION}")

# The commit the program was built from, for the log's first line (as of the
# last configure; "unknown" outside a git checkout).
execute_process(COMMAND git rev-parse --short=8 HEAD
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE zp_commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE zp_git)
if(NOT zp_git EQUAL 0 OR NOT zp_commit)
  set(zp_commit unknown)
endif()
set(ZP_COMMIT_ID ${zp_commit})

if(ZP_SANITIZE)
  # Heap blocks are aligned to 4 bytes by design (the console layout keeps
  # odd word counts), so records read in place from them may sit on 4-byte
  # boundaries; the alignment check would flag exactly that layout.
  set(zp_san -fsanitize=address,undefined -fno-sanitize=alignment -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${zp_san})
  add_link_options(${zp_san})
endif()

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)

# zp_library(<target> [DIRS ...] [DEPS ...]): the folder's own .cpp files, and
# those of the inner folders DIRS names, as one static library; a folder
# without sources yet is an interface target, so that dependents can name it
# already.
function(zp_library target)
  cmake_parse_arguments(ZL "" "" "DIRS;DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d ${ZL_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ZL_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ZL_DEPS})
  endif()
endfunction()

# zp_test(<target> <folder...> [DEPS ...] [DISPLAY]): one test program from the
# _test.cpp files of the given test folders. Cases are registered one by one
# with CTest; a DISPLAY program runs whole under a private X server.
function(zp_test target)
  cmake_parse_arguments(ZT "DISPLAY" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${ZT_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*_test.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs} ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ZT_DEPS} zp_pc GTest::gtest) # the entry point fills the layers' tables
  target_compile_definitions(${target} PRIVATE
    ZP_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZP_BINARY_DIR="${PROJECT_BINARY_DIR}"
    ZP_TESTDATA_DIR="${PROJECT_BINARY_DIR}/testdata")
  add_dependencies(${target} testdata)
  if(zp_modes IN_LIST ZT_DEPS)
    target_compile_definitions(${target} PRIVATE ZP_TEST_MODES=1) # test_main registers the modes
  endif()
  if(TARGET zibboplom)
    add_dependencies(${target} zibboplom) # black-box tests run the program
  endif()
  if(ZT_DISPLAY)
    add_test(NAME ${target} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display $<TARGET_FILE:${target}>)
    # The window system's and the Vulkan driver's libraries are loaded and
    # unloaded by SDL at run time, so their process-wide allocations can't
    # even be named at exit: leak checking is off for these programs only.
    # One program runs every window case under one display: it gets the time of many.
    set_tests_properties(${target} PROPERTIES LABELS display TIMEOUT 900
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  else()
    include(GoogleTest)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

find_package(SDL3 REQUIRED CONFIG)
