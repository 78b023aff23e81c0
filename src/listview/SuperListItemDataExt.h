// The extension data of a row ("IID.QzContactItem"): what the contact-list
// binding pushes into the row (portrait, texts, signature, status image,
// notify icons, top and trade status, customer-service fields, the row's
// binding) and access to the row class's style table with a private copy
// on first write. Operations are listed in slot order.
#pragma once

#include "binding/LVDataBinding.h"
#include "im/ContactNtyIcons.h"
#include "frame/StringRecords.h"
#include "listview/SuperListItemStyleTable.h"
#include "ui/UIObject.h"
#include "win/BStr.h"

struct ISuperListItemDataExt : IUIObject {
  using IUIObject::QueryInterface;

  // The portrait's image path; the second value is ignored.
  virtual HRESULT GetPortrait(BSTR* out, LONG reserved) = 0;
  // Sets the portrait's path; its file is read again when the picture is
  // next drawn or asked for. The second value is ignored.
  virtual HRESULT SetPortrait(LPCWSTR path, LONG reserved) = 0;
  virtual HRESULT GetGrayTextColor(int* out) = 0;
  virtual HRESULT SetGrayTextColor(const int& value) = 0;
  virtual HRESULT SetDisplayName(LPCWSTR name) = 0;
  virtual HRESULT SetExtraText(LPCWSTR text) = 0;
  virtual HRESULT SetRichSignatureInfo(const RichSigntureInfo& info) = 0;
  virtual HRESULT SetValue1(const int& value) = 0;
  virtual HRESULT GetStatusImagePath(BSTR* out) = 0;
  virtual HRESULT SetStatusImagePath(const CString& path) = 0;
  // E_NOTIMPL.
  virtual HRESULT NotImplemented1(LONG value) = 0;
  // Reads the notify icons from the bag `info` (its root's "IconList", one
  // child per icon; or an unnamed node below the root, one "IconList" child
  // per icon) into the three lists by "IconType"; null clears the first and
  // second lists only.
  virtual HRESULT SetContactNTYInfo(IUnknown* info) = 0;
  // Refills the first and second lists from `icons` (types 0 and 1; null
  // just clears them); the third list is left alone.
  virtual HRESULT SetNotifyIconLists(const CContactNtyIcons* icons) = 0;
  // Colour 0..2 of the style table.
  virtual HRESULT GetColor(int index, COLORREF* out) = 0;
  virtual HRESULT SetColor(int index, COLORREF color) = 0;
  // Text colour 0..12.
  virtual HRESULT GetTextColor(int index, COLORREF* out) = 0;
  virtual HRESULT SetTextColor(int index, COLORREF color) = 0;
  // E_NOTIMPL.
  virtual HRESULT NotImplemented2(LONG a, LONG b, LONG c, LONG d) = 0;
  // Font 0..12: face, GDI height and weight.
  virtual HRESULT SetFont(int index, LPCWSTR face, int size, int weight) = 0;
  virtual HRESULT GetNameImagePath(BSTR* out) = 0;
  virtual HRESULT SetNameImage(const CString& path, const CString& tip) = 0;
  virtual HRESULT SetNameImageClickable(const int& clickable) = 0;
  // State record 0..3: colour, the main, left and right image paths and the
  // image mode; each out may be null.
  virtual HRESULT GetStateImage(int index, COLORREF* color, BSTR* mainPath, BSTR* leftPath, BSTR* rightPath,
                                int* mode) = 0;
  // Sets state record 0..3's colour, main image and mode (left and right
  // stay; the two paths between are ignored).
  virtual HRESULT SetStateImage(int index, COLORREF color, LPCWSTR mainPath, LPCWSTR ignored1, LPCWSTR ignored2,
                                int mode) = 0;
  // Unbinds and lets go of the old binding, keeps `binding` and starts it
  // with `source` and this record.
  virtual HRESULT SetDataBinding(ILVItemDataBinding* binding, ILVItemDataSourse* source) = 0;
  // The binding with a reference added (null when none).
  virtual HRESULT GetDataBinding(ILVItemDataBinding** out) = 0;
  // Set on every record of the third list.
  virtual HRESULT SetNewGroupHyperLink(LPCWSTR link) = 0;
  virtual HRESULT SetNotifyIconsVisible(BOOL visible) = 0;
  virtual HRESULT SetUnreadCount(int count) = 0;
  virtual HRESULT SetTribeVipFlag(int flag) = 0;
  virtual HRESULT SetLargeTribeFlag(int flag) = 0;
  virtual HRESULT GetTopStatus(int* out) = 0;
  virtual HRESULT SetTopStatus(int status) = 0;
  virtual HRESULT GetTradeStatus(int* out) = 0;
  virtual HRESULT SetTradeStatus(int status) = 0;
  virtual HRESULT GetSpecialAttention(int* out) = 0;
  virtual HRESULT SetSpecialAttention(int value) = 0;
  virtual HRESULT GetAtMe(int* out) = 0;
  virtual HRESULT SetAtMe(int value) = 0;
  // Real name, service count, basic status, service status.
  virtual HRESULT SetEServiceInfo(LPCWSTR realName, int serviceCount, int basicStatus, int serviceStatus) = 0;
  virtual HRESULT SetEServiceRealName(LPCWSTR realName) = 0;
  virtual HRESULT SetEServiceServiceCount(int count) = 0;
  virtual HRESULT SetEServiceBasicStatus(int status) = 0;
  virtual HRESULT SetServiceStatus(int status) = 0;
  // The table to read: the private copy when there is one, else the class's.
  virtual SuperListItemStyleTable* GetStyleTable() = 0;
  // The private copy, made from the class's table on first use.
  virtual SuperListItemStyleTable* GetStyleTableForWrite() = 0;
};
QZ_DECLARE_IID(ISuperListItemDataExt, "{8D1B4C2E-6A3F-4E57-9B10-2C7D5E9A4F33}");
