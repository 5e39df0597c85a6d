// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wayland_request_log.h"

#include <QRegularExpression>

namespace {

// "wl_surface@9" from libwayland 1.21, "wl_surface#9" from 1.23 on.
QString objectName(const QString &interface, const QString &id)
{
    return interface + '@' + id;
}

// The objects among the arguments, in order.
QStringList objectsIn(const QString &arguments)
{
    static const QRegularExpression object(R"((\w+)[@#](\d+))");
    QStringList objects;
    for (auto it = object.globalMatch(arguments); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        objects << objectName(match.captured(1), match.captured(2));
    }
    return objects;
}

// A point from the last two arguments, in wl_fixed numbers.
QPoint pointIn(const QString &arguments)
{
    const QStringList numbers = arguments.split(", ");
    if (numbers.size() < 2)
        return {};
    return QPoint(qRound(numbers[numbers.size() - 2].toDouble()), qRound(numbers.last().toDouble()));
}

QRect rectIn(const QString &arguments)
{
    const QStringList numbers = arguments.split(", ");
    if (numbers.size() != 4)
        return {};
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

} // namespace

QByteArray WaylandRequestLog::read(const QByteArray &output)
{
    // A request: "[time] interface@id.request(arguments)", an event the
    // same with "-> " before the object.  The time is in milliseconds,
    // padded to seven digits before the point, or in newer libwayland
    // (1.26 in Debian 14) the time of day: "[16:11:49.518348]".
    static const QRegularExpression message(R"(^\[\s*[\d.:]+\]\s+(-> )?(\w+)[@#](\d+)\.(\w+)\((.*)\)$)");
    m_partLine += output;
    const qsizetype end = m_partLine.lastIndexOf('\n') + 1;
    QByteArray others;
    for (const QByteArray &line : m_partLine.left(end).split('\n')) {
        const QRegularExpressionMatch match = message.match(QString::fromUtf8(line));
        const QString object = objectName(match.captured(2), match.captured(3));
        if (match.hasMatch() && match.hasCaptured(1))
            readEvent(object, match.captured(4), match.captured(5));
        else if (match.hasMatch())
            readRequest(object, match.captured(4), match.captured(5));
        else if (!line.startsWith('[') && !line.isEmpty())
            others += line + '\n';
    }
    m_partLine.remove(0, end);
    return others;
}

void WaylandRequestLog::readRequest(const QString &object, const QString &request, const QString &arguments)
{
    const QStringList objects = objectsIn(arguments);
    if (request == "get_xdg_surface" && objects.size() == 2)
        m_surfaces.insert(objects[0], objects[1]);
    else if (request == "get_toplevel" && objects.size() == 1)
        m_xdgSurfaces.insert(objects[0], object);
    else if (request == "set_title")
        m_titles.insert(object, arguments.mid(1, arguments.size() - 2));
    else if (request == "set_window_geometry")
        m_pending[m_surfaces.value(object)].windowGeometry = rectIn(arguments);
    else if (request == "create_region" && objects.size() == 1)
        m_regions.insert(objects[0], QRect());
    else if (request == "add" && m_regions.contains(object))
        m_regions[object] |= rectIn(arguments);
    else if (request == "set_opaque_region")
        m_pending[object].opaque = objects.isEmpty() ? QRect() : m_regions.value(objects[0]);
    else if (request == "commit" && m_pending.contains(object))
        commit(object);
}

// A commit applies what was set since, and keeps the rest.
void WaylandRequestLog::commit(const QString &surface)
{
    const Pending pending = m_pending.take(surface);
    TopLevel &committed = m_committed[surface];
    committed.windowGeometry = pending.windowGeometry.value_or(committed.windowGeometry);
    committed.opaque = pending.opaque.value_or(committed.opaque);
}

// The pointer's enter and motion events tell where on the surface it is;
// a motion's position is on the surface the pointer entered last.
void WaylandRequestLog::readEvent(const QString &object, const QString &event, const QString &arguments)
{
    if (!object.startsWith("wl_pointer@"))
        return;
    if (event == "enter" && objectsIn(arguments).size() == 1)
        m_pointerSurfaces.insert(object, objectsIn(arguments).constFirst());
    else if (event == "leave")
        m_pointerPositions.remove(m_pointerSurfaces.take(object));
    if ((event == "enter" || event == "motion") && m_pointerSurfaces.contains(object))
        m_pointerPositions.insert(m_pointerSurfaces.value(object), pointIn(arguments));
}

std::optional<WaylandRequestLog::TopLevel> WaylandRequestLog::topLevel(const QString &title) const
{
    for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it) {
        const QString surface = m_surfaces.value(m_xdgSurfaces.value(it.key()));
        TopLevel committed = m_committed.value(surface);
        if (!it.value().startsWith(title) || !committed.windowGeometry.isValid())
            continue;
        if (m_pointerPositions.contains(surface))
            committed.pointer = m_pointerPositions.value(surface);
        return committed;
    }
    return std::nullopt;
}

void WaylandRequestLog::forgetPointer()
{
    m_pointerPositions.clear();
}
