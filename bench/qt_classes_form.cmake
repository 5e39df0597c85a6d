# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the form FORM again to OUTPUT with Qt's own classes in place of the
# program's: each custom widget becomes the Qt class it extends, and the
# properties that its header (found in the folder HEADERS) declares, which
# Qt's class lacks, are kept as dynamic properties that set nothing.
#
#   cmake -DFORM=factorial3.ui -DHEADERS=classlib -DOUTPUT=form.ui -P qt_classes_form.cmake
file(READ "${FORM}" form)
set(space "[ \t\r\n]*")
set(tags "<class>([^<]+)</class>${space}<extends>([^<]+)</extends>${space}<header>([^<]+)</header>")
string(REGEX MATCHALL "<customwidget>${space}${tags}" widgets "${form}")
foreach(widget IN LISTS widgets)
    string(REGEX MATCH "${tags}" widget "${widget}")
    set(class ${CMAKE_MATCH_1})
    set(header ${CMAKE_MATCH_3})
    string(REPLACE "class=\"${class}\"" "class=\"${CMAKE_MATCH_2}\"" form "${form}")
    file(STRINGS "${HEADERS}/${header}" declarations REGEX "Q_PROPERTY\\(")
    foreach(declaration IN LISTS declarations)
        string(REGEX MATCH "Q_PROPERTY\\([^ ]+ ([A-Za-z0-9_]+)" declaration "${declaration}")
        string(REPLACE "<property name=\"${CMAKE_MATCH_1}\">" "<property name=\"${CMAKE_MATCH_1}\" stdset=\"0\">"
            form "${form}")
    endforeach()
endforeach()
string(REGEX REPLACE "<customwidgets>.*</customwidgets>" "" form "${form}")
file(WRITE "${OUTPUT}" "${form}")
