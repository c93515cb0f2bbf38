// The modal mark a Wayland compositor needs to place a box over its window.
#pragma once

class QWidget;

namespace wiretools {

// Marks the shown top-level box as a modal dialog of its transient parent
// where the compositor takes such a mark outside xdg-shell (GNOME Shell's
// gtk_shell1, which Qt does not speak): mutter places only dialogs over
// their parent and puts any other window, parent or not, at the first free
// spot of the screen. To be called after show() and before the box is first
// drawn; elsewhere, and on X11, it does nothing.
void MarkModalOnWayland(QWidget* box);

}  // namespace wiretools
