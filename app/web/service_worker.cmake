# Writes the page's service worker from sw.js, run after the program is linked:
#   cmake -DSOURCE=sw.js -DDIR=build-web/web -DFILES=a|b|... -P service_worker.cmake
# Its cache is named after a digest of the files it keeps, so that a page built anew replaces
# the copy a browser keeps, and an unchanged one keeps it.
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
foreach(file IN LISTS files)
  if(NOT file STREQUAL "./")
    file(SHA256 "${DIR}/${file}" digest)
    string(APPEND digests "${digest}")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 TALLYMERE_WEB_VERSION)
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " TALLYMERE_WEB_FILES)
configure_file("${SOURCE}" "${DIR}/sw.js" @ONLY)
