; The Windows installer, trelvane-VERSION-setup.exe: the files of the win32
; zip, and as the user chooses a Start menu entry, Trelvane in Send To and in
; "Open with" for text files, and trelvane-convert on the PATH; an entry in
; "Apps & features" whose uninstaller takes all of that away again.
;
; What it must never do is harm the system it is installed on:
; - the PATH is kept exactly as found, its type (REG_EXPAND_SZ, whose
;   %VARIABLES% Windows expands, or REG_SZ) included, apart from one entry:
;   a bin folder that holds trelvane-convert.exe alone;
; - there is one install at a time: installing into another folder moves the
;   install there, and an uninstaller acts only on the install of its own
;   folder;
; - nothing is replaced or removed while Trelvane runs from the folder;
; - an older installer does not silently replace a newer install.
;
; scripts/package makes it with makensis (see make_installer in
; scripts/common.sh), defining
;   SETTINGS  installer.nsh of the win32 build: version, publisher, pictures
;   FILES     the unpacked zip's folder
;   OUTPUT    the folder the installer is written to
;
; Command line (the same for the uninstaller, whose entry names the mode):
;   /S               silent
;   /ALLUSERS        for everyone, in Program Files; needs an elevated
;                    administrator
;   /NOPATH          leave trelvane-convert off the PATH, whatever was chosen
;                    last time
;   /PATH            put trelvane-convert on the PATH, whatever was chosen last
;                    time
;   /ALLOWDOWNGRADE  install over a newer version
;   /D=FOLDER        install there (last, unquoted, as with every NSIS
;                    installer); where Trelvane is installed elsewhere, it
;                    moves there
; Exit codes (docs/installing.md lists them for users):
;   0     installed (or uninstalled)
;   1     cancelled by the user
;   2     stopped by an error
;   32    Trelvane is running from the install folder, and silent mode has no
;         one to ask to close it: nothing was changed (ERROR_SHARING_VIOLATION)
;   740   /ALLUSERS without an elevated administrator (ERROR_ELEVATION_REQUIRED)
;   1638  a newer version is installed, and /ALLOWDOWNGRADE was not given
;         (ERROR_PRODUCT_VERSION)

Unicode true
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
; Per user by default, which needs no administrator: Windows must not ask
; for elevation on its own.
RequestExecutionLevel user
; A file that cannot be written stops the install rather than leave a mix of
; two versions behind.
AllowSkipFiles off

!include "${SETTINGS}"
!include MUI2.nsh
!include LogicLib.nsh
!include Sections.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane"
; "Open with" lists a program registered under Applications for the file type;
; the type's default program is left as it is.
!define APPLICATION_KEY "Software\Classes\Applications\trelvane.exe"
!define OPEN_WITH_KEY "Software\Classes\.txt\OpenWithList"
!define START_MENU_SHORTCUT "$SMPROGRAMS\Trelvane.lnk"

!define EXIT_RUNNING 32
!define EXIT_ELEVATION_REQUIRED 740
!define EXIT_NEWER_INSTALLED 1638

!define HKEY_CURRENT_USER 0x80000001
!define HKEY_LOCAL_MACHINE 0x80000002
!define REG_SZ 1
!define REG_EXPAND_SZ 2
!define KEY_QUERY_AND_SET_VALUE 3
!define ERROR_FILE_NOT_FOUND 2
!define ERROR_SHARING_VIOLATION 32
!define ERROR_LOCK_VIOLATION 33
!define GENERIC_READ_WRITE 0xC0000000
!define OPEN_EXISTING 3
!define GPTR 0x40
!define CSTR_EQUAL 2
!define SEMICOLON 59
!define PERCENT 37

Name "Trelvane"
Caption "Trelvane ${TRELVANE_VERSION} Setup"
UninstallCaption "Trelvane ${TRELVANE_VERSION} Uninstall"
OutFile "${OUTPUT}/trelvane-${TRELVANE_PACKAGE_VERSION}-setup.exe"
BrandingText "Trelvane ${TRELVANE_VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${TRELVANE_VERSION_NUMBERS}"
VIFileVersion "${TRELVANE_VERSION_NUMBERS}"
VIAddVersionKey /LANG=1033 "ProductName" "Trelvane"
VIAddVersionKey /LANG=1033 "CompanyName" "${TRELVANE_PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Trelvane ${TRELVANE_VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${TRELVANE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${TRELVANE_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${TRELVANE_PUBLISHER}"

