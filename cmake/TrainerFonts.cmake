# The Liberation fonts that both editions draw with, found through fontconfig wherever the
# release's package puts them: Debian 12's fonts-liberation2 in liberation2/, Debian 13's
# fonts-liberation in liberation/. Only the 2.x fonts will do (Debian 12's fonts-liberation holds
# 1.07, whose advances differ): the board is laid out with their metrics. TRAINER_FONT_DIR, when
# given, names the folder instead.
set(TRAINER_FONT_FILES LiberationSerif-Regular.ttf LiberationSans-Regular.ttf)
set(trainer_font_families "Liberation Serif" "Liberation Sans")
set(trainer_font_help "install fonts-liberation2 on Debian 12, fonts-liberation on Debian 13")

# Whether the folder holds every font file of TRAINER_FONT_FILES.
function(trainer_font_dir_complete dir result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT dir)
    return()
  endif()
  foreach(file IN LISTS TRAINER_FONT_FILES)
    if(NOT EXISTS "${dir}/${file}")
      return()
    endif()
  endforeach()
  set(${result} TRUE PARENT_SCOPE)
endfunction()

# The folder of the newest version (2.x at least) of one family's regular face that fontconfig
# knows, or empty.
function(trainer_font_folder fc_list family file result)
  execute_process(COMMAND ${fc_list} --format "%{fontversion}\t%{file}\n" "${family}:style=Regular"
    OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_QUIET)
  set(best_version 0)
  set(best "")
  if(status EQUAL 0)
    string(REPLACE "\n" ";" lines "${listed}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([0-9]+)\t(.*/${file})$")
        # fontversion is 16.16 fixed point: 2.0 is 131072.
        if(CMAKE_MATCH_1 GREATER_EQUAL 131072 AND CMAKE_MATCH_1 GREATER best_version)
          set(best_version ${CMAKE_MATCH_1})
          get_filename_component(best "${CMAKE_MATCH_2}" DIRECTORY)
        endif()
      endif()
    endforeach()
  endif()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

trainer_font_dir_complete("${TRAINER_FONT_DIR}" given_complete)
if(TRAINER_FONT_DIR AND NOT given_complete)
  message(FATAL_ERROR
    "TRAINER_FONT_DIR=${TRAINER_FONT_DIR} lacks one of ${TRAINER_FONT_FILES}; ${trainer_font_help}")
endif()
if(NOT given_complete)
  # Not from emscripten's sysroot: fontconfig's own tool, of the machine.
  find_program(TRAINER_FC_LIST fc-list NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TRAINER_FC_LIST)
    message(FATAL_ERROR "fc-list is missing, which finds the Liberation fonts: install fontconfig")
  endif()
  set(found "")
  foreach(family file IN ZIP_LISTS trainer_font_families TRAINER_FONT_FILES)
    trainer_font_folder(${TRAINER_FC_LIST} "${family}" ${file} folder)
    if(NOT folder)
      message(FATAL_ERROR "fontconfig knows no ${family} 2.x (${file}): ${trainer_font_help}")
    endif()
    list(APPEND found "${folder}")
  endforeach()
  list(REMOVE_DUPLICATES found)
  list(GET found 0 folder)
  trainer_font_dir_complete("${folder}" complete)
  if(NOT complete)
    message(FATAL_ERROR "the Liberation fonts found lie in different folders (${found}): "
      "${trainer_font_help}, or name the folder with -DTRAINER_FONT_DIR=")
  endif()
  set(TRAINER_FONT_DIR "${folder}" CACHE PATH
    "Folder of the Liberation 2.x fonts (${TRAINER_FONT_FILES}); found by fontconfig when empty" FORCE)
  message(STATUS "Liberation fonts: ${TRAINER_FONT_DIR}")
endif()
