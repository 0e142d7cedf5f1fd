# The layer check on small trees of its own: each case writes one source file into an otherwise
# empty tree and expects the check to pass or to name the file. Run as a test:
# cmake -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> -P CheckLayersTest.cmake
set(cases
  "pass|form/TKeys.cpp|#include \"TKeys.h\""
  "pass|form/TKeys.cpp|#include \"../exercise/TStep.h\""
  "pass|form/tests/FormTest.cpp|#include \"../TKeys.h\""
  "pass|window/Unit1.cpp|#include \"toolkit/TForm.h\""
  "fail|form/TKeys.cpp|#include \"toolkit/TFonts.h\""
  "fail|form/TKeys.cpp|#include <QString>"
  "fail|form/TKeys.cpp|#include \"../toolkit/TFonts.h\""
  "fail|form/TKeys.cpp|#  include \"./../window/Unit1.h\""
  "fail|exercise/tests/Rules.h|#include \"../../form/TKeys.h\""
  "fail|toolkit/TLabel.cpp|#include \"exercise/../form/TKeys.h\""
  "fail|web/bindings/Module.cpp|#include \"../../toolkit/TFonts.h\""
  "fail|form/TKeys.cpp|#include \"../../elsewhere/Header.h\"")

# Every layer against every rule that covers it: a file of the layer (a source and a header, in
# the layer and in a subfolder of it) passes with what the layer may know and fails with each
# thing it must not.
set(files_exercise exercise/TExercise.cpp exercise/tests/RulesTest.h)
set(may_exercise "<vector>" "\"exercise/TStep.h\"")
set(mayNot_exercise "<QString>" "<QtCore/QString>" "\"form/TKeys.h\"" "\"toolkit/TFonts.h\""
  "\"window/Unit1.h\"" "\"web/bindings/Module.h\"" "\"programs/Main.h\"")
set(files_form form/TKeys.cpp form/tests/FormTest.h)
set(may_form "<string>" "\"exercise/TStep.h\"" "\"form/TKeys.h\"")
set(mayNot_form "<QString>" "<QtCore/QString>" "\"toolkit/TFonts.h\"" "\"window/Unit1.h\""
  "\"web/bindings/Module.h\"" "\"programs/Main.h\"")
set(files_toolkit toolkit/TLabel.cpp toolkit/tests/LabelTest.h)
set(may_toolkit "<QString>" "<jpeglib.h>" "\"toolkit/TFonts.h\"")
set(mayNot_toolkit "\"exercise/TStep.h\"" "\"form/TKeys.h\"" "\"window/Unit1.h\""
  "\"web/bindings/Module.h\"" "\"programs/Main.h\"")
set(files_window window/Unit1.cpp window/tests/WindowTest.h)
set(may_window "<QWidget>" "\"toolkit/TForm.h\"" "\"form/TKeys.h\"" "\"exercise/TStep.h\"")
set(mayNot_window "\"web/bindings/Module.h\"" "\"programs/Main.h\"")
set(files_web web/bindings/Module.cpp web/bindings/tests/ModuleTest.h)
set(may_web "<emscripten/bind.h>" "\"form/TKeys.h\"" "\"exercise/TStep.h\"" "\"web/bindings/Json.h\"")
set(mayNot_web "<QString>" "<QtCore/QString>" "\"toolkit/TFonts.h\"" "\"window/Unit1.h\""
  "\"programs/Main.h\"")
foreach(layer exercise form toolkit window web)
  foreach(file IN LISTS files_${layer})
    foreach(include IN LISTS may_${layer})
      list(APPEND cases "pass|${file}|#include ${include}")
    endforeach()
    foreach(include IN LISTS mayNot_${layer} "\"../../../elsewhere/Header.h\"")
      list(APPEND cases "fail|${file}|#include ${include}")
    endforeach()
  endforeach()
endforeach()

set(wrong "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 expected)
  list(GET fields 1 file)
  list(GET fields 2 line)
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/case${index}/tree")
  file(REMOVE_RECURSE "${WORK_DIR}/case${index}")
  file(WRITE "${tree}/${file}" "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "pass" AND NOT status EQUAL 0)
    string(APPEND wrong "\n  ${file}: ${line} is refused:\n${output}")
  elseif(expected STREQUAL "fail" AND (status EQUAL 0 OR NOT output MATCHES "${file}"))
    string(APPEND wrong "\n  ${file}: ${line} passes unnamed")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "The layer check judges wrongly:${wrong}")
endif()
