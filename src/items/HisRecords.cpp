/*
 * Converts between history records and bags, one key per field directly below the root, and sends
 * records on a message bus. Readers hold the bag's lock over the whole read and turn COM
 * exceptions into results. Writers share one template that creates the bag and lifts the values to
 * the root, so a bag written here can be read by the matching reader. The send functions differ
 * only in the writer they pass on, and unlike readers and writers they throw on failure.
 */
#include "items/HisRecords.h"

#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"

namespace {

// The order ties each key to a field: index 1 fills str2, which is "uid" in a contact and "type"
// in a special entry. Reader and writer use the same array, so a reordering changes which field
// each key means in both.
const wchar_t* const kContactKeys[] = {L"msg", L"uid", L"dispName", L"portrait"};
const wchar_t* const kSpecialKeys[] = {L"msg", L"type", L"name", L"msgType"};

bool ReadNamedInt64(XParamNode* node, LPCWSTR name, LONGLONG* value) {
  // Without such a child the value is not touched, so the record's initial 0 stays.
  XParamNodeCursor child = GetChildNode(node, name);
  return !child.IsEmpty() && child.node->ReadInt64(value);
}

// Reads four texts under the root, in the keys' order.
HRESULT ReadFourStrings(IXParam* bag, FourStringRecord* record, const wchar_t* const keys[4]) {
  if (!bag || !record) return E_POINTER;
  try {
    XParamLock lock(bag);
    XParamNodePtr root;
    const HRESULT hr = bag->GetRoot(&root);
    if (FAILED(hr)) return hr;
    CString* fields[] = {&record->str1, &record->str2, &record->str3, &record->str4};
    for (int i = 0; i < 4; ++i) ReadNamedCString(root, NamedField<CString>{keys[i], fields[i]});
    return hr;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

// A new bag whose root holds what `fill` writes below its writer.
template <class Fill>
HRESULT WriteRecordBag(IXParam** out, Fill fill) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // From here on a failing path leaves *out null, and the local pointer releases the half-built
  // bag.
  try {
    CorePtr core;
    IXParamPtr bag;
    HRESULT hr = CoreCreateXParam(core, &bag);
    if (FAILED(hr)) return hr;
    if (!bag) return E_POINTER;
    XParamNodePtr root;
    if (FAILED(hr = bag->GetRoot(&root))) return hr;
    XParamNodeWriter writer(L"", root, XPARAM_NODE_ELEMENT);
    if (FAILED(hr = fill(writer))) return hr;
    // The values sit directly below the root of the bag handed out.
    XParamNodePtr first;
    // The writer has put the keys under an unnamed element. Making that element the root moves
    // them one level up, where the readers look for them.
    if (FAILED(hr = root->GetFirstChild(&first))) return hr;
    if (first && FAILED(hr = bag->SetRoot(first))) return hr;
    *out = bag.Detach();
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

HRESULT WriteFourStrings(IXParam** out, const FourStringRecord& record, const wchar_t* const keys[4]) {
  return WriteRecordBag(out, [&](XParamNodeWriter& writer) {
    const CString* fields[] = {&record.str1, &record.str2, &record.str3, &record.str4};
    for (int i = 0; i < 4; ++i) {
      // Empty texts are written too: the host gets every key.
      XParamNodeWriter child = writer.GetChild(keys[i], XPARAM_NODE_ELEMENT);
      const HRESULT hr = child.SetString(fields[i]->GetString(), fields[i]->GetLength());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

template <class Record, class Writer>
void SendRecord(IMsgBus* bus, BSTR name, const Record& record, IUnknown* extra, Writer write) {
  if (!bus) _com_issue_error(E_POINTER);
  IXParam* raw = nullptr;
  // On failure raw is still null, and the throw comes before anything is sent.
  ThrowIfFailed(write(&raw, record));
  IXParamPtr bag;
  bag.Attach(raw);
  (void)extra;  // always null: the record travels alone
  // A null BSTR stands for an empty string, so it is passed on as one.
  SendBusMsg(bus, name ? name : L"", bag, nullptr);
}

}  // namespace

HRESULT ReadHisContactInfo(IXParam* bag, HisContactInfo* record) { return ReadFourStrings(bag, record, kContactKeys); }

HRESULT ReadHisSpecialInfo(IXParam* bag, HisSpecialInfo* record) { return ReadFourStrings(bag, record, kSpecialKeys); }

HRESULT ReadHisDateGroupInfo(IXParam* bag, HisDateGroupInfo* record) {
  if (!bag || !record) return E_POINTER;
  try {
    XParamLock lock(bag);
    XParamNodePtr root;
    const HRESULT hr = bag->GetRoot(&root);
    if (FAILED(hr)) return hr;
    ReadNamedCString(root, NamedField<CString>{L"msg", &record->msg});
    ReadNamedInt64(root, L"type", &record->type);
    ReadNamedInt64(root, L"startTime", &record->startTime);
    ReadNamedInt64(root, L"stopTime", &record->stopTime);
    return hr;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

HRESULT WriteHisContactInfo(IXParam** out, const HisContactInfo& record) {
  return WriteFourStrings(out, record, kContactKeys);
}

HRESULT WriteHisSpecialInfo(IXParam** out, const HisSpecialInfo& record) {
  return WriteFourStrings(out, record, kSpecialKeys);
}

HRESULT WriteHisDateGroupInfo(IXParam** out, const HisDateGroupInfo& record) {
  return WriteRecordBag(out, [&](XParamNodeWriter& writer) {
    HRESULT hr = writer.GetChild(L"msg", XPARAM_NODE_ELEMENT).SetString(record.msg.GetString(), record.msg.GetLength());
    // The first failure skips the remaining keys and makes WriteRecordBag discard the bag.
    if (SUCCEEDED(hr)) hr = writer.GetChild(L"type", XPARAM_NODE_ELEMENT).SetInt64(record.type);
    if (SUCCEEDED(hr)) hr = writer.GetChild(L"startTime", XPARAM_NODE_ELEMENT).SetInt64(record.startTime);
    if (SUCCEEDED(hr)) hr = writer.GetChild(L"stopTime", XPARAM_NODE_ELEMENT).SetInt64(record.stopTime);
    return hr;
  });
}

void SendHisRecord(IMsgBus* bus, BSTR name, const HisContactInfo& record, IUnknown* extra) {
  SendRecord(bus, name, record, extra, &WriteHisContactInfo);
}

void SendHisRecord(IMsgBus* bus, BSTR name, const HisDateGroupInfo& record, IUnknown* extra) {
  SendRecord(bus, name, record, extra, &WriteHisDateGroupInfo);
}

void SendHisRecord(IMsgBus* bus, BSTR name, const HisSpecialInfo& record, IUnknown* extra) {
  SendRecord(bus, name, record, extra, &WriteHisSpecialInfo);
}

CString HisMessageName(const CString& msg, bool left) {
  CString name = msg;
  // No separator is added: "abc" with the left button gives "abclbtndown", and an empty prefix
  // gives just "lbtndown".
  name += left ? L"lbtndown" : L"rbtndown";
  return name;
}
