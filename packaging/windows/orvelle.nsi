; The Windows installer: the clock for the current user alone, so it needs no administrator, with
; a Start-menu shortcut, a choice to start the clock at logon and an entry among the installed
; programs. cmake/packaging.cmake runs it as
;   makensis -DVERSION=0.1 -DVERSION4=0.1.0.0 -DSTAGE=<folder with orvelle.exe, Ov.hlp,
;            README.txt, LICENSE.txt> -DICON=<orvelle.ico> -DOUTFILE=<setup.exe> orvelle.nsi
; Silent: setup.exe /S [/AUTOSTART=1] [/D=folder]; uninstall.exe /S.

Unicode true
; The program is 64-bit; so is its installer, which then also runs where only 64-bit programs do.
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh
!include Sections.nsh
!include WinMessages.nsh

!define PUBLISHER "the Orvelle authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvelle"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SHORTCUT "$SMPROGRAMS\Orvelle.lnk"
; The running clock's application window, by which a second copy finds the first as well.
!define CLOCK_WINDOW_CLASS "OrvelleApplication"
!define CLOCK_WINDOW_TITLE "Orvelle"

Name "Orvelle"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvelle"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Orvelle ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvelle.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start the clock now"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Orvelle"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Orvelle ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}; MIT License"

; Asks a running clock to end, as closing it from outside does, and waits up to ten seconds for
; it to go: its program file can be replaced or removed only then.
!macro CLOSE_RUNNING_CLOCK prefix
Function ${prefix}CloseRunningClock
  FindWindow $0 "${CLOCK_WINDOW_CLASS}" "${CLOCK_WINDOW_TITLE}"
  ${If} $0 = 0
    Return
  ${EndIf}
  DetailPrint "Closing the running clock"
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  StrCpy $1 0
  ${Do}
    Sleep 100
    IntOp $1 $1 + 1
    FindWindow $0 "${CLOCK_WINDOW_CLASS}" "${CLOCK_WINDOW_TITLE}"
    ${If} $0 = 0
    ${OrIf} $1 >= 100
      ${ExitDo}
    ${EndIf}
  ${Loop}
  ; The window goes a moment before the process lets go of its file, which cannot be opened for
  ; writing while it runs.
  ${Do}
    ${IfNot} ${FileExists} "$INSTDIR\orvelle.exe"
      ${ExitDo}
    ${EndIf}
    ClearErrors
    FileOpen $2 "$INSTDIR\orvelle.exe" a
    ${IfNot} ${Errors}
      FileClose $2
      ${ExitDo}
    ${EndIf}
    ${If} $1 >= 100
      ${ExitDo}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_CLOCK ""
!insertmacro CLOSE_RUNNING_CLOCK "un."

Section "Orvelle" SectionProgram
  SectionIn RO
  Call CloseRunningClock
  SetOutPath "$INSTDIR"
  File "${STAGE}/orvelle.exe"
  File "${STAGE}/Ov.hlp"
  File "${STAGE}/README.txt"
  File "${STAGE}/LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\orvelle.exe" "" "$INSTDIR\orvelle.exe" 0 SW_SHOWNORMAL \
      "" "Analogue clock that floats over the desktop"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Orvelle"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvelle.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Installing again without the next section turns the start at logon off.
  DeleteRegValue HKCU "${RUN_KEY}" "Orvelle"
SectionEnd

Section "Start the clock when you log on" SectionAutostart
  WriteRegStr HKCU "${RUN_KEY}" "Orvelle" '"$INSTDIR\orvelle.exe"'
SectionEnd

; The dialog offers the start at logon ticked; a silent install adds it only when asked to with
; /AUTOSTART=1.
Function .onInit
  ${IfNot} ${Silent}
    Return
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART=" $1
  ${If} ${Errors}
  ${OrIf} $1 != "1"
    !insertmacro UnselectSection ${SectionAutostart}
  ${EndIf}
FunctionEnd

; Removes what the installer put there. The settings stay: those in %APPDATA%\Orvelle, and an
; ov.cnf the clock wrote beside itself, which keeps its folder.
Section "Uninstall"
  Call un.CloseRunningClock
  Delete "$INSTDIR\orvelle.exe"
  Delete "$INSTDIR\Ov.hlp"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegValue HKCU "${RUN_KEY}" "Orvelle"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
