# Configures the project afresh in a folder of its own and fails when CMake reports a
# package it could not find (as Qt's "Could NOT find XKB" was): a new user's first
# configure should show no such line. Run by ctest with SOURCE, BINARY and QT set.
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G Ninja
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORRA_QT=${QT}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  RESULT_VARIABLE result)
file(REMOVE_RECURSE "${BINARY}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${out}")
endif()
string(REGEX MATCHALL "Could NOT find[^\n]*" missing "${out}")
if(missing)
  list(JOIN missing "\n" lines)
  message(FATAL_ERROR "configure reports missing packages (scripts/install-deps.sh):\n${lines}")
endif()
