# Fails when a source file includes a header of a folder its layer must not see. Includes name
# their folder from src/, so a file's layer and each include's layer show in the text.
#   cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(edges "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^#include \"[^\"]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    list(APPEND edges "${source}>${included}")
  endforeach()
endforeach()

set(broken "")
# Files matching from may not include headers matching to, except the file matching allowed.
function(forbid from to)
  set(allowed "${ARGV2}")
  foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" pair "${edge}")
    list(GET pair 0 source)
    list(GET pair 1 included)
    if(source MATCHES "${from}" AND included MATCHES "${to}")
      if(allowed STREQUAL "" OR NOT source MATCHES "${allowed}")
        list(APPEND broken "${source} includes ${included}")
      endif()
    endif()
  endforeach()
  set(broken "${broken}" PARENT_SCOPE)
endfunction()

# The model knows nothing of the front ends; only the session holds what is open.
forbid("^model/" "^(ui|cli|app)/")
forbid("^model/(checks|format|merge|paths|replace|text|tree)/" "^model/session/")
forbid("^progress/" "^(model|ui|cli|app)/")
# The reader and the writer build and walk the tree, which knows nothing of the file format.
forbid("^model/tree/" "^model/format/")
forbid("^cli/" "^(ui|app)/")
# The views and spelling serve the window, never the other way round.
# Every folder of ui/ but the frame's, the views' and spelling's is a feature's.
file(GLOB features RELATIVE "${SOURCE_DIR}/ui" LIST_DIRECTORIES true "${SOURCE_DIR}/ui/*")
list(FILTER features EXCLUDE REGEX "^(window|views|spelling|CMakeLists\\.txt)$")
list(JOIN features "|" any)
forbid("^ui/(views|spelling)/" "^ui/(window|${any})/")
# The frame plugs the features in; its services know none of them.
forbid("^ui/window/" "^ui/(${any})/" "^ui/window/TFrmMain\\.cpp$")
# A feature includes no other feature's files.
foreach(feature IN LISTS features)
  set(others ${features})
  list(REMOVE_ITEM others ${feature})
  list(JOIN others "|" other)
  forbid("^ui/${feature}/" "^ui/(${other})/")
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes across layers:\n  ${text}")
endif()
