// The hot-key settings list: names in their check boxes, combinations such
// as "Ctrl + Alt + Z", a row that may not change and one in conflict
// (hotkey_list.png).
#include "frame/HotKeyInfo.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "scenes/ChatToolsScenes.h"
#include "ui/HotKeyEdit.h"
#include "ui/UIHelper.h"
#include "win/Variant.h"

namespace {

// Writes the sample rows into a node tree and loads them with command 1062, then sends a second
// tree with command 1064 to flag the conflicting rows. The flags go last because they refer to
// rows by id.
HRESULT RunHotKeyListScene(SceneContext& context) {
  IUIComponent* backdrop = demo::MakeBackdrop(100, 100, 380, 190, RGB(255, 255, 255));
  if (!backdrop) return E_FAIL;
  // Remains the result if the list cannot be created.
  HRESULT hr = E_FAIL;
  {
    // The inner block ends the list's smart pointer before the backdrop is dropped. The list fills
    // 5 to 185 of the backdrop's 190, leaving 5 above and below.
    CComPtr<IUIComponent> list = demo::CreateChild(L"HotKeySetListView", backdrop, 0, 5, 380, 180);
    if (list) {
      struct Row {
        LONG type;
        LPCWSTR api, action, name;
        LONG use, enable;
        WORD mods, vk;
      };
      // The second and third rows share Ctrl + Alt + X, and the last has benable 0 and no
      // modifiers.
      const Row rows[] = {
          {1, L"capture", L"screencap", L"\u622A\u53D6\u5C4F\u5E55", 1, 1, HOTKEYF_CONTROL | HOTKEYF_ALT, 'Z'},
          {1, L"msg", L"extract", L"\u63D0\u53D6\u6D88\u606F", 1, 1, HOTKEYF_CONTROL | HOTKEYF_ALT, 'X'},
          {2, L"main", L"show", L"\u663E\u793A\u4E3B\u9762\u677F", 1, 1, HOTKEYF_CONTROL | HOTKEYF_ALT, 'X'},
          {3, L"lock", L"lock", L"\u9501\u5B9A", 0, 1, HOTKEYF_CONTROL | HOTKEYF_SHIFT, 'L'},
          {4, L"send", L"send", L"\u53D1\u9001\u6D88\u606F", 1, 0, 0, VK_RETURN}};
      IXParamPtr records = NewXParamPtr();
      XParamNodePtr root;
      records->GetRoot(&root);
      for (const Row& r : rows) {
        HotKeyInfo info;
        info.type = r.type;
        info.apiId = r.api;
        info.action = r.action;
        info.name = r.name;
        info.buse = r.use;
        info.benable = r.enable;
        info.fsModifiers = r.mods;
        info.vk = r.vk;
        XParamNodePtr node;
        // A node is made by the root, named and appended before its fields are written.
        root->CreateNode(&node);
        node->SetName(L"hotkey", -1);
        root->AppendChild(node);
        WriteHotKeyInfoNodes(node, info);
      }
      list->Execute(1062, records);
      list->Execute(1065, nullptr);
      // The host found the two Ctrl + Alt + X rows in conflict.
      IXParamPtr flags = NewXParamPtr();
      flags->GetRoot(&root);
      // An id is type, apiId and action run together: 2, "main" and "show" give "2mainshow"; 1,
      // "msg" and "extract" give "1msgextract".
      for (LPCWSTR key : {L"2mainshow", L"1msgextract"}) {
        XParamNodePtr item;
        root->CreateNode(&item);
        item->SetName(L"item", -1);
        root->AppendChild(item);
        item->SetBool(true);
        XParamNodeWriter id(L"id", item);
        // A named local, because its address is passed on in the next call.
        const CString text(key);
        WriteNamedItem(id, {nullptr, &text});
      }
      list->Execute(1064, flags);
      hr = context.Capture(backdrop->GetHWND(), "hotkey_list.png");
      // The child is destroyed while its parent window still exists.
      list->DestroyComponent();
    }
  }
  demo::DropBackdrop(backdrop);
  return hr;
}

const SceneRegistration s_scene("HotKeyList", "the hot-key settings list with a locked row and a conflict",
                                &RunHotKeyListScene);

}  // namespace
