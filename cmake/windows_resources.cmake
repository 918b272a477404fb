# Resources of a Windows program: the icon MAINICON made from an XPM image at build time, XPM
# images (button glyphs) kept as RCDATA under their file names without extension ("BBOK"), and
# with DESCRIPTION the version resource Explorer's Details tab shows: the project's version as
# file and product version, the product's name, the publisher and the program's description.
#
#   tallymere_add_windows_resources(TARGET [ICON icon.xpm] [DESCRIPTION "text"]
#                                   [GLYPHS a.xpm b.xpm ...])

# The publisher, as the installer and its Add/Remove Programs entry name it too.
set(TALLYMERE_PUBLISHER "The Tallymere developers")

# The icon writer runs on the build machine.
include(${CMAKE_CURRENT_LIST_DIR}/host_tool.cmake)
tallymere_host_tool(xpm_to_ico
  SOURCES ${PROJECT_SOURCE_DIR}/platform/win32/tools/xpm_to_ico.cpp
          ${PROJECT_SOURCE_DIR}/platform/win32/blocks/icon_file.cpp
          ${PROJECT_SOURCE_DIR}/platform/contract/image.cpp
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/blocks/icon_file.h ${PROJECT_SOURCE_DIR}/platform/contract/image.h)
set(tallymere_xpm_to_ico ${xpm_to_ico_COMMAND})

function(tallymere_add_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON;DESCRIPTION" "GLYPHS")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(rc_text "")
  set(generated "")
  if(arg_ICON)
    set(ico ${dir}/MAINICON.ico)
    add_custom_command(
      OUTPUT ${ico}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${tallymere_xpm_to_ico} ${arg_ICON} ${ico}
      DEPENDS ${tallymere_xpm_to_ico} ${arg_ICON}
      COMMENT "Writing the icon of ${target}")
    string(APPEND rc_text "MAINICON ICON \"${ico}\"\n")
    list(APPEND generated ${ico})
  endif()
  foreach(glyph IN LISTS arg_GLYPHS)
    get_filename_component(name ${glyph} NAME_WE)
    string(APPEND rc_text "${name} RCDATA \"${glyph}\"\n")
  endforeach()
  if(arg_DESCRIPTION)
    string(APPEND rc_text [[
// The numbers of winver.h, written out so that the resource depends on no header.
1 VERSIONINFO
FILEVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,@PROJECT_VERSION_PATCH@,0
PRODUCTVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,@PROJECT_VERSION_PATCH@,0
FILEFLAGSMASK 0x3F
FILEFLAGS 0x0
FILEOS 0x40004
FILETYPE 0x1
FILESUBTYPE 0x0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    // U.S. English, Unicode
    BLOCK "040904B0"
    BEGIN
      VALUE "CompanyName", "@TALLYMERE_PUBLISHER@"
      VALUE "FileDescription", "@arg_DESCRIPTION@"
      VALUE "FileVersion", "@PROJECT_VERSION@"
      VALUE "InternalName", "@target@"
      VALUE "LegalCopyright", "Copyright (c) 2026 @TALLYMERE_PUBLISHER@"
      VALUE "OriginalFilename", "@target@.exe"
      VALUE "ProductName", "Tallymere"
      VALUE "ProductVersion", "@PROJECT_VERSION@"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
]])
  endif()
  if(arg_ICON)
    add_dependencies(${target} xpm_to_ico_host)
  endif()
  file(WRITE ${dir}/resources.rc.in "${rc_text}")
  configure_file(${dir}/resources.rc.in ${dir}/resources.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/resources.rc)
  set_source_files_properties(${dir}/resources.rc PROPERTIES
    OBJECT_DEPENDS "${generated};${arg_GLYPHS}")
endfunction()
