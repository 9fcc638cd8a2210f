# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DGUI=ON|OFF -P install_check.cmake
# Installs the build twice under PREFIX: the default installation into a DESTDIR (the
# program folder in lib/varnel/, the commands in bin/, the manual page) and the bare program
# folder (component "folder") into a folder of its own. Checks both layouts, that the bare
# folder holds exactly what the built program folder holds, and runs the installed commands
# from another folder on the construction sample: each job must end with 0 and its report.
set(root ${PREFIX}/root)
set(prefix /usr/local)
set(system ${root}${prefix})
set(folder ${PREFIX}/folder)
set(work ${PREFIX}/work)
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${work})

set(ENV{DESTDIR} ${root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE installed OUTPUT_QUIET)
unset(ENV{DESTDIR})
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${folder} --component folder
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install --component folder failed: ${installed}")
endif()

# Nothing loose in the prefix: the commands, the program folder and the manual page.
function(expect_entries dir)
  file(GLOB entries RELATIVE ${dir} ${dir}/*)
  list(SORT entries)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "${dir} holds \"${entries}\", not \"${expected}\"")
  endif()
endfunction()
expect_entries(${system} bin lib share)
expect_entries(${system}/lib varnel)
expect_entries(${system}/share/man/man1 varnel.1)
set(commands varnel ostrip tessack)
if(GUI)
  list(APPEND commands quillmar)
endif()
expect_entries(${system}/bin ${commands})
foreach(command ${commands})
  if(NOT IS_SYMLINK ${system}/bin/${command} OR NOT EXISTS ${system}/bin/${command})
    message(FATAL_ERROR "bin/${command} is no link to a program of the installed folder")
  endif()
endforeach()

set(files Varnel Ostrip Morvath Tessack ERRDATA_BAK.cds Kankyo.ini Reserved.txt CheckFile/XMLKanriList.CSV)
if(GUI)
  list(APPEND files VarnelDesktop.so OstripWindows.so Quillmar/Quillmar Quillmar/Kankyo.ini fonts/ipag.ttf
                    fonts/IPA_Font_License.txt map/leaflet/leaflet.js)
endif()
foreach(dir ${system}/lib/varnel ${folder})
  foreach(file ${files})
    if(NOT EXISTS ${dir}/${file})
      message(FATAL_ERROR "the installed program folder ${dir} lacks ${file}")
    endif()
  endforeach()
endforeach()

# The program folder is only the program: what the build puts there is what is installed,
# and no developer tool or build step lies among it.
file(GLOB_RECURSE built RELATIVE ${BUILD_DIR}/bin ${BUILD_DIR}/bin/*)
file(GLOB_RECURSE laid_out RELATIVE ${folder} ${folder}/*)
list(SORT built)
list(SORT laid_out)
if(NOT built STREQUAL laid_out)
  set(only_built ${built})
  list(REMOVE_ITEM only_built ${laid_out})
  set(only_installed ${laid_out})
  list(REMOVE_ITEM only_installed ${built})
  message(FATAL_ERROR "the built program folder and the installed one differ: only built \"${only_built}\", "
                      "only installed \"${only_installed}\"")
endif()

# The installed programs and libraries look for libraries only inside the installed folder.
foreach(dir ${system}/lib/varnel ${folder})
  execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${dir} -P ${SOURCE_DIR}/cmake/runpath_check.cmake
                  RESULT_VARIABLE runpaths)
  if(NOT runpaths EQUAL 0)
    message(FATAL_ERROR "an installed program or library of ${dir} looks for libraries outside it")
  endif()
endforeach()

# The jobs: the command on PATH, started in another folder with relative paths, and the bare
# folder's program; the installed folders read-only, as a root-owned installation is to a user.
execute_process(COMMAND chmod -R a-w ${system}/lib/varnel ${folder})
set(temp ${work}/temp)
file(MAKE_DIRECTORY ${temp})
file(CHMOD ${temp} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{VARNEL_TEMP} ${temp})
set(ENV{XDG_CONFIG_HOME} ${work}/config)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{PATH} "${system}/bin:$ENV{PATH}")
file(RELATIVE_PATH sample ${work} ${SOURCE_DIR}/samples/construction/medium/INDEX_C.XML)
set(jobs "varnel|construction.csv" "${folder}/Varnel|folder.csv")
if(GUI)
  list(APPEND jobs "varnel|construction.pdf")
endif()
foreach(job ${jobs})
  string(REPLACE "|" ";" job ${job})
  list(GET job 0 program)
  list(GET job 1 report)
  execute_process(COMMAND ${program} ${sample} out/${report} 0
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE checked ERROR_VARIABLE err TIMEOUT 240)
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "the installed ${program} ended with ${checked} for ${report}: ${err}")
  endif()
  if(NOT EXISTS ${work}/out/${report})
    message(FATAL_ERROR "the installed ${program} wrote no report ${report}")
  endif()
endforeach()

execute_process(COMMAND chmod -R u+w ${system}/lib/varnel ${folder})
file(REMOVE_RECURSE ${PREFIX})
