# Shared build helpers of the project.

# Warnings on and treated as errors, for the project's own targets only.
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-error=deprecated-declarations)
  if(QUORVEL_FUZZ)
    # The fuzz build uses clang, whose warnings differ from the normal build's; it must not
    # fail on them (the normal build keeps the code warning-free).
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()

if(QUORVEL_FUZZ)
  # Every target of the fuzz build gets coverage feedback and both sanitizers; the fuzz
  # targets themselves link the fuzzer's main (fuzz/CMakeLists.txt).
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(QUORVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(QUORVEL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Collects the CMakeLists.txt of each direct subfolder of DIR, so that an area adds its
# own targets without touching a shared list.
function(quorvel_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# quorvel_add_test(NAME SOURCES a.cpp b.cpp [PLATFORM] [LIBS ...] [TIMEOUT s] [LABELS ...])
# A Qt Test executable linked with the application library, run headless by CTest. A PLATFORM
# test links the platform library alone (Qt and the stack's libraries, nothing of the app), with
# the test environment and the sandbox runner of tests/support/platform.
function(quorvel_add_test name)
  cmake_parse_arguments(T "PLATFORM" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  qt_add_executable(${name} ${T_SOURCES})
  if(T_PLATFORM)
    add_dependencies(${name} quorvel-sandbox)
    target_link_libraries(${name} PRIVATE quorvel_platform_test_support quorvel_platform Qt6::Test ${T_LIBS})
  else()
    add_dependencies(${name} quorvel-sandbox QuorvelApp)
    target_link_libraries(${name} PRIVATE quorvel_test_support Qt6::Test ${T_LIBS})
  endif()
  quorvel_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # The instrumented code runs several times slower (TestSupport::timeScale), more so on a
  # machine loaded with other builds.
  # Qt Test's watchdog (300 s for one test function) is stretched as far.
  set(T_WATCHDOG "")
  if(QUORVEL_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
    set(T_WATCHDOG "QTEST_FUNCTION_TIMEOUT=1200000;")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${T_WATCHDOG}QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QT_QUICK_CONTROLS_STYLE=Basic;QUORVEL_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR};QUORVEL_BUILD_DIR=${CMAKE_BINARY_DIR};QUORVEL_SANDBOX_BIN=$<TARGET_FILE:quorvel-sandbox>;QUORVEL_APP_BIN=$<TARGET_FILE:QuorvelApp>")
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
