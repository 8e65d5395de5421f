; The Windows installer of the editor, made by scripts/build-windows with
;   makensis -DVERSION=x.y.z -DSOURCE_DIR=<program folder> -DOUTPUT=<setup.exe>
;            -DFILE_LIST=<uninstall_files.nsh> installer.nsi
; It installs the program folder (executables with fonts\ and the icon beside
; them, where the editor looks for them) into Program Files, adds Start menu
; entries for the editor and its uninstaller and the entry of the Windows
; "Programs" list with the installed size, and, when the user ticks
; it, opens .fnt files with the editor. The uninstaller removes exactly the
; files the installer put there (FILE_LIST, made from the same program
; folder), so a font a user saved among them stays, and with it its folder.

; A 64-bit installer for the 64-bit program (Unicode, so the accents survive).
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"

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
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"

!define PROG_ID "TVCFontEditor.fnt"
!define CLASSES "Software\Classes"

Section "Videoton TVC 8x8 Font Szerkesztő" SecProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE_DIR}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\tvc-font-editor.exe" "" "$INSTDIR\app_icon.ico"
  CreateShortcut "$SMPROGRAMS\${NAME} eltávolítása.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\app_icon.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "TVC Font Editor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  ; The size the "Programs" list shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; Listed under "Open with" for the font files it reads.
  WriteRegStr HKLM "${CLASSES}\Applications\tvc-font-editor.exe\shell\open\command" "" '"$INSTDIR\tvc-font-editor.exe" "%1"'
SectionEnd

; Not ticked unless the user asks: .fnt files then open in the editor on a
; double-click. The earlier handler is kept and put back at uninstall.
Section /o ".fnt fájlok megnyitása a szerkesztővel" SecOpenFnt
  WriteRegStr HKLM "${CLASSES}\${PROG_ID}" "" "Videoton TVC betűkészlet"
  WriteRegStr HKLM "${CLASSES}\${PROG_ID}\DefaultIcon" "" "$INSTDIR\app_icon.ico"
  WriteRegStr HKLM "${CLASSES}\${PROG_ID}\shell\open\command" "" '"$INSTDIR\tvc-font-editor.exe" "%1"'
  WriteRegStr HKLM "${CLASSES}\.fnt\OpenWithProgids" "${PROG_ID}" ""
  ReadRegStr $0 HKLM "${CLASSES}\.fnt" ""
  StrCmp $0 "${PROG_ID}" +3
  WriteRegStr HKLM "${UNINSTALL_KEY}" "PreviousFntHandler" "$0"
  WriteRegStr HKLM "${CLASSES}\.fnt" "" "${PROG_ID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

LangString DESC_SecProgram ${LANG_HUNGARIAN} "A szerkesztő, a tvcfont és a betűkészletek."
LangString DESC_SecOpenFnt ${LANG_HUNGARIAN} "Dupla kattintásra a .fnt fájlok a szerkesztőben nyílnak meg."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} $(DESC_SecProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecOpenFnt} $(DESC_SecOpenFnt)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$SMPROGRAMS\${NAME} eltávolítása.lnk"
  ; Only what the installer put there, file by file; a folder goes only once
  ; it is empty, so fonts a user saved there stay.
  !include "${FILE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${CLASSES}\Applications\tvc-font-editor.exe"
  DeleteRegKey HKLM "${CLASSES}\${PROG_ID}"
  DeleteRegValue HKLM "${CLASSES}\.fnt\OpenWithProgids" "${PROG_ID}"
  DeleteRegKey /ifempty HKLM "${CLASSES}\.fnt\OpenWithProgids"
  ReadRegStr $0 HKLM "${CLASSES}\.fnt" ""
  StrCmp $0 "${PROG_ID}" 0 fnt_done
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "PreviousFntHandler"
  StrCmp $1 "" 0 +3
  DeleteRegValue HKLM "${CLASSES}\.fnt" ""
  Goto +2
  WriteRegStr HKLM "${CLASSES}\.fnt" "" "$1"
  DeleteRegKey /ifempty HKLM "${CLASSES}\.fnt"
  fnt_done:
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
