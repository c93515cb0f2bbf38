// Bringing a window to the front.
#pragma once

class QWidget;

namespace wiretools {

// Asks for the window to be made the active one, where the platform lets a
// program ask.
void ComeToFront(QWidget* window);

}  // namespace wiretools