; 1 for everyone (HKLM, Program Files), 0 for the current user (HKCU).
Var AllUsers
; Where the PATH lives for that mode, a key of SHCTX; and SHCTX as a handle,
; for the registry calls NSIS has no instruction for.
Var EnvironmentKey
Var RegistryRoot
; The folder of the install there is already, "" when there is none.
Var PreviousFolder
; The directory page's words, which say when the install will move.
Var DirectoryNote
; The folder of the earlier install when this one goes elsewhere, else "".
Var MovesFrom
; The uninstaller's: 1 when the uninstall entry is of its own folder's install.
Var OwnsEntry

!define MUI_ICON "${TRELVANE_ICON}"
!define MUI_UNICON "${TRELVANE_ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_WELCOMEFINISHPAGE_BITMAP "${TRELVANE_WIZARD_PICTURE}"
!define MUI_COMPONENTSPAGE_SMALLDESC
!insertmacro MUI_PAGE_LICENSE "${FILES}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_DIRECTORYPAGE_TEXT_TOP "$DirectoryNote"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\trelvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Trelvane"
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.ConfirmLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The mode comes from the command line: per user unless /ALLUSERS, which
; only an elevated administrator may ask for.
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
      SetErrorLevel ${EXIT_ELEVATION_REQUIRED}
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

; Replaces the folder on the stack by the form two names of one folder share:
; its long name (a folder can also be reached by its 8.3 name), without a
; trailing backslash. A folder that does not exist stays as it is. Compare
; the results with ==, which ignores case, as Windows does.
!macro FOLDER_NAME UN
Function ${UN}FolderName
  Exch $0
  Push $1
  Push $2
  System::Call 'kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r2'
  ${If} $2 > 0
  ${AndIf} $2 < ${NSIS_MAX_STRLEN}
    StrCpy $0 $1
  ${EndIf}
  ${If} $0 != ""
    StrCpy $1 $0 1 -1
    ${IfThen} $1 == "\" ${|} StrCpy $0 $0 -1 ${|}
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro FOLDER_NAME ""
!insertmacro FOLDER_NAME "un."

; ---------------------------------------------------------------------------
; A running Trelvane. Windows keeps a running program's file open and lets
; no one write to it or delete it; File and Delete would fail on it halfway
; through an update or an uninstall. So before anything changes, each program
; file is opened for writing, sharing it with no one: where that fails with a
; sharing violation, the program is running.

; Replaces the program file on the stack by 1 when it is running, else by 0.
!macro IS_RUNNING UN
Function ${UN}IsRunning
  Exch $0
  Push $1
  System::Call 'kernel32::CreateFileW(w r0, i ${GENERIC_READ_WRITE}, i 0, p 0, i ${OPEN_EXISTING}, i 0, p 0) p .r1 ?e'
  Pop $0
  ${If} $1 = -1
    ${If} $0 = ${ERROR_SHARING_VIOLATION}
    ${OrIf} $0 = ${ERROR_LOCK_VIOLATION}
      StrCpy $0 1
    ${Else}
      StrCpy $0 0
    ${EndIf}
  ${Else}
    System::Call 'kernel32::CloseHandle(p r1)'
    StrCpy $0 0
  ${EndIf}
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro IS_RUNNING ""
!insertmacro IS_RUNNING "un."

; Replaces the folder on the stack by the first of Trelvane's programs that
; runs from it, or by "" when none does. trelvane-convert.exe is looked for
; beside the window too, where earlier installers put it.
!macro CHECK_PROGRAM UN FILE
  ${If} $1 == ""
    Push "${FILE}"
    Call ${UN}IsRunning
    Pop $2
    ${IfThen} $2 = 1 ${|} StrCpy $1 "${FILE}" ${|}
  ${EndIf}
!macroend
!macro RUNNING_PROGRAM UN
Function ${UN}RunningProgram
  Exch $0
  Push $1
  Push $2
  StrCpy $1 ""
  !insertmacro CHECK_PROGRAM "${UN}" "$0\trelvane.exe"
  !insertmacro CHECK_PROGRAM "${UN}" "$0\bin\trelvane-convert.exe"
  !insertmacro CHECK_PROGRAM "${UN}" "$0\trelvane-convert.exe"
  StrCpy $0 $1
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro RUNNING_PROGRAM ""
!insertmacro RUNNING_PROGRAM "un."

