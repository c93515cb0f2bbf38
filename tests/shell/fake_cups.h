// A print server in the test's own process, behind the CupsApi table: each
// call answers as the script says, and what the job sent is kept. IPP
// messages are libcups' own; only the calls that would reach a server are
// played.
#pragma once

#include <cups/cups.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>

#include "window/printing/cups_api.h"

namespace wiretools::test {

// How a call that reaches the server ends.
enum class Answer {
  Given,   // the server answers
  Silent,  // no answer: the call waits as long as the timeout callback allows
  Broken,  // the connection breaks
};

enum class Reach {
  Listening,  // the connection is made at once
  Refused,    // nothing listens
  TimedOut,   // the connection times out
  Hanging,    // no answer until the cancel flag is raised
};

// One answer to Get-Job-Attributes while the job is watched.
struct JobAnswer {
  Answer answer = Answer::Given;
  ipp_jstate_t state = IPP_JSTATE_PROCESSING;
  bool printerStopped = false;
  const char* message = nullptr;
};

struct CupsScript {
  Reach reach = Reach::Listening;
  bool hasDestination = true;
  const char* instance = nullptr;
  Answer destination = Answer::Given;
  Answer paper = Answer::Given;
  const char* defaultMedia = nullptr;  // PWG name; none: the destination names none
  Answer create = Answer::Given;
  ipp_status_t createStatus = IPP_STATUS_OK;
  Answer start = Answer::Given;
  Answer write = Answer::Given;
  ipp_status_t finishStatus = IPP_STATUS_OK;
  const char* refusal = nullptr;  // the server's words with a refused status
  std::vector<JobAnswer> job = {{Answer::Given, IPP_JSTATE_COMPLETED}};
};

inline constexpr const char* kFakeServer = "/run/fake-cups.sock";
inline constexpr const char* kFakePrinter = "PDF";

class FakeCups {
 public:
  explicit FakeCups(CupsScript script) : script_(std::move(script)) {
    std::lock_guard lock(InstanceMutex());
    Instance() = this;
  }
  ~FakeCups() {
    std::lock_guard lock(InstanceMutex());
    Instance() = nullptr;
  }
  FakeCups(const FakeCups&) = delete;
  FakeCups& operator=(const FakeCups&) = delete;

  static const CupsApi* Api() {
    static const CupsApi api = MakeApi();
    return &api;
  }

  // What the job did, for the test to read once Closed() holds.
  bool Closed() const { return closed_.load(); }
  bool Waiting() const { return waiting_.load(); }
  std::vector<std::string> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  QByteArray Document() const {
    std::lock_guard lock(mutex_);
    return document_;
  }
  std::string JobTitle() const {
    std::lock_guard lock(mutex_);
    return jobTitle_;
  }
  bool GotCancelFlag() const { return gotCancelFlag_.load(); }

 private:
  static FakeCups*& Instance() {
    static FakeCups* current = nullptr;
    return current;
  }
  static std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
  }
  static FakeCups& Self() { return *Instance(); }
  static http_t* Handle() {
    static char handle;
    return reinterpret_cast<http_t*>(&handle);
  }

  void Note(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }

  // Plays an answer: true when the server answered.
  bool Play(Answer answer) {
    switch (answer) {
      case Answer::Given:
        error_ = 0;
        return true;
      case Answer::Broken:
        error_ = EPIPE;
        lastError_ = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        return false;
      case Answer::Silent:
        waiting_ = true;
        // As libcups does: the callback is asked after each slice without
        // an answer, and 0 gives the request up.
        while (true) {
          std::this_thread::sleep_for(std::chrono::duration<double>(timeoutSeconds_));
          if (timeoutCallback_ == nullptr || timeoutCallback_(Handle(), timeoutData_) == 0) {
            break;
          }
        }
        waiting_ = false;
        error_ = ETIMEDOUT;
        lastError_ = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        return false;
    }
    return false;
  }
  ipp_status_t Status(ipp_status_t status) {
    lastError_ = status;
    lastErrorText_ =
        status > IPP_STATUS_OK_CONFLICTING && script_.refusal != nullptr ? script_.refusal : "";
    return status;
  }

