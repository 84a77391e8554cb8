// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What assistive technologies (screen readers, over the desktop's accessibility bus) are told of the window's
// own parts: the window is a frame named after its caption, and the side menu a list of page tabs, one per
// application, each named after its cell's caption, selected while its application is shown, pressed to
// choose it. Installed once per process, before the first window is made.
void InstallWindowAccessibility();