; Asks the user to close Trelvane for as long as it runs from the folder on
; the stack (Retry / Cancel), and replaces the folder by 1 once it does not,
; by 0 when the user cancels. A silent run has no one to ask: 0 at once.
!macro WAIT_UNTIL_CLOSED UN
Function ${UN}WaitUntilClosed
  Exch $0
  Push $1
  ${Do}
    Push $0
    Call ${UN}RunningProgram
    Pop $1
    ${If} $1 == ""
      StrCpy $0 1
      ${ExitDo}
    ${EndIf}
    DetailPrint "Trelvane is running: $1"
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Trelvane is running:$\r$\n$1$\r$\n$\r$\nClose it, then choose Retry. Cancel changes nothing." /SD IDCANCEL IDCANCEL`
      StrCpy $0 0
      ${ExitDo}
    ${EndIf}
  ${Loop}
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_CLOSED ""
!insertmacro WAIT_UNTIL_CLOSED "un."

; ---------------------------------------------------------------------------
; The PATH. It is read and written whole through Windows' own registry
; functions: NSIS's registry instructions report REG_EXPAND_SZ as REG_SZ and
; hold at most NSIS_MAX_STRLEN characters, and a system's PATH is often
; longer. An entry is looked for and cut out in memory.

; The mode's environment key, open to read and write (0 when it cannot be).
Var PathKey
; The value's type: REG_SZ or REG_EXPAND_SZ; 0 when there is no value; -1
; when it cannot be read, or holds another type: then it is left alone.
Var PathType
; The value, ending in a zero, in a block with room to append one entry.
Var PathBuffer
; Where FindPathEntry found the entry in it (0 when it did not), and its length.
Var EntryAt
Var EntryLength

!macro PATH_FUNCTIONS UN
; Reads the mode's PATH, with room to append the entry on the stack.
Function ${UN}OpenPath
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $PathType -1
  StrCpy $PathBuffer 0
  System::Call 'advapi32::RegCreateKeyExW(p $RegistryRoot, w "$EnvironmentKey", i 0, p 0, i 0, i ${KEY_QUERY_AND_SET_VALUE}, p 0, *p .r1, p 0) i .r2'
  ${If} $2 <> 0
    StrCpy $PathKey 0
    Goto done
  ${EndIf}
  StrCpy $PathKey $1
  ; First its size in bytes, then the value.
  System::Call 'advapi32::RegQueryValueExW(p $PathKey, w "Path", p 0, *i .r3, p 0, *i .r1) i .r2'
  ${If} $2 = ${ERROR_FILE_NOT_FOUND}
    StrCpy $1 0
    StrCpy $3 0
  ${ElseIf} $2 <> 0
    Goto done
  ${ElseIf} $3 <> ${REG_SZ}
  ${AndIf} $3 <> ${REG_EXPAND_SZ}
    Goto done
  ${EndIf}
  ; The value, a ";", the entry and a zero (which a value may lack).
  StrLen $2 $0
  IntOp $2 $2 + 2
  IntOp $2 $2 * 2
  IntOp $2 $2 + $1
  IntOp $2 $2 + 2
  System::Call 'kernel32::GlobalAlloc(i ${GPTR}, i r2) p .r2'
  ${If} $2 P= 0
    Goto done
  ${EndIf}
  ${If} $3 <> 0
    System::Call 'advapi32::RegQueryValueExW(p $PathKey, w "Path", p 0, *i .r3, p r2, *i r1) i .r1'
    ; A value that grew since its size was read is left alone.
    ${If} $1 <> 0
      System::Call 'kernel32::GlobalFree(p r2)'
      Goto done
    ${EndIf}
  ${EndIf}
  StrCpy $PathBuffer $2
  StrCpy $PathType $3
done:
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function ${UN}ClosePath
  ${If} $PathBuffer P<> 0
    System::Call 'kernel32::GlobalFree(p $PathBuffer)'
    StrCpy $PathBuffer 0
  ${EndIf}
  ${If} $PathKey P<> 0
    System::Call 'advapi32::RegCloseKey(p $PathKey)'
    StrCpy $PathKey 0
  ${EndIf}
FunctionEnd

