# `cmake --install build --prefix DIR` lays out a desktop installation: the
# program in bin, its help viewer in libexec/tallymere (the program starts it
# from there, and it is no command of its own), the help file in
# share/tallymere, a desktop entry and the icon where desktops look for them.
if(TARGET tallymere)
  install(TARGETS tallymere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET tallymere-help)
  install(TARGETS tallymere-help RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tallymere)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/help/BBHELP.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/tallymere)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tallymere.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

if(TARGET tallymere_xpm_to_png)
  set(tallymere_icon_png ${CMAKE_BINARY_DIR}/icons/tallymere.png)
  add_custom_command(
    OUTPUT ${tallymere_icon_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND tallymere_xpm_to_png ${PROJECT_SOURCE_DIR}/app/MAINICON.xpm ${tallymere_icon_png}
    DEPENDS tallymere_xpm_to_png ${PROJECT_SOURCE_DIR}/app/MAINICON.xpm
    COMMENT "Converting the program icon to PNG")
  add_custom_target(tallymere_icon_png ALL DEPENDS ${tallymere_icon_png})
  install(FILES ${tallymere_icon_png}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()
