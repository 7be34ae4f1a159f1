; The Windows installer, trelvane-VERSION-setup.exe: the files of the win32
; zip, a Start menu entry, Trelvane in Send To and in "Open with" for text
; files, the install folder on the PATH when chosen, and an entry in "Apps &
; features" whose uninstaller takes all of that away again.
;
; scripts/package makes it with makensis (see make_installer in
; scripts/common.sh), defining
;   SETTINGS  installer.nsh of the win32 build: version, publisher, icon
;   FILES     the unpacked zip's folder
;   OUTPUT    the folder the installer is written to
;
; Command line (the same for the uninstaller, whose entry names the mode):
;   /S         silent
;   /ALLUSERS  for everyone, in Program Files; needs an elevated administrator
;   /NOPATH    leave the PATH alone (the PATH option is chosen by default)
;   /D=FOLDER  install there (last, unquoted, as with every NSIS installer)

Unicode true
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
; Per user by default, which needs no administrator: Windows must not ask
; for elevation on its own.
RequestExecutionLevel user

!include "${SETTINGS}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane"
; "Open with" lists a program registered under Applications for the file type;
; the type's default program is left as it is.
!define APPLICATION_KEY "Software\Classes\Applications\trelvane.exe"
!define OPEN_WITH_KEY "Software\Classes\.txt\OpenWithList"
!define HKEY_CURRENT_USER 0x80000001
!define HKEY_LOCAL_MACHINE 0x80000002
!define REG_SZ 1
!define REG_EXPAND_SZ 2
!define ERROR_ELEVATION_REQUIRED 740

Name "Trelvane"
Caption "Trelvane ${TRELVANE_VERSION} Setup"
OutFile "${OUTPUT}/trelvane-${TRELVANE_VERSION}-setup.exe"
BrandingText "Trelvane ${TRELVANE_VERSION}"
ShowInstDetails show

VIProductVersion "${TRELVANE_VERSION_NUMBERS}"
VIFileVersion "${TRELVANE_VERSION_NUMBERS}"
VIAddVersionKey /LANG=1033 "ProductName" "Trelvane"
VIAddVersionKey /LANG=1033 "CompanyName" "${TRELVANE_PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Trelvane ${TRELVANE_VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${TRELVANE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${TRELVANE_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${TRELVANE_PUBLISHER}"

!define MUI_ICON "${TRELVANE_ICON}"
!define MUI_UNICON "${TRELVANE_ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\trelvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Trelvane"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; 1 for everyone (HKLM, Program Files), 0 for the current user (HKCU).
Var AllUsers
; Where the PATH lives for that mode, a key of SHCTX; and SHCTX as a handle,
; for the few registry calls NSIS has no instruction for.
Var EnvironmentKey
Var RegistryRoot

; The mode comes from the command line: per user unless /ALLUSERS, which
; only an elevated administrator may ask for. Exit code 740 (elevation
; required) tells a script why nothing happened.
!macro CHOOSE_MODE UN
Function ${UN}ChooseMode
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${If} ${Errors}
    StrCpy $AllUsers 0
    SetShellVarContext current
    StrCpy $EnvironmentKey "Environment"
    StrCpy $RegistryRoot ${HKEY_CURRENT_USER}
  ${Else}
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP "Installing for all users needs an administrator: start this again with $\"Run as administrator$\"." /SD IDOK
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
    StrCpy $EnvironmentKey "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
    StrCpy $RegistryRoot ${HKEY_LOCAL_MACHINE}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CHOOSE_MODE ""
!insertmacro CHOOSE_MODE "un."

; Takes a PATH value and a folder off the stack (the folder on top) and puts
; back the value without that folder. Every other entry stays as it was, in
; its place, empty ones too, so that taking off what AddToPath appended gives
; back the value from before. The folder matches with or without a trailing
; backslash, in any case, as Windows compares paths.
!macro PATH_WITHOUT UN
Function ${UN}PathWithout
  Exch $1
  Exch
  Exch $0
  Push $2 ; the value being made
  Push $3 ; the entry being read
  Push $4 ; its next character
  Push $5 ; that character's place in the value
  Push $6 ; 1 once an entry is kept: the next one needs a ";" before it
  StrCpy $2 ""
  StrCpy $3 ""
  StrCpy $5 0
  StrCpy $6 0
  ${Do}
    StrCpy $4 $0 1 $5
    ${If} $4 == ";"
    ${OrIf} $4 == ""
      ${If} $3 != $1
      ${AndIf} $3 != "$1\"
        ${If} $6 == 1
          StrCpy $2 "$2;$3"
        ${Else}
          StrCpy $2 $3
          StrCpy $6 1
        ${EndIf}
      ${EndIf}
      StrCpy $3 ""
      ${IfThen} $4 == "" ${|} ${ExitDo} ${|}
    ${Else}
      StrCpy $3 "$3$4"
    ${EndIf}
    IntOp $5 $5 + 1
  ${Loop}
  StrCpy $0 $2
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Exch $0
  Exch
  Pop $1