; Finds the entry on the stack in the PATH read: sets EntryAt and
; EntryLength. An entry matches with or without a trailing backslash, in any
; case, as Windows compares paths.
Function ${UN}FindPathEntry
  Exch $0
  Push $1 ; the entry being read
  Push $2 ; the ";" after it, or 0 for the last
  Push $3 ; its length
  Push $4
  StrCpy $EntryAt 0
  StrCpy $1 $PathBuffer
  ${Do}
    System::Call 'shlwapi::StrChrW(p r1, i ${SEMICOLON}) p .r2'
    ${If} $2 P= 0
      System::Call 'kernel32::lstrlenW(p r1) i .r3'
    ${Else}
      IntPtrOp $3 $2 - $1
      IntOp $3 $3 / 2
    ${EndIf}
    System::Call 'kernel32::CompareStringOrdinal(p r1, i r3, w r0, i -1, i 1) i .r4'
    ${If} $4 <> ${CSTR_EQUAL}
      StrCpy $4 "$0\"
      System::Call 'kernel32::CompareStringOrdinal(p r1, i r3, w r4, i -1, i 1) i .r4'
    ${EndIf}
    ${If} $4 = ${CSTR_EQUAL}
      StrCpy $EntryAt $1
      StrCpy $EntryLength $3
      ${ExitDo}
    ${EndIf}
    ${IfThen} $2 P= 0 ${|} ${ExitDo} ${|}
    IntPtrOp $1 $2 + 2
  ${Loop}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Cuts the entry found out of the PATH read, with the ";" after it, or the
; one before it when it is the last: what AddToPath appended goes, and the
; value is as it was before.
Function ${UN}CutPathEntry
  Push $0
  Push $1
  IntOp $0 $EntryLength * 2
  IntPtrOp $0 $EntryAt + $0
  System::Call '*$0(&i2 .r1)'
  ${If} $1 = ${SEMICOLON}
    IntPtrOp $0 $0 + 2
    System::Call 'kernel32::lstrlenW(p r0) i .r1'
    IntOp $1 $1 + 1
    IntOp $1 $1 * 2
    System::Call 'kernel32::RtlMoveMemory(p $EntryAt, p r0, i r1)'
  ${ElseIf} $EntryAt P> $PathBuffer
    IntPtrOp $0 $EntryAt - 2
    System::Call '*$0(&i2 0)'
  ${Else}
    System::Call '*$EntryAt(&i2 0)'
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; Writes the PATH read back, with the type it had; when it is left empty
; and the value on the stack is 1 (it was made by AddToPath), deletes it.
; Running programs, Explorer first, are told that the environment changed,
; so that a new command prompt sees it.
Function ${UN}WritePath
  Exch $0
  Push $1
  System::Call 'kernel32::lstrlenW(p $PathBuffer) i .r1'
  ${If} $1 = 0
  ${AndIf} $0 = 1
    System::Call 'advapi32::RegDeleteValueW(p $PathKey, w "Path") i .r0'
  ${Else}
    IntOp $1 $1 + 1
    IntOp $1 $1 * 2
    System::Call 'advapi32::RegSetValueExW(p $PathKey, w "Path", i 0, i $PathType, p $PathBuffer, i r1) i .r0'
  ${EndIf}
  ${If} $0 <> 0
    DetailPrint "The PATH could not be written (error $0)."
  ${EndIf}
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
  Pop $1
  Pop $0
FunctionEnd

; Takes the entry on the stack off the PATH, wherever it is.
;
; Earlier installers recorded nothing but the entry, deleted every value
; they left empty, and wrote the PATH back as REG_SZ whatever its type had
; been, so that the %VARIABLES% in it were no longer expanded: a REG_SZ PATH
; that they changed and that names a variable was REG_EXPAND_SZ, and is
; given that type back.
Function ${UN}RemoveFromPath
  Exch $0
  Push $1 ; 1 once the value needs writing
  Push $2 ; 1 when the value goes once empty
  Push $3
  StrCpy $1 0
  ClearErrors
  ReadRegDWORD $2 SHCTX "${UNINSTALL_KEY}" "PathValueMade"
  ${If} ${Errors}
    StrCpy $2 ""
  ${EndIf}
  Push $0
  Call ${UN}OpenPath
  ${If} $PathType > 0
    ${If} $2 == ""
      StrCpy $2 1
      System::Call 'shlwapi::StrChrW(p $PathBuffer, i ${PERCENT}) p .r3'
      ${If} $PathType = ${REG_SZ}
      ${AndIf} $3 P<> 0
        DetailPrint "Giving the PATH back its type REG_EXPAND_SZ, which an earlier installer took"
        StrCpy $PathType ${REG_EXPAND_SZ}
        StrCpy $1 1
      ${EndIf}
    ${EndIf}
    ${Do}
      Push $0
      Call ${UN}FindPathEntry
      ${IfThen} $EntryAt P= 0 ${|} ${ExitDo} ${|}
      Call ${UN}CutPathEntry
      DetailPrint "Taking $0 off the PATH"
      StrCpy $1 1
    ${Loop}
    ${If} $1 = 1
      Push $2
      Call ${UN}WritePath
    ${EndIf}
  ${ElseIf} $PathType = -1
    DetailPrint "The PATH cannot be read here: take $0 off it yourself."
  ${EndIf}
  Call ${UN}ClosePath
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro PATH_FUNCTIONS ""
!insertmacro PATH_FUNCTIONS "un."

