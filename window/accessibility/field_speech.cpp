/*
 * Turns a field and the value it shows into the words an assistive technology reads out. One
 * constant table pairs fields with a spoken pattern and a description; FieldDescription and
 * SpokenValue find the row through SpeechOf and hand its source text to Shown on every call, and
 * SpokenList joins the finished phrases. Nothing is cached, and a field without a row gives an
 * empty string rather than an error.
 */
#include "window/accessibility/field_speech.h"

#include <array>

#include <QCoreApplication>
#include <QStringList>

#include "window/language/interface_language.h"

namespace wiretools {

namespace {

// QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it unchanged, so the rows hold
// the Chinese source text. The array below has a fixed size: too many rows fail to compile, but a
// missing one compiles and leaves an entry with null texts, so a new Field needs its row as well.
struct FieldSpeech {
  Field field;
  // %1: the value.
  const char* spoken;
  const char* description;
};

// In the order of the field table.
constexpr std::array<FieldSpeech, kFieldCount - 1> kSpeech{{
    {Field::TxtWireD, QT_TRANSLATE_NOOP("FrmWireTools", "线径 %1 毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "漆包线的导体直径，单位毫米；输入后按回车计算")},
    {Field::TxtWireS, QT_TRANSLATE_NOOP("FrmWireTools", "截面积 %1 平方毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "漆包线的截面积，单位平方毫米；计算结果")},
    {Field::CmbWire, QT_TRANSLATE_NOOP("FrmWireTools", "线材 %1"),
     QT_TRANSLATE_NOOP("FrmWireTools", "导体材料；从列表中选择或输入")},
    {Field::TxtWireOM, QT_TRANSLATE_NOOP("FrmWireTools", "导体电阻 %1 欧姆每米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "每米导体电阻，单位欧姆每米；计算结果")},
    {Field::TxtWireLeng, QT_TRANSLATE_NOOP("FrmWireTools", "长度 %1 米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "漆包线的长度，单位米；输入后按回车计算")},
    {Field::TxtWireWeig, QT_TRANSLATE_NOOP("FrmWireTools", "重量 %1 克"),
     QT_TRANSLATE_NOOP("FrmWireTools", "漆包线的重量，单位克；计算结果")},
    {Field::TxtWireDCR, QT_TRANSLATE_NOOP("FrmWireTools", "电阻 %1 欧姆"),
     QT_TRANSLATE_NOOP("FrmWireTools", "漆包线这段长度的电阻，单位欧姆；计算结果")},
    {Field::TxtAwg, QT_TRANSLATE_NOOP("FrmWireTools", "线规 %1"),
     QT_TRANSLATE_NOOP("FrmWireTools", "美国线规号；计算结果，也可输入后按回车求线径")},
    {Field::TxtLitzD, QT_TRANSLATE_NOOP("FrmWireTools", "单股线径 %1 毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "Litz线的单股直径，单位毫米；输入即算出股数")},
    {Field::TxtLitzP, QT_TRANSLATE_NOOP("FrmWireTools", "股数 %1"),
     QT_TRANSLATE_NOOP("FrmWireTools", "Litz线的股数；计算结果，也可输入后按回车求单股直径")},
    {Field::TxtLitzS, QT_TRANSLATE_NOOP("FrmWireTools", "Litz线截面积 %1 平方毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "Litz线的总截面积，单位平方毫米；计算结果")},
    {Field::TxtLitzLeng, QT_TRANSLATE_NOOP("FrmWireTools", "Litz线长度 %1 米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "Litz线的长度，单位米；输入后按回车计算")},
    {Field::TxtLitzWeig, QT_TRANSLATE_NOOP("FrmWireTools", "Litz线重量 %1 克"),
     QT_TRANSLATE_NOOP("FrmWireTools", "Litz线的重量，单位克；计算结果")},
    {Field::TxtLitzDCR, QT_TRANSLATE_NOOP("FrmWireTools", "Litz线电阻 %1 欧姆"),
     QT_TRANSLATE_NOOP("FrmWireTools", "Litz线的电阻，单位欧姆；计算结果")},
    {Field::TxtFoilTh, QT_TRANSLATE_NOOP("FrmWireTools", "箔厚度 %1 毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "铜箔的厚度，单位毫米；输入后按回车求宽度，也是计算结果")},
    {Field::TxtFoilWd, QT_TRANSLATE_NOOP("FrmWireTools", "箔宽度 %1 毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "铜箔的宽度，单位毫米；输入后按回车求厚度，也是计算结果")},
    {Field::TxtFoilS, QT_TRANSLATE_NOOP("FrmWireTools", "箔截面积 %1 平方毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "铜箔的截面积，单位平方毫米；由漆包线复制，也可输入")},
    {Field::TxtFoilLeng, QT_TRANSLATE_NOOP("FrmWireTools", "箔长度 %1 米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "铜箔的长度，单位米；输入后按回车计算")},
    {Field::TxtFoilWeig, QT_TRANSLATE_NOOP("FrmWireTools", "箔重量 %1 克"),
     QT_TRANSLATE_NOOP("FrmWireTools", "铜箔的重量，单位克；计算结果")},
    {Field::TxtFoilDCR, QT_TRANSLATE_NOOP("FrmWireTools", "箔电阻 %1 欧姆"),
     QT_TRANSLATE_NOOP("FrmWireTools", "铜箔的电阻，单位欧姆；计算结果")},
    {Field::TxtF, QT_TRANSLATE_NOOP("FrmWireTools", "频率 %1 千赫"),
     QT_TRANSLATE_NOOP("FrmWireTools", "频率，单位千赫；输入后按回车求趋表深度，也是计算结果")},
    {Field::TxtHfT, QT_TRANSLATE_NOOP("FrmWireTools", "趋表深度 %1 毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "铜的趋表深度，单位毫米；输入后按回车求频率，也是计算结果")},
    {Field::TxtHftMax, QT_TRANSLATE_NOOP("FrmWireTools", "最大线径及厚度 %1 毫米"),
     QT_TRANSLATE_NOOP("FrmWireTools", "最大有效线径及箔厚度，单位毫米，趋表深度的两倍；计算结果")},
}};

// A linear search. The pointer leads into the constant table, so it stays valid and the caller
// owns nothing; null means no row, which both callers test before reading from it.
const FieldSpeech* SpeechOf(Field field) {
  for (const FieldSpeech& speech : kSpeech) {
    if (speech.field == field) {
      return &speech;
    }
  }
  return nullptr;
}

constexpr char kListSeparator[] = QT_TRANSLATE_NOOP("FrmWireTools", "，");
// A value that a calculation left empty.
constexpr char kEmptyValue[] = QT_TRANSLATE_NOOP("FrmWireTools", "空");

}  // namespace

QString FieldDescription(Field field) {
  const FieldSpeech* speech = SpeechOf(field);
  return speech == nullptr ? QString() : Shown(std::string_view(speech->description));
}

QString SpokenValue(Field field, const QString& text) {
  const FieldSpeech* speech = SpeechOf(field);
  if (speech == nullptr) {
    return QString();
  }
  // With a single arg() call, a "%1" inside the value itself is not replaced again. For
  // TxtWireLeng the source pattern turns "12" into "长度 12 米" and an empty value into "长度 空 米", so
  // the gap is spoken.
  return Shown(std::string_view(speech->spoken))
      .arg(text.isEmpty() ? Shown(std::string_view(kEmptyValue)) : text);
}

// The separator stands only between entries: one value comes back unchanged, an empty list gives
// an empty string, and an empty entry still keeps its separator.
QString SpokenList(const QStringList& values) {
  return values.join(Shown(std::string_view(kListSeparator)));
}

}  // namespace wiretools
