# One call adds a library of one folder: every .cpp of the folder, the repository
# root as include path (headers are included as "folder/name.h"), the warnings.
# The folder is the source list on purpose: a new file needs no CMake edit (and no
# merge of one), and a test file cannot be left out of a list and silently not run.
# CONFIGURE_DEPENDS has the build look again for added or removed files.
function(lumorra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LUMORRA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# lumorra_add_library(name [DEPS lib...] [EXCLUDE file...])
function(lumorra_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
    lumorra_warnings(${name})
  else()
    # A folder with headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} Threads::Threads)
  endif()
  add_library(lumorra::${name} ALIAS ${name})
endfunction()

# lumorra_add_test(name [LIBS lib...] [SOURCES file...] [TIMEOUT seconds])
# Without SOURCES, every *.cpp of the current folder. The test data folder is passed
# as LUMORRA_TEST_DATA; the tests run with the Qt offscreen platform.
function(lumorra_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LUMORRA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    LUMORRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  lumorra_warnings(${name})
  set(timeout)
  if(ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${timeout})
endfunction()

# lumorra_allow_links(target lib...): the layout's rule for one library, checked when
# the project is configured: a link to anything else (a library of a folder above it,
# Qt) stops the configure with the target and the link named.
function(lumorra_allow_links target)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT links)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  endif()
  list(JOIN ARGN ", " allowed)
  foreach(link IN LISTS links)
    if(NOT link IN_LIST ARGN AND NOT link STREQUAL "Threads::Threads")
      message(FATAL_ERROR "${target} may link only ${allowed}, not ${link} (README, Layout)")
    endif()
  endforeach()
endfunction()