  static http_t* Connect(const char* /*host*/, int /*port*/, http_addrlist_t* /*addresses*/,
                         int /*family*/, http_encryption_t /*encryption*/, int /*blocking*/,
                         int msec, int* cancel) {
    FakeCups& self = Self();
    self.Note("connect");
    self.gotCancelFlag_ = cancel != nullptr;
    switch (self.script_.reach) {
      case Reach::Listening:
        return Handle();
      case Reach::Refused:
        errno = ECONNREFUSED;
        return nullptr;
      case Reach::TimedOut:
        errno = ETIMEDOUT;
        return nullptr;
      case Reach::Hanging: {
        self.waiting_ = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(msec);
        while (std::chrono::steady_clock::now() < end &&
               (cancel == nullptr || std::atomic_ref(*cancel).load() == 0)) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        self.waiting_ = false;
        errno = std::chrono::steady_clock::now() < end ? EINTR : ETIMEDOUT;
        return nullptr;
      }
    }
    return nullptr;
  }
  static void Close(http_t* /*http*/) {
    Self().Note("close");
    Self().closed_ = true;
  }
  static int ConnectionError(http_t* /*http*/) { return Self().error_; }
  static void SetTimeout(http_t* /*http*/, double timeout, http_timeout_cb_t callback, void* data) {
    FakeCups& self = Self();
    self.timeoutSeconds_ = timeout;
    self.timeoutCallback_ = callback;
    self.timeoutData_ = data;
  }
  static const char* ServerName() { return kFakeServer; }
  static int ServerPort() { return 631; }
  static http_encryption_t Encryption() { return HTTP_ENCRYPTION_IF_REQUESTED; }
  static const char* UserName() { return "tester"; }
  static cups_dest_t* NamedDest(http_t* /*http*/, const char* /*name*/, const char* /*instance*/) {
    FakeCups& self = Self();
    self.Note("default destination");
    if (!self.Play(self.script_.destination) || !self.script_.hasDestination) {
      self.lastError_ =
          self.error_ != 0 ? IPP_STATUS_ERROR_SERVICE_UNAVAILABLE : IPP_STATUS_ERROR_NOT_FOUND;
      return nullptr;
    }
    auto* dest = static_cast<cups_dest_t*>(calloc(1, sizeof(cups_dest_t)));
    dest->name = strdup(kFakePrinter);
    dest->instance = self.script_.instance != nullptr ? strdup(self.script_.instance) : nullptr;
    return dest;
  }
  static void FreeDests(int count, cups_dest_t* dests) {
    for (int i = 0; i < count; ++i) {
      free(dests[i].name);
      free(dests[i].instance);
    }
    free(dests);
  }
  static cups_dinfo_t* CopyDestInfo(http_t* /*http*/, cups_dest_t* /*dest*/) {
    FakeCups& self = Self();
    self.Note("destination info");
    if (!self.Play(self.script_.paper)) {
      return nullptr;
    }
    // The fake's info is the IPP message that holds the default media.
    ipp_t* info = ippNew();
    if (self.script_.defaultMedia != nullptr) {
      ippAddString(info, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr,
                   self.script_.defaultMedia);
    }
    return reinterpret_cast<cups_dinfo_t*>(info);
  }
  static void FreeDestInfo(cups_dinfo_t* info) { ippDelete(reinterpret_cast<ipp_t*>(info)); }
  static ipp_attribute_t* FindDestDefault(http_t* /*http*/, cups_dest_t* /*dest*/,
                                          cups_dinfo_t* info, const char* option) {
    const std::string name = std::string(option) + "-default";
    return ippFindAttribute(reinterpret_cast<ipp_t*>(info), name.c_str(), IPP_TAG_ZERO);
  }
  static ipp_status_t CreateDestJob(http_t* /*http*/, cups_dest_t* /*dest*/, cups_dinfo_t* /*info*/,
                                    int* jobId, const char* title, int /*numOptions*/,
                                    cups_option_t* /*options*/) {
    FakeCups& self = Self();
    self.Note("create job");
    {
      std::lock_guard lock(self.mutex_);
      self.jobTitle_ = title;
    }
    if (!self.Play(self.script_.create)) {
      return self.lastError_;
    }
    if (self.Status(self.script_.createStatus) == IPP_STATUS_OK) {
      *jobId = 7;
    }
    return self.lastError_;
  }
  static http_status_t StartDestDocument(http_t* /*http*/, cups_dest_t* /*dest*/,
                                         cups_dinfo_t* /*info*/, int /*jobId*/,
                                         const char* /*docname*/, const char* format,
                                         int /*numOptions*/, cups_option_t* /*options*/, int last) {
    FakeCups& self = Self();
    self.Note(std::string("start document ") + format + (last != 0 ? " last" : ""));
    return self.Play(self.script_.start) ? HTTP_STATUS_CONTINUE : HTTP_STATUS_ERROR;
  }
  static http_status_t WriteRequestData(http_t* /*http*/, const char* buffer, size_t length) {
    FakeCups& self = Self();
    {
      std::lock_guard lock(self.mutex_);
      self.document_.append(buffer, static_cast<qsizetype>(length));
    }
    return self.Play(self.script_.write) ? HTTP_STATUS_CONTINUE : HTTP_STATUS_ERROR;
  }
  static ipp_status_t FinishDestDocument(http_t* /*http*/, cups_dest_t* /*dest*/,
                                         cups_dinfo_t* /*info*/) {
    FakeCups& self = Self();
    self.Note("finish document");
    if (self.error_ != 0) {
      return self.lastError_;
    }
    return self.Status(self.script_.finishStatus);
  }
  static ipp_status_t CancelDestJob(http_t* /*http*/, cups_dest_t* /*dest*/, int jobId) {
    Self().Note("cancel job " + std::to_string(jobId));
    return IPP_STATUS_OK;
  }
  static ipp_status_t LastError() { return Self().lastError_; }
  static const char* LastErrorString() { return Self().lastErrorText_; }
  static ipp_t* DoRequest(http_t* /*http*/, ipp_t* request, const char* /*resource*/) {
    FakeCups& self = Self();
    const ipp_op_t operation = ippGetOperation(request);
    ippDelete(request);
    if (operation == IPP_OP_CUPS_GET_DEFAULT) {
      // Whether the server answers, asked ahead of the destination: the
      // script's answer for that step stands for both.
      if (!self.Play(self.script_.destination)) {
        return nullptr;
      }
      self.Status(IPP_STATUS_OK);
      return ippNew();
    }
    self.Note("job state");
    const std::size_t asked = self.watched_++;
    // The last answer stands for every later question.
    const JobAnswer& answer = self.script_.job.at(std::min(asked, self.script_.job.size() - 1));
    if (!self.Play(answer.answer)) {
      return nullptr;
    }
    self.Status(IPP_STATUS_OK);
    ipp_t* response = ippNew();
    ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", answer.state);
    ippAddString(response, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", nullptr,
                 answer.printerStopped ? "printer-stopped" : "none");
    if (answer.message != nullptr) {
      ippAddString(response, IPP_TAG_JOB, IPP_TAG_TEXT, "job-printer-state-message", nullptr,
                   answer.message);
    }
    return response;
  }

