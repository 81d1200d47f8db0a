# The core library must stay free of Qt: fail the configure step when a core
# source includes a Qt header. Qt code lives only in the qt/ subfolders.
function(kestro_check_core_has_no_qt)
  foreach(src IN LISTS ARGN)
    if(src MATCHES "/qt/")
      continue()
    endif()
    file(STRINGS "${src}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/)")
    if(qt_includes)
      message(FATAL_ERROR "Core source ${src} includes a Qt header: ${qt_includes}")
    endif()
  endforeach()
endfunction()
