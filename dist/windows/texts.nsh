; SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
; SPDX-License-Identifier: GPL-3.0-or-later
; The installer's own texts; the shortcut's comment is the desktop entry's.
LangString APP_COMMENT ${LANG_RUSSIAN} "Точные ступенчатые факториалы до 2000 и справочник по математике"
LangString APP_COMMENT ${LANG_ENGLISH} "Exact stepped factorials up to 2000 and a small mathematics reference"
LangString INSTALLER_DESCRIPTION ${LANG_RUSSIAN} "Установка программы «Орвекта»"
LangString INSTALLER_DESCRIPTION ${LANG_ENGLISH} "Orvekta setup"