FunctionEnd
!macroend
!insertmacro PATH_WITHOUT ""
!insertmacro PATH_WITHOUT "un."

; Looks at the mode's PATH value without reading it: $R7 = 1 when it exists,
; $R8 its type, $R9 its length in characters. The length matters because
; NSIS holds at most NSIS_MAX_STRLEN characters in a string: a longer PATH
; would come back cut short, and writing it back would lose the rest.
!macro LOOK_AT_PATH UN
Function ${UN}LookAtPath
  System::Call 'shlwapi::SHGetValueW(p $RegistryRoot, w "$EnvironmentKey", w "Path", *i .R8, p 0, *i .R9) i .R7'
  ${If} $R7 == 0
    StrCpy $R7 1
    IntOp $R9 $R9 / 2
  ${Else}
    StrCpy $R7 0
    StrCpy $R8 ${REG_EXPAND_SZ}
    StrCpy $R9 0
  ${EndIf}
FunctionEnd
!macroend
!insertmacro LOOK_AT_PATH ""
!insertmacro LOOK_AT_PATH "un."

; Writes $0 as the PATH value, keeping the type it had (a new value is
; REG_EXPAND_SZ, as Windows makes it), and tells running programs, Explorer
; first, that the environment changed, so a new command prompt sees it.
!macro WRITE_PATH UN
Function ${UN}WritePath
  ${If} $R8 == ${REG_SZ}
    WriteRegStr SHCTX $EnvironmentKey "Path" $0
  ${Else}
    WriteRegExpandStr SHCTX $EnvironmentKey "Path" $0
  ${EndIf}
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
FunctionEnd
!macroend
!insertmacro WRITE_PATH ""
!insertmacro WRITE_PATH "un."

; Takes the folder on the stack off the PATH, if it is there; the value goes
; when nothing else is left in it (it was then made by AddToPath).
!macro REMOVE_FROM_PATH UN
Function ${UN}RemoveFromPath
  Exch $1
  Push $0
  Call ${UN}LookAtPath
  ${If} $R7 == 1
    ${If} $R9 >= ${NSIS_MAX_STRLEN}
      DetailPrint "The PATH is too long to change here: take $1 off it yourself."
    ${Else}
      ReadRegStr $0 SHCTX $EnvironmentKey "Path"
      Push $0
      Push $1
      Call ${UN}PathWithout
      Pop $R6
      ${If} $R6 != $0
        DetailPrint "Taking $1 off the PATH"
        ${If} $R6 == ""
          DeleteRegValue SHCTX $EnvironmentKey "Path"
          SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
        ${Else}
          StrCpy $0 $R6
          Call ${UN}WritePath
        ${EndIf}
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $0
  Pop $1
FunctionEnd
!macroend
!insertmacro REMOVE_FROM_PATH ""
!insertmacro REMOVE_FROM_PATH "un."

; Appends the install folder to the PATH, unless it is there already. Only
; a folder this installer appended is recorded in the uninstall entry, so the
; uninstaller takes off nothing that the user had put there.
Function AddToPath
  Call LookAtPath
  StrLen $1 $INSTDIR
  IntOp $1 $1 + $R9
  IntOp $1 $1 + 1
  ${If} $1 >= ${NSIS_MAX_STRLEN}
    DetailPrint "The PATH is too long to change here: add $INSTDIR to it yourself."
    Return
  ${EndIf}
  StrCpy $0 ""
  ${If} $R7 == 1
    ReadRegStr $0 SHCTX $EnvironmentKey "Path"
    Push $0
    Push $INSTDIR
    Call PathWithout
    Pop $1
    ${IfThen} $1 != $0 ${|} Return ${|}
  ${EndIf}
  DetailPrint "Adding $INSTDIR to the PATH"
  ${If} $0 == ""
    StrCpy $0 $INSTDIR
  ${Else}
    StrCpy $0 "$0;$INSTDIR"
  ${EndIf}
  Call WritePath
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "PathEntry" $INSTDIR
FunctionEnd

