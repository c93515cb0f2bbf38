// The enamelled-wire panel: RecalculateWire from diameter, material and length, the
// gauge entry, and the copy of the cross-section into the foil panel.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace wiretools {
namespace {

using F = Field;
using namespace std::string_view_literals;

class WirePanelEnter : public EnterCaseTest {};

TEST_P(WirePanelEnter, ShowsTheTextsAndChangesNothingElse) {
  RunEnterCase(GetParam());
}

// Copper, TxtWireLeng "1" unless a case types something else.
INSTANTIATE_TEST_SUITE_P(
    Cases, WirePanelEnter,
    ::testing::Values(
        EnterCase{"DiameterOne",
                  {Type(F::TxtWireD, u"1")},
                  F::TxtWireD,
                  {{F::TxtWireS, u"0.785"},
                   {F::TxtWireOM, u"0.022293"},
                   {F::TxtWireWeig, u"7.025750"},
                   {F::TxtWireDCR, u"0.022293"},
                   {F::TxtAwg, u"18.2# "},
                   {F::TxtFoilS, u"0.785"}}},
        // pi 3.1415 for the area, 3.14 for resistance and weight.
        EnterCase{"DiameterTwo",
                  {Type(F::TxtWireD, u"2")},
                  F::TxtWireD,
                  {{F::TxtWireS, u"3.142"},
                   {F::TxtWireOM, u"0.005573"},
                   {F::TxtWireWeig, u"28.103000"},
                   {F::TxtWireDCR, u"0.005573"},
                   {F::TxtAwg, u"12.2# "},
                   {F::TxtFoilS, u"3.142"}}},
        // ReadNumber stops at the first letter.
        EnterCase{"DiameterWithTrailingLetters",
                  {Type(F::TxtWireD, u"1.5abc")},
                  F::TxtWireD,
                  {{F::TxtWireS, u"1.767"},
                   {F::TxtWireOM, u"0.009908"},
                   {F::TxtWireWeig, u"15.807938"},
                   {F::TxtWireDCR, u"0.009908"},
                   {F::TxtAwg, u"14.7# "},
                   {F::TxtFoilS, u"1.767"}}},
        // Area and weight come from the square; resistance and gauge are guarded.
        EnterCase{"NegativeDiameter",
                  {Type(F::TxtWireD, u"-1")},
                  F::TxtWireD,
                  {{F::TxtWireS, u"0.785"},
                   {F::TxtWireOM, u""},
                   {F::TxtWireWeig, u"7.025750"},
                   {F::TxtWireDCR, u""},
                   {F::TxtAwg, u""},
                   {F::TxtFoilS, u"0.785"}}},
        EnterCase{"OutputsEmptiedAgainByZeroDiameter",
                  {Type(F::TxtWireD, u"1"), Press(F::TxtWireD), Type(F::TxtWireD, u"0")},
                  F::TxtWireD,
                  {{F::TxtWireS, u"0.000"},
                   {F::TxtWireOM, u""},
                   {F::TxtWireWeig, u"0.000000"},
                   {F::TxtWireDCR, u""},
                   {F::TxtAwg, u""},
                   {F::TxtFoilS, u"0.000"}}},
        // Enter in the length recalculates but copies nothing to the foil panel.
        EnterCase{"LengthTwo",
                  {Type(F::TxtWireD, u"1"), Press(F::TxtWireD), Type(F::TxtWireLeng, u"2")},
                  F::TxtWireLeng,
                  {{F::TxtWireOM, u"0.022293"},
                   {F::TxtWireWeig, u"14.051500"},
                   {F::TxtWireDCR, u"0.044586"}}},
        EnterCase{"LengthHalfUsesTheTypedDiameterWithoutCopying",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtWireLeng, u"0.5")},
                  F::TxtWireLeng,
                  {{F::TxtWireS, u"0.785"},
                   {F::TxtWireOM, u"0.022293"},
                   {F::TxtWireWeig, u"3.512875"},
                   {F::TxtWireDCR, u"0.011146"},
                   {F::TxtAwg, u"18.2# "}}},
        EnterCase{"GaugeEighteen", {Type(F::TxtAwg, u"18")}, F::TxtAwg, {{F::TxtWireD, u"1.02mm"}}},
        // The gauge text RecalculateWire wrote reads as its number.
        EnterCase{"GaugeTextWrittenByWire1",
                  {Type(F::TxtWireD, u"0.81"), Press(F::TxtWireD)},
                  F::TxtAwg,
                  {{F::TxtWireD, u"0.81mm"}}},
        // The diameter with its unit reads as 1.02 on the next Enter.
        EnterCase{"DiameterFromGauge",
                  {Type(F::TxtAwg, u"18"), Press(F::TxtAwg)},
                  F::TxtWireD,
                  {{F::TxtWireS, u"0.817"},
                   {F::TxtWireOM, u"0.021427"},
                   {F::TxtWireWeig, u"7.309590"},
                   {F::TxtWireDCR, u"0.021427"},
                   {F::TxtAwg, u"18.1# "},
                   {F::TxtFoilS, u"0.817"}}},
        EnterCase{"GaugeEmpty",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtAwg, u"")},
                  F::TxtAwg,
                  {{F::TxtWireD, u""}}},
        EnterCase{"GaugeZero",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtAwg, u"0")},
                  F::TxtAwg,
                  {{F::TxtWireD, u""}}},
        // The Litz panel keeps its texts when the round wire changes.
        EnterCase{"NewDiameterLeavesLitzAndFoilFiguresAlone",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtFoilTh, u"0.1"),
                   Press(F::TxtFoilTh), Type(F::TxtWireD, u"2")},
                  F::TxtWireD,
                  {{F::TxtWireS, u"3.142"},
                   {F::TxtWireOM, u"0.005573"},
                   {F::TxtWireWeig, u"28.103000"},
                   {F::TxtWireDCR, u"0.005573"},
                   {F::TxtAwg, u"12.2# "},
                   {F::TxtFoilS, u"3.142"}}}),
    CaseName);

