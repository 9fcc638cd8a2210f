# cmake -DWORK=<scratch folder> -DSCRIPT=<copy_data.cmake> -P copy_data_test.cmake
# The data copy twice: a file and a folder taken out of the data between the copies leave
# the program folder, a changed file is copied again, and what the data never had stays.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/data/CheckFile/Kept.CSV" "kept")
file(WRITE "${WORK}/data/CheckFile/Gone.CSV" "gone")
file(WRITE "${WORK}/data/Old/Only.txt" "only")
file(WRITE "${WORK}/bin/Program" "built")
set(copy "${CMAKE_COMMAND}" -DSOURCE=${WORK}/data -DDESTINATION=${WORK}/bin -DMANIFEST=${WORK}/data-files.txt
    -P "${SCRIPT}")
execute_process(COMMAND ${copy} RESULT_VARIABLE failed)
if(failed OR NOT EXISTS "${WORK}/bin/CheckFile/Gone.CSV" OR NOT EXISTS "${WORK}/bin/Old/Only.txt")
  message(FATAL_ERROR "the first copy did not copy the data")
endif()
file(REMOVE "${WORK}/data/CheckFile/Gone.CSV")
file(REMOVE_RECURSE "${WORK}/data/Old")
file(WRITE "${WORK}/data/CheckFile/Kept.CSV" "changed")
execute_process(COMMAND ${copy} RESULT_VARIABLE failed)
file(READ "${WORK}/bin/CheckFile/Kept.CSV" kept)
if(failed OR EXISTS "${WORK}/bin/CheckFile/Gone.CSV" OR EXISTS "${WORK}/bin/Old" OR NOT kept STREQUAL "changed"
   OR NOT EXISTS "${WORK}/bin/Program")
  message(FATAL_ERROR "the program folder does not hold what the data holds")
endif()
file(REMOVE_RECURSE "${WORK}")
