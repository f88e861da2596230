# The layer rules of the includes, checked over the C++ files of a source tree:
#
#   cmake -DROOT=<source tree> -P cmake/CheckIncludes.cmake
#
# Every #include of engine/, src/, platform/, app/, tests/, bench/, fuzz/ and tools/ is resolved to
# the file it names (relative to the including file's folder when it starts with "." or names a
# file there; a path starting with engine/, platform/, app/, src/, tests/, tools/ or bench/ from the
# root; from a test, a fixture at the top of its suite's folder or a path below tests/ that exists
# there; any other from src/) and must stay
# within what the including file's layer may use:
#
#   engine/base        engine/base
#   engine/            engine/
#   src/mirrun/rules   engine/base, src/mirrun/rules
#   src/               engine/, src/
#   platform/          engine/, platform/
#   app/               engine/, src/, platform/, app/
#   tests/mirrun/rules what the rules may use, and tests/
#   tests/engine       engine/, and tests/
#   tests/platform     engine/, platform/, and tests/
#   tests/, fuzz/, bench/, tools/   everything (bench/rules: what the rules may use, and bench/;
#                      tools/assetgen and tools/soundgen: their own folder only)
#
# Inside engine/ and inside src/ the folders are ranked: a folder includes only folders of a lower
# rank (in src/, except for the pairs listed below, which know each other; docs/game.md says why).
# A folder without a rank is an error, so a new folder is placed on purpose. A detail/ header is
# private to the folder it is in. Third-party headers are allowed only in the folders listed for
# their library. Every forbidden include is printed as one line; any makes the script fail.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: give -DROOT=<source tree>")
endif()

set(engine_ranks
  "render=1" "storage=1" "haptics=1" "input=1"
  "core=2"
  "audio=3" "ui=3"
  "tween=4"
  "ads=5"
  "frame=6")

set(src_ranks
  "util=1" "mirrun/rules=1" "core/persistence=1" "core/scenes=1"
  "core/config=2"
  "core/services=3" "core/advanced=3"
  "core/sound=4" "core/input=4" "core/startup=4" "core/localization=4"
  "ads=5"
  "devtools=6"
  "menus=7"
  "game=8" "menus/type1=8"
  "mirrun/round=9"
  "mirrun/views=10")
# The documented pair, as "from|to": the round base and the menus know each other.
set(src_pairs "game|menus/type1" "menus/type1|game" "menus|game")

# Third-party headers: "library@header pattern@folders allowed to include them".
set(third_party
  "SDL@^(SDL2/)?SDL[A-Za-z0-9_]*\\.h$@platform/sdl/ platform/headless/ app/ tests/platform/ tests/app/ tests/tools/"
  "emscripten@^emscripten(\\.h|/)@platform/web/ app/web/"
  "nlohmann@^nlohmann/@engine/storage/ src/ app/ tests/ fuzz/ bench/ tools/levelgen/ tools/localize/ tools/assetgen/"
  "tweeny@^tweeny@engine/base/"
  "zlib@^zlib\\.h$@tools/assetgen/"
  "boost@^boost/@engine/storage/"
  "libpng@^png\\.h$@tools/assetgen/"
  "utfcpp@^utf8(cpp/|\\.h$)@engine/base/"
  "utf8proc@^utf8proc\\.h$@src/util/"
  "nettle@^nettle/@src/ads/")

set(allowed_base "base")
set(allowed_engine "base;engine")
set(allowed_rules "base;rules")
set(allowed_game "base;engine;rules;game")
set(allowed_platform "base;engine;platform")
set(allowed_app "base;engine;rules;game;platform;app")
set(allowed_test_rules "base;rules;tests")
set(allowed_test_engine "base;engine;tests")
set(allowed_test_platform "base;engine;platform;tests")
set(allowed_bench_rules "base;rules;bench")
set(everything "base;engine;rules;game;platform;app;tests;bench;fuzz;tools")
set(allowed_tests "${everything}")
set(allowed_bench "${everything}")
set(allowed_fuzz "${everything}")
set(allowed_tools "${everything}")

function(layer_of path out)
  if(path MATCHES "^engine/base/")
    set(l base)
  elseif(path MATCHES "^engine/")
    set(l engine)
  elseif(path MATCHES "^src/mirrun/rules/")
    set(l rules)
  elseif(path MATCHES "^src/")
    set(l game)
  elseif(path MATCHES "^platform/")
    set(l platform)
  elseif(path MATCHES "^app/")
    set(l app)
  elseif(path MATCHES "^tests/mirrun/rules/")
    set(l test_rules)
  elseif(path MATCHES "^tests/engine/")
    set(l test_engine)
  elseif(path MATCHES "^tests/platform/")
    set(l test_platform)
  elseif(path MATCHES "^tests/")
    set(l tests)
  elseif(path MATCHES "^bench/rules/")
    set(l bench_rules)
  elseif(path MATCHES "^bench/")
    set(l bench)
  elseif(path MATCHES "^fuzz/")
    set(l fuzz)
  elseif(path MATCHES "^tools/(assetgen|soundgen)/")
    set(l alone)
  elseif(path MATCHES "^tools/")
    set(l tools)
  else()
    set(l other)
  endif()
  set(${out} ${l} PARENT_SCOPE)
endfunction()

# The layer a target counts as when it is included: the test, bench and tool layers are all
# "tests", "bench", "tools" and "fuzz" to whoever includes them.
function(target_layer_of path out)
  layer_of("${path}" l)
  if(l MATCHES "^test_")
    set(l tests)
  elseif(l STREQUAL "bench_rules")
    set(l bench)
  elseif(l STREQUAL "alone")
    set(l tools)
  endif()
  set(${out} ${l} PARENT_SCOPE)
endfunction()

