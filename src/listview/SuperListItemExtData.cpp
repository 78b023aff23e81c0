#include "listview/SuperListItemExtData.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/NodeHelpers.h"
#include "listview/SuperListItemHelpers.h"

const _bstr_t& _EServiceListItemExtData::EmptyText() {
  static const _bstr_t empty(L"");
  return empty;
}

RowRichSignature& RowRichSignature::operator=(const RichSigntureInfo& info) {
  nKind = info.nKind;
  strIconPath = info.strIconPath;
  strSignature = info.strSignature;
  strExtra = info.strExtra;
  const bool samePairs = std::equal(listPairs.begin(), listPairs.end(), info.listPairs.begin(), info.listPairs.end(),
                                   [](const CStringPair& a, const CStringPair& b) {
                                     return a.first == b.first && a.second == b.second;
                                   });
  if (!samePairs) {
    listPairs.clear();
    for (const CStringPair& pair : info.listPairs) listPairs.push_back(pair);
  }
  return *this;
}

RowRichSignature::operator RichSigntureInfo() const {
  RichSigntureInfo info;
  info.nKind = nKind;
  info.strIconPath = strIconPath.Get();
  info.strSignature = strSignature.GetString();
  info.strExtra = strExtra.Get();
  info.listPairs.assign(listPairs.begin(), listPairs.end());
  return info;
}

_SuperListItemExtData::_SuperListItemExtData() {
  if (m_portrait.Object()) m_portrait.Object()->EnableReload(TRUE);
}

CSuperListItemExtData::~CSuperListItemExtData() {
  if (ILVItemDataBinding* binding = std::exchange(m_binding, nullptr)) {
    binding->DestroyDataBind();
    binding->Release();
  }
}

namespace {

template <class V>
HRESULT Out(V* out, const V& value) {
  if (!out) return E_QZ_INVALIDARG;
  *out = value;
  return S_OK;
}

HRESULT CopyText(BSTR* out, LPCWSTR text) {
  if (!out) return E_QZ_INVALIDARG;
  *out = SysAllocString(text ? text : L"");
  return *out ? S_OK : E_OUTOFMEMORY;
}

bool InRange(int index, int count) { return index >= 0 && index < count; }

// Whether `held` is `text` already, null as null (setting it again would
// change nothing).
bool SameText(const _bstr_t& held, LPCWSTR text) {
  const wchar_t* chars = static_cast<const wchar_t*>(held);
  if (!chars || !text) return !chars && !text;
  const size_t length = std::wcslen(text);
  return held.length() == length && std::wmemcmp(chars, text, length) == 0;
}

// One notify-icon record read field by field from its node.
ContactNtyIconInfo ReadIconRecord(XParamNode* node) {
  ContactNtyIconInfo info;
  ReadNamedInt(node, {L"m_name", &info.m_name});
  ReadNamedCString(node, {L"m_smallIcon", &info.m_smallIcon});
  ReadNamedCString(node, {L"m_bigIcon", &info.m_bigIcon});
  ReadNamedCString(node, {L"IconTip", &info.m_iconTip});
  ReadNamedInt(node, {L"IconType", &info.m_iconType});
  ReadNamedInt(node, {L"IsButton", &info.m_isButton});
  ReadNamedCString(node, {L"m_newGroupHyperLink", &info.m_newGroupHyperLink});
  ReadNamedInt(node, {L"m_bVisible", &info.m_bVisible});
  return info;
}

const ContactNtyIconInfo* FindIn(const NotifyIconList& list, POINT point) {
  for (const ContactNtyIconInfo& info : list) {
    if (PtInRect(&info.m_rcDraw, point)) return &info;
  }
  return nullptr;
}

}  // namespace

HRESULT CSuperListItemExtData::GetPortrait(BSTR* out, LONG) { return CopyText(out, HeldImageFile(m_portrait)); }

HRESULT CSuperListItemExtData::SetPortrait(LPCWSTR path, LONG) {
  m_portrait.LoadOnUse(path, TRUE, FALSE, 1);
  return S_OK;
}

