# Layer checks: a library target may include project headers only from its own folders and from
# the folders of the targets it links, so an upward include fails the build at once, with the
# file named. The allowed folders of each checked target are kept in PLAYER_LAYER_<target>.

# player_layer_check(TARGET FOLDERS folder... [DEPS target...] [ALSO folder...])
# FOLDERS: the target's own folders (relative to the project root); DEPS: checked targets it
# links, whose folders it may include; ALSO: further folders it may include (unchecked layers).
function(player_layer_check target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;ALSO" ${ARGN})
  set(allowed ${ARG_FOLDERS} ${ARG_ALSO})
  foreach(dep IN LISTS ARG_DEPS)
    get_property(dep_allowed GLOBAL PROPERTY PLAYER_LAYER_${dep})
    if(NOT dep_allowed)
      message(FATAL_ERROR "player_layer_check(${target}): ${dep} has no layer check (add it first)")
    endif()
    list(APPEND allowed ${dep_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY PLAYER_LAYER_${target} ${allowed})
  set(files "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB folder_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${folder_files})
  endforeach()
  list(JOIN files "|" files_arg)
  list(JOIN allowed "|" allowed_arg)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer_check)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFILES=${files_arg} -DALLOWED=${allowed_arg} -DLAYER=${target} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/layer_check.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/layer_check.cmake
    COMMENT "Checking the includes of ${target}" VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
endfunction()
