// The list view's OLE drop target for files dragged in from outside the
// host: it takes exactly one file and hands the drop to the row under the
// cursor. It lives inside the view, which owns it, so its reference count
// is fixed.
#pragma once

#include "win/Ole.h"

class CSuperListView;

class CSupperListFileDrop final : public IDropTarget {
 public:
  explicit CSupperListFileDrop(CSuperListView* owner) : m_owner(owner) {}
  CSupperListFileDrop(const CSupperListFileDrop&) = delete;
  CSupperListFileDrop& operator=(const CSupperListFileDrop&) = delete;

  // IUnknown and IDropTarget answer this object; anything else E_NOINTERFACE.
  HRESULT QueryInterface(REFIID riid, void** out) override;
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  // Accepts (DROPEFFECT_LINK) a file list of exactly one name; anything
  // else leaves the drag refused until the next DragEnter.
  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;
  // The row under the point decides the effect.
  HRESULT DragOver(DWORD keyState, POINTL pt, DWORD* effect) override;
  HRESULT DragLeave() override { return S_OK; }
  // The row under the point takes the files (its OnDropFiles).
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;

  bool IsRefusing() const { return m_refuse; }

 private:
  CSuperListView* m_owner;
  bool m_refuse = false;
};
