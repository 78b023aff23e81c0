// binding_dump: builds the contact list of a fixture the way a host does
// and prints it, one row a line, then the binding's records.
//
//   binding_dump --fixture F --view NAME --mode N [--ids 5,7] [--item-mode M]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "binding/BindingTreeText.h"
#include "binding/CMLVDataBinding.h"
#include "host/ContactObjects.h"
#include "host/StandInHost.h"
#include "listview/SuperListView.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Pump.h"
#include "win/User.h"
#include "win/Utf.h"

namespace {

// Exit code 2 marks a bad command line; failures after parsing return 1.
int Usage() {
  std::fprintf(stderr,
               "usage: binding_dump --fixture F --view NAME --mode N [--ids 5,7] [--item-mode M] "
               "[--group-type T]\n");
  return 2;
}

// Accepts decimal ids separated by single commas. "5,7" gives 5, then start moves to 2 and gives
// 7. On failure the ids parsed so far stay in the vector, which is harmless here because the
// caller exits.
bool ParseIds(const std::string& text, std::vector<__int64>& ids) {
  size_t start = 0;
  // The test is <= so that a trailing comma is noticed: after "5," start equals the size, the part
  // is empty and the text is refused.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (part.empty()) return false;
    char* end = nullptr;
    const long long id = std::strtoll(part.c_str(), &end, 10);
    // strtoll stops at the first character it can't use, so anything left over, as in "5x",
    // refuses the list.
    if (!end || *end) return false;
    ids.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string fixture, view;
  int mode = 1, itemMode = 0, groupType = CMLNT_Group;
  std::vector<__int64> ids;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Options come in pairs, so a last argument without a value ends in the usage text, whatever
    // it is.
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--fixture") {
      fixture = value;
    } else if (arg == "--view") {
      view = value;
    } else if (arg == "--mode") {
      mode = std::atoi(value.c_str());
    } else if (arg == "--item-mode") {
      itemMode = std::atoi(value.c_str());
    } else if (arg == "--group-type") {
      groupType = std::atoi(value.c_str());
    } else if (arg == "--ids") {
      if (!ParseIds(value, ids)) return Usage();
    } else {
      return Usage();
    }
  }
  // The mode is cast to GroupBuildMode further down, so its range is checked here.
  if (fixture.empty() || view.empty() || mode < 0 || mode > 3) return Usage();

  qz::host::StandInHostOptions options;
  qz::host::StandInHost host(options);
  if (FAILED(host.Status())) {
    std::fprintf(stderr, "binding_dump: the stand-in host did not start\n");
    return 1;
  }
  qz::ui::SetThemeRoot(host.ThemeFolder().c_str());
  std::wstring error;
  if (!host.LoadFixture(fixture, error)) {
    std::fprintf(stderr, "binding_dump: %s\n", qz::WideToUtf8(error).c_str());
    return 1;
  }

  auto* list = new CSuperListView;
  list->InternalSetClass(L"QzUI.SuperListView");
  // This reference keeps the view alive until the Release on either way out.
  list->InternalAddRef();
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  bag->SetValue(L"Left", _variant_t(0L));
  bag->SetValue(L"Top", _variant_t(0L));
  bag->SetValue(L"Width", _variant_t(260L));
  bag->SetValue(L"Height", _variant_t(600L));
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP)));
  const HRESULT created = list->CreateComponent(bag);
  bag->Release();
  if (FAILED(created)) {
    std::fprintf(stderr, "binding_dump: no list view (0x%08X)\n", static_cast<unsigned>(created));
    list->Release();
    return 1;
  }

  CCMLVDataBinding* binding = CCMLVDataBinding::_CreateInstance();
  auto buildMode = static_cast<CCMLVDataBinding::GroupBuildMode>(mode);
  // The binding is configured before it is attached, since the tree is printed straight after
  // attaching, with no pump in between. Without --ids the list is empty.
  binding->SetGroupsBuildMode(buildMode, ids);
  binding->SetSuperListViewType(static_cast<_SuperListViewType>(itemMode));
  binding->SetNodeType(CMLNT_User, static_cast<_CMListNodeType_T>(groupType));
  list->AttachDataBinding(binding, static_cast<ILVDataSourse*>(host.Model().Manager().p), CString(qz::Utf8ToWide(view)));

  std::fputs(bindingtest::TreeText(list).c_str(), stdout);
  std::fputs(bindingtest::RecordsText(binding).c_str(), stdout);

  // Detaching comes after both prints, which need the attached state, and before the binding's own
  // reference is dropped.
  list->AttachDataBinding(nullptr, nullptr, CString());
  binding->Release();
  list->DestroyComponent();
  list->Release();
  // Handles messages left by the teardown while the host still exists; it is destroyed on return.
  qz::win::PumpMessages();
  return 0;
}
