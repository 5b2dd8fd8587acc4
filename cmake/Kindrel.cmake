# kd_program(<target> <category folder or "."> sources...)
# Lays the executable out in the program folder: "." for the main program at its root,
# "listen", "exchange", "tools", "statistik", "internet" or "bibliothek" for satellites.
function(kd_program target folder)
  add_executable(${target} ${ARGN})
  if(folder STREQUAL ".")
    set(dir "${KD_PROGRAM_DIR}")
  else()
    set(dir "${KD_PROGRAM_DIR}/${folder}")
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${dir}")
endfunction()

# kd_test(<target> sources... LIBS libs...)
# One test executable per area; every TEST() is a ctest case, run headless.
function(kd_test target)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE KD_PROGRAM_DIR="${KD_PROGRAM_DIR}"
                             KD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kd_library(<target> "<sources>" deps...): a static library over the given sources, or an
# interface library while the folder holds no sources yet.
function(kd_library target sources)
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()
