// Requests to the desktop: the vendor web address, printing, the exit paths.
#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"

namespace wiretools {

void FrmWireTools::OpenVendorWebAddress() {
  desktop_.OpenWebAddress(kVendorWebAddress);
}

// Every element of both label arrays is a link; the window forwards clicks on
// real elements only.
void FrmWireTools::Label5Click(std::int16_t /*index*/) {
  if (ended_) {
    return;
  }
  OpenVendorWebAddress();
}

void FrmWireTools::Label6Click(std::int16_t /*index*/) {
  if (ended_) {
    return;
  }
  OpenVendorWebAddress();
}

void FrmWireTools::MenuPrintClick() {
  if (ended_) {
    return;
  }
  desktop_.PrintWindow();
}

// Ending the program raises no Unload, so the address is requested once.
void FrmWireTools::MenuCloseClick() {
  if (ended_) {
    return;
  }
  OpenVendorWebAddress();
  desktop_.MessageBox(kFarewellText, 0, kApplicationTitle);
  desktop_.EndProgram();
  ended_ = true;
}

// The cancel flag is left as it came, so the closing goes on.
void FrmWireTools::Unload(std::int16_t& /*cancel*/) {
  if (ended_) {
    return;
  }
  OpenVendorWebAddress();
}

}  // namespace wiretools
