// The libcups functions the print job calls, as one table of pointers. The
// program fills it from the library opened at the first print; tests fill it
// with a print server of their own. The one header that includes libcups':
// the print job's and the loader's sources see it, nothing the window
// includes does.
#pragma once

#include <cups/cups.h>

namespace wiretools {

struct CupsApi {
  // The print server and its destinations.
  decltype(&::httpAddrGetList) addressList = nullptr;
  decltype(&::httpAddrFreeList) freeAddressList = nullptr;
  decltype(&::httpConnect2) connect = nullptr;
  decltype(&::httpClose) close = nullptr;
  decltype(&::httpError) connectionError = nullptr;
  decltype(&::httpGetFd) socketOf = nullptr;
  decltype(&::httpSetTimeout) setTimeout = nullptr;
  decltype(&::cupsServer) serverName = nullptr;
  decltype(&::ippPort) serverPort = nullptr;
  decltype(&::cupsEncryption) encryption = nullptr;
  decltype(&::cupsUser) userName = nullptr;
  decltype(&::cupsGetNamedDest) namedDest = nullptr;
  decltype(&::cupsFreeDests) freeDests = nullptr;
  decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
  decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
  decltype(&::cupsFindDestDefault) findDestDefault = nullptr;
  decltype(&::pwgMediaForPWG) mediaForPwgName = nullptr;
  // The job and its document.
  decltype(&::cupsCreateDestJob) createDestJob = nullptr;
  decltype(&::cupsStartDestDocument) startDestDocument = nullptr;
  decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&::cupsFinishDestDocument) finishDestDocument = nullptr;
  decltype(&::cupsCancelDestJob) cancelDestJob = nullptr;
  decltype(&::cupsLastError) lastError = nullptr;
  decltype(&::cupsLastErrorString) lastErrorString = nullptr;
  // IPP requests, for watching the job.
  decltype(&::cupsDoRequest) doRequest = nullptr;
  decltype(&::ippNewRequest) newRequest = nullptr;
  decltype(&::ippAddString) addString = nullptr;
  decltype(&::ippAddStrings) addStrings = nullptr;
  decltype(&::ippFindAttribute) findAttribute = nullptr;
  decltype(&::ippContainsString) containsString = nullptr;
  decltype(&::ippGetInteger) integerOf = nullptr;
  decltype(&::ippGetString) stringOf = nullptr;
  decltype(&::ippDelete) deleteMessage = nullptr;
};

}  // namespace wiretools
