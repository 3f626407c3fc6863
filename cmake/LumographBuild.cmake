# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
endif()

set(CMAKE_UNITY_BUILD ${LUMOGRAPH_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
set(CMAKE_AUTOMOC ON)

add_compile_options(-Wall -Wextra -Wpedantic)
add_compile_definitions(QT_MESSAGELOGCONTEXT QT_NO_FOREACH)

set(LUMOGRAPH_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# Sources of one library folder: every .cpp/.h below it. New files are picked up at the next build.
function(lumograph_collect_sources out_var dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# moc runs again when a globbed file is added: the autogen step otherwise only follows files it
# has already seen.
function(lumograph_follow_sources target)
    get_target_property(sources ${target} SOURCES)
    set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${sources})
endfunction()
