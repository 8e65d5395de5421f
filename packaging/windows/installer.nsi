; The Windows installer of the editor, made by scripts/build-windows with
;   makensis -DVERSION=x.y.z -DSOURCE_DIR=<program folder> -DOUTPUT=<setup.exe> installer.nsi
; It installs the program folder (executables with fonts\ and the icon beside
; them, where the editor looks for them) into Program Files, adds a Start menu
; entry and the entry of the Windows "Programs" list, whose uninstaller
; removes all of it again.

; A 64-bit installer for the 64-bit program (Unicode, so the accents survive).
Target amd64-unicode
!include "MUI2.nsh"

!define NAME "Videoton TVC 8x8 Font Szerkesztő"
!define PROGRAM "tvc-font-editor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PROGRAM}"

Name "${NAME}"
OutFile "${OUTPUT}"
InstallDir "$PROGRAMFILES64\TVC Font Szerkeszto"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
Icon "${SOURCE_DIR}\app_icon.ico"
UninstallIcon "${SOURCE_DIR}\app_icon.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1038 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1038 "FileDescription" "${NAME} telepítő"
VIAddVersionKey /LANG=1038 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1038 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1038 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${SOURCE_DIR}\app_icon.ico"
!define MUI_UNICON "${SOURCE_DIR}\app_icon.ico"
!insertmacro MUI_PAGE_LICENSE "${SOURCE_DIR}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE_DIR}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\tvc-font-editor.exe" "" "$INSTDIR\app_icon.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\app_icon.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "TVC Font Editor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}.lnk"
  ; Only what the installer put there: fonts a user saved elsewhere stay.
  RMDir /r "$INSTDIR\fonts"
  Delete "$INSTDIR\tvc-font-editor.exe"
  Delete "$INSTDIR\tvcfont.exe"
  Delete "$INSTDIR\app_icon.ico"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\OLVASSEL.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
