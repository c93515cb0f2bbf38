// Fixed vendor settings of the build. Every value is fictional: the host lies
// under the reserved .example domain and the numbers belong to nobody.
#pragma once

#include <array>
#include <string_view>

#include "panels/model_texts.h"

namespace wiretools {

// Bare host name, as handed to the desktop's opener.
inline constexpr std::u16string_view kVendorWebAddress = u"www.grelk.example";
// The same address with the web scheme, for tooltips and the web contact line.
inline constexpr std::u16string_view kVendorWebUrl = u"http://www.grelk.example";
inline constexpr std::u16string_view kVendorCompanyName = u"格雷克沃拉尼电子（示例）有限公司";
inline constexpr std::u16string_view kVendorPostalAddress = u"示例省示例市虚构路 1 号";
// The same two in the English interface.
inline constexpr std::u16string_view kVendorCompanyNameEnglish =
    u"Grelk Vorlani Electronics Co., Ltd.";
inline constexpr std::u16string_view kVendorPostalAddressEnglish =
    u"1 Fictional Road, Example City";
inline constexpr std::array<std::u16string_view, 2> kVendorTelephoneNumbers{u"0000-5550101",
                                                                            u"0000-5550102"};
inline constexpr std::u16string_view kVendorMobileNumber = u"000-5550-0100";
inline constexpr std::u16string_view kVendorFaxNumber = u"0000-5550109";
inline constexpr std::u16string_view kVendorEmailAddress = u"sales@grelk.example";
// Caption of every message box.
inline constexpr std::u16string_view kApplicationTitle = TextOf(ModelText::ApplicationTitle);

}  // namespace wiretools
