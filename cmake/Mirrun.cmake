# mirrun_glob_sources(VAR DIR...): every .cpp below the given folders, re-globbed on each build.
function(mirrun_glob_sources var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# mirrun_include_view(VAR NAME FOLDER=SPELLING...): an include root in the build tree that holds
# only the given source folders, each as a symbolic link under the path its headers are included
# by ("engine=engine" makes "engine/core/Object.h" work, "src/mirrun/rules=mirrun/rules" makes
# "mirrun/rules/Board.h" work). A library whose only include roots are such views cannot include
# a header of another layer: the include fails to compile. New files in a linked folder need no
# edit. VAR receives the view's path.
function(mirrun_include_view var name)
  set(view ${PROJECT_BINARY_DIR}/include/${name})
  foreach(entry IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 spelling)
    set(link ${view}/${spelling})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endforeach()
  set(${var} ${view} PARENT_SCOPE)
endfunction()

# mirrun_library(NAME DIRS dir... [EXCLUDE regex...] INCLUDES dir... LIBS lib...): a static library
# of the sources below DIRS whose public include roots are INCLUDES (views from mirrun_include_view
# or a source folder) and the roots of LIBS. An empty folder gives an interface library so
# dependants link before the code exists.
function(mirrun_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;INCLUDES;LIBS" ${ARGN})
  mirrun_glob_sources(sources ${ARG_DIRS})
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()
