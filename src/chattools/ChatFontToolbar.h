// The font bar of the chat input: a face box, a size box and a toolbar
// (bold, italic, underline, colour, close) from the host's skin. It keeps
// the face, size and colour, answers the host's commands about them, opens
// the colour popup and tells its owner of every change the user makes.
#pragma once

#include "chattools/FontParams.h"
#include "frame/WTLWindowComponentImpl.h"
#include "ui/DataExchange.h"
#include "ui/NuMsgBusReceiver.h"

class CChatFontToolbar : public CWTLWindowComponentImpl<CChatFontToolbar>,
                         public CNuMsgBusReceiver,
                         public CUIDataExchange {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::ChatFontToolbar)

  static constexpr wchar_t kFaceBoxId[] = L"ID_FontNameList";
  static constexpr wchar_t kSizeBoxId[] = L"ID_FontSizeList";
  static constexpr wchar_t kCloseItem[] = L"ID_CLOSE_BUTTON";
  // The size before the owner sets one: a size the list offers.
  static constexpr LONG kDefaultSize = 12;

  CChatFontToolbar();
  ~CChatFontToolbar() override;

  static void AddClassProperties(CUIComponentPropertyMap2& map);

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  HRESULT ExchangeControls(IUIComponent* content, BOOL attach) override;
  // Showing fills the boxes (once), as WM_SHOWWINDOW does.
  HRESULT UIShowComponent(BOOL show) override;
  HRESULT ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra, BOOL* handled) override;

  LONG GetFaceName(VARIANT* v);
  LONG SetFaceName(VARIANT v);
  LONG GetFontSize(VARIANT* v);
  LONG SetFontSize(VARIANT v);
  LONG GetBottomLine(VARIANT* v);
  LONG SetBottomLine(VARIANT v);
  LONG GetBottomLineColor(VARIANT* v);
  LONG SetBottomLineColor(VARIANT v);

  // What tests look at.
  IUIComponent* FaceBox() const { return m_faceBox; }
  IUIComponent* SizeBox() const { return m_sizeBox; }
  IUIComponent* ToolBar() const { return m_toolbar.Get(); }
  IUIComponent* HeldPopup() const { return m_link.popup; }

 private:
  HRESULT RunCommand(LONG command, IXParam* bag);
  void FindBoxes();
  void OnShown();
  HRESULT FillFaces();
  HRESULT FillSizes();
  void OnSelectionChange(const UICommandInfo* info, LPARAM lParam);
  void OnItemCommand(const UICommandInfo* info, BOOL* handled);

  CComPtr<IUIComponent> m_faceBox;
  CComPtr<IUIComponent> m_sizeBox;
  CUIControlPtr m_toolbar;
  CString m_faceName;
  LONG m_size = kDefaultSize;
  FontColorLink m_link;
  LONG m_bottomLine = 0;
  ULONG m_bottomLineColor = 0;
};
