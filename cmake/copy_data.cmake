# cmake -DSOURCE=<data> -DDESTINATION=<program folder> -DMANIFEST=<list file> -P copy_data.cmake
# Copies the data files into the program folder and removes those an earlier copy put there
# that the data no longer has, so that the program folder holds what the data holds and a
# table taken away or renamed does not linger beside the programs. MANIFEST lists the files
# copied, for the next run; the rest of the folder (programs, files of other build steps) is
# left alone.
cmake_policy(SET CMP0057 NEW)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
if(EXISTS "${MANIFEST}")
  file(STRINGS "${MANIFEST}" copied ENCODING UTF-8)
  foreach(rel IN LISTS copied)
    if(NOT rel IN_LIST files AND EXISTS "${DESTINATION}/${rel}")
      file(REMOVE "${DESTINATION}/${rel}")
      # A folder the data no longer has goes with its last file.
      get_filename_component(folder "${rel}" DIRECTORY)
      while(folder AND NOT IS_DIRECTORY "${SOURCE}/${folder}")
        file(GLOB left "${DESTINATION}/${folder}/*")
        if(left)
          break()
        endif()
        file(REMOVE_RECURSE "${DESTINATION}/${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
      endwhile()
    endif()
  endforeach()
endif()
# Every file copied, whatever its time, as a maintainer may have edited the program folder's.
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_directory "${SOURCE}" "${DESTINATION}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The data files could not be copied into ${DESTINATION}.")
endif()
list(JOIN files "\n" listed)
file(WRITE "${MANIFEST}.new" "${listed}\n")
file(RENAME "${MANIFEST}.new" "${MANIFEST}")
