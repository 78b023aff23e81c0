// Arbitrary text as a folder session's failed-file list: read into the
// ordered list, put into a report list by its commands, and exported; the
// export is the byte-order mark and whole UTF-16LE code units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "filetransfer/TransFailedFileListDlg.h"
#include "frame/XParamHelpers.h"
#include "filetransfer/TransferRecords.h"
#include "ui/ReportList.h"
#include "ui/UIHelper.h"
#include "ui/XParamXml.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IUIComponent* list = [] {
    IUIComponent* c = nullptr;
    CUIHelper::CreateComponent(L"ReportList", nullptr, nullptr, &c);
    return c;  // lives for the process
  }();
  const std::wstring text = qz::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  IXParam* bag = nullptr;
  if (FAILED(CreateXParam(&bag))) return 0;
  FailedFileMap files;
  if (SUCCEEDED(FromXmlTextEx(bag, text.c_str(), static_cast<int>(text.size()))) &&
      SUCCEEDED(ReadFailedFileList(bag, files))) {
    if (list) {
      IXParamPtr row = NewXParamPtr();
      LONG n = 0;
      for (const auto& [path, reason] : files) {
        SetBagTyped(row, L"Item", VT_I4, n);
        SetBagString(row, L"String", path.c_str());
        list->Execute(UI_CMD_REPORT_INSERT_ITEM, row);
        SetBagTyped(row, L"SubItem", VT_I4, 1);
        SetBagString(row, L"Text", reason.c_str());
        list->Execute(UI_CMD_REPORT_SET_ITEM_TEXT, row);
        ++n;
      }
    }
    const std::string bytes = FailedFileExportBytes(files);
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE' || bytes.size() % 2 != 0) std::abort();
  }
  bag->Release();
  return 0;
}
