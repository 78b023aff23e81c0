/*
 * Builds the parameter bags that carry emoticon data and sends them on the default bus. Each Send
 * function calls its Make function, which creates a new bag, takes its root node and writes
 * children under it. A failed write throws while the bag is still being built, so a half-filled
 * bag is not sent.
 */
#include "chattools/EmotionPayload.h"

#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"

namespace {

void WriteText(XParamNode* root, LPCWSTR name, const CString& text) {
  XParamNodeWriter writer(name, root);
  // The writer reports failure as an HRESULT; throwing here ends the whole build, so the form
  // functions need no checks of their own after each text.
  ThrowIfFailed(WriteNamedItem(writer, {nullptr, &text}));
}

XParamNodePtr RootOf(IXParam* bag) {
  XParamNodePtr root;
  ThrowIfFailed(bag->GetRoot(&root));
  return root;
}

void WriteTexts(XParamNode* root, const FourStringRecord& texts) {
  WriteText(root, L"m_shortCut", texts.str1);
  WriteText(root, L"m_meaning", texts.str2);
  WriteText(root, L"m_originalFile", texts.str3);
  WriteText(root, L"m_fixedFile", texts.str4);
}

}  // namespace

FourStringRecord ToFourStrings(const EmotionInfo& info) {
  // Copying through c_str() ends a text at its first embedded null.
  FourStringRecord r;
  r.str1 = info.m_shortCut.c_str();
  r.str2 = info.m_meaning.c_str();
  r.str3 = info.m_originalFile.c_str();
  r.str4 = info.m_fixedFile.c_str();
  return r;
}

IXParamPtr MakeChooseForm(const FourStringRecord& texts, bool isSysEmotion) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root = RootOf(bag);
  WriteTexts(root, texts);
  XParamNodeWriter flag(L"m_isSysEmotion", root);
  ThrowIfFailed(WriteNamedBool(flag, {nullptr, &isSysEmotion}));
  return bag;
}

IXParamPtr MakeAlteredForm(const FourStringRecord& texts, LONG type) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root = RootOf(bag);
  WriteTexts(root, texts);
  XParamNodeWriter kind(L"m_type", root);
  ThrowIfFailed(WriteNamedLong(kind, {nullptr, &type}));
  return bag;
}

IXParamPtr MakeValueForm() {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root = RootOf(bag);
  XParamNodeWriter value(L"", root);
  // The 0 is set on the writer itself, not through a WriteNamed helper as in the other forms.
  ThrowIfFailed(value.SetLong(0));
  return bag;
}

void SendChooseForm(LPCWSTR name, const FourStringRecord& texts, bool isSysEmotion) {
  SendBusMsg(GetMsgBus(L""), name, MakeChooseForm(texts, isSysEmotion), nullptr);
}

void SendAlteredForm(LPCWSTR name, const FourStringRecord& texts, LONG type) {
  SendBusMsg(GetMsgBus(L""), name, MakeAlteredForm(texts, type), nullptr);
}

void SendValueForm(LPCWSTR name) { SendBusMsg(GetMsgBus(L""), name, MakeValueForm(), nullptr); }
