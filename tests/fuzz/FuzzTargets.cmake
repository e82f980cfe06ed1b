# ragwing_fuzz_target(NAME HEADER CHECK LIBRARY SEEDS path... [DICT file] [MAX_LEN bytes]): one fuzz
# target (the list is tests/fuzz/targets.cmake). With RAGWING_FUZZ (clang) it is a libFuzzer
# binary; with the tests it is the replay-and-mutation driver, run by ctest as fuzz.<NAME>. Either
# way the target is ragwing_fuzz_<NAME>, and its settings go to fuzz/targets.txt in the build
# folder for tests/fuzz/run.
set(RAGWING_FUZZ_SECONDS 3 CACHE STRING "Seconds each fuzz target runs its mutations in ctest (scripts/test)")
set(RAGWING_FUZZ_MANIFEST ${CMAKE_BINARY_DIR}/fuzz/targets.txt)
file(WRITE ${RAGWING_FUZZ_MANIFEST} "")

if(RAGWING_FUZZ)
  add_library(ragwing_fuzz_main OBJECT tests/fuzz/LibFuzzerMain.cpp)
  target_link_libraries(ragwing_fuzz_main PUBLIC ragwing_engine)
elseif(RAGWING_TESTS)
  add_library(ragwing_fuzz_replay OBJECT tests/fuzz/ReplayMain.cpp)
  target_link_libraries(ragwing_fuzz_replay PUBLIC ragwing_engine)
endif()

function(ragwing_fuzz_target name header check library)
  cmake_parse_arguments(F "" "DICT;MAX_LEN" "SEEDS" ${ARGN})
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 65536)
  endif()
  set(seeds "")
  foreach(seed IN LISTS F_SEEDS)
    list(APPEND seeds ${CMAKE_SOURCE_DIR}/${seed})
  endforeach()
  set(dict "")
  if(F_DICT)
    set(dict ${CMAKE_SOURCE_DIR}/${F_DICT})
  endif()
  set(source ${CMAKE_BINARY_DIR}/fuzz/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT [[
// Made by tests/fuzz/targets.cmake: the check of the fuzz target "@name@".
#include "tests/fuzz/@header@"
#include "tests/fuzz/FuzzTarget.h"

namespace fuzz {
const char* const TARGET_NAME = "@name@";
const char* Check(std::string_view input) { return @check@(input); }
}  // namespace fuzz
]] @ONLY)
  string(REPLACE ";" " " seedText "${seeds}")
  file(APPEND ${RAGWING_FUZZ_MANIFEST} "${name}|${F_MAX_LEN}|${dict}|${seedText}\n")

  set(target ragwing_fuzz_${name})
  if(RAGWING_FUZZ)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ragwing_fuzz_main ${library})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  elseif(RAGWING_TESTS)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ragwing_fuzz_replay ${library})
    set(dictArgs "")
    if(dict)
      set(dictArgs --dict ${dict})
    endif()
    add_test(NAME fuzz.${name}
      COMMAND ${target} --seconds ${RAGWING_FUZZ_SECONDS} --max-len ${F_MAX_LEN} ${dictArgs} ${seeds})
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120 LABELS fuzz)
  endif()
endfunction()
