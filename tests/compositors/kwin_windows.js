// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
// Run by KWin: prints a line for each window as it shows and whenever its
// place, size or title changes, with its client area and its frame, in
// output coordinates.
function rect(r) {
    return [r.x, r.y, r.width, r.height].join(",");
}

function report(window) {
    print("orvekta-window " + window.internalId + " client " + rect(window.clientGeometry) + " frame "
          + rect(window.frameGeometry) + " caption " + window.caption);
}

function watch(window) {
    report(window);
    window.clientGeometryChanged.connect(() => report(window));
    window.frameGeometryChanged.connect(() => report(window));
    window.captionChanged.connect(() => report(window));
}

workspace.windowList().forEach(watch);
workspace.windowAdded.connect(watch);
