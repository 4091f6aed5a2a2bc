# The browser build: the same game compiled with emscripten into pebblix.html, .js, .wasm and
# .data (the content, preloaded). tools/web.sh configures it; it needs an SDL2 built for the
# web (PEBBLIX_WEB_SDL2, the folder SDL2 was installed into) and Debian's header-only libraries.

set(PEBBLIX_WEB_SDL2 "" CACHE PATH "SDL2 built for the web: the prefix it was installed into")
if(NOT EXISTS "${PEBBLIX_WEB_SDL2}/lib/libSDL2.a")
    message(FATAL_ERROR "PEBBLIX_WEB_SDL2 must name an SDL2 built for the web (tools/web.sh makes one)")
endif()
find_file(PEBBLIX_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# Header-only libraries come from the build machine's Debian packages; only their own folders
# are offered, so the host's C library headers never mix with the web's.
set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(library stb)
    if(NOT EXISTS /usr/include/${library})
        message(FATAL_ERROR "/usr/include/${library} is missing: install libstb-dev")
    endif()
    file(CREATE_LINK /usr/include/${library} ${web_include}/${library} SYMBOLIC)
endforeach()

# Every game and engine source; the headless twins (offscreen rendering, loopback mixing) have
# no place in a browser.
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER web_sources EXCLUDE REGEX "/src/platform/headless/")

add_executable(pebblix ${web_sources})
set_target_properties(pebblix PROPERTIES SUFFIX ".html")
target_include_directories(pebblix PRIVATE ${PROJECT_SOURCE_DIR}/src)
pebblix_warnings(pebblix)
# Others' headers are not held to our warnings. The web's own include folder stands in for the
# desktop's GL loader and adds the floating-point std::from_chars its C++ library lacks.
target_include_directories(pebblix SYSTEM PRIVATE
    ${PROJECT_SOURCE_DIR}/src/platform/web/include
    ${PEBBLIX_WEB_SDL2}/include/SDL2
    ${web_include})
target_compile_options(pebblix PRIVATE
    "SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/include/LibraryGaps.h"
    # Declaring a class as a struct elsewhere matters only to another platform's linker.
    -Wno-mismatched-tags
    # Its C++ library offers coroutines only as std::experimental (see engine/scene/Coroutine.h).
    -Wno-deprecated-experimental-coroutine)
# Where the preloaded content and font sit in the page's file system.
target_compile_definitions(pebblix PRIVATE
    PEBBLIX_CONTENT_DIR="/pebblix/content"
    PEBBLIX_FONT_PATH="/pebblix/fonts/DejaVuSans.ttf"
    PEBBLIX_VERSION="${PROJECT_VERSION}")
# The level parser reports malformed files by throwing; the web build keeps that behaviour.
# Optimised across files as one program: a smaller download for a phone.
target_compile_options(pebblix PRIVATE -fexceptions -flto)

set(web_shell ${PROJECT_SOURCE_DIR}/src/platform/web/shell.html)
set(web_pre_js ${PROJECT_SOURCE_DIR}/src/platform/web/page.js)
set(web_library_js ${PROJECT_SOURCE_DIR}/src/platform/web/library.js)
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)

