# Template families as modules. A family folder holds its classes, one descriptor returned by
# families::<name>() and a CMakeLists.txt that calls player_template_family(<name>). The folders
# under templates/ are found by templates/CMakeLists.txt; a program picks its families by linking
# one list made with player_family_list().

# player_template_family(NAME [TEST_ONLY] [LIBS ...])
# Builds the library templates_NAME from the folder's sources, on the framework. Shipped families
# are recorded in the global property PLAYER_TEMPLATE_FAMILIES, in the order they are added.
function(player_template_family name)
  cmake_parse_arguments(ARG "TEST_ONLY" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(templates_${name} ${sources})
  target_link_libraries(templates_${name} PUBLIC framework ${ARG_LIBS})
  target_include_directories(templates_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  player_warnings(templates_${name})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  player_layer_check(templates_${name} FOLDERS ${folder} DEPS framework ${ARG_LIBS})
  if(NOT ARG_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY PLAYER_TEMPLATE_FAMILIES ${name})
  endif()
endfunction()

# player_family_list(TARGET FAMILIES name...)
# A library defining templates::Families() over the named families, and the registration and
# validation helpers of templates/template_families.h.
function(player_family_list target)
  cmake_parse_arguments(ARG "" "" "FAMILIES" ${ARGN})
  set(PLAYER_FAMILY_DECLARATIONS "")
  set(entries "")
  foreach(family IN LISTS ARG_FAMILIES)
    string(APPEND PLAYER_FAMILY_DECLARATIONS "const framework::TemplateFamily& ${family}();\n")
    list(APPEND entries "&families::${family}()")
  endforeach()
  list(JOIN entries ", " PLAYER_FAMILY_ENTRIES)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_list.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/templates/template_families.cpp.in ${generated} @ONLY)
  add_library(${target} ${generated} ${PROJECT_SOURCE_DIR}/templates/template_families.cpp)
  foreach(family IN LISTS ARG_FAMILIES)
    target_link_libraries(${target} PUBLIC templates_${family})
  endforeach()
  target_link_libraries(${target} PUBLIC framework)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  player_warnings(${target})
  get_property(checked GLOBAL PROPERTY PLAYER_LAYER_${target})
  if(NOT checked)
    player_layer_check(${target} FOLDERS templates DEPS framework)
  endif()
endfunction()