TEST_F(StartedModel, TypingADiameterWithoutEnterRecalculatesNothing) {
  const FieldTexts before = Snapshot(model);
  model.SetText(Field::TxtWireD, u"1");
  ExpectShown({{Field::TxtWireD, u"1"}}, before);
}

// The material comes from the list's text alone, compared code unit by code unit.
struct MaterialCase {
  std::string name;
  std::optional<int> choose;            // the user chooses this item...
  std::optional<std::u16string> typed;  // ...or types this list text
  std::u16string perMetre;              // TxtWireOM and TxtWireDCR (length 1 m)
  std::u16string weight;
};

void PrintTo(const MaterialCase& c, std::ostream* os) {
  *os << c.name;
}

class WireMaterial : public StartedModel, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(WireMaterial, RecalculatesAtOnceWithTheListText) {
  const MaterialCase& c = GetParam();
  model.SetText(Field::TxtWireD, u"1");
  Enter(Field::TxtWireD);
  if (c.choose) {
    model.SelectItem(*c.choose);
  } else if (c.typed) {
    model.SetText(Field::CmbWire, *c.typed);
  } else {
    FAIL() << "a case either chooses a list row or types a material";
  }
  EXPECT_EQ(Utf8(Text(Field::TxtWireOM)), Utf8(c.perMetre));
  EXPECT_EQ(Utf8(Text(Field::TxtWireDCR)), Utf8(c.perMetre));
  EXPECT_EQ(Utf8(Text(Field::TxtWireWeig)), Utf8(c.weight));
  // Area and gauge do not depend on the material.
  EXPECT_EQ(Utf8(Text(Field::TxtWireS)), "0.785");
  EXPECT_EQ(Utf8(Text(Field::TxtAwg)), "18.2# ");
}

INSTANTIATE_TEST_SUITE_P(
    Materials, WireMaterial,
    ::testing::Values(
        MaterialCase{"CopperChosen", 0, std::nullopt, u"0.022293", u"7.025750"},
        MaterialCase{"Cca10Chosen", 1, std::nullopt, u"0.034943", u"2.606200"},
        MaterialCase{"Cca15Chosen", 2, std::nullopt, u"0.034089", u"2.849550"},
        MaterialCase{"CopperTyped", std::nullopt, u"铜线", u"0.022293", u"7.025750"},
        MaterialCase{"Cca15Typed", std::nullopt, u"铜包铝线 15A 15H", u"0.034089", u"2.849550"},
        MaterialCase{"TrailingBlank", std::nullopt, u"铜线 ", u"0.000000", u"0.000000"},
        MaterialCase{"LeadingBlank", std::nullopt, u" 铜线", u"0.000000", u"0.000000"},
        MaterialCase{"TrailingNul", std::nullopt, std::u16string(u"铜线\0"sv), u"0.000000",
                     u"0.000000"},
        MaterialCase{"DoubledBlank", std::nullopt, u"铜包铝线 10A  10H", u"0.000000", u"0.000000"},
        MaterialCase{"OtherCase", std::nullopt, u"铜包铝线 10a 10h", u"0.000000", u"0.000000"},
        MaterialCase{"Empty", std::nullopt, u"", u"0.000000", u"0.000000"},
        MaterialCase{"Unknown", std::nullopt, u"silver", u"0.000000", u"0.000000"}),
    [](const ::testing::TestParamInfo<MaterialCase>& row) { return row.param.name; });

