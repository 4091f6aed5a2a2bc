# Helpers that declare every module, tool and test the same way.

function(pebblix_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor -Wold-style-cast
                                             -Wcast-align -Wunused -Woverloaded-virtual
                                             -Wimplicit-fallthrough)
    if(PEBBLIX_WERROR)
        # GCC 12 at -O3 reports string concatenation in libstdc++ as overlapping copies (a known
        # false positive); it stays a warning.
        target_compile_options(${target} PRIVATE -Werror
                               $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
    endif()
endfunction()

# pebblix_module(name DIRS folders... [DEPS targets...]): a static library made of every .cpp
# under the folders; include paths are rooted at src/. Libraries depend one way: the check
# below refuses a cycle among them.
function(pebblix_module name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY PEBBLIX_MODULES ${name})
    if(NOT sources)
        # A folder of headers only (or one still being written).
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    pebblix_warnings(${name})
endfunction()

# Fails the configure step when our libraries depend on each other in a circle.
function(pebblix_check_module_graph)
    get_property(modules GLOBAL PROPERTY PEBBLIX_MODULES)
    foreach(module IN LISTS modules)
        _pebblix_visit(${module} "${module}")
    endforeach()
endfunction()

function(_pebblix_visit target path)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(deps ${target} LINK_LIBRARIES)
    endif()
    if(NOT deps)
        return()
    endif()
    get_property(modules GLOBAL PROPERTY PEBBLIX_MODULES)
    foreach(dep IN LISTS deps)
        if(NOT dep IN_LIST modules)
            continue()
        endif()
        if(dep IN_LIST path)
            string(REPLACE ";" " -> " shown "${path};${dep}")
            message(FATAL_ERROR "Libraries depend on each other in a circle: ${shown}")
        endif()
        _pebblix_visit(${dep} "${path};${dep}")
    endforeach()
endfunction()

# pebblix_program(name SOURCES files... [DEPS targets...])
function(pebblix_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    pebblix_warnings(${name})
endfunction()

# pebblix_tests(name DIR folder DEPS targets...): one GoogleTest program per
# tests/ folder, each test registered with CTest.
function(pebblix_tests name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        PEBBLIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        PEBBLIX_BINARY_DIR="${PROJECT_BINARY_DIR}")
    pebblix_warnings(${name})
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

