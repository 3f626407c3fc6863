# Injected into the main project by scripts/fuzz.sh (CMAKE_PROJECT_Lumograph_INCLUDE): the libraries
# are built as usual but instrumented for libFuzzer and the sanitizers, and the fuzz targets are
# added once the main project has defined its libraries.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz target needs clang: configure with CC=clang CXX=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# A deferred call expands its arguments when it runs, so the path is kept in a variable.
set(LUMOGRAPH_FUZZ_TARGETS ${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include ${LUMOGRAPH_FUZZ_TARGETS})
