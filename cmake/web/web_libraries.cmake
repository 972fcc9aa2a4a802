# The libraries of the WebAssembly build, as cmake/web/build_libraries.sh leaves them in
# PLAYER_WEB_PREFIX, under the names the native build finds them by. Header-only libraries come
# from the native -dev packages' headers, copied into the prefix so that no other native header
# is seen.
if(NOT PLAYER_WEB_PREFIX OR NOT EXISTS ${PLAYER_WEB_PREFIX}/lib/libbox2d.a)
  message(FATAL_ERROR "PLAYER_WEB_PREFIX must name the folder cmake/web/build_libraries.sh built (./run web does)")
endif()

function(player_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND files ${PLAYER_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${files})
  target_include_directories(${name} SYSTEM INTERFACE ${PLAYER_WEB_PREFIX}/include)
endfunction()

player_web_library(nlohmann_json::nlohmann_json)
player_web_library(CLI11::CLI11)
player_web_library(Threads::Threads)  # no threads: the player runs without them on a page
player_web_library(simdjson::simdjson LIBS simdjson)
player_web_library(PNG::PNG LIBS png16 z)
player_web_library(box2d::box2d LIBS box2d)
player_web_library(PkgConfig::SNDFILE LIBS sndfile)
player_web_library(PkgConfig::VORBISFILE LIBS vorbisfile vorbis ogg)
player_web_library(LibArchive::LibArchive LIBS archive z)
player_web_library(md::md LIBS md)
