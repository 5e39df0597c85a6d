# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The version is written once, in debian/changelog's top entry.  This reads
# it before project() and sets
#   ORVEKTA_VERSION   the upstream version of the top entry (1.1 of 1.1-1)
#   ORVEKTA_DATE      its date, YYYY-MM-DD
#   ORVEKTA_RELEASES  an AppStream <release/> line for each version, newest first
# An entry that only rebuilds a version for another release (1.1-1~deb12u1)
# adds no line of its own.
set(orvekta_changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${orvekta_changelog})
file(STRINGS ${orvekta_changelog} orvekta_changelog_lines)

set(orvekta_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(ORVEKTA_VERSION "")
set(ORVEKTA_RELEASES "")
set(orvekta_entry_version "")
set(orvekta_last_listed "")
foreach(line IN LISTS orvekta_changelog_lines)
    if(line MATCHES "^orvekta \\(([^)]+)\\)")
        string(REGEX REPLACE "-[^-]*$" "" orvekta_entry_version "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(orvekta_day ${CMAKE_MATCH_1})
        set(orvekta_year ${CMAKE_MATCH_3})
        list(FIND orvekta_months ${CMAKE_MATCH_2} orvekta_month)
        math(EXPR orvekta_month "${orvekta_month} + 1")
        foreach(part day month)
            string(LENGTH "${orvekta_${part}}" orvekta_length)
            if(orvekta_length EQUAL 1)
                set(orvekta_${part} "0${orvekta_${part}}")
            endif()
        endforeach()
        set(orvekta_entry_date ${orvekta_year}-${orvekta_month}-${orvekta_day})
        if(ORVEKTA_VERSION STREQUAL "")
            set(ORVEKTA_VERSION ${orvekta_entry_version})
            set(ORVEKTA_DATE ${orvekta_entry_date})
        endif()
        if(NOT orvekta_entry_version STREQUAL orvekta_last_listed)
            string(APPEND ORVEKTA_RELEASES
                "    <release version=\"${orvekta_entry_version}\" date=\"${orvekta_entry_date}\"/>\n")
            set(orvekta_last_listed ${orvekta_entry_version})
        endif()
    endif()
endforeach()
string(STRIP "${ORVEKTA_RELEASES}" ORVEKTA_RELEASES)
if(ORVEKTA_VERSION STREQUAL "")
    message(FATAL_ERROR "debian/changelog has no entry with a version and a date")
endif()