; Whether $INSTDIR\bin holds trelvane-convert.exe and nothing else: only
; then may it go on the PATH, where every program in it could be started
; by its name alone. Sets $0 to 1 or 0.
Function BinHoldsConvertAlone
  Push $1
  Push $2
  StrCpy $0 0
  FindFirst $1 $2 "$INSTDIR\bin\*"
  ${DoUntil} $2 == ""
    ${If} $2 == "trelvane-convert.exe"
      ${IfThen} $0 = 0 ${|} StrCpy $0 1 ${|}
    ${ElseIf} $2 != "."
    ${AndIf} $2 != ".."
      StrCpy $0 -1
    ${EndIf}
    FindNext $1 $2
  ${Loop}
  FindClose $1
  ${IfThen} $0 = -1 ${|} StrCpy $0 0 ${|}
  Pop $2
  Pop $1
FunctionEnd

; Appends $INSTDIR\bin to the PATH, unless it is there already. Only an
; entry this installer appended is recorded in the uninstall entry, so the
; uninstaller takes off nothing that the user had put there.
Function AddToPath
  Push $0
  Push $1
  Call BinHoldsConvertAlone
  ${If} $0 = 0
    DetailPrint "$INSTDIR\bin holds more than trelvane-convert.exe: the PATH is left alone."
    Goto done
  ${EndIf}
  StrCpy $0 "$INSTDIR\bin"
  ; A ";" in the folder's name would split the entry in two.
  System::Call 'shlwapi::StrChrW(w r0, i ${SEMICOLON}) p .r1'
  ${If} $1 P<> 0
    DetailPrint "$0 has a $\";$\" in its name, which the PATH cannot hold: the PATH is left alone."
    Goto done
  ${EndIf}
  Push $0
  Call OpenPath
  ${If} $PathType = -1
    DetailPrint "The PATH cannot be read here: add $0 to it yourself."
  ${Else}
    Push $0
    Call FindPathEntry
    ${If} $EntryAt P= 0
      DetailPrint "Adding $0 to the PATH"
      ; A new value is REG_EXPAND_SZ, as Windows makes it.
      StrCpy $1 0
      ${If} $PathType = 0
        StrCpy $PathType ${REG_EXPAND_SZ}
        StrCpy $1 1
      ${EndIf}
      WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "PathValueMade" $1
      System::Call 'kernel32::lstrlenW(p $PathBuffer) i .r1'
      ${If} $1 <> 0
        System::Call 'kernel32::lstrcatW(p $PathBuffer, w ";")'
      ${EndIf}
      System::Call 'kernel32::lstrcatW(p $PathBuffer, w r0)'
      Push 0
      Call WritePath
      WriteRegStr SHCTX "${UNINSTALL_KEY}" "PathEntry" $0
    ${EndIf}
  ${EndIf}
  Call ClosePath
done:
  Pop $1
  Pop $0
FunctionEnd

; ---------------------------------------------------------------------------
; What each component puts in place is taken away by these, when the
; component is unticked in a later install and by the uninstaller.

; Explorer reads "Open with" lists again only when told.
!macro ASSOCIATIONS_CHANGED
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!macro REMOVE_COMPONENTS UN
Function ${UN}RemoveStartMenuEntry
  Delete "${START_MENU_SHORTCUT}"
FunctionEnd

; Send To is the user's own, even for everyone's install: the shortcut made
; is recorded, so that whoever uninstalls takes away that one.
Function ${UN}RemoveSendTo
  Push $0
  ClearErrors
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "SendToShortcut"
  ${IfNot} ${Errors}
    Delete $0
    DeleteRegValue SHCTX "${UNINSTALL_KEY}" "SendToShortcut"
  ${EndIf}
  Pop $0
FunctionEnd

; The keys shared with other programs (those "Open with" reads) go only when
; nothing of anyone else is left in them, as when the installer made them.
Function ${UN}RemoveOpenWith
  DeleteRegKey SHCTX "${APPLICATION_KEY}"
  DeleteRegKey SHCTX "${OPEN_WITH_KEY}\trelvane.exe"
  Push "${OPEN_WITH_KEY}"
  Call ${UN}DeleteKeyIfEmpty
  Push "Software\Classes\.txt"
  Call ${UN}DeleteKeyIfEmpty
  Push "Software\Classes\Applications"
  Call ${UN}DeleteKeyIfEmpty
  !insertmacro ASSOCIATIONS_CHANGED
