// The modal mark a Wayland compositor needs to place a box over its window.
#pragma once

class QWidget;

namespace wiretools {

// Shows the top-level box and marks it as a modal dialog of its transient
// parent where the compositor takes such a mark outside xdg-shell (GNOME
// Shell's gtk_shell1, which Qt does not speak): mutter places only dialogs
// over their parent and puts any other window, parent or not, at the first
// free spot of the screen. The mark is queued right behind the first commit
// that show() queues, and both go out in one flush, as GTK sends them: a
// compositor that places a window as soon as it first commits has the mark
// by then. Elsewhere, and on X11, it only shows the box.
void ShowMarkedModal(QWidget* box);

}  // namespace wiretools