  static CupsApi MakeApi() {
    CupsApi api;
    api.addressList = httpAddrGetList;
    api.freeAddressList = httpAddrFreeList;
    api.connect = Connect;
    api.close = Close;
    api.connectionError = ConnectionError;
    // No socket: the stop reaches the fake through the timeout callback.
    api.socketOf = [](http_t* /*http*/) { return -1; };
    api.setTimeout = SetTimeout;
    api.serverName = ServerName;
    api.serverPort = ServerPort;
    api.encryption = Encryption;
    api.userName = UserName;
    api.namedDest = NamedDest;
    api.freeDests = FreeDests;
    api.copyDestInfo = CopyDestInfo;
    api.freeDestInfo = FreeDestInfo;
    api.findDestDefault = FindDestDefault;
    api.mediaForPwgName = pwgMediaForPWG;
    api.createDestJob = CreateDestJob;
    api.startDestDocument = StartDestDocument;
    api.writeRequestData = WriteRequestData;
    api.finishDestDocument = FinishDestDocument;
    api.cancelDestJob = CancelDestJob;
    api.lastError = LastError;
    api.lastErrorString = LastErrorString;
    api.doRequest = DoRequest;
    api.newRequest = ippNewRequest;
    api.addString = ippAddString;
    api.addStrings = ippAddStrings;
    api.findAttribute = ippFindAttribute;
    api.containsString = ippContainsString;
    api.integerOf = ippGetInteger;
    api.stringOf = ippGetString;
    api.deleteMessage = ippDelete;
    return api;
  }

  CupsScript script_;
  // Written by the job's thread only, apart from the flags.
  int error_ = 0;
  ipp_status_t lastError_ = IPP_STATUS_OK;
  const char* lastErrorText_ = "";
  double timeoutSeconds_ = 60;
  http_timeout_cb_t timeoutCallback_ = nullptr;
  void* timeoutData_ = nullptr;
  std::size_t watched_ = 0;
  std::atomic<bool> closed_{false};
  std::atomic<bool> waiting_{false};
  std::atomic<bool> gotCancelFlag_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  QByteArray document_;
  std::string jobTitle_;
};

}  // namespace wiretools::test