FunctionEnd

; The files of an install in the folder on the stack, and the folder when
; that leaves it empty: nothing that is not Trelvane's own.
Function ${UN}RemoveProgramFiles
  Exch $0
  Delete "$0\trelvane.exe"
  Delete "$0\bin\trelvane-convert.exe"
  Delete "$0\trelvane-convert.exe"
  Delete "$0\README.txt"
  Delete "$0\LICENSE.txt"
  Delete "$0\uninstall.exe"
  RMDir "$0\bin"
  RMDir $0
  Pop $0
FunctionEnd

; Deletes the key on the stack when it holds neither a key nor a value, its
; default value included, which EnumRegValue cannot tell from none.
Function ${UN}DeleteKeyIfEmpty
  Exch $0
  System::Call 'shlwapi::SHDeleteEmptyKeyW(p $RegistryRoot, w r0)'
  Pop $0
FunctionEnd
!macroend
!insertmacro REMOVE_COMPONENTS ""
!insertmacro REMOVE_COMPONENTS "un."

; ---------------------------------------------------------------------------
; The installer.

; Sets MovesFrom to the folder of the earlier install when this one goes
; elsewhere, else to "". (A folder whose bin is the new install folder would
; lose the new trelvane-convert.exe with its own: it is left as it is.)
Function FindMoveFrom
  Push $0
  Push $1
  StrCpy $MovesFrom ""
  ${If} $PreviousFolder != ""
    Push $PreviousFolder
    Call FolderName
    Pop $0
    Push $INSTDIR
    Call FolderName
    Pop $1
    ${If} $0 != $1
    ${AndIf} $0 != "$1\bin"
      StrCpy $MovesFrom $PreviousFolder
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; Asks the user to close Trelvane while it runs from the install folder or
; from the one the install moves from; replaces the value on the stack by 1
; once it does not, by 0 when the user cancels.
Function WaitUntilAllClosed
  Exch $0
  Call FindMoveFrom
  Push $INSTDIR
  Call WaitUntilClosed
  Pop $0
  ${If} $0 = 1
  ${AndIf} $MovesFrom != ""
    Push $MovesFrom
    Call WaitUntilClosed
    Pop $0
  ${EndIf}
  Exch $0
FunctionEnd

; Before anything changes: while Trelvane runs, nothing is (exit code 32).
Section "Trelvane (required)" SectionProgram
  SectionIn RO
  Push ""
  Call WaitUntilAllClosed
  Pop $0
  ${If} $0 = 0
    SetErrorLevel ${EXIT_RUNNING}
    Abort "Trelvane is running: nothing was changed."
  ${EndIf}
  SetOutPath $INSTDIR
  File "${FILES}/trelvane.exe"
  File "${FILES}/README.txt"
  File "${FILES}/LICENSE.txt"
  ; The command line in a folder of its own, which alone goes on the PATH.
  SetOutPath "$INSTDIR\bin"
  File "${FILES}/trelvane-convert.exe"
  SetOutPath $INSTDIR
  ; Earlier installers put it beside the window.
  Delete "$INSTDIR\trelvane-convert.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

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
SectionEnd

Section "Start menu entry" SectionStartMenu
  ; The window's file dialog opens in the folder it was started in: from the
  ; Start menu, that is the user's Documents, where their files are, not the
  ; install folder. CreateShortcut takes the start-in folder from $OUTDIR.
  ; An install for everyone names no one's Documents: the shortcut then
  ; holds the folder as Windows' own shortcuts do, expanded for whoever
  ; starts it (SetOutPath would make a folder of that name).
  ${If} $AllUsers == 1
    StrCpy $OUTDIR "%USERPROFILE%\Documents"
  ${Else}
    SetOutPath $DOCUMENTS
  ${EndIf}
  CreateShortcut "${START_MENU_SHORTCUT}" "$INSTDIR\trelvane.exe" "" "$INSTDIR\trelvane.exe" 0 \
    SW_SHOWNORMAL "" "Convert text files between the OEM and ANSI code pages"
  SetOutPath $INSTDIR
SectionEnd

Section "Send To" SectionSendTo
  SetShellVarContext current
  StrCpy $1 "$SENDTO\Trelvane.lnk"
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${EndIf}
  CreateShortcut $1 "$INSTDIR\trelvane.exe" "" "$INSTDIR\trelvane.exe" 0
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "SendToShortcut" $1
SectionEnd

