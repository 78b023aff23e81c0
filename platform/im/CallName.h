// The name of a counted host call ("Contact.11", "IMCM_GetStatusImg"),
// interned once per process. Its dense id picks the call's counter and
// switch in a model without hashing the name or taking a lock, so a call
// site keeps one as a static:
//
//   static const qz::im::CallName kName(L"IMCM_IsTopUser");
//
// or writes QZ_CALL_NAME(L"IMCM_IsTopUser"), which makes that static.
// Interning is thread-safe; an interned name lives until the process ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qz::im {

class CallName {
 public:
  // Ids are below this; interning one more distinct name throws
  // std::length_error.
  static constexpr uint32_t kMaxNames = 1u << 16;

  explicit CallName(std::wstring_view name) : id_(Intern(name)), name_(NameOf(id_)) {}

  uint32_t Id() const { return id_; }
  // The interned text, NUL-terminated.
  const wchar_t* c_str() const { return name_.data(); }
  std::wstring_view View() const { return name_; }

  // The id of `name`, interned on first use.
  static uint32_t Intern(std::wstring_view name);
  // The id of `name` if it was ever interned; interns nothing.
  static std::optional<uint32_t> Find(std::wstring_view name);
  // The interned text of an id that Intern gave.
  static std::wstring_view NameOf(uint32_t id);

 private:
  uint32_t id_;
  std::wstring_view name_;
};

}  // namespace qz::im

// A call site's own interned name (a function-local static, made once).
#define QZ_CALL_NAME(literal)                                 \
  ([]() -> const ::qz::im::CallName& {                        \
    static const ::qz::im::CallName qz_call_name_(literal);   \
    return qz_call_name_;                                     \
  }())
