# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged files before it packs them: removes from
# every ELF file the .comment section, which holds only the compilers' version strings, as
# Debian's own packaging does.
file(GLOB_RECURSE tallymere_staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS tallymere_staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_TALLYMERE_OBJCOPY}" --remove-section=.comment "${file}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy could not remove .comment from ${file}")
    endif()
  endif()
endforeach()
