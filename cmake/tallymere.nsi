; The Windows installer of Tallymere, built on Linux by makensis (cmake/windows_package.cmake
; passes the defines): installs the program, its help viewer and its help files for all users
; into Program Files, with a Start-menu shortcut and an entry in Add/Remove Programs; its
; uninstaller removes exactly what it put there. /S installs and uninstalls silently.
;
;   makensis -DVERSION=1.0.0 -DAPP_DIR=build-windows/app -DICON=MAINICON.ico
;            -DLICENSE=LICENSE "-DPUBLISHER=The Tallymere developers"
;            -DOUTFILE=tallymere-1.0.0-setup.exe cmake/tallymere.nsi
;
; The pages are the standard ones: a welcome page, the licence, the folder, the progress.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallymere"

!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The pages speak the user's interface language where the installer has it, English otherwise:
; the first language loaded is the default.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Japanese"

Name "Tallymere ${VERSION}"
OutFile "${OUTFILE}"
; The installed files take the time of their installation, so the installer holds no times of
; the build's files and the same files make the same installer.
SetDateSave off
InstallDir "$PROGRAMFILES\Tallymere"
ShowInstDetails nevershow
ShowUninstDetails nevershow
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tallymere"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tallymere installer"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Tallymere"
  ; The outermost folder of the install folder's path that is not there yet ("" when the
  ; install folder is): the uninstaller takes away, when empty, the folders up to it.
  StrCpy $0 "$INSTDIR"
  StrCpy $1 ""
  find_created:
    IfFileExists "$0\*.*" found_created
    StrCpy $1 "$0"
    ${GetParent} "$0" $0
    StrCmp $0 "" found_created find_created
  found_created:
  ; Installed again over an installation in the same folder: what that one created.
  StrCmp $1 "" 0 created_known
    ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $2 "$INSTDIR" 0 created_known
      ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  created_known:

  SetOutPath "$INSTDIR"
  File "${APP_DIR}/tallymere.exe"
  File "${APP_DIR}/tallymere-help.exe"
  File "${APP_DIR}/BBHELP.HLP"
  File "${APP_DIR}/BBHELP.es.HLP"
  File "${APP_DIR}/BBHELP.ja.HLP"
  File "${APP_DIR}/tallymere-calc.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut shows the program's own icon, its resource MAINICON.
  CreateShortcut "$SMPROGRAMS\Tallymere.lnk" "$INSTDIR\tallymere.exe" "" \
      "$INSTDIR\tallymere.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tallymere"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallymere.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder" "$1"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tallymere.lnk"
  Delete "$INSTDIR\tallymere.exe"
  Delete "$INSTDIR\tallymere-help.exe"
  Delete "$INSTDIR\BBHELP.HLP"
  Delete "$INSTDIR\BBHELP.es.HLP"
  Delete "$INSTDIR\BBHELP.ja.HLP"
  Delete "$INSTDIR\tallymere-calc.exe"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files a user put there stay. So do the folders above it that were there
  ; before the installation.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  StrCpy $0 "$INSTDIR"
  remove_created:
    RMDir "$0"
    StrCmp $1 "" removed_created
    StrCmp $0 $1 removed_created
    ${GetParent} "$0" $0
    StrCmp $0 "" removed_created remove_created
  removed_created:
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The uninstaller runs from a copy of itself in a folder ~nsu*.tmp of the temporary folder, so
; that the one in the install folder can be deleted, and leaves that copy for the system to
; delete when it next starts. A hidden command script beside that folder deletes the copy as
; soon as it has ended (a running program's file cannot be deleted) and the folder when empty,
; trying once a second for a minute, then itself.
Function un.onUninstSuccess
  ${GetFileName} "$EXEDIR" $0
  StrCpy $0 $0 4
  StrCmp $0 "~nsu" 0 done
  FileOpen $1 "$EXEDIR.cmd" w
  IfErrors done
  FileWrite $1 '@echo off$\r$\nset tries=0$\r$\n:again$\r$\n'
  FileWrite $1 'del /f /q "$EXEPATH" 2>nul$\r$\nrd "$EXEDIR" 2>nul$\r$\n'
  FileWrite $1 'if not exist "$EXEDIR" goto gone$\r$\n'
  FileWrite $1 'set /a tries+=1$\r$\nif %tries% geq 60 goto gone$\r$\n'
  FileWrite $1 'ping -n 2 127.0.0.1 >nul$\r$\ngoto again$\r$\n'
  FileWrite $1 ':gone$\r$\ndel /f /q "%~f0"$\r$\n'
  FileClose $1
  ; The script starts in the temporary folder (the output folder is its working folder).
  SetOutPath "$TEMP"
  ExecShell "" "$SYSDIR\cmd.exe" '/c "$EXEDIR.cmd"' SW_HIDE
  done:
FunctionEnd
