# The browser build (Emscripten): the engine, the game and the web backend, without SDL. The
# header-only libraries come from the build machine's Debian packages; the web toolchain does not
# search /usr/include, so only those folders are made visible through a staging folder.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(lib nlohmann tweeny utf8cpp boost)
  if(NOT EXISTS ${web_headers}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${web_headers}/${lib} SYMBOLIC)
  endif()
endforeach()

# Routines hand over with symmetric transfer, which needs WebAssembly tail calls.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression -mtail-call)
add_link_options(-mtail-call)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/platform/web/include ${web_headers})
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)

mirrun_glob_sources(web_engine ${PROJECT_SOURCE_DIR}/engine)
mirrun_glob_sources(web_game ${PROJECT_SOURCE_DIR}/src)
# Debian has no nettle for Emscripten (and Emscripten's own ports download at build time): nothing
# on the page asks for an MD5. Case mapping is the browser's (app/web hands it in), as utf8proc is
# not there either.
list(FILTER web_game EXCLUDE REGEX "/src/ads/Md5\\.cpp$")
mirrun_glob_sources(web_app ${PROJECT_SOURCE_DIR}/app)
# The desktop runner, its command line and scripts stay native; the web page has its own loop.
list(FILTER web_app EXCLUDE REGEX "/app/(main|GameRunner|CommandLine|Script|ScriptPlayer|AutoPlayDriver|AutoPlay[A-Za-z]*)\\.cpp$")
list(FILTER web_app EXCLUDE REGEX "/app/(autoplay|script|web)/")
# The key bot plays for the page's test of the keyboard and gamepad alone (app/web/WebKeyBot.cpp).
foreach(bot AutoPlay KeyAutoPlay DropChooser)
  list(APPEND web_app ${PROJECT_SOURCE_DIR}/app/autoplay/${bot}.cpp)
endforeach()
mirrun_glob_sources(web_platform ${PROJECT_SOURCE_DIR}/platform/web)
list(APPEND web_platform ${PROJECT_SOURCE_DIR}/platform/CanvasMapping.cpp ${PROJECT_SOURCE_DIR}/platform/FrameDamage.cpp
  ${PROJECT_SOURCE_DIR}/app/web/WebMain.cpp ${PROJECT_SOURCE_DIR}/app/web/WebKeyBot.cpp)
add_library(mirrun_web_core STATIC ${web_engine} ${web_game} ${web_app})
add_executable(mirrun_web ${web_platform})
target_link_libraries(mirrun_web PRIVATE mirrun_web_core)

# The game (index.js, index.wasm, and index.data with the assets) goes to build-web/out/; the page
# is put together from it in build-web/page/ (platform/web/webpage.py: versioned names, the page
# and its service worker, compressed copies).
set(web_out ${CMAKE_BINARY_DIR}/out)
set(web_page ${CMAKE_BINARY_DIR}/page)
set_target_properties(mirrun_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${web_out})
set(web_assets ${PROJECT_SOURCE_DIR}/assets)
# Debian's Python: the one with fontTools and brotli.
find_program(MIRRUN_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)

# The assets packed into the page (platform/web/webassets.py): all but the fonts, the pictures
# quantised by pngquant. The stamp changes only when a staged file did, and only then is the data
# packed again.
set(web_stage ${CMAKE_BINARY_DIR}/web-assets)
set(web_stage_stamp ${CMAKE_BINARY_DIR}/web-assets.stamp)
add_custom_target(mirrun_web_assets
  COMMAND ${MIRRUN_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/platform/web/webassets.py ${web_assets} ${web_stage} ${web_stage_stamp}
  BYPRODUCTS ${web_stage_stamp}
  COMMENT "Staging the page's assets" VERBATIM)
add_dependencies(mirrun_web mirrun_web_assets)
target_link_options(mirrun_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
  --preload-file ${web_stage}@/assets)
set_property(TARGET mirrun_web APPEND PROPERTY LINK_DEPENDS ${web_stage_stamp})

# The fonts: each face of platform/web/fonts.json cut down to the characters of the game's texts,
# as WOFF2 (Debian's fonttools and python3-brotli), and the table the page loads them from. The
# faces' files are read from assets/fonts/ or the system's font folders.
file(GLOB web_texts ${web_assets}/localization/*.json)
file(GLOB web_font_files ${web_assets}/fonts/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fonts/fonts.json
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${MIRRUN_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/platform/web/webfonts.py ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${web_assets}/fonts/LICENSE-DejaVu.txt ${web_assets}/fonts/LICENSE-Comfortaa.txt
    ${CMAKE_BINARY_DIR}/fonts/
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/webfonts.py ${PROJECT_SOURCE_DIR}/platform/web/fonts.json ${web_texts}
    ${web_font_files}
  COMMENT "Cutting the web fonts down to the game's texts")
add_custom_target(mirrun_web_fonts DEPENDS ${CMAKE_BINARY_DIR}/fonts/fonts.json)

# The page, put together after every build (quick: unchanged files are not written again).
add_custom_target(mirrun_web_page ALL
  COMMAND ${MIRRUN_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/platform/web/webpage.py ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${web_page}
  COMMENT "Putting the page together" VERBATIM)
add_dependencies(mirrun_web_page mirrun_web mirrun_web_fonts)