; Explorer reads "Open with" lists again only when told.
!macro ASSOCIATIONS_CHANGED
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Trelvane" SectionPrograms
  SectionIn RO
  SetOutPath $INSTDIR
  File "${FILES}/trelvane.exe"
  File "${FILES}/trelvane-convert.exe"
  File "${FILES}/README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Trelvane.lnk" "$INSTDIR\trelvane.exe" "" "$INSTDIR\trelvane.exe" 0 \
    SW_SHOWNORMAL "" "Convert text files between the OEM and ANSI code pages"
  ; Send To is the user's own, even for everyone's install: the one made
  ; is recorded, so that whoever uninstalls takes away that one.
  SetShellVarContext current
  StrCpy $1 "$SENDTO\Trelvane.lnk"
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${EndIf}
  CreateShortcut $1 "$INSTDIR\trelvane.exe" "" "$INSTDIR\trelvane.exe" 0
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "SendToShortcut" $1

  WriteRegStr SHCTX "${APPLICATION_KEY}" "FriendlyAppName" "Trelvane"
  WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" ".txt" ""
  WriteRegStr SHCTX "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\trelvane.exe,0"
  WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\trelvane.exe" "%1"'
  WriteRegStr SHCTX "${OPEN_WITH_KEY}\trelvane.exe" "" ""
  !insertmacro ASSOCIATIONS_CHANGED

  ; The entry in "Apps & features". An install over an earlier one writes
  ; the same key, so there is always one entry.
  StrCpy $0 ""
  ${IfThen} $AllUsers == 1 ${|} StrCpy $0 " /ALLUSERS" ${|}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Trelvane"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${TRELVANE_VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${TRELVANE_PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${TRELVANE_URL}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trelvane.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" $INSTDIR
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"$0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe"$0 /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} $INSTDIR "/S=0K" $1 $2 $3
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

Section "Add trelvane-convert to the PATH" SectionPath
SectionEnd

; Last, once the choice is known. An earlier install's PATH entry goes when
; the PATH is no longer chosen or the folder has moved.
Section "-PATH"
  ClearErrors
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "PathEntry"
  ${IfNot} ${Errors}
    ${If} $0 != $INSTDIR
    ${OrIfNot} ${SectionIsSelected} ${SectionPath}
      Push $0
      Call RemoveFromPath
      DeleteRegValue SHCTX "${UNINSTALL_KEY}" "PathEntry"
    ${EndIf}
  ${EndIf}
  ${If} ${SectionIsSelected} ${SectionPath}
    Call AddToPath
  ${EndIf}
SectionEnd

; An install over an earlier one goes to the same folder, unless /D names
; another.
Function .onInit
  Call ChooseMode
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/NOPATH" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SectionPath}
  ${EndIf}
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
    ${If} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES\Trelvane"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Trelvane"
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  Call un.ChooseMode
FunctionEnd

; Takes away what the installer added and nothing else: the folder goes
; only when empty, and the keys shared with other programs (those "Open
; with" reads, the list of uninstall entries) only when nothing of anyone
; else is left in them, as when the installer made them.
Section "Uninstall"
  ClearErrors
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "PathEntry"
  ${IfNot} ${Errors}
    Push $0
    Call un.RemoveFromPath
  ${EndIf}

  Delete "$INSTDIR\trelvane.exe"
  Delete "$INSTDIR\trelvane-convert.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir $INSTDIR
  ; The installer makes Windows' folder for per-user programs where it is
  ; missing; when empty, it goes again.
  ${If} $AllUsers == 0
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}

  Delete "$SMPROGRAMS\Trelvane.lnk"
  ClearErrors
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "SendToShortcut"
  ${IfNot} ${Errors}
    Delete $0
  ${EndIf}

  DeleteRegKey SHCTX "${APPLICATION_KEY}"
  DeleteRegKey SHCTX "${OPEN_WITH_KEY}\trelvane.exe"
  Push "${OPEN_WITH_KEY}"
  Call un.DeleteKeyIfEmpty
  Push "Software\Classes\.txt"
  Call un.DeleteKeyIfEmpty
  Push "Software\Classes\Applications"
  Call un.DeleteKeyIfEmpty
  !insertmacro ASSOCIATIONS_CHANGED

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  Push "Software\Microsoft\Windows\CurrentVersion\Uninstall"
  Call un.DeleteKeyIfEmpty
SectionEnd

; Deletes the key on the stack when it holds neither a key nor a value, its
; default value included, which EnumRegValue cannot tell from none.
Function un.DeleteKeyIfEmpty
  Exch $0
  System::Call 'shlwapi::SHDeleteEmptyKeyW(p $RegistryRoot, w r0)'
  Pop $0
FunctionEnd
