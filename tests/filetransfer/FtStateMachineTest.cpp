/*
 * Checks the transfer state machine: first every event against every state, then what the buttons
 * do in chosen states. RecordingContext takes the place of a row; the states call back into it and
 * it notes the calls in order. StateName turns a state object into the short name used in the
 * expected tables. Fire turns an event number into a context call, so its case numbers and the
 * rows of kTable must stay in step. The button tests add sessions from the test host and compare
 * the session log and the context's notes as one string.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "filetransfer/TransferStatus.h"
#include "filetransfer/FtTestSupport.h"

namespace fttest {
namespace {

// The compact name of a state ("Nothings", "SendW", "R9", "C2", ...).
template <int N>
void AddRemains(std::vector<std::pair<std::type_index, std::string>>& names) {
  // The recursion runs at compile time. At N = 23 the body is discarded, so CRemainsStatus<23> is
  // never named. A new end state needs this bound raised, and the one in AllRemains with it.
  if constexpr (N <= 22) {
    names.emplace_back(typeid(CRemainsStatus<N>), "R" + std::to_string(N));
    AddRemains<N + 1>(names);
  }
}
// Same scheme for the check states, which the callers start at 2, giving C2 to C7.
template <int N>
void AddChecks(std::vector<std::pair<std::type_index, std::string>>& names) {
  if constexpr (N <= 7) {
    names.emplace_back(typeid(CFileCheckStatus<N>), "C" + std::to_string(N));
    AddChecks<N + 1>(names);
  }
}
// Looks up the dynamic type of the state, so a class merely derived from a listed one gives \"?\".
// The list is built once, on the first call. The pointer must not be null, since typeid on a
// dereferenced null pointer throws.
std::string StateName(const CBaseStatus* s) {
  static const auto names = [] {
    std::vector<std::pair<std::type_index, std::string>> n{
        {typeid(CNothingsStatus), "Nothings"},      {typeid(CSendAndWaitingStatus), "SendW"},
        {typeid(CRecvAndWaitingStatus), "RecvW"},   {typeid(CSendConnectingStatus), "SendC"},
        {typeid(CRecvConnectingStatus), "RecvC"},   {typeid(CSendTransferingStatus), "SendT"},
        {typeid(CRecvTransferingStatus), "RecvT"}};
    AddRemains<1>(n);
    AddChecks<2>(n);
    return n;
  }();
  for (const auto& [type, name] : names)
    if (type == std::type_index(typeid(*s))) return name;
  return "?";
}

// The tables store pointers to this function instead of state objects, so each use starts from a
// new state that shares nothing with earlier cases.
template <class T>
CBaseStatusPtr Make() {
  return boost::shared_ptr<T>(new T);
}
// Collects makers for R1 to R22 in order; the bound must match the one in AddRemains, or a state
// would show up as \"?\".
template <int N>
void AllRemains(std::vector<CBaseStatusPtr (*)()>& out) {
  if constexpr (N <= 22) {
    out.push_back(&Make<CRemainsStatus<N>>);
    AllRemains<N + 1>(out);
  }
}
// Collects the check state makers, with the same bound as AddChecks.
template <int N>
void AllChecks(std::vector<CBaseStatusPtr (*)()>& out) {
  if constexpr (N <= 7) {
    out.push_back(&Make<CFileCheckStatus<N>>);
    AllChecks<N + 1>(out);
  }
}

// A context that records what the states ask of it.
class RecordingContext : public CFileTransferContext {
 public:
  const CString& GetSessionID() override { return sessionId; }
  const CString& GetFileName() override { return fileName; }
  const CString& GetFullPath() override { return fullPath; }
  // The flag is written only when the answer is yes; on a refusal the caller's value stays as it
  // was.
  bool ConfirmCancel(bool& flag) override {
    calls.push_back("ConfirmCancel");
    if (onConfirm) onConfirm();
    if (confirm) flag = keepFile;
    return confirm;
  }
  // The three session getters hand out what the test has bound. Nothing is bound by default, so a
  // state then gets a null session.
  void GetFileSession(IFileTransferSessionPtr& out) override { out = file; }
  void GetOfflineFileSession(IOfflineFileSessionPtr& out) override { out = offline; }
  void GetFolderSession(IFolderTransferSessionPtr& out) override { out = folder; }
  int GetTransferKind() override { return kind; }
  void RemoveFileSession() override { calls.push_back("RemoveFileSession"); }
  void Resend() override { calls.push_back("Resend"); }
  // Notes the state that is current at the moment of the notice, which lets a test see that the
  // change was already made when the notice came.
  void NotifyWaitingRecvStatusChanged() override {
    calls.push_back("Waiting(" + StateName(GetCurrentStatus().get()) + ")");
  }
  bool QuerySessionState() override { return false; }
  void ReportFileCheckOpen() override {}
  void OnFileCheckOpenResult(bool) override {}
  CString GetFileCheckVerdict(LONG) override { return CString(); }
  void ReportFileCheckDelete() override {}
  // With recordClear off the call goes to the base class, so the clear event reaches the state.
  // With it on the call is just noted, and the state stays in place for the test to inspect.
  void ClearItem() override {
    if (!recordClear) return CFileTransferContext::ClearItem();
    calls.push_back("ClearItem");
  }

  std::string State() const { return StateName(GetCurrentStatus().get()); }

  CString sessionId = L"s1", fileName = L"a.txt", fullPath;
  int kind = 0;
  bool recordClear = false;
  bool confirm = true;
  bool keepFile = true;
  std::function<void()> onConfirm;
  IFileTransferSessionPtr file;
  IOfflineFileSessionPtr offline;
  IFolderTransferSessionPtr folder;
  std::vector<std::string> calls;
};

// Fires state operation `event` (0-25) through the context.
void Fire(RecordingContext& c, int event, LONG value) {
  // The numbers are the row indexes of kTable. The value is passed on by 15, 18 and 19 alone.
  switch (event) {
    case 0: c.OnError(L"why"); break;
    case 1: c.StartRecv(); break;
    case 2: c.StartSend(); break;
    case 3: c.OnRecvAccepted(L"C:\\x"); break;
    case 4: c.OnRecvWaitingReset(); break;
    case 5: c.OnTransferReset(); break;
    case 6: c.OnDeclined(); break;
    case 7: c.OnDeclinedAll(); break;
    case 8: c.OnDeclinedUnsafe(); break;
    case 9: c.ClearItem(); break;  // the context's own ClearItem is OnCleared
    case 10: c.OnCanceledByPeer(); break;
    case 11: c.OnChangedToOfflineFile(); break;
    case 12: c.OnSendAccepted(); break;
    case 13: c.OnSendConnected(); break;
    case 14: c.OnRecvConnected(); break;
    case 15: c.OnFinished(value); break;
    case 16: c.OnErrorTooLarge(); break;
    case 17: c.OnErrorInvalidate(); break;
    case 18: c.OnBeyondUserSpace(value); break;
    case 19: c.OnBeyondFileTotal(value); break;
    case 20: c.OnFolderUnsupport(); break;
    case 21: c.OnAlreadyExist(); break;
    case 22: c.OnErrorSizeZero(); break;
    case 23: c.OnErrorFolderTooLarge(); break;
    case 24: c.OnErrorSpaceSmall(); break;
    case 25: c.OnErrorDiskLimit(); break;
  }
}

// Columns: Nothings, SendW, RecvW, SendC, RecvC, SendT, RecvT, Remains.
const char* const kTable[26][8] = {
    {"-", "R4", "R5", "R4", "R5", "R4", "R5", "-"},                   // 0 OnError
    {"RecvW", "-", "-", "-", "-", "-", "-", "RecvW"},                 // 1 StartRecv
    {"SendW", "-", "-", "-", "-", "-", "-", "SendW"},                 // 2 StartSend
    {"-", "-", "RecvC", "-", "-", "-", "-", "-"},                     // 3 OnRecvAccepted
    {"-", "-", "Nothings", "-", "-", "-", "-", "-"},                  // 4 OnRecvWaitingReset
    {"-", "-", "-", "-", "-", "Nothings", "Nothings", "-"},           // 5 OnTransferReset
    {"-", "R1", "-", "-", "-", "-", "-", "-"},                        // 6 OnDeclined
    {"-", "R10", "-", "-", "-", "-", "-", "-"},                       // 7 OnDeclinedAll
    {"-", "R11", "-", "-", "-", "-", "-", "-"},                       // 8 OnDeclinedUnsafe
    {"-", "-", "-", "-", "-", "-", "-", "Nothings"},                  // 9 OnCleared
    {"-", "R3", "R2", "R3", "R2", "R3", "R2", "-"},                   // 10 OnCanceledByPeer
    {"-", "-", "R20", "-", "-", "-", "-", "-"},                       // 11 OnChangedToOfflineFile
    {"-", "SendC", "-", "-", "-", "-", "-", "-"},                     // 12 OnSendAccepted
    {"-", "SendT", "-", "SendT", "-", "-", "-", "-"},                 // 13 OnSendConnected
    {"-", "-", "RecvT", "-", "RecvT", "-", "-", "-"},                 // 14 OnRecvConnected
    {"-", "R8", "R9", "-", "-", "R8", "R9", "-"},                     // 15 OnFinished
    {"-", "R6", "R7", "R6", "R7", "-", "-", "-"},                     // 16 OnErrorTooLarge
    {"-", "R12", "R13", "-", "-", "-", "-", "-"},                     // 17 OnErrorInvalidate
    {"-", "R14", "-", "-", "-", "-", "-", "-"},                       // 18 OnBeyondUserSpace
    {"-", "R15", "-", "-", "-", "-", "-", "-"},                       // 19 OnBeyondFileTotal
    {"-", "R16", "-", "-", "-", "-", "-", "-"},                       // 20 OnFolderUnsupport
    {"-", "R21", "-", "-", "-", "-", "-", "-"},                       // 21 OnAlreadyExist
    {"-", "R17", "-", "-", "-", "-", "-", "-"},                       // 22 OnErrorSizeZero
    {"-", "R22", "-", "-", "-", "-", "-", "-"},                       // 23 OnErrorFolderTooLarge
    {"-", "-", "R18", "-", "-", "-", "-", "-"},                       // 24 OnErrorSpaceSmall
    {"-", "-", "R19", "-", "-", "-", "-", "-"},                       // 25 OnErrorDiskLimit
};

TEST(FtStateMachine, Transitions) {
  // Columns 0 to 6 hold one state each, in the order of kTable. Column 7 holds all 22 end states,
  // which share one column of expectations. With the six check states that makes 35 states, each
  // tried with 26 events.
  std::vector<std::vector<CBaseStatusPtr (*)()>> columns = {
      {&Make<CNothingsStatus>},        {&Make<CSendAndWaitingStatus>},  {&Make<CRecvAndWaitingStatus>},
      {&Make<CSendConnectingStatus>},  {&Make<CRecvConnectingStatus>},  {&Make<CSendTransferingStatus>},
      {&Make<CRecvTransferingStatus>}, {}};
  AllRemains<1>(columns[7]);
  std::vector<CBaseStatusPtr (*)()> checks;
  AllChecks<2>(checks);
  // kTable has no column 8, so the code below must not look it up for these states.
  columns.push_back(checks);  // column 8: the check states ignore every event

  for (int event = 0; event < 26; ++event) {
    for (size_t col = 0; col < columns.size(); ++col) {
      for (auto make : columns[col]) {
        RecordingContext c;
        c.ChangeStatus(make());
        const std::string before = c.State();
        // A bare pointer for comparing identity. If the state changes, the object behind it may be
        // gone, so it is compared only when no move is expected and never dereferenced.
        const CBaseStatus* old = c.GetCurrentStatus().get();
        // These are the events that hand their value to the new state. The others must leave it at
        // 0, although Fire is given 7 every time.
        const bool carries = event == 15 || event == 18 || event == 19;
        Fire(c, event, 7);
        // The test for column 8 comes first so that the table is not read past its end. A dash
        // means the event is ignored.
        const bool moved = col != 8 && strcmp(kTable[event][col], "-") != 0;
        const std::string expected = moved ? kTable[event][col] : before;
        SCOPED_TRACE("event " + std::to_string(event) + " in " + before);
        EXPECT_EQ(c.State(), expected);
        if (!moved) {
          // The same object must still be there; a fresh state of the same type would not do.
          EXPECT_EQ(c.GetCurrentStatus().get(), old);
        } else {
          EXPECT_EQ(c.GetCurrentStatus()->GetValue(), carries ? 7 : 0);
        }
        // The waiting notice comes once, after the new state, only out of RecvW.
        std::vector<std::string> notices;
        // For example, event 14 in RecvW expects the single note \"Waiting(RecvT)\", while event
        // 14 in RecvC expects none. Comparing the whole list also rules out any other call.
        if (col == 2 && moved) notices.push_back("Waiting(" + expected + ")");
        EXPECT_EQ(c.calls, notices);
      }
    }
  }
}

TEST(FtStateMachine, RetryStartsASendOnlyFromIdleAndEndStates) {
  // A retry moves the idle state and the end states R9 and R2 to SendW. Waiting, running and check
  // states ignore it, including SendW itself, which must not be replaced by a new SendW.
  const struct {
    CBaseStatusPtr (*make)();
    const char* after;
  } cases[] = {{&Make<CNothingsStatus>, "SendW"},       {&Make<CRemainsStatus<9>>, "SendW"},
               {&Make<CRemainsStatus<2>>, "SendW"},     {&Make<CRecvTransferingStatus>, "RecvT"},
               {&Make<CSendAndWaitingStatus>, "SendW"}, {&Make<CRecvAndWaitingStatus>, "RecvW"},
               {&Make<CFileCheckStatus<3>>, "C3"}};
  for (const auto& k : cases) {
    RecordingContext c;
    c.ChangeStatus(k.make());
    // Holding a reference also keeps the address from being reused by the new state, which would
    // make the comparison below wrong.
    const CBaseStatusPtr old = c.GetCurrentStatus();  // kept alive to compare
    c.OnRetry(1);
    EXPECT_EQ(c.State(), k.after);
    // Both sides must agree. Nothings to SendW gives false on both; RecvT staying RecvT gives true
    // on both, so an ignored retry keeps the very same object.
    EXPECT_EQ(c.GetCurrentStatus() == old, StateName(old.get()) == k.after);
  }
}

// Adds real session objects from the test host to the recording context, so the calls a button
// makes on a session show up in the log.
class FtStateMachineButtons : public FtHostTest {
 protected:
  // Kind 0 is a file, 1 an offline file and 2 a folder. The number is cast to TransferKind as
  // well, so the enum has to keep this order. Only the matching session pointer is filled.
  void Bind(RecordingContext& c, int kind) {
    c.kind = kind;
    c.recordClear = true;
    const TransferKind k = static_cast<TransferKind>(kind);
    World().AddSession(k, L"s1");
    CComPtr<IUnknown> object = World().SessionObject(L"s1");
    if (kind == 0) c.file = IFileTransferSessionPtr(IUnknownPtr(object.p));
    if (kind == 1) c.offline = IOfflineFileSessionPtr(IUnknownPtr(object.p));
    if (kind == 2) c.folder = IFolderTransferSessionPtr(IUnknownPtr(object.p));
    // Cleared last, so that the trace starts with the button press and not with the setup.
    Log().Clear();
  }
  // The session calls and the context's calls, in one line.
  std::string Trace(const RecordingContext& c) {
    // Session calls come first and context calls second, whatever their real order was. Each entry
    // ends with a space, which is why the expected strings do too.
    std::string out;
    for (const auto& call : Log().Calls()) out += qz::WideToUtf8(call.method + L"(" + call.args + L") ");
    for (const auto& call : c.calls) out += call + " ";
    return out;
  }
};

TEST_F(FtStateMachineButtons, ActionsOfEachState) {
  // Outgoing or connecting transfers are cancelled on the session of their kind, a waiting receive
  // is declined, and the row is then cleared. The state stays the same because clearing is only
  // noted. R4 and R12 call Resend and still end in SendW: the context's Resend just records, so
  // the move comes from the state.
  const struct {
    CBaseStatusPtr (*make)();
    int kind;
    int button;  // 0 left, 1 middle, 2 right, 3 delay
    const char* trace;
    const char* after;
  } cases[] = {
      {&Make<CSendAndWaitingStatus>, 0, 2, "FileSession.Cancel(s1,0) ClearItem ", "SendW"},
      {&Make<CSendAndWaitingStatus>, 2, 2, "FolderSession.Cancel(s1,0) ClearItem ", "SendW"},
      {&Make<CSendConnectingStatus>, 1, 2, "OfflineSession.Cancel(s1,0) ClearItem ", "SendC"},
      {&Make<CSendTransferingStatus>, 0, 2, "FileSession.Cancel(s1,0) ClearItem ", "SendT"},
      {&Make<CRecvConnectingStatus>, 2, 2, "FolderSession.Cancel(s1,0) ClearItem ", "RecvC"},
      {&Make<CRecvAndWaitingStatus>, 0, 2, "FileSession.Decline(s1) ClearItem ", "RecvW"},
      {&Make<CRecvAndWaitingStatus>, 1, 2, "OfflineSession.Decline(s1) ClearItem ", "RecvW"},
      {&Make<CRecvAndWaitingStatus>, 1, 3, "OfflineSession.Delay(s1) ClearItem ", "RecvW"},
      {&Make<CRecvAndWaitingStatus>, 0, 3, "ClearItem ", "RecvW"},  // no offline session: still clears
      {&Make<CRemainsStatus<1>>, 0, 2, "ClearItem ", "R1"},
      {&Make<CRemainsStatus<17>>, 0, 2, "ClearItem ", "R17"},
      {&Make<CRemainsStatus<2>>, 0, 1, "ClearItem ", "R2"},
      {&Make<CRemainsStatus<5>>, 0, 1, "ClearItem ", "R5"},
      {&Make<CRemainsStatus<3>>, 0, 1, "", "R3"},
      {&Make<CRemainsStatus<4>>, 0, 2, "Resend ", "SendW"},
      {&Make<CRemainsStatus<12>>, 2, 2, "Resend ", "SendW"},
      {&Make<CRemainsStatus<8>>, 0, 2, "", "R8"},
      {&Make<CRemainsStatus<18>>, 0, 2, "", "R18"},
      {&Make<CRemainsStatus<20>>, 0, 2, "", "R20"},
      {&Make<CRemainsStatus<22>>, 0, 2, "", "R22"},
      {&Make<CNothingsStatus>, 0, 2, "", "Nothings"},
  };
  for (const auto& k : cases) {
    RecordingContext c;
    Bind(c, k.kind);
    c.ChangeStatus(k.make());
    SCOPED_TRACE(StateName(c.GetCurrentStatus().get()) + " button " + std::to_string(k.button));
    switch (k.button) {
      // The context is both the object being pressed and the argument that the state works on.
      case 0: c.OnLeftButton(&c); break;
      case 1: c.OnMiddleButton(&c); break;
      case 2: c.OnRightButton(&c); break;
      case 3: c.OnDelayButton(&c); break;
    }
    EXPECT_EQ(Trace(c), k.trace);
    EXPECT_EQ(c.State(), k.after);
  }
}

TEST_F(FtStateMachineButtons, CancellingARunningReceiveAsksFirst) {
  // A refusal leaves just the question: no cancel and no clear. On a yes, the keep flag becomes
  // the second argument of Cancel, 1 to keep and 0 otherwise. Cancel is printed before
  // ConfirmCancel only because Trace lists session calls first; it could not carry the flag
  // without having asked.
  const struct {
    bool confirm, keep;
    const char* trace;
  } cases[] = {{false, true, "ConfirmCancel "},
               {true, true, "FileSession.Cancel(s1,1) ConfirmCancel ClearItem "},
               {true, false, "FileSession.Cancel(s1,0) ConfirmCancel ClearItem "}};
  for (const auto& k : cases) {
    RecordingContext c;
    Bind(c, 0);
    c.ChangeStatus(Make<CRecvTransferingStatus>());
    c.confirm = k.confirm;
    // Set to the opposite of the default in the last case, which shows that the answer is passed
    // through and not a fixed value.
    c.keepFile = k.keep;
    c.OnRightButton(&c);
    EXPECT_EQ(Trace(c), k.trace);
  }
}

TEST_F(FtStateMachineButtons, MissingOrForeignSessionsStillClear) {
  // Bind is not used here, so the log has to be cleared by hand.
  Log().Clear();
  RecordingContext c;
  c.recordClear = true;
  c.kind = 0;  // a file row without its session
  c.ChangeStatus(Make<CSendTransferingStatus>());
  c.OnRightButton(&c);
  // Matches none of the three kinds, so there is no session to decline on.
  c.kind = 5;  // no kind at all
  c.ChangeStatus(Make<CRecvAndWaitingStatus>());
  c.OnRightButton(&c);
  // The notes pile up over both presses: one clear for each, and no session call in between.
  EXPECT_EQ(Trace(c), "ClearItem ClearItem ");
}

TEST(FtStateMachine, AStateDestroyedByItsOwnChangeIsNotTouchedAfterwards) {
  // The context holds the only reference: the running state dies inside
  // ChangeStatus, and ASan reports any later use of it.
  RecordingContext c;
  // The temporary pointer is gone after this line, which leaves the context as the sole owner.
  c.ChangeStatus(Make<CRecvAndWaitingStatus>());
  c.OnRecvConnected();
  // Sent from RecvT, so it leads to R9 and carries the value 3 along.
  c.OnFinished(3);
  EXPECT_EQ(c.State(), "R9");
  EXPECT_EQ(c.GetCurrentStatus()->GetValue(), 3);
  // Just the step out of RecvW gives a notice; the later step from RecvT to R9 adds none.
  EXPECT_EQ(c.calls, std::vector<std::string>{"Waiting(RecvT)"});
}

}  // namespace
}  // namespace fttest
