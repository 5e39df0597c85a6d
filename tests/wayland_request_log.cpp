// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wayland_request_log.h"

#include <QRegularExpression>

namespace {

// "wl_surface@9" from libwayland 1.21, "wl_surface#9" from 1.23 on.
QString objectName(const QString &interface, const QString &id)
{
    // One spelling for both forms, so that names from either can serve as keys in the same maps.
    return interface + '@' + id;
}

// The objects among the arguments, in order.
QStringList objectsIn(const QString &arguments)
{
    // "new id xdg_surface@12, wl_surface@9" gives xdg_surface@12 and then wl_surface@9.
    static const QRegularExpression object(R"((\w+)[@#](\d+))");
    QStringList objects;
    for (auto it = object.globalMatch(arguments); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        objects << objectName(match.captured(1), match.captured(2));
    }
    return objects;
}

QRect rectIn(const QString &arguments)
{
    const QStringList numbers = arguments.split(", ");
    // The numbers are x, y, width and height; any other count gives a null rectangle.
    if (numbers.size() != 4)
        return {};
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

} // namespace

QByteArray WaylandRequestLog::read(const QByteArray &output)
{
    // A request: "[time] interface@id.request(arguments)", the time padded
    // to seven digits before the point; events have "->".
    static const QRegularExpression request(R"(^\[\s*[\d.]+\]\s+(\w+)[@#](\d+)\.(\w+)\((.*)\)$)");
    m_partLine += output;
    // Output may arrive cut anywhere. For "ab\ncd" end is 3, so "ab" is read now and "cd" waits
    // for the next call. Without a newline end is 0, and the single empty piece from split() is
    // passed over.
    const qsizetype end = m_partLine.lastIndexOf('\n') + 1;
    QByteArray others;
    for (const QByteArray &line : m_partLine.left(end).split('\n')) {
        const QRegularExpressionMatch match = request.match(QString::fromUtf8(line));
        if (match.hasMatch())
            readRequest(objectName(match.captured(1), match.captured(2)), match.captured(3), match.captured(4));
        else if (!line.startsWith('[') && !line.isEmpty())
            others += line + '\n';
    }
    m_partLine.remove(0, end);
    return others;
}

void WaylandRequestLog::readRequest(const QString &object, const QString &request, const QString &arguments)
{
    // A new object comes first among the arguments, so objects[0] is the key under which the maps
    // record it. Window geometry is requested on the xdg_surface but filed under its wl_surface,
    // because that is the object the commit names.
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
    // take() also removes the entry, so the next commit applies only requests made after this one.
    const Pending pending = m_pending.take(surface);
    TopLevel &committed = m_committed[surface];
    committed.windowGeometry = pending.windowGeometry.value_or(committed.windowGeometry);
    committed.opaque = pending.opaque.value_or(committed.opaque);
}

std::optional<WaylandRequestLog::TopLevel> WaylandRequestLog::topLevel(const QString &title) const
{
    for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it) {
        // Follows the links from the titled toplevel to its xdg_surface, then to the wl_surface
        // whose state was committed. A missing link gives an empty name on the way.
        const TopLevel committed = m_committed.value(m_surfaces.value(m_xdgSurfaces.value(it.key())));
        // A title alone is not enough: the window counts once a valid geometry has been committed.
        if (it.value().startsWith(title) && committed.windowGeometry.isValid())
            return committed;
    }
    return std::nullopt;
}
