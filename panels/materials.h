// The materials of the list CmbWire: their constants, and the names by which
// a view shows and accepts them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/value.h"
#include "panels/model_texts.h"

namespace wiretools {

struct Material {
  std::u16string_view listText;
  double resistivity;  // ohm.mm^2/m
  double density;      // g/cm^3
};

// Copper: the first material, and the foil's whatever the list shows.
inline constexpr double kCopperResistivity = 0.0175;  // ohm.mm^2/m
inline constexpr double kCopperDensity = 8.95;        // g/cm^3

// The material table, in list order; listText is the program's own name.
inline constexpr auto kMaterials = std::to_array<Material>({
    {TextOf(ModelText::CopperWire), kCopperResistivity, kCopperDensity},
    {TextOf(ModelText::CopperCladAluminium10), 0.02743, 3.32},
    {TextOf(ModelText::CopperCladAluminium15), 0.02676, 3.63},
});

// The names a view gives a material: the one its list shows, and others it
// also takes when typed in.
struct MaterialName {
  std::u16string shown;
  std::vector<std::u16string> alsoAccepted;
};
// One per row of kMaterials, in the same order.
using MaterialNames = std::array<MaterialName, kMaterials.size()>;

// The table's own names, nothing else accepted.
MaterialNames OwnMaterialNames();

// Resistivity and density, both empty when the list text matches no material.
struct MaterialConstants {
  Value resistivity;
  Value density;
};

// Exact comparison of the list text with each material's names, in table
// order; the one-argument form knows the table's own names only.
MaterialConstants SelectMaterial(std::u16string_view listText, const MaterialNames& names);
MaterialConstants SelectMaterial(std::u16string_view listText);

}  // namespace wiretools
