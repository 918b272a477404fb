# Writes the page's service worker from sw.js, run after the program is linked:
#   cmake -DSOURCE=sw.js -DDIR=build-web/web -DFILES=a|b|... -DLATER=c|d|... -P service_worker.cmake
# FILES are kept as it installs, each with its SHA-256 (./ is index.html), LATER once asked for.
# Its cache is named after a digest of all of them, so that a page built anew replaces the copy
# a browser keeps, and an unchanged one keeps it.
cmake_policy(SET CMP0057 NEW)
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" later "${LATER}")
set(digests "")
set(entries "")
foreach(file IN LISTS files later)
  set(name "${file}")
  if(file STREQUAL "./")
    set(name index.html)
  endif()
  file(SHA256 "${DIR}/${name}" digest)
  string(APPEND digests "${digest}")
  if(file IN_LIST files)
    list(APPEND entries "['${file}', '${digest}']")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 TALLYMERE_WEB_VERSION)
list(JOIN entries ",\n  " TALLYMERE_WEB_FILES)
list(TRANSFORM later PREPEND "'")
list(TRANSFORM later APPEND "'")
list(JOIN later ", " TALLYMERE_WEB_LATER)
configure_file("${SOURCE}" "${DIR}/sw.js" @ONLY)
