# Fails when a layer includes a header of a layer above it or of a platform it must not know:
# the core and the form know the standard library only, the toolkit knows nothing of fractions,
# and neither view knows the other: the browser's knows neither Qt nor the toolkit; no include
# leaves the tree. Run as a test: cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake
set(forbidden_exercise "<Q[A-Za-z]|\"(form|toolkit|window|web|programs)/")
set(forbidden_form "<Q[A-Za-z]|\"(toolkit|window|web|programs)/")
set(forbidden_toolkit "\"(exercise|form|window|web|programs)/")
set(forbidden_window "\"(web|programs)/")
set(forbidden_web "<Q[A-Za-z]|\"(toolkit|window|programs)/")

set(broken "")
foreach(layer exercise form toolkit window web)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    get_filename_component(folder "${source}" DIRECTORY)
    foreach(line IN LISTS includes)
      # A path that climbs ("../toolkit/TFonts.h", "form/../toolkit/TFonts.h") is judged by
      # where it lands, written from the top of the tree: from its own folder when it starts with
      # a dot, from the top as the build's include path takes it otherwise.
      set(judged "${line}")
      if(line MATCHES "\"([^\"]*\\.\\.[^\"]*)\"")
        set(written "${CMAKE_MATCH_1}")
        set(base "${SOURCE_DIR}")
        if(written MATCHES "^\\.")
          set(base "${folder}")
        endif()
        get_filename_component(target "${base}/${written}" ABSOLUTE)
        file(RELATIVE_PATH landing "${SOURCE_DIR}" "${target}")
        set(judged "#include \"${landing}\"")
      endif()
      if(judged MATCHES "${forbidden_${layer}}" OR judged MATCHES "\"\\.\\./")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(APPEND broken "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "A layer includes what it must not know:${broken}")
endif()
