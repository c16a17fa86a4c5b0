# Writes the release zip: the program, its help text under the name the
# program looks for beside itself, and the SHA-256 sums of both, which an
# administrator can check before installing (certutil -hashfile or
# Get-FileHash on Windows, sha256sum -c elsewhere).
#
#   cmake -DEXE=... -DHELP_TEXT=... -DSTAGE=... -DZIP=... -P release_zip.cmake
foreach(var EXE HELP_TEXT STAGE ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "release_zip.cmake needs -D${var}=")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
configure_file(${EXE} ${STAGE}/kolvareno.exe COPYONLY)
configure_file(${HELP_TEXT} ${STAGE}/Kolvareno.txt COPYONLY)

set(sums "")
foreach(name kolvareno.exe Kolvareno.txt)
  file(SHA256 ${STAGE}/${name} hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE ${STAGE}/SHA256SUMS "${sums}")

file(REMOVE ${ZIP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip kolvareno.exe Kolvareno.txt SHA256SUMS
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the release zip ${ZIP} could not be written")
endif()
