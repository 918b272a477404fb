# `cmake --install build --prefix DIR` lays out a desktop installation: the
# program and its command-line calculator tallymere-calc in bin, its help viewer in libexec/tallymere (the program starts it
# from there, and it is no command of its own), the help file in
# share/tallymere, and where desktops and software centres look for them a
# desktop entry, the icon in several sizes, a description of the program and a
# manual page.
if(TARGET tallymere)
  install(TARGETS tallymere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET tallymere-calc)
  install(TARGETS tallymere-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET tallymere-help)
  install(TARGETS tallymere-help RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tallymere)
endif()
install(FILES ${TALLYMERE_HELP_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tallymere)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tallymere.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The software centre's description, named after its component id, and the
# manual page. The manual's date is that of the newest release the description
# lists, and that release must be this version.
set(tallymere_metainfo ${CMAKE_CURRENT_LIST_DIR}/org.tallymere.Tallymere.metainfo.xml)
file(STRINGS ${tallymere_metainfo} tallymere_newest_release REGEX "<release " LIMIT_COUNT 1)
if(NOT tallymere_newest_release MATCHES "version=\"([^\"]+)\" date=\"([^\"]+)\"")
  message(FATAL_ERROR "${tallymere_metainfo} lists no release with a version and a date")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the newest release in ${tallymere_metainfo} is ${CMAKE_MATCH_1}, "
                      "but the project's version is ${PROJECT_VERSION}")
endif()
set(TALLYMERE_RELEASE_DATE ${CMAKE_MATCH_2})
install(FILES ${tallymere_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(TALLYMERE_GZIP gzip)
foreach(page tallymere tallymere-calc)
  configure_file(${PROJECT_SOURCE_DIR}/docs/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  if(TALLYMERE_GZIP)
    # Compressed as Debian keeps manual pages: best compression, no name or time
    # stamp inside, so that the same page makes the same file.
    add_custom_command(
      OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
      COMMAND ${TALLYMERE_GZIP} -9 -n -k -f ${CMAKE_BINARY_DIR}/man/${page}.1
      DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1
      COMMENT "Compressing the manual page ${page}(1)")
    add_custom_target(${page}_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

# The manual pages in each language the programs speak, under man/LANG/man1 where man(1)
# finds them for that language's users.
file(GLOB tallymere_manual_languages RELATIVE ${PROJECT_SOURCE_DIR}/docs
     CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*/*.1.in)
foreach(page IN LISTS tallymere_manual_languages)
  get_filename_component(language ${page} DIRECTORY)
  get_filename_component(name ${page} NAME_WLE)
  set(output ${CMAKE_BINARY_DIR}/man/${language}/${name})
  configure_file(${PROJECT_SOURCE_DIR}/docs/${page} ${output} @ONLY)
  if(TALLYMERE_GZIP)
    add_custom_command(
      OUTPUT ${output}.gz
      COMMAND ${TALLYMERE_GZIP} -9 -n -k -f ${output}
      DEPENDS ${output}
      COMMENT "Compressing the ${language} manual page ${name}")
    add_custom_target(${name}_man_page_${language} ALL DEPENDS ${output}.gz)
    install(FILES ${output}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  else()
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endif()
endforeach()

# The icon: the 32 x 32 MAINICON as it is, enlarged by whole factors with every
# pixel kept square for the larger sizes, and as a picture of square pixels for
# every other size.
set(tallymere_icon_source ${PROJECT_SOURCE_DIR}/app/MAINICON.xpm)
set(tallymere_icon_files)
if(TARGET tallymere_xpm_to_png)
  set(tallymere_icon_factors 1 2 4 8)
  foreach(factor IN LISTS tallymere_icon_factors)
    math(EXPR size "32 * ${factor}")
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tallymere.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND tallymere_xpm_to_png ${tallymere_icon_source} ${png} ${factor}
      DEPENDS tallymere_xpm_to_png ${tallymere_icon_source}
      COMMENT "Drawing the ${size} x ${size} program icon")
    list(APPEND tallymere_icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
set(tallymere_icon_svg ${CMAKE_BINARY_DIR}/icons/scalable/tallymere.svg)
add_custom_command(
  OUTPUT ${tallymere_icon_svg}
  COMMAND ${CMAKE_COMMAND} -D INPUT=${tallymere_icon_source} -D OUTPUT=${tallymere_icon_svg}
          -P ${CMAKE_CURRENT_LIST_DIR}/xpm_to_svg.cmake
  DEPENDS ${tallymere_icon_source} ${CMAKE_CURRENT_LIST_DIR}/xpm_to_svg.cmake
  COMMENT "Drawing the scalable program icon")
install(FILES ${tallymere_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(tallymere_icons ALL DEPENDS ${tallymere_icon_files} ${tallymere_icon_svg})

# The package's copyright (machine-readable, the licence in LICENSE) and its changelog, compressed
# as Debian keeps changelogs. The changelog's newest entry must be this version. The changelog
# belongs to the Debian package only: it is the install component "debian",
# which cpack installs (package.cmake) and a plain `cmake --install` leaves out.
set(tallymere_changelog ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
file(STRINGS ${tallymere_changelog} tallymere_newest_entry LIMIT_COUNT 1)
if(NOT tallymere_newest_entry MATCHES "^tallymere \\(([^-)]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "${tallymere_changelog} does not start with an entry for tallymere")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the newest entry in ${tallymere_changelog} is ${CMAKE_MATCH_1}, "
                      "but the project's version is ${PROJECT_VERSION}")
endif()
set(TALLYMERE_DEBIAN_REVISION ${CMAKE_MATCH_2})
set(tallymere_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tallymere)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${tallymere_doc_dir})
if(TALLYMERE_GZIP)
  set(tallymere_changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
  add_custom_command(
    OUTPUT ${tallymere_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND ${TALLYMERE_GZIP} -9 -n -c ${tallymere_changelog} > ${tallymere_changelog_gz}
    DEPENDS ${tallymere_changelog}
    COMMENT "Compressing the package's changelog")
  add_custom_target(tallymere_changelog ALL DEPENDS ${tallymere_changelog_gz})
  install(FILES ${tallymere_changelog_gz} DESTINATION ${tallymere_doc_dir}
          COMPONENT debian EXCLUDE_FROM_ALL)
else()
  install(FILES ${tallymere_changelog} DESTINATION ${tallymere_doc_dir} RENAME changelog.Debian
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()
