// Requests to the desktop: the vendor web address, printing, the exit paths.
#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"

namespace wiretools {

void FrmWireTools::OpenVendorWebAddress() {
  desktop_.OpenWebAddress(kVendorWebAddress);
}

void FrmWireTools::PrintTheWindow() {
  desktop_.PrintWindow();
}

// Ending the program raises no Unload, so the address is requested once.
void FrmWireTools::CloseProgram() {
  OpenVendorWebAddress();
  desktop_.MessageBox(kFarewellText, 0, kApplicationTitle);
  desktop_.EndProgram();
  ended_ = true;
}

}  // namespace wiretools