TEST_F(StartedModel, EveryEditOfTheListTextRecalculates) {
  model.SetText(Field::TxtWireD, u"1");
  Enter(Field::TxtWireD);
  model.SetText(Field::CmbWire, u"铜");
  EXPECT_EQ(Utf8(Text(Field::TxtWireOM)), "0.000000");
  model.SetText(Field::CmbWire, u"铜线");
  EXPECT_EQ(Utf8(Text(Field::TxtWireOM)), "0.022293");
  // Choosing the item whose text the list already shows still recalculates.
  model.SetText(Field::TxtWireD, u"2");
  model.SelectItem(0);
  EXPECT_EQ(Utf8(Text(Field::TxtWireOM)), "0.005573");
  EXPECT_EQ(Utf8(Text(Field::TxtFoilS)), "0.785");
}

// Names a view might give: other shown names, and a second name accepted
// for the first two materials only.
MaterialNames ViewNames() {
  MaterialNames names;
  names[0] = {u"Cu", {u"铜线"}};
  names[1] = {u"CCA-10", {u"铜包铝线 10A 10H"}};
  names[2] = {u"CCA-15", {}};
  return names;
}

struct NamedMaterialCase {
  const char* name;
  std::u16string_view listText;
  int material;  // row of kMaterials, -1 for none
};

void PrintTo(const NamedMaterialCase& c, std::ostream* out) {
  *out << c.name;
}

class NamedMaterials : public ::testing::TestWithParam<NamedMaterialCase> {};

// The wire and the Litz panel both take the view's names; a name the view
// does not give, the table's own included, is no material.
TEST_P(NamedMaterials, TheViewsNamesSelect) {
  const NamedMaterialCase& c = GetParam();
  RecordingDesktop desktop;
  FrmWireTools model(desktop, ViewNames());
  model.Load();
  ASSERT_EQ(model.Items(), (std::vector<std::u16string>{u"Cu", u"CCA-10", u"CCA-15"}));
  EXPECT_EQ(Utf8(model.Text(Field::CmbWire)), "Cu");
  model.SetText(Field::TxtWireD, u"1");
  model.SetText(Field::CmbWire, std::u16string(c.listText));
  // "Cu" is already the list's text, so no Change: Enter recalculates.
  model.KeyDown(Field::TxtWireLeng, kEnterKey, 0);
  model.SetText(Field::TxtLitzD, u"0.1");
  const std::array<const char*, 3> weights{"7.025750", "2.606200", "2.849550"};
  const std::array<const char*, 3> litzResistances{"0.022293", "0.034943", "0.034089"};
  if (c.material < 0) {
    EXPECT_EQ(Utf8(model.Text(Field::TxtWireWeig)), "0.000000");
    EXPECT_EQ(Utf8(model.Text(Field::TxtLitzDCR)), "0.000000");
    return;
  }
  const auto row = static_cast<std::size_t>(c.material);
  EXPECT_EQ(Utf8(model.Text(Field::TxtWireWeig)), weights[row]);
  EXPECT_EQ(Utf8(model.Text(Field::TxtLitzDCR)), litzResistances[row]);
  EXPECT_EQ(SelectMaterial(c.listText, ViewNames()).density, Value(kMaterials[row].density));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedMaterials,
    ::testing::Values(NamedMaterialCase{"ShownCopper", u"Cu", 0},
                      NamedMaterialCase{"ShownCca10", u"CCA-10", 1},
                      NamedMaterialCase{"ShownCca15", u"CCA-15", 2},
                      NamedMaterialCase{"AcceptedCopper", u"铜线", 0},
                      NamedMaterialCase{"AcceptedCca10", u"铜包铝线 10A 10H", 1},
                      NamedMaterialCase{"OwnNameNotGiven", u"铜包铝线 15A 15H", -1},
                      NamedMaterialCase{"OtherCase", u"cu", -1},
                      NamedMaterialCase{"TrailingBlank", u"Cu ", -1},
                      NamedMaterialCase{"Empty", u"", -1}),
    [](const auto& row) { return std::string(row.param.name); });

// Without names of its own the model shows and takes the table's, as the
// replay player does.
TEST(NamedMaterials, TheTablesOwnByDefault) {
  RecordingDesktop desktop;
  FrmWireTools model(desktop);
  model.Load();
  ASSERT_EQ(model.Items().size(), kMaterials.size());
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    EXPECT_EQ(Utf8(model.Items()[i]), Utf8(kMaterials[i].listText));
  }
  model.SetText(Field::TxtWireD, u"1");
  model.SetText(Field::CmbWire, u"Copper wire");
  EXPECT_EQ(Utf8(model.Text(Field::TxtWireWeig)), "0.000000");
  model.SetText(Field::CmbWire, u"铜包铝线 15A 15H");
  EXPECT_EQ(Utf8(model.Text(Field::TxtWireWeig)), "2.849550");
}

}  // namespace
}  // namespace wiretools