# The ranked folder of `path` below `prefix` (the longest listed one) and its rank, or "".
function(ranked_folder_of path prefix ranks out)
  set(best "")
  set(best_rank "")
  foreach(entry IN LISTS ${ranks})
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 rank)
    string(LENGTH "${folder}" len)
    string(LENGTH "${best}" best_len)
    if(path MATCHES "^${prefix}${folder}/" AND len GREATER best_len)
      set(best ${folder})
      set(best_rank ${rank})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
  set(${out}_rank "${best_rank}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp
  ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp
  ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
  ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp
  ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp
  ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
# The cases of this check are trees of their own, and the browser test's packages are not ours.
list(FILTER files EXCLUDE REGEX "^tests/(include_rules|web)/")
list(FILTER files EXCLUDE REGEX "/node_modules/")
list(SORT files)

set(count 0)
set(checked 0)
set(unranked "")
foreach(file IN LISTS files)
  math(EXPR checked "${checked} + 1")
  layer_of(${file} from)
  get_filename_component(dir ${file} DIRECTORY)
  set(suite_root "")
  if(file MATCHES "^(tests/mirrun/[^/]+/|tests/[^/]+/)")
    set(suite_root "${CMAKE_MATCH_1}")
  endif()

  # Every folder of engine/ and src/ has a rank.
  set(from_folder "")
  if(from STREQUAL "engine")
    ranked_folder_of("${file}" "engine/" engine_ranks from_folder)
  elseif(from STREQUAL "game" OR from STREQUAL "rules")
    ranked_folder_of("${file}" "src/" src_ranks from_folder)
  endif()
  if((from STREQUAL "engine" OR from STREQUAL "game" OR from STREQUAL "rules") AND NOT from_folder)
    if(NOT dir IN_LIST unranked)
      list(APPEND unranked "${dir}")
      message("unranked folder: ${dir}: give it a rank in cmake/CheckIncludes.cmake")
      math(EXPR count "${count} + 1")
    endif()
  endif()

  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(spelled "\"${name}\"")
    if(kind STREQUAL "<")
      set(spelled "<${name}>")
    endif()
    set(problem "")

    # Third-party headers, by library.
    foreach(entry IN LISTS third_party)
      string(REPLACE "@" ";" parts "${entry}")
      list(GET parts 0 library)
      list(GET parts 1 pattern)
      list(GET parts 2 folders)
      if(name MATCHES "${pattern}")
        set(inside FALSE)
        string(REPLACE " " ";" folders "${folders}")
        foreach(folder IN LISTS folders)
          string(FIND "${file}" "${folder}" at)
          if(at EQUAL 0)
            set(inside TRUE)
          endif()
        endforeach()
        if(NOT inside)
          string(REPLACE ";" ", " folders "${folders}")
          set(problem "${library} is included only in ${folders}")
        endif()
      endif()
    endforeach()

    if(NOT problem AND kind STREQUAL "\"")
      string(REGEX MATCH "^[^/]+" first "${name}")
      if(name MATCHES "^\\.\\.?/" OR EXISTS ${ROOT}/${dir}/${name})
        cmake_path(SET target NORMALIZE "${dir}/${name}")
      elseif(name MATCHES "^(engine|platform|app|src|tests|tools|bench)/")
        set(target "${name}")
      elseif(suite_root AND EXISTS ${ROOT}/${suite_root}${name})
        # A suite's own fixture, by its bare name from a subfolder of the suite.
        set(target "${suite_root}${name}")
      elseif(file MATCHES "^tests/" AND EXISTS ${ROOT}/tests/${name})
        set(target "tests/${name}")
      else()
        set(target "src/${name}")
      endif()
      target_layer_of("${target}" to)
      if(target MATCHES "^(.*)/detail/")
        set(owner "${CMAKE_MATCH_1}")
        string(FIND "${file}" "${owner}/" at)
        if(NOT at EQUAL 0)
          set(problem "${target} is private to ${owner}/ (detail/)")
        endif()
      endif()
      if(problem)
      elseif(from STREQUAL "alone")
        string(REGEX MATCH "^tools/[^/]+/" own "${file}")
        string(FIND "${target}" "${own}" at)
        if(NOT at EQUAL 0)
          set(problem "${own} is built alone: it includes nothing outside its own folder; ${target} is outside")
        endif()
      elseif(NOT from STREQUAL "other" AND NOT to IN_LIST allowed_${from})
        set(problem "${file} is in layer '${from}', which may use only ${allowed_${from}}; ${target} is in '${to}'")
      elseif(from STREQUAL "game" AND to STREQUAL "game")
        ranked_folder_of("${file}" "src/" src_ranks a)
        ranked_folder_of("${target}" "src/" src_ranks b)
        if(a AND b AND NOT a STREQUAL b AND NOT "${a}|${b}" IN_LIST src_pairs
           AND NOT a_rank GREATER b_rank)
          set(problem "src/${a} (rank ${a_rank}) may not include src/${b} (rank ${b_rank}): src/ folders depend one way")
        endif()
      elseif(from STREQUAL "engine" AND to STREQUAL "engine")
        ranked_folder_of("${file}" "engine/" engine_ranks a)
        ranked_folder_of("${target}" "engine/" engine_ranks b)
        if(a AND b AND NOT a STREQUAL b AND NOT a_rank GREATER b_rank)
          set(problem "engine/${a} (rank ${a_rank}) may not include engine/${b} (rank ${b_rank}): engine folders depend one way")
        endif()
      endif()
    endif()
    if(problem)
      message("forbidden include: ${file}: #include ${spelled}: ${problem}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "include rules: ${count} forbidden include(s) or unranked folder(s) in ${checked} files")
endif()
message("include rules: ${checked} files checked, every include allowed")
