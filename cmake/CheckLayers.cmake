# Fails when a layer includes a header of a layer above it or of a platform it must not know:
# the core and the form know the standard library only, the toolkit knows nothing of fractions,
# and neither view knows the other. Run as a test: cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake
set(forbidden_exercise "<Q[A-Za-z]|\"(form|toolkit|window|web|programs)/")
set(forbidden_form "<Q[A-Za-z]|\"(toolkit|window|web|programs)/")
set(forbidden_toolkit "\"(exercise|form|window|web|programs)/")
set(forbidden_window "\"(web|programs)/")

set(broken "")
foreach(layer exercise form toolkit window)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "${forbidden_${layer}}")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(APPEND broken "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "A layer includes what it must not know:${broken}")
endif()
