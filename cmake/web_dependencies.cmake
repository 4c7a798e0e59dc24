# The browser build (emcmake / the `web` preset): the libraries come from the sysroot that
# scripts/web builds, linked by path (emscripten's own `-lSDL2` would fetch its ports instead),
# under the same target names the desktop build finds.
set(PODSTORM_WEB_SYSROOT "${PROJECT_SOURCE_DIR}/build/web-sysroot/sysroot" CACHE PATH
    "Sysroot of the browser build's libraries (scripts/web builds it)")
if(NOT EXISTS "${PODSTORM_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${PODSTORM_WEB_SYSROOT}: run scripts/web, which builds them")
endif()

function(podstorm_web_library target)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;INCLUDES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(a IN LISTS ARG_ARCHIVES)
    list(APPEND archives "${PODSTORM_WEB_SYSROOT}/lib/${a}")
  endforeach()
  set(includes)
  foreach(i IN LISTS ARG_INCLUDES)
    list(APPEND includes "${PODSTORM_WEB_SYSROOT}/${i}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${archives};${ARG_LINK}")
endfunction()

# SDL2 and its satellites, in link order.
podstorm_web_library(PkgConfig::SDL2
  ARCHIVES libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libfreetype.a libSDL2.a
  INCLUDES include/SDL2 include)
podstorm_web_library(PkgConfig::SQLITE ARCHIVES libsqlite3.a INCLUDES include)
podstorm_web_library(box2d::box2d ARCHIVES libbox2d.a INCLUDES include)
podstorm_web_library(pugixml::pugixml ARCHIVES libpugixml.a INCLUDES include)
podstorm_web_library(nlohmann_json::nlohmann_json INCLUDES include)
podstorm_web_library(CLI11::CLI11 INCLUDES include)

# The asset pack is drawn natively (Cairo does not come along): scripts/web generates it with
# the release preset and the page downloads it as one package.
# scripts/web makes the page's smaller copy of it (scripts/web-pack.sh) and points this there.
set(PODSTORM_WEB_ART "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH
    "The natively generated asset pack")
set(PODSTORM_WEB_ASSETS "${PODSTORM_WEB_ART}" CACHE PATH "The asset pack the page downloads")
set(PODSTORM_ASSET_DIR "/assets" CACHE INTERNAL "Where the pack is in the page's file system")
add_custom_target(assets)

# Exceptions are part of the code's contract (the script driver throws): on at compile and link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
