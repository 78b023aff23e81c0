// The system emoticon grid: 9 x 11 sample faces, a hovered cell framed with
// its tooltip and the enlarged preview (system_emotions.png); and the image
// board: two selected cells, a colour mark, the hover look and a flash
// frame (image_board.png).
#include "chattools/ImageBoard.h"
#include "chattools/SysEmotionMgrWindow.h"
#include "scenes/ChatToolsScenes.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"
#include "win/CommCtrl.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/Variant.h"

namespace {

namespace input = qz::win::input;

// Drives two chat-tool windows, the emoticon grid and the image board, and captures each on a
// white backdrop. Both runs follow one path: make the backdrop, create the child on it, act on the
// child with simulated input or numbered commands, capture, destroy the child and then drop the
// backdrop. CellCentre links the two worlds by turning a cell's rectangle into the screen point
// the input calls take. hr starts as E_FAIL, so a child that is missing or of another class is
// reported as a failure after the same cleanup.
POINT CellCentre(HWND hwnd, const RECT& r) {
  return demo::ScreenPointOf(hwnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

HRESULT RunSystemEmotionsScene(SceneContext& context) {
  IUIComponent* backdrop = demo::MakeBackdrop(100, 100, 342, 274, RGB(255, 255, 255));
  if (!backdrop) return E_FAIL;
  HRESULT hr = E_FAIL;
  {
    CComPtr<IUIComponent> grid = demo::CreateChild(L"SysEmotionMgrWindow", backdrop, 1, 2, 339, 270);
    // The interface does not offer Grid() or ToolTipWindow(), so the concrete class is needed; the
    // cast gives null for any other component.
    auto* window = grid ? dynamic_cast<CSysEmotionMgrWindow*>(CUIComponent::FromInterface(grid)) : nullptr;
    if (window) {
      // Kept in a named local so that it lives until the capture below is done.
      const demo::EmotionPreview preview = demo::AttachEmotionPreview(grid);
      UpdateWindow(grid->GetHWND());
      const int cell = 23;
      const POINT pt = CellCentre(grid->GetHWND(), window->Grid().GetBigRect(cell));
      input::MoveTo(pt);
      // The pump would offer the move to the window's filter, which relays it
      // to the tooltip.
      POINT client = pt;
      // WM_MOUSEMOVE carries client coordinates in its lParam while MSG::pt is in screen
      // coordinates, so the point is needed in both forms.
      ScreenToClient(grid->GetHWND(), &client);
      MSG msg{grid->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), 0, pt};
      qz::win::ApplyMessageFilters(msg);
      // Gives the tooltip time to come up. One that is still hidden afterwards is left out of the
      // capture.
      qz::win::RunFor(700);
      std::vector<HWND> windows{backdrop->GetHWND()};
      if (IsWindowVisible(window->ToolTipWindow())) windows.push_back(window->ToolTipWindow());
      hr = demo::CaptureTogether(context, windows, "system_emotions.png", 4);
    }
    if (grid) grid->DestroyComponent();
  }
  demo::DropBackdrop(backdrop);
  return hr;
}

HRESULT RunImageBoardScene(SceneContext& context) {
  IUIComponent* backdrop = demo::MakeBackdrop(100, 100, 330, 100, RGB(255, 255, 255));
  if (!backdrop) return E_FAIL;
  HRESULT hr = E_FAIL;
  {
    CComPtr<IUIComponent> c = demo::CreateChild(L"ImageBoard", backdrop, 5, 5, 320, 90);
    auto* board = c ? dynamic_cast<CImageBoard*>(CUIComponent::FromInterface(c)) : nullptr;
    if (board) {
      c->UIProperty()->SetProperty(L"BackgroundColor", _variant_t(static_cast<LONG>(RGB(255, 255, 255))));
      IXParam* bag = nullptr;
      // bag is a raw pointer that owns one reference, so each CreateXParam is paired with a
      // Release before the variable is used again.
      CreateXParam(&bag);
      const std::pair<LPCWSTR, LONG> grid[] = {{L"Columns", 10}, {L"Rows", 2}, {L"Width", 30}, {L"Height", 30},
                                               {L"PaddingX", 3}, {L"PaddingY", 3}, {L"MarginX", 1}, {L"MarginY", 1}};
      for (const auto& [k, v] : grid) bag->SetValue(k, _variant_t(v));
      c->Execute(1175, bag);
      bag->Release();
      for (int i = 0; i < 16; ++i) {
        CreateXParam(&bag);
        // The host hands full paths.
        wchar_t name[64];
        // Takes every fifth face: i = 0, 1, 15 give 000.png, 005.png and 075.png. The 16 images
        // fit the 10 x 2 = 20 cells set above.
        swprintf(name, 64, L"samples\\emotions\\sys\\%03d.png", i * 5);
        const CString path = MakeAbsoluteThemePath(0, name, nullptr);
        bag->SetValue(L"Path", _variant_t(path.GetString()));
        bag->SetValue(L"Desc", _variant_t(name));
        c->Execute(1180, bag);
        bag->Release();
      }
      CreateXParam(&bag);
      bag->SetValue(L"Enable", _variant_t(1L));
      c->Execute(1174, bag);
      bag->Release();
      UpdateWindow(c->GetHWND());
      // Two selected cells (a click and a Ctrl-click), a red mark, a flash.
      input::Click(CellCentre(c->GetHWND(), board->OuterRect(2)));
      // The second flag is Ctrl. It has to be cleared after the click, or later input would still
      // count as Ctrl-held.
      input::SetModifiers(false, true, false);
      input::Click(CellCentre(c->GetHWND(), board->OuterRect(4)));
      input::SetModifiers(false, false, false);
      CreateXParam(&bag);
      bag->SetValue(L"Index", _variant_t(1L));
      c->Execute(1176, bag);
      bag->Release();
      qz::win::RunFor(320);
      // Moved after the clicks, so the hover look falls on cell 12, apart from the selected cells
      // 2 and 4.
      input::MoveTo(CellCentre(c->GetHWND(), board->OuterRect(12)));
      CreateXParam(&bag);
      bag->SetValue(L"Index", _variant_t(7L));
      bag->SetValue(L"Color", _variant_t(static_cast<LONG>(RGB(230, 30, 30))));
      c->Execute(1179, bag);
      bag->Release();
      // The backdrop is captured, not the board, which gives the 320 x 90 board a margin of 5 on
      // each side.
      hr = context.Capture(backdrop->GetHWND(), "image_board.png");
      CreateXParam(&bag);
      c->Execute(1177, bag);
      bag->Release();
    }
    if (c) c->DestroyComponent();
  }
  demo::DropBackdrop(backdrop);
  return hr;
}

const SceneRegistration s_system("SystemEmotions", "the system emoticon grid with a hovered face, its tip and preview",
                                 &RunSystemEmotionsScene);
const SceneRegistration s_board("ImageBoard", "the image board: selection, a colour mark, hover and a flash frame",
                                &RunImageBoardScene);

}  // namespace
