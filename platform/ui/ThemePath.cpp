/*
 * Builds full paths from the theme folder, an optional package subfolder and a relative path. The
 * public functions funnel into Resolve or Append, which work on a copy of the root, so the mutex
 * is held just while the root is read or replaced and not during file or context calls.
 */
#include "ui/ThemePath.h"

#include <cwchar>
#include <mutex>
#include <string>

#include "win/Files.h"
#include "win/PathMap.h"

namespace {

constexpr wchar_t kResDbPrefix[] = L"resdb://";
constexpr size_t kResDbPrefixLen = 8;

std::mutex& RootMutex() {
  static std::mutex m;
  return m;
}
std::wstring& Root() {
  static std::wstring root;
  return root;
}

// Ignores case. The test for a null character ends the loop inside a short string: "res" stops at
// index 3.
bool IsResDb(LPCWSTR path) {
  if (!path) return false;
  for (size_t i = 0; i < kResDbPrefixLen; ++i) {
    if (!path[i] || qz::paths::FoldCase(path[i]) != qz::paths::FoldCase(kResDbPrefix[i])) return false;
  }
  return true;
}

// Joins parts with "\\", dropping separators doubled at the seams.
void Append(std::wstring& out, LPCWSTR part) {
  if (!part || !*part) return;
  while (qz::paths::IsSeparator(*part)) ++part;
  if (!*part) return;
  // Adds a separator only when out does not end in one, so "D:\\theme" and "D:\\theme\\" both give
  // "D:\\theme\\a.png" for "\\a.png".
  if (!out.empty() && !qz::paths::IsSeparator(out.back())) out.push_back(L'\\');
  out.append(part);
}

}  // namespace

namespace qz::ui {

void SetThemeRoot(LPCWSTR root) {
  std::lock_guard<std::mutex> guard(RootMutex());
  Root() = root ? root : L"";
}

CString GetThemeRoot() {
  std::lock_guard<std::mutex> guard(RootMutex());
  return CString(Root());
}

LPCWSTR GetDefaultFontName() { return L"Sans"; }

bool IsAbsoluteResPath(LPCWSTR path) {
  if (!path || !*path) return false;
  if (qz::paths::IsSeparator(path[0])) return true;
  // path[1] can be read because path[0] is known not to be the terminator.
  if (path[1] == L':' && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')))
    return true;
  return IsResDb(path);
}

}  // namespace qz::ui

namespace {

// An absolute path wins over root and package, and so works with no root set. An empty result
// means that a relative path had no root.
std::wstring Resolve(const std::wstring& root, LPCWSTR package, LPCWSTR path) {
  if (qz::ui::IsAbsoluteResPath(path)) return path;
  if (root.empty()) return std::wstring();
  std::wstring out = root;
  Append(out, package);
  Append(out, path);
  return out;
}

}  // namespace

CString MakeAbsoluteThemePath(LONG theme, LPCWSTR path, LPCWSTR package) {
  (void)theme;
  if (!path || !*path) return CString();
  return CString(Resolve(qz::ui::GetThemeRoot().GetString(), package, path));
}

HRESULT MakeAbsoluteResPath(IUIResContext* context, LPCWSTR package, LPCWSTR path, CString& out) {
  // Emptied before path is read, so path must not point into out.
  out.Empty();
  if (!path || !*path) return E_QZ_INVALIDARG;
  std::wstring root;
  if (context) {
    BSTR r = nullptr;
    HRESULT hr = context->GetRoot(&r);
    if (FAILED(hr)) return hr;
    // A null root with a success code counts as empty, so a relative path then ends in E_FAIL.
    if (r) root.assign(r, SysStringLen(r));
    SysFreeString(r);
  } else {
    root = qz::ui::GetThemeRoot().GetString();
  }
  std::wstring full = Resolve(root, package, path);
  if (full.empty()) return E_FAIL;
  out = CString(std::move(full));
  return S_OK;
}

HRESULT GetTempResFile(LPCWSTR path, CString& out) {
  out.Empty();
  if (!path || !*path) return E_QZ_INVALIDARG;
  if (!IsResDb(path)) {
    out = path;
    return S_OK;
  }
  std::wstring root = qz::ui::GetThemeRoot().GetString();
  if (root.empty()) return E_FAIL;
  std::wstring file = root;
  Append(file, path + kResDbPrefixLen);
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return STG_E_FILENOTFOUND;
  out = CString(std::move(file));
  return S_OK;
}
