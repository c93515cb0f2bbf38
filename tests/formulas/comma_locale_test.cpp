// The conversions must not follow the C library's locale: a desktop set to
// German writes "1,5" in printf and iostreams, and the fields must still show
// and read "1.5".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>

#include "formulas/conductor.h"
#include "formulas/value.h"

namespace wiretools {
namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";

class CommaDecimalLocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    // glibc reads the locale archive once per process, at the first lookup
    // there, so the locale must exist before this process asks for it. Debian
    // ships the locale sources but generates only the locales the
    // administrator chose; localedef needs write access to the archive.
    if (std::system("locale -a 2>/dev/null | grep -qixE 'de_DE[.]utf-?8'") != 0) {
      // Whether it worked shows in the setlocale below.
      [[maybe_unused]] const int generated =
          std::system("localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1");
    }
    savedCLocale_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, kCommaLocale) == nullptr) {
      GTEST_SKIP() << kCommaLocale << " is not available and could not be generated with "
                   << "localedef (package locales, root access needed)";
    }
    savedGlobal_ = std::locale();
    std::locale::global(std::locale(kCommaLocale));
    restore_ = true;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",")
        << kCommaLocale << " does not use a decimal comma; the test would prove nothing";
  }

  void TearDown() override {
    if (restore_) {
      std::locale::global(savedGlobal_);
      std::setlocale(LC_ALL, savedCLocale_.c_str());
    }
  }

 private:
  std::string savedCLocale_;
  std::locale savedGlobal_;
  bool restore_ = false;
};

TEST_F(CommaDecimalLocaleTest, ReadNumberTakesOnlyThePointAsDecimalSeparator) {
  EXPECT_EQ(ReadNumber(u"1.5"), 1.5);
  EXPECT_EQ(ReadNumber(u"1,5"), 1.0);
  EXPECT_EQ(ReadNumber(u"-0.81mm"), -0.81);
  EXPECT_EQ(ReadNumber(u"1 000,5"), 1000.0);
  EXPECT_EQ(ReadNumber(u"1.5E+15"), 1.5e15);
}

TEST_F(CommaDecimalLocaleTest, NumberTextWritesAPoint) {
  EXPECT_EQ(NumberText(1.5), u"1.5");
  EXPECT_EQ(NumberText(-1234567.25), u"-1234567.25");
  EXPECT_EQ(NumberText(1.0 / 3), u"0.333333333333333");
  EXPECT_EQ(NumberText(1.5e15), u"1.5E+15");
  EXPECT_EQ(NumberText(1.5f), u"1.5");
  EXPECT_EQ(NumberText(12345678.0f), u"1.234568E+07");
}

TEST_F(CommaDecimalLocaleTest, FormatFixedWritesAPointWithoutGrouping) {
  EXPECT_EQ(FormatFixed(1.5, Pattern::Tenths), u"1.5");
  EXPECT_EQ(FormatFixed(1234.5678, Pattern::Thousandths), u"1234.568");
  EXPECT_EQ(FormatFixed(1234567.0, Pattern::Millionths), u"1234567.000000");
  EXPECT_EQ(FormatFixed(1.0005, Pattern::Thousandths), u"1.001");
  EXPECT_EQ(FormatFixed(Value(u"2.450"), Pattern::Tenths), u"2.5");
  EXPECT_EQ(FormatFixed(12345.0, Pattern::Whole), u"12345");
}

TEST_F(CommaDecimalLocaleTest, FormulasReadAndWriteThePoint) {
  EXPECT_EQ(conductor::GaugeToDiameter(20.0f), Value(u"0.81mm"));
  EXPECT_EQ(conductor::DiameterToGauge(0.81f), Value(u"20.0# "));
  EXPECT_EQ(conductor::RoundArea(0.81f), Value(u"0.515"));
  EXPECT_EQ(conductor::FoilOtherSide(Value(u"0.515"), 0.1), Value(u"5.150"));
  EXPECT_EQ(ReadBackAt15Digits(0.1 + 0.2), 0.3);
}

}  // namespace
}  // namespace wiretools
