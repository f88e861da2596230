# The layer rules of the includes, checked over the C++ files of a source tree:
#
#   cmake -DROOT=<source tree> -P cmake/CheckIncludes.cmake
#
# Every #include of engine/, src/, platform/ and app/ is resolved to the file it names (relative to
# the including file's folder when it starts with "." or names a file there; a path starting with
# engine/, platform/, app/, src/, tests/, tools/ or bench/ from the root; any other from src/) and
# must stay within what the including file's layer may use:
#
#   engine/base        engine/base
#   engine/            engine/
#   src/mirrun/rules   engine/base, src/mirrun/rules
#   src/               engine/, src/
#   platform/          engine/, platform/
#   app/               engine/, src/, platform/, app/
#
# Only the engine includes its detail/ headers. Only platform/ and app/ include SDL. Inside src/ the folders below depend one way: a folder
# includes only folders of a lower rank. The one pair that knows each other is the round base
# (game) and the menus (menus, menus/type1): the round opens its menus, the menus act on the round
# (docs/game.md says how). Folders not listed (new ones, files directly in src/core) are held to
# the layer rules only. Every forbidden include is printed as one line; any makes the script fail.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: give -DROOT=<source tree>")
endif()

set(src_ranks
  "util=1" "mirrun/rules=1" "core/persistence=1" "core/scenes=1"
  "core/config=2"
  "core/services=3" "core/advanced=3"
  "core/sound=4" "core/input=4" "core/startup=4" "core/localization=4"
  "ads=5"
  "util/tools=6"
  "menus=7"
  "game=8" "menus/type1=8"
  "mirrun/round=9"
  "mirrun/views=10")
# The documented pair, as "from|to": the round base and the menus know each other.
set(src_pairs "game|menus/type1" "menus/type1|game" "menus|game")

set(allowed_base "base")
set(allowed_engine "base;engine")
set(allowed_rules "base;rules")
set(allowed_game "base;engine;rules;game")
set(allowed_platform "base;engine;platform")
set(allowed_app "base;engine;rules;game;platform;app")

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
  else()
    set(l other)
  endif()
  set(${out} ${l} PARENT_SCOPE)
endfunction()

# The ranked src/ folder a path lies in (the longest listed prefix), or "" when none.
function(src_folder_of path out)
  set(best "")
  set(best_rank "")
  foreach(entry IN LISTS src_ranks)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 rank)
    string(LENGTH "${folder}" len)
    string(LENGTH "${best}" best_len)
    if(path MATCHES "^src/${folder}/" AND len GREATER best_len)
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
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
list(SORT files)

set(count 0)
set(checked 0)
foreach(file IN LISTS files)
  math(EXPR checked "${checked} + 1")
  layer_of(${file} from)
  get_filename_component(dir ${file} DIRECTORY)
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
    if(name MATCHES "^(SDL2/)?SDL[A-Za-z0-9_]*\\.h$")
      if(NOT from STREQUAL "platform" AND NOT from STREQUAL "app")
        set(problem "only platform/ and app/ include SDL")
      endif()
    elseif(kind STREQUAL "\"")
      if(name MATCHES "^\\.\\.?/" OR EXISTS ${ROOT}/${dir}/${name})
        cmake_path(SET target NORMALIZE "${dir}/${name}")
      elseif(name MATCHES "^(engine|platform|app|src|tests|tools|bench)/")
        set(target "${name}")
      else()
        set(target "src/${name}")
      endif()
      layer_of("${target}" to)
      if(target MATCHES "^engine/.*/detail/" AND NOT from STREQUAL "engine")
        set(problem "${target} is engine-internal (detail/): only engine/ includes it")
      elseif(NOT from STREQUAL "other" AND NOT to IN_LIST allowed_${from})
        set(problem "${file} is in layer '${from}', which may use only ${allowed_${from}}; ${target} is in '${to}'")
      elseif(from STREQUAL "game" AND to STREQUAL "game")
        src_folder_of("${file}" a)
        src_folder_of("${target}" b)
        if(a AND b AND NOT a STREQUAL b AND NOT "${a}|${b}" IN_LIST src_pairs
           AND NOT a_rank GREATER b_rank)
          set(problem "src/${a} (rank ${a_rank}) may not include src/${b} (rank ${b_rank}): src/ folders depend one way")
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
  message(FATAL_ERROR "include rules: ${count} forbidden include(s) in ${checked} files")
endif()
message("include rules: ${checked} files checked, every include allowed")
