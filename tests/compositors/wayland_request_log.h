// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// What Wayland clients asked of a compositor, from the lines its
// libwayland-server prints with WAYLAND_DEBUG=server: where in its surface
// a top-level window has its frame, and the part it declared opaque, as of
// the surface's last commit; and from the events it sent, where on the
// surface the pointer was.
class WaylandRequestLog
{
public:
    // In the coordinates of the window's surface.
    struct TopLevel
    {
        QRect windowGeometry;
        QRect opaque;
        // Where the compositor last told the window the pointer is, since
        // the log last forgot it.
        std::optional<QPoint> pointer;
    };

    // Reads what was printed and returns the lines that were neither
    // requests nor events; a line cut short waits for its end.
    QByteArray read(const QByteArray &output);
    // The top-level window whose title starts with the text, once it has
    // set its window geometry.
    std::optional<TopLevel> topLevel(const QString &title) const;
    // Forgets where the pointer was, before it moves.
    void forgetPointer();

private:
    // What a surface's next commit applies.
    struct Pending
    {
        std::optional<QRect> windowGeometry;
        std::optional<QRect> opaque;
    };

    void readRequest(const QString &object, const QString &request, const QString &arguments);
    void commit(const QString &surface);
    void readEvent(const QString &object, const QString &event, const QString &arguments);

    QByteArray m_partLine;
    QHash<QString, QString> m_titles;           // xdg_toplevel -> title
    QHash<QString, QString> m_xdgSurfaces;      // xdg_toplevel -> xdg_surface
    QHash<QString, QString> m_surfaces;         // xdg_surface -> wl_surface
    QHash<QString, QRect> m_regions;            // wl_region -> its rectangles
    // Of a wl_surface, set and committed.
    QHash<QString, Pending> m_pending;
    QHash<QString, TopLevel> m_committed;
    QHash<QString, QString> m_pointerSurfaces;  // wl_pointer -> wl_surface it is on
    QHash<QString, QPoint> m_pointerPositions;  // wl_surface -> where the pointer is
};
