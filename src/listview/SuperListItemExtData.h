// The extension record every row (but the tile) carries behind
// ISuperListItemDataExt, and the template that binds its style-table access
// to the row class's static table. Rows read the fields directly while
// drawing; the binding writes them through the interface.
#pragma once

#include <memory>
#include <vector>

#include "listview/LazyList.h"
#include "listview/PooledText.h"
#include "listview/SharedText.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItem.h"
#include "listview/SuperListItemDataExt.h"

// Most rows show no notify icons: an empty list is one null pointer.
using NotifyIconList = qz::rows::LazyList<ContactNtyIconInfo>;

// A row's rich signature: the record the binding sets, kept in less room
// (the icon path and the further text pooled, the signature shared with
// the rows that show the same one, the tooltip pairs allocated with the
// first). Reads field by field as the record does and converts back to one.
struct RowRichSignature {
  int nKind = 0;
  qz::rows::PooledText strIconPath;
  qz::rows::SharedText strSignature;
  qz::rows::PooledText strExtra;
  qz::rows::LazyList<CStringPair> listPairs;

  RowRichSignature& operator=(const RichSigntureInfo& info);
  operator RichSigntureInfo() const;  // NOLINT: reads as the record it keeps
};

struct _SuperListItemExtData {
  ILVItemDataBinding* m_binding = nullptr;  // one reference
  PortraitHolder m_portrait;                // read again from disk on first use after a set
  NotifyIconList m_notifyIcons1;            // "IconType" 0
  NotifyIconList m_notifyIcons2;            // "IconType" 1
  NotifyIconList m_notifyIcons3;            // "IconType" 2
  // Paths and tips are a handful of distinct texts across the rows: pooled.
  qz::rows::PooledText m_statusImagePath;
  qz::rows::PooledText m_nameImagePath;
  qz::rows::PooledText m_nameImageBackground{L"contactlist\\nodifybk.png"};
  qz::rows::PooledText m_nameImageTip;
  _bstr_t m_displayName;
  _bstr_t m_extraText;
  RowRichSignature m_richSignature;
  int m_grayText = 0;
  int m_nameImageClickable = 0;
  int m_value1 = 0;
  int m_unreadCount = 0;
  int m_tribeVipFlag = 0;
  int m_largeTribeFlag = 0;
  int m_topStatus = 0;
  int m_tradeStatus = 4;
  int m_specialAttention = 0;
  int m_atMe = 0;
  std::unique_ptr<SuperListItemStyleTable> m_privateStyle;
  // Run time, kept by the rows' drawing and mouse handling.
  RECT m_richSignatureIconRect{0, 0, 0, 0};
  int m_overNameImage = 0;
  int m_overRichSignatureIcon = 0;

  _SuperListItemExtData();
};

struct _EServiceListItemExtData {
  int m_basicStatus = 0;
  int m_serviceStatus = 0;
  int m_serviceCount = 0;
  // Empty texts, all sharing one buffer until set.
  _bstr_t m_realName{EmptyText()};  // the staff name of a sub-account
  // Absolute paths of the count bubble and the hang-up mark the my-group
  // rows draw.
  _bstr_t m_countBackPath{EmptyText()};
  _bstr_t m_hangupPath{EmptyText()};
  static const _bstr_t& EmptyText();
};