Section "$\"Open with$\" for .txt files" SectionOpenWith
  WriteRegStr SHCTX "${APPLICATION_KEY}" "FriendlyAppName" "Trelvane"
  WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" ".txt" ""
  WriteRegStr SHCTX "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\trelvane.exe,0"
  WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\trelvane.exe" "%1"'
  WriteRegStr SHCTX "${OPEN_WITH_KEY}\trelvane.exe" "" ""
  !insertmacro ASSOCIATIONS_CHANGED
SectionEnd

; Done in the last section, once every choice is known.
Section "trelvane-convert on the PATH" SectionPath
SectionEnd

; The choices are remembered in the uninstall entry, as the defaults of the
; next install.
!macro REMEMBER_CHOICE SECTION NAME
  ${If} ${SectionIsSelected} ${SECTION}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "${NAME}" 1
  ${Else}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "${NAME}" 0
  ${EndIf}
!macroend

; What an earlier install put in place and is no longer chosen goes; an
; earlier install in another folder goes whole (its shortcuts and keys now
; name this one).
Section "-Finish"
  ${IfNot} ${SectionIsSelected} ${SectionStartMenu}
    Call RemoveStartMenuEntry
  ${EndIf}
  ${IfNot} ${SectionIsSelected} ${SectionSendTo}
    Call RemoveSendTo
  ${EndIf}
  ${IfNot} ${SectionIsSelected} ${SectionOpenWith}
    Call RemoveOpenWith
  ${EndIf}

  ClearErrors
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "PathEntry"
  ${IfNot} ${Errors}
    ${If} $0 != "$INSTDIR\bin"
    ${OrIfNot} ${SectionIsSelected} ${SectionPath}
      Push $0
      Call RemoveFromPath
      DeleteRegValue SHCTX "${UNINSTALL_KEY}" "PathEntry"
      DeleteRegValue SHCTX "${UNINSTALL_KEY}" "PathValueMade"
    ${EndIf}
  ${EndIf}
  ${If} ${SectionIsSelected} ${SectionPath}
    Call AddToPath
  ${EndIf}

  ${If} $MovesFrom != ""
    DetailPrint "Removing the earlier install in $MovesFrom"
    Push $MovesFrom
    Call RemoveProgramFiles
  ${EndIf}

  !insertmacro REMEMBER_CHOICE ${SectionStartMenu} "ChoseStartMenu"
  !insertmacro REMEMBER_CHOICE ${SectionSendTo} "ChoseSendTo"
  !insertmacro REMEMBER_CHOICE ${SectionOpenWith} "ChoseOpenWith"
  !insertmacro REMEMBER_CHOICE ${SectionPath} "ChosePath"
  ${GetSize} $INSTDIR "/S=0K" $1 $2 $3
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "The window, trelvane-convert, the README and the licence. Always installed."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionStartMenu} "An entry that starts Trelvane in the Start menu."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionSendTo} "Trelvane in Explorer's Send To menu: it starts with the files sent."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionOpenWith} "Trelvane offered under $\"Open with$\" for text files; their default program stays as it is."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} "Lets a command prompt find trelvane-convert by name; nothing else is put on the PATH."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; A newer install is not replaced by an older version unless asked for.
Function RefuseDowngrade
  ClearErrors
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ${IfThen} ${Errors} ${|} Return ${|}
  ${VersionCompare} $0 "${TRELVANE_VERSION}" $1
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLOWDOWNGRADE" $R1
  ${If} $1 = 1
  ${AndIf} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Trelvane $0 is installed, which is newer than this installer's ${TRELVANE_VERSION}: nothing was changed.$\r$\n$\r$\nTo go back to ${TRELVANE_VERSION}, start this installer with /ALLOWDOWNGRADE." /SD IDOK
    SetErrorLevel ${EXIT_NEWER_INSTALLED}
    Quit
  ${EndIf}
FunctionEnd

; Unticks a component that the last install had unticked.
!macro RESTORE_CHOICE SECTION NAME
  ClearErrors
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "${NAME}"
  ${If} ${Errors}
    StrCpy $0 1
  ${EndIf}
  ${If} $0 = 0
    !insertmacro UnselectSection ${SECTION}
  ${EndIf}
!macroend

