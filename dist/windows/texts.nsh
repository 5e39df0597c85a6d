; SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
; SPDX-License-Identifier: GPL-3.0-or-later
; The installer's own texts.  The program's name is "Орвекта" in Russian and
; "Orvekta" in English, as its AppStream file names it.  Russian declines
; the name, so no Russian text puts it where NSIS's stock texts do, after a
; noun in the genitive ("Установка Орвекта"): each names the program
; «Орвекта» after a declined "программа".  The English stock texts read
; well with the English name and are kept.

LangString APP_NAME ${LANG_RUSSIAN} "Орвекта"
LangString APP_NAME ${LANG_ENGLISH} "Orvekta"
; The shortcut's comment is the desktop entry's.
LangString APP_COMMENT ${LANG_RUSSIAN} "Точные ступенчатые факториалы до 2000 и справочник по математике"
LangString APP_COMMENT ${LANG_ENGLISH} "Exact stepped factorials up to 2000 and a small mathematics reference"
LangString INSTALLER_DESCRIPTION ${LANG_RUSSIAN} "Установка программы «Орвекта»"
LangString INSTALLER_DESCRIPTION ${LANG_ENGLISH} "Orvekta Setup"

; NSIS's own texts, in its Russian language file.
LangString ^SetupCaption ${LANG_RUSSIAN} "Установка программы «Орвекта»"
LangString ^UninstallCaption ${LANG_RUSSIAN} "Удаление программы «Орвекта»"
LangString ^DirText ${LANG_RUSSIAN} "Программа «Орвекта» будет установлена в указанную папку. Чтобы установить её в другую папку, нажмите кнопку «Обзор» и выберите папку. $_CLICK"
LangString ^DirBrowseText ${LANG_RUSSIAN} "Выберите папку для установки программы «Орвекта»:"
LangString ^UninstallingText ${LANG_RUSSIAN} "Программа «Орвекта» будет удалена с вашего компьютера. $_CLICK"

; Modern UI's texts, given to its pages in orvekta.nsi.
LangString DIRECTORY_SUBTITLE ${LANG_RUSSIAN} "Выберите папку для установки программы «Орвекта»."
LangString DIRECTORY_SUBTITLE ${LANG_ENGLISH} "Choose the folder in which to install Orvekta."
LangString INSTALLING_SUBTITLE ${LANG_RUSSIAN} "Подождите, идёт копирование файлов программы «Орвекта»…"
LangString INSTALLING_SUBTITLE ${LANG_ENGLISH} "Please wait while Orvekta is being installed."
LangString FINISH_TITLE ${LANG_RUSSIAN} "Программа «Орвекта» установлена"
LangString FINISH_TITLE ${LANG_ENGLISH} "Completing Orvekta Setup"
LangString FINISH_TEXT ${LANG_RUSSIAN} "Программа «Орвекта» установлена на ваш компьютер.$\r$\n$\r$\nНажмите кнопку «Готово», чтобы закрыть мастер установки."
LangString FINISH_TEXT ${LANG_ENGLISH} "Orvekta has been installed on your computer.$\r$\n$\r$\nClick Finish to close Setup."
LangString FINISH_RUN ${LANG_RUSSIAN} "&Запустить программу «Орвекта»"
LangString FINISH_RUN ${LANG_ENGLISH} "&Run Orvekta"
LangString UNCONFIRM_TITLE ${LANG_RUSSIAN} "Удаление программы «Орвекта»"
LangString UNCONFIRM_TITLE ${LANG_ENGLISH} "Uninstall Orvekta"
LangString UNCONFIRM_SUBTITLE ${LANG_RUSSIAN} "Удаление программы «Орвекта» с вашего компьютера."
LangString UNCONFIRM_SUBTITLE ${LANG_ENGLISH} "Remove Orvekta from your computer."
LangString UNINSTALLING_SUBTITLE ${LANG_RUSSIAN} "Подождите, идёт удаление файлов программы «Орвекта»…"
LangString UNINSTALLING_SUBTITLE ${LANG_ENGLISH} "Please wait while Orvekta is being uninstalled."
LangString UNFINISH_TITLE ${LANG_RUSSIAN} "Программа «Орвекта» удалена"
LangString UNFINISH_TITLE ${LANG_ENGLISH} "Completing Orvekta Uninstall"
LangString UNFINISH_TEXT ${LANG_RUSSIAN} "Программа «Орвекта» удалена с вашего компьютера.$\r$\n$\r$\nНажмите кнопку «Готово», чтобы закрыть мастер удаления."
LangString UNFINISH_TEXT ${LANG_ENGLISH} "Orvekta has been uninstalled from your computer.$\r$\n$\r$\nClick Finish to close this wizard."
