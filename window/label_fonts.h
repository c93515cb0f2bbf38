// The font of each look a label of the layout tables has.
#pragma once

#include <QFont>

#include "window/layout_tables.h"

namespace wiretools {

// The font a label of the given look has at creation.
QFont LabelFont(LabelLook look);

}  // namespace wiretools