Function RestoreChoices
  ${IfThen} $PreviousFolder == "" ${|} Return ${|}
  !insertmacro RESTORE_CHOICE ${SectionStartMenu} "ChoseStartMenu"
  !insertmacro RESTORE_CHOICE ${SectionSendTo} "ChoseSendTo"
  !insertmacro RESTORE_CHOICE ${SectionOpenWith} "ChoseOpenWith"
  ; Earlier installers remembered nothing, but recorded the PATH entry
  ; they made.
  ClearErrors
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "ChosePath"
  ${If} ${Errors}
    ClearErrors
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "PathEntry"
    StrCpy $0 1
    ${IfThen} ${Errors} ${|} StrCpy $0 0 ${|}
  ${EndIf}
  ${If} $0 = 0
    !insertmacro UnselectSection ${SectionPath}
  ${EndIf}
FunctionEnd

; An install over an earlier one goes to the same folder, unless /D or the
; directory page names another: then it moves there.
Function .onInit
  Call ChooseMode
  Call RefuseDowngrade
  ReadRegStr $PreviousFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  Call RestoreChoices
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PATH" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionPath}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/NOPATH" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SectionPath}
  ${EndIf}
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $PreviousFolder
  ${EndIf}
  ${If} $INSTDIR == ""
    ${If} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES\Trelvane"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Trelvane"
    ${EndIf}
  ${EndIf}
  StrCpy $DirectoryNote "Setup will install Trelvane in the following folder. To install in a different folder, click Browse and select another folder."
  ${If} $PreviousFolder != ""
    StrCpy $DirectoryNote "Trelvane is installed in $PreviousFolder. Installed in another folder, it moves there: the copy in $PreviousFolder is removed."
  ${EndIf}
FunctionEnd

; Trelvane must be closed before the install starts; Cancel stays on the page.
Function DirectoryLeave
  Push ""
  Call WaitUntilAllClosed
  Pop $0
  ${IfThen} $0 = 0 ${|} Abort ${|}
FunctionEnd

; ---------------------------------------------------------------------------
; The uninstaller.

Function un.onInit
  Call un.ChooseMode
  ; Only the uninstaller of the folder that the entry records may act on the
  ; entry and what it lists; another copy's removes just its own files.
  StrCpy $OwnsEntry 0
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    Push $0
    Call un.FolderName
    Pop $0
    Push $INSTDIR
    Call un.FolderName
    Pop $1
    ${If} $0 == $1
      StrCpy $OwnsEntry 1
    ${ElseIfNot} ${Cmd} `MessageBox MB_OKCANCEL|MB_ICONINFORMATION "Trelvane is installed in $0, not in $INSTDIR. This removes only the files left in $INSTDIR; the installed Trelvane stays as it is." /SD IDOK IDOK`
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

; Trelvane must be closed before the uninstall starts; Cancel stays on the page.
Function un.ConfirmLeave
  Push $INSTDIR
  Call un.WaitUntilClosed
  Pop $0
  ${IfThen} $0 = 0 ${|} Abort ${|}
FunctionEnd

; NSIS runs the uninstaller from a copy of itself in a folder of %TEMP%,
; so that uninstall.exe can be deleted; the copy is deleted when Windows
; next starts. Its folder is given to Windows to delete then too.
Function un.RemoveTemporaryCopy
  Push $0
  StrLen $0 "$TEMP\~nsu"
  StrCpy $0 $EXEDIR $0
  ${If} $0 == "$TEMP\~nsu"
    RMDir /REBOOTOK $EXEDIR
    SetRebootFlag false
  ${EndIf}
  Pop $0
FunctionEnd

Section "Uninstall"
  Push $INSTDIR
  Call un.WaitUntilClosed
  Pop $0
  ${If} $0 = 0
    SetErrorLevel ${EXIT_RUNNING}
    Abort "Trelvane is running: nothing was removed."
  ${EndIf}

  ${If} $OwnsEntry = 1
    ClearErrors
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "PathEntry"
    ${IfNot} ${Errors}
      Push $0
      Call un.RemoveFromPath
    ${EndIf}
    Call un.RemoveStartMenuEntry
    Call un.RemoveSendTo
    Call un.RemoveOpenWith
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    Push "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    Call un.DeleteKeyIfEmpty
  ${Else}
    DetailPrint "Only the files in $INSTDIR are removed: this is not the installed Trelvane."
  ${EndIf}

  Push $INSTDIR
  Call un.RemoveProgramFiles
  ; The installer makes Windows' folder for per-user programs where it is
  ; missing; when empty, it goes again.
  ${If} $AllUsers == 0
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
  Call un.RemoveTemporaryCopy
SectionEnd
