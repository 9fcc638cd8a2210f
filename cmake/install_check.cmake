# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DGUI=ON|OFF -P install_check.cmake
# Lays out the program folder under PREFIX with "cmake --install" and runs an unattended
# check of the construction sample from there: it must end with exit code 0 and its report.
file(REMOVE_RECURSE ${PREFIX})
file(REMOVE_RECURSE ${PREFIX}-out)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
set(files Varnel Ostrip Morvath Tessack ERRDATA_BAK.cds Kankyo.ini Reserved.txt CheckFile/XMLKanriList.CSV)
if(GUI)
  list(APPEND files VarnelDesktop.so OstripWindows.so Quillmar/Quillmar Quillmar/Kankyo.ini fonts/ipag.ttf
                    fonts/IPA_Font_License.txt)
endif()
foreach(file ${files})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the installed program folder lacks ${file}")
  endif()
endforeach()

# A private temporary folder, as the programs require one; beside the installed folder, since
# a job refuses a temporary folder inside the program folder.
set(temp ${PREFIX}-temp)
file(REMOVE_RECURSE ${temp})
file(MAKE_DIRECTORY ${temp})
file(CHMOD ${temp} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{VARNEL_TEMP} ${temp})
set(ENV{QT_QPA_PLATFORM} offscreen)
# Beside the installed folder: a job never writes into the program folder.
set(report ${PREFIX}-out/construction.csv)
file(REMOVE_RECURSE ${PREFIX}-out)
execute_process(COMMAND ${PREFIX}/Varnel ${SOURCE_DIR}/samples/construction/medium/INDEX_C.XML ${report} 0
                WORKING_DIRECTORY ${temp} RESULT_VARIABLE checked TIMEOUT 240)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the installed Varnel ended with ${checked}")
endif()
if(NOT EXISTS ${report})
  message(FATAL_ERROR "the installed Varnel wrote no report")
endif()

# The installed programs and libraries look for libraries only inside the installed folder.
execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${PREFIX} -P ${SOURCE_DIR}/cmake/runpath_check.cmake
                RESULT_VARIABLE runpaths)
if(NOT runpaths EQUAL 0)
  message(FATAL_ERROR "an installed program or library looks for libraries outside the installed folder")
endif()

file(REMOVE_RECURSE ${PREFIX})
file(REMOVE_RECURSE ${PREFIX}-out)
