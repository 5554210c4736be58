# Installs the build into PREFIX and plays a scenario with the installed binary from a folder
# outside the source and build trees. The scenario loads a developer scene written into the
# installed content only, so it passes only when the binary reads the content beside it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE rc
  OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/veltrane share/veltrane/scenes/Splash.json share/applications/veltrane.desktop
    share/icons/hicolor/scalable/apps/veltrane.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(WRITE ${PREFIX}/share/veltrane/dev/install_probe.json
  "{\"objects\": [{\"name\": \"Installed Content\"}]}\n")
file(WRITE ${PREFIX}/run/probe.scn
  "load install_probe\nexpect exists \"Installed Content\" true\n")
execute_process(COMMAND ${PREFIX}/bin/veltrane --headless --scenario probe.scn
  WORKING_DIRECTORY ${PREFIX}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed binary failed the scenario (${rc}):\n${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
