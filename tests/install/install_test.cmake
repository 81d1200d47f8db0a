# cmake --install into a temporary prefix: the programs, the help pages, the menu entry and its icon.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK} RESULT_VARIABLE status OUTPUT_QUIET
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
foreach(file bin/kestro bin/kestro-cli bin/KESTROMETHELP share/kestro/help/index.html
        share/kestro/help/generator.html share/applications/kestro.desktop
        share/icons/hicolor/scalable/apps/kestro.svg)
  if(NOT EXISTS ${WORK}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()
file(READ ${WORK}/share/applications/kestro.desktop entry)
if(NOT entry MATCHES "Exec=kestro\n" OR NOT entry MATCHES "Icon=kestro\n")
  message(FATAL_ERROR "the menu entry does not start kestro with its icon")
endif()
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${WORK}/share/applications/kestro.desktop RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
  endif()
endif()
# The installed command-line tool runs.
execute_process(COMMAND ${WORK}/bin/kestro-cli --db ${WORK}/resultlever init RESULT_VARIABLE status OUTPUT_QUIET
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installed kestro-cli init failed: ${err}")
endif()
