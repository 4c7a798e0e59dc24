# Installs the build into a fresh prefix and runs the installed program from there: it must find
# its pack under the prefix, not in the build tree.
#   cmake -DBUILD=<build dir> -DPREFIX=<fresh folder> -P expect_installed_runs.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE code
                OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})")
endif()
foreach(f bin/podstorm share/podstorm/assets/manifest.json share/applications/podstorm.desktop
          share/pixmaps/podstorm.png share/man/man6/podstorm.6)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
# The build tree's pack is hidden for the run, so only the installed one can be found.
file(RENAME ${BUILD}/assets ${BUILD}/assets.hidden)
execute_process(COMMAND ${PREFIX}/bin/podstorm --headless --frames 60 --save ${PREFIX}/save.sqlite
                        --dump ${PREFIX}/end.json
                RESULT_VARIABLE code ERROR_VARIABLE err)
file(RENAME ${BUILD}/assets.hidden ${BUILD}/assets)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${code}): ${err}")
endif()
file(READ ${PREFIX}/end.json snapshot)
if(snapshot MATCHES "resources: |sound")
  message(FATAL_ERROR "the installed program did not find its pack: ${snapshot}")
endif()