HRESULT CSuperListItemExtData::GetGrayTextColor(int* out) { return Out(out, m_grayText); }

HRESULT CSuperListItemExtData::SetGrayTextColor(const int& value) {
  m_grayText = value;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetDisplayName(LPCWSTR name) {
  if (SameText(m_displayName, name)) return S_OK;
  try {
    m_displayName = name;
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

HRESULT CSuperListItemExtData::SetExtraText(LPCWSTR text) {
  if (SameText(m_extraText, text)) return S_OK;
  try {
    m_extraText = text;
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

HRESULT CSuperListItemExtData::SetRichSignatureInfo(const RichSigntureInfo& info) {
  m_richSignature = info;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetValue1(const int& value) {
  m_value1 = value;
  return S_OK;
}

HRESULT CSuperListItemExtData::GetStatusImagePath(BSTR* out) { return CopyText(out, m_statusImagePath); }

HRESULT CSuperListItemExtData::SetStatusImagePath(const CString& path) {
  m_statusImagePath = path;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetContactNTYInfo(IUnknown* info) {
  if (!info) {
    m_notifyIcons1.clear();
    m_notifyIcons2.clear();
    return S_OK;
  }
  try {
    IXParamPtr bag = QueryXParamPtr(info);
    if (!bag) return E_POINTER;
    NotifyIconList read;
    {
      XParamLock lock(bag);
      XParamNodePtr root;
      const HRESULT hr = bag->GetRoot(&root);
      if (FAILED(hr)) return hr;
      if (!root) return E_POINTER;
      // Two forms: the root's "IconList" holding one child per icon, or
      // (as the contact-list binding writes it) one unnamed node below the
      // root holding one "IconList" node per icon.
      XParamNodeCursor list = GetChildNode(root, L"IconList");
      if (!list.IsEmpty()) {
        for (XParamNodeCursor c = GetChildNode(list, nullptr); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
          read.push_back(ReadIconRecord(c));
        }
      } else {
        XParamNodeCursor holder = GetChildNode(root, nullptr);
        for (XParamNodeCursor c = GetChildNode(holder, L"IconList"); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
          read.push_back(ReadIconRecord(c));
        }
      }
    }
    m_notifyIcons1.clear();
    m_notifyIcons2.clear();
    m_notifyIcons3.clear();
    for (const ContactNtyIconInfo& icon : read) {
      switch (icon.m_iconType) {
        case 0:
          m_notifyIcons1.push_back(icon);
          break;
        case 1:
          m_notifyIcons2.push_back(icon);
          break;
        case 2:
          m_notifyIcons3.push_back(icon);
          break;
        default:
          break;
      }
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

HRESULT CSuperListItemExtData::SetNotifyIconLists(const CContactNtyIcons* icons) {
  m_notifyIcons2.clear();
  m_notifyIcons1.clear();
  if (!icons) return S_OK;
  for (const ContactNtyIconInfo& icon : *icons) {
    if (icon.m_iconType == 1) {
      m_notifyIcons2.push_back(icon);
    } else if (icon.m_iconType == 0) {
      m_notifyIcons1.push_back(icon);
    }
  }
  return S_OK;
}

HRESULT CSuperListItemExtData::GetColor(int index, COLORREF* out) {
  const SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return E_FAIL;
  if (!out) return E_QZ_INVALIDARG;
  *out = 0;
  if (!InRange(index, SuperListItemStyleTable::kColorCount)) return E_QZ_INVALIDARG;
  *out = table->m_colors[index];
  return S_OK;
}

HRESULT CSuperListItemExtData::SetColor(int index, COLORREF color) {
  if (!InRange(index, SuperListItemStyleTable::kColorCount)) return E_QZ_INVALIDARG;
  SuperListItemStyleTable* table = GetStyleTableForWrite();
  if (!table) return E_FAIL;
  table->m_colors[index] = color;
  return S_OK;
}

HRESULT CSuperListItemExtData::GetTextColor(int index, COLORREF* out) {
  const SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return E_FAIL;
  if (!out) return E_QZ_INVALIDARG;
  *out = 0;
  if (!InRange(index, SuperListItemStyleTable::kTextColorCount)) return E_QZ_INVALIDARG;
  *out = table->m_textColors[index];
  return S_OK;
}

HRESULT CSuperListItemExtData::SetTextColor(int index, COLORREF color) {
  if (!InRange(index, SuperListItemStyleTable::kTextColorCount)) return E_QZ_INVALIDARG;
  SuperListItemStyleTable* table = GetStyleTableForWrite();
  if (!table) return E_FAIL;
  table->m_textColors[index] = color;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetFont(int index, LPCWSTR face, int size, int weight) {
  if (!InRange(index, SuperListItemStyleTable::kFontCount)) return E_QZ_INVALIDARG;
  SuperListItemStyleTable* table = GetStyleTableForWrite();
  if (!table) return E_FAIL;
  table->m_fonts[index].SetFont(face, size, weight, 0, 0, 0, 0);
  return S_OK;
}

HRESULT CSuperListItemExtData::GetNameImagePath(BSTR* out) { return CopyText(out, m_nameImagePath); }

HRESULT CSuperListItemExtData::SetNameImage(const CString& path, const CString& tip) {
  m_nameImagePath = path;
  m_nameImageTip = tip;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetNameImageClickable(const int& clickable) {
  m_nameImageClickable = clickable;
  return S_OK;
}

HRESULT CSuperListItemExtData::GetStateImage(int index, COLORREF* color, BSTR* mainPath, BSTR* leftPath,
                                             BSTR* rightPath, int* mode) {
  const SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return E_FAIL;
  if (!InRange(index, SuperListItemStyleTable::kStateImageCount)) {
    if (color) *color = 0;
    if (mode) *mode = 0;
    return E_QZ_INVALIDARG;
  }
  const ItemStateImageRecord& record = table->m_stateImages[index];
  if (color) *color = record.m_backColor;
  if (mode) *mode = record.m_imageMode;
  HRESULT hr = S_OK;
  if (mainPath && FAILED(CopyText(mainPath, HeldImageFile(record.m_main)))) hr = E_OUTOFMEMORY;
  if (leftPath && FAILED(CopyText(leftPath, HeldImageFile(record.m_left)))) hr = E_OUTOFMEMORY;
  if (rightPath && FAILED(CopyText(rightPath, HeldImageFile(record.m_right)))) hr = E_OUTOFMEMORY;
  return hr;
}

HRESULT CSuperListItemExtData::SetStateImage(int index, COLORREF color, LPCWSTR mainPath, LPCWSTR, LPCWSTR,
                                             int mode) {
  if (!InRange(index, SuperListItemStyleTable::kStateImageCount)) return E_QZ_INVALIDARG;
  SuperListItemStyleTable* table = GetStyleTableForWrite();
  if (!table) return E_FAIL;
  ItemStateImageRecord& record = table->m_stateImages[index];
  record.m_backColor = color;
  LoadHeldImage(record.m_main, mainPath, FALSE, TRUE, 1);
  record.m_imageMode = mode;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetDataBinding(ILVItemDataBinding* binding, ILVItemDataSourse* source) {
  // The new binding is held before the old one is let go, so setting the
  // binding already held never frees it on the way.
  if (binding) binding->AddRef();
  ILVItemDataBinding* old = std::exchange(m_binding, binding);
  if (old) {
    old->DestroyDataBind();
    old->Release();
  }
  if (binding) binding->StartDataBind(source, static_cast<ISuperListItemDataExt*>(this));
  return S_OK;
}

HRESULT CSuperListItemExtData::GetDataBinding(ILVItemDataBinding** out) {
  if (!out) return E_QZ_INVALIDARG;
  if (m_binding) m_binding->AddRef();
  *out = m_binding;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetNewGroupHyperLink(LPCWSTR link) {
  for (ContactNtyIconInfo& icon : m_notifyIcons3) icon.m_newGroupHyperLink = link ? link : L"";
  return S_OK;
}

HRESULT CSuperListItemExtData::SetNotifyIconsVisible(BOOL visible) {
  for (ContactNtyIconInfo& icon : m_notifyIcons3) icon.m_bVisible = visible;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetUnreadCount(int count) {
  m_unreadCount = count;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetTribeVipFlag(int flag) {
  m_tribeVipFlag = flag;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetLargeTribeFlag(int flag) {
  m_largeTribeFlag = flag;
  return S_OK;
}

HRESULT CSuperListItemExtData::GetTopStatus(int* out) { return Out(out, m_topStatus); }

HRESULT CSuperListItemExtData::SetTopStatus(int status) {
  m_topStatus = status;
  return S_OK;
}

HRESULT CSuperListItemExtData::GetTradeStatus(int* out) { return Out(out, m_tradeStatus); }

HRESULT CSuperListItemExtData::SetTradeStatus(int status) {
  m_tradeStatus = status;
  return S_OK;
}

HRESULT CSuperListItemExtData::GetSpecialAttention(int* out) { return Out(out, m_specialAttention); }

HRESULT CSuperListItemExtData::SetSpecialAttention(int value) {
  m_specialAttention = value;
  return S_OK;
}

HRESULT CSuperListItemExtData::GetAtMe(int* out) { return Out(out, m_atMe); }

HRESULT CSuperListItemExtData::SetAtMe(int value) {
  m_atMe = value;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetEServiceInfo(LPCWSTR realName, int serviceCount, int basicStatus,
                                               int serviceStatus) {
  const HRESULT hr = SetEServiceRealName(realName);
  if (FAILED(hr)) return hr;
  m_serviceCount = serviceCount;
  m_basicStatus = basicStatus;
  m_serviceStatus = serviceStatus;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetEServiceRealName(LPCWSTR realName) {
  try {
    m_realName = realName ? realName : L"";
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

HRESULT CSuperListItemExtData::SetEServiceServiceCount(int count) {
  m_serviceCount = count;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetEServiceBasicStatus(int status) {
  m_basicStatus = status;
  return S_OK;
}

HRESULT CSuperListItemExtData::SetServiceStatus(int status) {
  m_serviceStatus = status;
  return S_OK;
}

const ContactNtyIconInfo* CSuperListItemExtData::FindNotifyIconAt(ISuperListItem* item, POINT point) const {
  if (!item) return nullptr;
  RECT own{0, 0, 0, 0};
  item->GetRect(&own);
  const POINT inOwn{point.x + own.left, point.y + own.top};
  if (const ContactNtyIconInfo* hit = FindIn(m_notifyIcons2, inOwn)) return hit;
  return FindIn(m_notifyIcons1, inOwn);
}

int CSuperListItemExtData::HitTestNotifyIcon(ISuperListItem* item, LONG x, LONG y, TOOLINFOW* info,
                                             const ContactNtyIconInfo** record) const {
  if (record) *record = nullptr;
  if (!item) return 1;
  RECT own{0, 0, 0, 0};
  item->GetRect(&own);
  // The row's origin in list coordinates.
  RECT origin{own.left, own.top, own.left, own.top};
  qz::items::AbsoluteRect(item, &origin);
  const ContactNtyIconInfo* hit = FindNotifyIconAt(item, POINT{x - origin.left, y - origin.top});
  if (!hit) return 1;
  if (info) {
    RECT r = hit->m_rcDraw;
    OffsetRect(&r, origin.left - own.left, origin.top - own.top);
    info->rect = r;
    info->lpszText = LPSTR_TEXTCALLBACKW;
  }
  if (record) *record = hit;
  return 0;
}

int CSuperListItemExtData::SetNotifyButtonCursor(ISuperListItem* item, POINT point) const {
  const ContactNtyIconInfo* hit = FindNotifyIconAt(item, point);
  if (!hit || !hit->m_isButton) return 0;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return 1;
}