# The page carries only the font's glyphs that the game's content and code can show (a twentieth
# of the font), when Debian's fontTools is there to cut them out; the whole font otherwise.
find_program(PEBBLIX_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(web_font ${PEBBLIX_FONT_FILE})
if(PEBBLIX_SYSTEM_PYTHON)
    execute_process(COMMAND ${PEBBLIX_SYSTEM_PYTHON} -c "import fontTools.subset"
                    RESULT_VARIABLE no_font_tools OUTPUT_QUIET ERROR_QUIET)
endif()
if(PEBBLIX_SYSTEM_PYTHON AND NOT no_font_tools)
    set(web_font ${PROJECT_BINARY_DIR}/font/DejaVuSans.ttf)
    file(GLOB_RECURSE web_text CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
         ${PROJECT_SOURCE_DIR}/src/*.h)
    add_custom_command(OUTPUT ${web_font}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/font
        COMMAND ${PEBBLIX_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/fonts/subset.py
                ${PEBBLIX_FONT_FILE} ${web_font} ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/src
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/fonts/subset.py ${PEBBLIX_FONT_FILE} ${web_content} ${web_text}
        COMMENT "Cutting the font down to the glyphs the game shows")
    add_custom_target(pebblix_web_font DEPENDS ${web_font})
    add_dependencies(pebblix pebblix_web_font)
else()
    message(STATUS "python3-fonttools is not installed: the page carries the whole font")
endif()
# A changed level, scene or sound is packed again.
set_property(TARGET pebblix APPEND PROPERTY LINK_DEPENDS ${web_shell} ${web_pre_js} ${web_library_js}
                                                ${web_content} ${web_font})
target_link_libraries(pebblix PRIVATE ${PEBBLIX_WEB_SDL2}/lib/libSDL2.a)
target_link_options(pebblix PRIVATE
    -fexceptions -flto -Oz -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${web_shell}"
    "SHELL:--pre-js ${web_pre_js}"
    "SHELL:--js-library ${web_library_js}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/pebblix/content"
    "SHELL:--preload-file ${web_font}@/pebblix/fonts/DejaVuSans.ttf"
    "SHELL:--exclude-file *README.md")

# The web app around the page: its manifest, its icons (drawn by pebblix-icon, built here to run
# on Node.js) and a service worker that keeps every file for playing offline.
add_executable(pebblix-web-icon ${PROJECT_SOURCE_DIR}/tools/icon/main.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/gl/GameIcon.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/gl/TextureImage.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/gl/ImageFile.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/gl/StbImplementations.cpp)
target_include_directories(pebblix-web-icon PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_include_directories(pebblix-web-icon SYSTEM PRIVATE ${web_include})
pebblix_warnings(pebblix-web-icon)
# Node.js's own fetch cannot read a file path: the program's code is read from disk at once.
target_link_options(pebblix-web-icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                    -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
set(web_icons ${PROJECT_BINARY_DIR}/pebblix-192.png ${PROJECT_BINARY_DIR}/pebblix-512.png
              ${PROJECT_BINARY_DIR}/pebblix-maskable-512.png)
# Run by Node.js itself: the toolchain's emulator line asks for flags today's Node.js refuses.
find_program(PEBBLIX_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_custom_command(OUTPUT ${web_icons}
                   COMMAND ${PEBBLIX_NODE} $<TARGET_FILE:pebblix-web-icon> --web ${PROJECT_BINARY_DIR} pebblix
                   DEPENDS pebblix-web-icon
                   COMMENT "Drawing the web app's icons")
configure_file(${PROJECT_SOURCE_DIR}/src/platform/web/manifest.webmanifest
               ${PROJECT_BINARY_DIR}/pebblix.webmanifest COPYONLY)

# The worker's version is a hash of every file it keeps, so each new build is a new worker. A
# file the page comes to load belongs in this list, or it is missing offline.
set(web_app_files pebblix.html pebblix.js pebblix.wasm pebblix.data pebblix.webmanifest
                  pebblix-192.png pebblix-512.png pebblix-maskable-512.png)
set(web_worker_template ${PROJECT_SOURCE_DIR}/src/platform/web/service-worker.js)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/pebblix-sw.js
                   COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${web_worker_template}
                           -DFOLDER=${PROJECT_BINARY_DIR} "-DFILES=${web_app_files}"
                           -DOUTPUT=${PROJECT_BINARY_DIR}/pebblix-sw.js
                           -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
                   DEPENDS pebblix ${web_icons} ${web_worker_template}
                           ${PROJECT_BINARY_DIR}/pebblix.webmanifest
                           ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
                   COMMENT "Writing the web app's service worker"
                   VERBATIM)
add_custom_target(pebblix_web_app ALL DEPENDS ${PROJECT_BINARY_DIR}/pebblix-sw.js)
