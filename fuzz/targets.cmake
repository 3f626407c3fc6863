# libFuzzer target over the readers of outside data (stored lists, settings streams, clipboard and
# drag payloads). Included into the main project only by fuzz.cmake, which scripts/fuzz.sh
# injects; the main build and CI never see it.
set(FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

add_executable(fuzz_readers ${FUZZ_DIR}/fuzz_readers.cpp ${FUZZ_DIR}/readerkind.h)
target_link_libraries(fuzz_readers PRIVATE lumograph_core)
target_link_options(fuzz_readers PRIVATE -fsanitize=fuzzer)

# Writes a starting corpus with the program's own writers.
add_executable(fuzz_seeds ${FUZZ_DIR}/fuzz_seeds.cpp ${FUZZ_DIR}/readerkind.h)
target_link_libraries(fuzz_seeds PRIVATE lumograph_core)