class CSuperListItemExtData : public ISuperListItemDataExt,
                              public _SuperListItemExtData,
                              public _EServiceListItemExtData {
 public:
  CSuperListItemExtData() = default;
  // Unbinds and releases the binding.
  ~CSuperListItemExtData() override;
  CSuperListItemExtData(const CSuperListItemExtData&) = delete;
  CSuperListItemExtData& operator=(const CSuperListItemExtData&) = delete;

  HRESULT GetPortrait(BSTR* out, LONG reserved) override;
  HRESULT SetPortrait(LPCWSTR path, LONG reserved) override;
  HRESULT GetGrayTextColor(int* out) override;
  HRESULT SetGrayTextColor(const int& value) override;
  HRESULT SetDisplayName(LPCWSTR name) override;
  HRESULT SetExtraText(LPCWSTR text) override;
  HRESULT SetRichSignatureInfo(const RichSigntureInfo& info) override;
  HRESULT SetValue1(const int& value) override;
  HRESULT GetStatusImagePath(BSTR* out) override;
  HRESULT SetStatusImagePath(const CString& path) override;
  HRESULT NotImplemented1(LONG) override { return E_NOTIMPL; }
  HRESULT SetContactNTYInfo(IUnknown* info) override;
  HRESULT SetNotifyIconLists(const CContactNtyIcons* icons) override;
  HRESULT GetColor(int index, COLORREF* out) override;
  HRESULT SetColor(int index, COLORREF color) override;
  HRESULT GetTextColor(int index, COLORREF* out) override;
  HRESULT SetTextColor(int index, COLORREF color) override;
  HRESULT NotImplemented2(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT SetFont(int index, LPCWSTR face, int size, int weight) override;
  HRESULT GetNameImagePath(BSTR* out) override;
  HRESULT SetNameImage(const CString& path, const CString& tip) override;
  HRESULT SetNameImageClickable(const int& clickable) override;
  HRESULT GetStateImage(int index, COLORREF* color, BSTR* mainPath, BSTR* leftPath, BSTR* rightPath,
                        int* mode) override;
  HRESULT SetStateImage(int index, COLORREF color, LPCWSTR mainPath, LPCWSTR ignored1, LPCWSTR ignored2,
                        int mode) override;
  HRESULT SetDataBinding(ILVItemDataBinding* binding, ILVItemDataSourse* source) override;
  HRESULT GetDataBinding(ILVItemDataBinding** out) override;
  HRESULT SetNewGroupHyperLink(LPCWSTR link) override;
  HRESULT SetNotifyIconsVisible(BOOL visible) override;
  HRESULT SetUnreadCount(int count) override;
  HRESULT SetTribeVipFlag(int flag) override;
  HRESULT SetLargeTribeFlag(int flag) override;
  HRESULT GetTopStatus(int* out) override;
  HRESULT SetTopStatus(int status) override;
  HRESULT GetTradeStatus(int* out) override;
  HRESULT SetTradeStatus(int status) override;
  HRESULT GetSpecialAttention(int* out) override;
  HRESULT SetSpecialAttention(int value) override;
  HRESULT GetAtMe(int* out) override;
  HRESULT SetAtMe(int value) override;
  HRESULT SetEServiceInfo(LPCWSTR realName, int serviceCount, int basicStatus, int serviceStatus) override;
  HRESULT SetEServiceRealName(LPCWSTR realName) override;
  HRESULT SetEServiceServiceCount(int count) override;
  HRESULT SetEServiceBasicStatus(int status) override;
  HRESULT SetServiceStatus(int status) override;

  // Notify-icon lookups of the row `item` that carries this record.
  // The icon whose drawn rectangle holds `point` (item coordinates): the
  // second list first, then the first; null when none.
  const ContactNtyIconInfo* FindNotifyIconAt(ISuperListItem* item, POINT point) const;
  // The icon under (x, y) in list coordinates: 1 when none; 0 when found,
  // with its drawn rectangle in list coordinates and the text-callback text
  // in `info` (when given) and the record in `record` (when given).
  int HitTestNotifyIcon(ISuperListItem* item, LONG x, LONG y, TOOLINFOW* info,
                        const ContactNtyIconInfo** record) const;
  // The hand cursor over a button icon at `point` (item coordinates): 1
  // when set, else 0.
  int SetNotifyButtonCursor(ISuperListItem* item, POINT point) const;
};

// Binds the style-table access to T's static table (T::GetClassStyleTable())
// and forwards the object operations to T's ISuperListItem.
template <class T>
class CSuperListItemExtDataImpl : public CSuperListItemExtData {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override { return Item()->QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Item()->QueryInterface(iid, out); }
  ULONG AddRef() override { return Item()->AddRef(); }
  ULONG Release() override { return Item()->Release(); }

  SuperListItemStyleTable* GetStyleTable() override {
    return m_privateStyle ? m_privateStyle.get() : &T::GetClassStyleTable();
  }
  SuperListItemStyleTable* GetStyleTableForWrite() override {
    if (!m_privateStyle) m_privateStyle = T::GetClassStyleTable().Clone();
    return m_privateStyle.get();
  }

 private:
  ISuperListItem* Item() { return static_cast<ISuperListItem*>(static_cast<T*>(this)); }
};
