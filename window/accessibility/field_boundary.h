// The boundary of the fields and of the material list, made visible by the
// window's colour rule: Fusion draws it a little darker than the window
// (2:1 in the light palette, and nothing at all where the field's ground is
// the window's own, as in a white-on-black high-contrast palette). Where
// that reaches 3:1 against the window, or the control has the focus (drawn
// in the selection's colour), the style's drawing stays as it is.
#pragma once

class QWidget;

namespace wiretools {

// For a field or the list; the style it is given lives as long as window.
void ShowVisibleBoundary(QWidget& control, QWidget& window);

}  // namespace wiretools
