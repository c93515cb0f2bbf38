/*
 * Maps Qt keys and modifiers to the model's 16-bit values through two independent, stateless
 * functions.
 */
#include "window/virtual_keys.h"

#include "panels/frm_wire_tools.h"

namespace wiretools {

std::int16_t VirtualKeyCode(int qtKey) {
  return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ? kEnterKey : std::int16_t{0};
}

std::int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
  // Ctrl+Alt gives 2 | 4 = 6; other flags, such as Meta or KeypadModifier, add nothing.
  int state = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    state |= 1;
  }
  if (modifiers.testFlag(Qt::ControlModifier)) {
    state |= 2;
  }
  if (modifiers.testFlag(Qt::AltModifier)) {
    state |= 4;
  }
  return static_cast<std::int16_t>(state);
}

}  // namespace wiretools
