; The Windows installer of Tallymere, built on Linux by makensis (cmake/windows_package.cmake
; passes the defines): installs the program, its help viewer and its help files for all users
; into Program Files, with a Start-menu shortcut and an entry in Add/Remove Programs; its
; uninstaller removes exactly what it put there. /S installs and uninstalls silently.
;
;   makensis -DVERSION=1.0.0 -DAPP_DIR=build-windows/app -DICON=MAINICON.ico
;            -DOUTFILE=tallymere-1.0.0-setup.exe cmake/tallymere.nsi

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallymere"

; The pages speak the user's interface language where the installer has it, English otherwise:
; the first language loaded is the default.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Spanish.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

Name "Tallymere ${VERSION}"
OutFile "${OUTFILE}"
; The installed files take the time of their installation, so the installer holds no times of
; the build's files and the same files make the same installer.
SetDateSave off
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES\Tallymere"
ShowInstDetails nevershow
ShowUninstDetails nevershow
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tallymere"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tallymere installer"
VIAddVersionKey "LegalCopyright" ""

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Tallymere"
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
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallymere.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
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
  ; Only when empty: files a user put there stay.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
