#include "window/printing/cups_api.h"

#include <dlfcn.h>

#include "window/printing/print_job.h"

namespace wiretools {

namespace {

// The library's soname, as libcups2 ships it.
constexpr const char* kCupsLibrary = "libcups.so.2";

// Resolves one symbol into its slot of the table; false when it is missing.
template <typename Function>
bool Resolve(void* library, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(dlsym(library, name));
  return slot != nullptr;
}

// libcups is opened on the first print, not linked: with it come some twenty
// libraries (TLS, Kerberos, Avahi) that would be mapped and relocated at
// every start, a tenth of the window's memory, for a command most sessions
// never use.
const CupsApi* OpenCups() {
  void* library = dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return nullptr;
  }
  // Kept open for the rest of the process: the table points into it.
  static CupsApi api;
  bool found = true;
  const auto resolve = [&](const char* name, auto& slot) {
    found = Resolve(library, name, slot) && found;
  };
  resolve("httpAddrGetList", api.addressList);
  resolve("httpAddrFreeList", api.freeAddressList);
  resolve("httpConnect2", api.connect);
  resolve("httpClose", api.close);
  resolve("httpError", api.connectionError);
  resolve("httpGetFd", api.socketOf);
  resolve("httpSetTimeout", api.setTimeout);
  resolve("cupsServer", api.serverName);
  resolve("ippPort", api.serverPort);
  resolve("cupsEncryption", api.encryption);
  resolve("cupsUser", api.userName);
  resolve("cupsGetNamedDest", api.namedDest);
  resolve("cupsFreeDests", api.freeDests);
  resolve("cupsCopyDestInfo", api.copyDestInfo);
  resolve("cupsFreeDestInfo", api.freeDestInfo);
  resolve("cupsFindDestDefault", api.findDestDefault);
  resolve("pwgMediaForPWG", api.mediaForPwgName);
  resolve("cupsCreateDestJob", api.createDestJob);
  resolve("cupsStartDestDocument", api.startDestDocument);
  resolve("cupsWriteRequestData", api.writeRequestData);
  resolve("cupsFinishDestDocument", api.finishDestDocument);
  resolve("cupsCancelDestJob", api.cancelDestJob);
  resolve("cupsLastError", api.lastError);
  resolve("cupsLastErrorString", api.lastErrorString);
  resolve("cupsDoRequest", api.doRequest);
  resolve("ippNewRequest", api.newRequest);
  resolve("ippAddString", api.addString);
  resolve("ippAddStrings", api.addStrings);
  resolve("ippFindAttribute", api.findAttribute);
  resolve("ippContainsString", api.containsString);
  resolve("ippGetInteger", api.integerOf);
  resolve("ippGetString", api.stringOf);
  resolve("ippDelete", api.deleteMessage);
  return found ? &api : nullptr;
}

}  // namespace

const CupsApi* LoadCupsApi() {
  // A function-local static: initialised once, thread-safe.
  static const CupsApi* const api = OpenCups();
  return api;
}

}  // namespace wiretools
