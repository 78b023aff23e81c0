// The fixed 9 x 11 grid of the system emoticons in the chat window's
// emoticon popup. Hovering frames a cell, shows its tooltip and, after a
// pause, the enlarged preview; a click chooses the emoticon. The thumbnails
// are kept, as BMP, in one block the module stores and that is also written
// to the cache file "imageBuffer.dat"; later paints take them from it.
#pragma once

#include <string>
#include <vector>

#include "chattools/ColorMessages.h"
#include "chattools/EmotionScreenMgr.h"
#include "chattools/PreviewComponents.h"
#include "core/HostInterfaces.h"
#include "frame/DrawHelpers.h"
#include "frame/PropMap.h"
#include "frame/WTLWindowComponentImpl.h"
#include "frame/WindowStyleProp.h"

// Command 727's record: the point in, the cell and its full image out.
struct SysEmotionPointQuery {
  POINT point{0, 0};
  int32_t index = -1;
  std::wstring originalFile;
};

class CSysEmotionMgrWindow : public CWTLWindowComponentImpl<CSysEmotionMgrWindow>,
                             public IPropMap,
                             public IWindowStyleProp,
                             public IUIWin32MessageFilter {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::SysEmotionMgrWindow)
  DECLARE_COMPONENT_WND_CLASS(nullptr, 0, nullptr)

  static constexpr int kRows = 9;
  static constexpr int kColumns = 11;
  static constexpr int kCells = kRows * kColumns;
  static constexpr wchar_t kCacheFileName[] = L"imageBuffer.dat";
  static constexpr wchar_t kSelectMsg[] = L"im.ui.popupemotionmgr.selemotion";
  static constexpr wchar_t kCloseMsg[] = L"im.ui.popupemotionmgr.closewnd";

  CSysEmotionMgrWindow();
  ~CSysEmotionMgrWindow() override;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    return CWTLWindowComponentImpl<CSysEmotionMgrWindow>::QueryInterface(riid, out);
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  LONG GetWindowStyleText(VARIANT* v);
  LONG SetWindowStyleText(VARIANT v);
  LONG GetWindowExStyleText(VARIANT* v);
  LONG SetWindowExStyleText(VARIANT v);

  HRESULT InternalCreate(IXParam* bag) override;
  using CWTLWindowComponentImpl<CSysEmotionMgrWindow>::InternalCreate;
  HRESULT OnPostCreate();
  LRESULT OnCreate(CREATESTRUCTW* cs) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override;

  // What tests look at.
  const EmotionScreenMgr& Grid() const { return m_grid; }
  const std::vector<EmotionInfo>& Records() const { return m_records; }
  const std::string& Block() const { return m_block; }
  HWND ToolTipWindow() const { return m_tip; }
  int Hovered() const { return m_hovered; }
  const std::wstring& GroupName() const { return m_group; }
  // The preview rectangle of a hovered cell.
  RECT PreviewRect(int cell) const;

 private:
  void LoadRecords();
  void LoadImages(const std::wstring& folder);
  bool TakeImagesFromBlock();
  void RebuildCache(const std::wstring& path);
  bool ConvertIntoBlock(const EmotionInfo& info, std::string& block, int64_t blockLength);
  void WriteCacheFile(const std::wstring& path, const std::string& block);
  void SetupTips(size_t oldCount);
  std::wstring TipText(const EmotionInfo& info) const;

  void OnMouseMove(POINT pt);
  void OnMouseHover();
  void OnMouseLeave();
  void OnButtonUp(POINT pt);
  void HidePreview();
  HRESULT RunPointQuery(SysEmotionPointQuery* query);
  bool FetchItem(int index, EmotionInfo* info);

  IEmotionConfigPtr m_module;
  int m_hovered = -1;
  HWND m_tip = nullptr;
  PreviewComponents m_preview;
  EmotionScreenMgr m_grid;
  std::wstring m_group;
  std::vector<EmotionInfo> m_records;
  int m_pressed = -1;
  std::string m_block;
  ClientOriginOffset m_clientOrigin;
};
