; SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: a per-user install, without administrator rights,
; into the user's own programs folder, with a Start-menu shortcut named as
; the desktop entry is and an uninstaller in the Apps list.
; tools/windows/build_windows.sh passes VERSION, VIVERSION (four numbers), STAGE
; (the deployed program), FILES and UNFILES (the lines that install and
; remove each of its files, in a fixed order), SIZE_KB and OUTFILE, and
; SIGN, the command that signs a file in place, when it is given a
; certificate.
; A 64-bit Unicode installer for the 64-bit program.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

; The program's name in each language the installer speaks, as its
; AppStream file gives it.
!define APP_NAME_RU "Орвекта"
!define APP_NAME_EN "Orvekta"
!define APP_ID "example.orvekta.orvekta"
!define PUBLISHER "Orvekta developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"

Name "$(APP_NAME)"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvekta"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!ifdef SIGN
    !uninstfinalize '"${SIGN}" "%1"' = 0
    !finalize '"${SIGN}" "%1"' = 0
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!define MUI_ICON "orvekta.ico"
!define MUI_UNICON "orvekta.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "finish.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "finish.bmp"
; Each page's texts name the program as texts.nsh gives it.
!define MUI_PAGE_HEADER_SUBTEXT "$(DIRECTORY_SUBTITLE)"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "$(INSTALLING_SUBTITLE)"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(FINISH_TITLE)"
!define MUI_FINISHPAGE_TEXT "$(FINISH_TEXT)"
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvekta.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(FINISH_RUN)"
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_TEXT "$(UNCONFIRM_TITLE)"
!define MUI_PAGE_HEADER_SUBTEXT "$(UNCONFIRM_SUBTITLE)"
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "$(UNINSTALLING_SUBTITLE)"
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(UNFINISH_TITLE)"
!define MUI_FINISHPAGE_TEXT "$(UNFINISH_TEXT)"
!insertmacro MUI_UNPAGE_FINISH
; The program speaks Russian; the installer does too, or English.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"
!include "texts.nsh"

VIProductVersion "${VIVERSION}"
!macro VERSION_KEYS LANG NAME
    VIAddVersionKey /LANG=${LANG} "ProductName" "${NAME}"
    VIAddVersionKey /LANG=${LANG} "FileDescription" "$(INSTALLER_DESCRIPTION)"
    VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
    VIAddVersionKey /LANG=${LANG} "LegalCopyright" "GPL-3.0-or-later"
!macroend
!insertmacro VERSION_KEYS ${LANG_RUSSIAN} "${APP_NAME_RU}"
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "${APP_NAME_EN}"

; An earlier version installed here is removed first, by its own
; uninstaller, which knows its files: an upgrade leaves none of them behind
; and one entry in the Apps list.
Function removeEarlierVersion
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}
FunctionEnd

Section
    SetShellVarContext current
    Call removeEarlierVersion
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\$(APP_NAME).lnk" "$INSTDIR\orvekta.exe" "" "$INSTDIR\orvekta.exe" 0 \
        SW_SHOWNORMAL "" "$(APP_COMMENT)"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "$(APP_NAME)"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvekta.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    ; The shortcut is named in the language the program was installed in.
    Delete "$SMPROGRAMS\${APP_NAME_RU}.lnk"
    Delete "$SMPROGRAMS\${APP_NAME_EN}.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
