# Floors: each folder of engine/, src/ and sdk/ is a library target of its own that links only
# the floors below it, and an include of a higher floor's header does not compile.
#
# The mechanism: the project root is on no include path. A floor's headers are reachable only
# through its include view, a folder in the build tree that holds one symbolic link named like
# the folder's include prefix ("engine/core", "ui/widgets") and pointing at the folder. A target
# sees its own view and, through PUBLIC links, the views of the floors it links; a header of any
# other floor is simply not found.
#
#   add_floor(TARGET DIR PREFIX [LINKS targets...] [EXCLUDE files...])
#
# DIR is the folder (its sources are globbed recursively, so a new file needs no edit here);
# PREFIX is the path the code includes its headers by; LINKS are the floors and libraries its
# code uses (PUBLIC: a floor's headers may name the types of the floors below). A folder of
# headers only becomes an INTERFACE library.

# Makes the include view of `target` (a folder in the build tree where `prefix` leads to `dir`)
# and puts its path in the variable named by `out`.
function(make_include_view target dir prefix out)
  set(view ${CMAKE_BINARY_DIR}/floors/${target})
  get_filename_component(link_parent ${view}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT IS_SYMLINK ${view}/${prefix})
    file(CREATE_LINK ${dir} ${view}/${prefix} SYMBOLIC)
  endif()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

function(add_floor target dir prefix)
  cmake_parse_arguments(PARSE_ARGV 3 FLOOR "" "" "LINKS;EXCLUDE")
  make_include_view(${target} ${dir} ${prefix} view)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(excluded ${FLOOR_EXCLUDE})
    list(REMOVE_ITEM sources ${dir}/${excluded})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${view})
    target_link_libraries(${target} PUBLIC project_options ${FLOOR_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${view})
    target_link_libraries(${target} INTERFACE project_options ${FLOOR_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY FLOOR_TARGETS ${target})
endfunction()
