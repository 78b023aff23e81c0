// The font panel of the screen capture's text tool: it loads its own face
// box, size box and style toolbar (bold, italic, underline, colour,
// emoticons) from the theme, answers the same commands as the chat font
// bar, tells its owner of every change and opens the colour popup and the
// host's emoticon picker. It stores nothing in the settings.
#pragma once

#include "chattools/FontParams.h"
#include "frame/ImageHolder.h"
#include "frame/WTLWindowComponentImpl.h"
#include "ui/CommandFilter.h"
#include "ui/DataExchange.h"
#include "ui/NuMsgBusReceiver.h"

class CFontSetDialog : public CWTLWindowComponentImpl<CFontSetDialog>,
                       public CNuMsgBusReceiver,
                       public CUIDataExchange {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::FontSetDialog)

  static constexpr wchar_t kSkinFile[] = L"common\\fontsetting.xml";
  static constexpr wchar_t kContentId[] = L"ID_DLG_FONT_SETTING";
  static constexpr wchar_t kFaceBoxId[] = L"ID_COMBOBOX_FONTNAME";
  static constexpr wchar_t kSizeBoxId[] = L"ID_COMBOBOX_FONTSIZE";
  static constexpr wchar_t kEmotionItem[] = L"ID_SelectEmotion";
  static constexpr LONG kDefaultSize = 16;

  CFontSetDialog();
  ~CFontSetDialog() override;

  // The owner's parent decides: a child window under one, a popup without.
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  static constexpr bool kAddToParentBeforePostCreate = true;
  // Loads the content (bag creation).
  HRESULT OnPostCreate();
  // Skin creation: the framework's, then the content.
  HRESULT InternalCreate(IBinUIResource* resource) override;
  using CWTLWindowComponentImpl<CFontSetDialog>::InternalCreate;

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT ExchangeControls(IUIComponent* content, BOOL attach) override;
  HRESULT ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra, BOOL* handled) override;
  // The device-context form draws nothing; the surface form draws the
  // framework's background and then the background image over the client.
  HRESULT UIDrawBkGnd(HDC hdc, const RECT* rect) override;
  HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect) override;
  void OnFinalMessage(HWND hwnd) override;

  // What tests look at.
  IUIComponent* FaceBox() const { return m_faceBox.Get(); }
  IUIComponent* SizeBox() const { return m_sizeBox.Get(); }
  IUIComponent* ToolBar() const { return m_toolbar.Get(); }
  IUIComponent* HeldPopup() const { return m_link.popup; }

 private:
  HRESULT LoadContent();
  HRESULT RunCommand(LONG command, IXParam* bag);
  // Selects the box's entry `text` and gives its text back in `found`:
  // S_OK when found, S_FALSE when not (nothing changed).
  HRESULT SelectOffered(IUIComponent* box, LPCWSTR text, CString* found);
  void Fill();
  void OnSelectionChange(const UICommandInfo* info, LPARAM lParam);
  bool OnItemCommand(const UICommandInfo* info);
  void OpenEmotionPicker();

  CString m_faceName;
  LONG m_size = kDefaultSize;
  FontColorLink m_link;
  CUIControlPtr m_faceBox;
  CUIControlPtr m_sizeBox;
  CUIControlPtr m_toolbar;
  CUICommandFilter m_filter;
  ImageHolder m_background;
};
