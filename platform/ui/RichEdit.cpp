/*
 * Holds plain text and a list of embedded objects, each tied to a character position, and paints
 * the objects as framed boxes under the text. Rich text is reduced to plain text in a single pass
 * and then stored like other text. WM_SETTEXT, the text commands and the caption properties meet
 * in SetText; changes to the content are reported through ContentChanged, which repaints and, if
 * the event mask asks for it, tells the parent the height wanted. The object list is reference
 * counted and may outlive the control, which detaches it on destruction.
 */
#include "ui/RichEdit.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <vector>

#include "draw/XBrush.h"
#include "draw/XFont.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "ui/UIVariant.h"
#include "win/CodePage.h"

using namespace qz::ui::detail;
using qz::ui::controls::BagInteger;
using qz::ui::controls::BagString;

// ---- rich text ---------------------------------------------------------------------

namespace qz::ui::detail {

namespace {

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Destinations whose content is not text to show.
bool IsSkippedDestination(const std::wstring& word) {
  static const wchar_t* const kSkipped[] = {
      L"fonttbl",   L"colortbl",  L"stylesheet", L"info",       L"pict",      L"object",    L"objdata",
      L"objclass",  L"header",    L"footer",     L"headerl",    L"headerr",   L"headerf",   L"footerl",
      L"footerr",   L"footerf",   L"footnote",   L"fldinst",    L"themedata", L"colorschememapping",
      L"latentstyles", L"datastore", L"xmlnstbl", L"listtable", L"listoverridetable", L"rsidtbl",
      L"generator", L"filetbl",   L"revtbl",     L"pgdsctbl",   L"mmathPr",   L"shppict",   L"nonshppict",
      L"bkmkstart", L"bkmkend",   L"private",    L"result",     L"xe",        L"tc",        L"template"};
  for (const wchar_t* s : kSkipped)
    if (word == s) return true;
  return false;
}

// The state that belongs to a brace group: it is copied when a group opens and restored when it
// closes, so a nested group inherits both values and cannot change its parent's.
struct GroupState {
  bool skip = false;
  int uc = 1;
};

// Walks the input once. Escaped bytes collect in m_bytes and are decoded together, because one
// character may take several bytes; anything else that can produce text flushes them first, which
// keeps the output in order.
class RtfReader {
 public:
  RtfReader(std::wstring_view in, UINT codePage) : m_in(in), m_codePage(codePage) {}

  std::wstring Read() {
    size_t i = 0;
    while (i < m_in.size()) {
      const wchar_t c = m_in[i];
      if (c == L'{') {
        Flush();
        m_stack.push_back(m_cur);
        ++i;
      } else if (c == L'}') {
        Flush();
        // A closing brace without a partner keeps the current state, so unbalanced input is read
        // on to its end.
        if (!m_stack.empty()) {
          m_cur = m_stack.back();
          m_stack.pop_back();
        }
        // Fallback characters do not reach past their group, so text after the brace is not
        // swallowed.
        m_pendingSkip = 0;
        ++i;
      } else if (c == L'\\') {
        i = ControlAt(i + 1);
      } else if (c == L'\r' || c == L'\n') {
        ++i;
      } else {
        Flush();
        Char(c);
        ++i;
      }
    }
    Flush();
    return m_out;
  }

 private:
  // One control word or symbol after a backslash at `i`; returns the index after it.
  size_t ControlAt(size_t i) {
    if (i >= m_in.size()) return i;
    const wchar_t c = m_in[i];
    if (c == L'\'') {
      int hi = i + 1 < m_in.size() ? HexValue(m_in[i + 1]) : -1;
      int lo = i + 2 < m_in.size() ? HexValue(m_in[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::min(m_in.size(), i + 3);  // a malformed escape shows nothing
      if (m_pendingSkip > 0) {
        --m_pendingSkip;
      } else if (!m_cur.skip) {
        // \'41 gives 4 * 16 + 1 = 65, the letter A in ASCII-based code pages.
        m_bytes.push_back(static_cast<char>(hi * 16 + lo));
      }
      return i + 3;
    }
    // Runs before the control takes effect, so bytes already collected are decoded with the code
    // page in force when they were read, even if this word is \ansicpg.
    Flush();
    if (!IsLetter(c)) {
      switch (c) {
        case L'\\':
        case L'{':
        case L'}':
          Char(c);
          break;
        case L'~':
          Char(0xA0);
          break;
        case L'_':
          Char(L'-');
          break;
        case L'*':
          // Skips the rest of the group whatever destination word follows; the closing brace ends
          // it.
          m_cur.skip = true;
          break;
        case L'\r':
        case L'\n':
          // A backslash before a line end is a paragraph break. For "\r\n" the "\n" left over is
          // dropped by Read, so it gives one break.
          Text(L'\n');
          break;
        default:
          break;  // \- and unknown symbols show nothing
      }
      return i + 1;
    }
    // At most 32 letters are kept. No word known to Word is that long, so a longer one matches
    // nothing.
    size_t start = i;
    while (i < m_in.size() && IsLetter(m_in[i]) && i - start < 32) ++i;
    std::wstring word(m_in.substr(start, i - start));
    while (i < m_in.size() && IsLetter(m_in[i])) ++i;  // an over-long word is dropped whole
    bool hasValue = false;
    bool negative = false;
    long value = 0;
    // The minus belongs to the word only when a digit follows; otherwise it stays in the input and
    // shows as text.
    if (i < m_in.size() && m_in[i] == L'-' && i + 1 < m_in.size() && IsDigit(m_in[i + 1])) {
      negative = true;
      ++i;
    }
    size_t digits = 0;
    while (i < m_in.size() && IsDigit(m_in[i])) {
      if (digits++ < 10) value = value * 10 + (m_in[i] - L'0');
      hasValue = true;
      ++i;
    }
    if (negative) value = -value;
    // Only one space is taken: "\par  x" gives a line break, one space and x.
    if (i < m_in.size() && m_in[i] == L' ') ++i;  // the delimiter belongs to the word
    Word(word, hasValue, value);
    return i;
  }

  void Word(const std::wstring& word, bool hasValue, long value) {
    if (IsSkippedDestination(word)) {
      m_cur.skip = true;
      return;
    }
    if (word == L"par" || word == L"line" || word == L"sect" || word == L"row" || word == L"page") {
      Text(L'\n');
    } else if (word == L"tab" || word == L"cell") {
      Text(L'\t');
    } else if (word == L"u" && hasValue) {
      long v = value < 0 ? value + 65536 : value;
      if (v > 0 && v <= 0xFFFF) Text(static_cast<wchar_t>(v));
      m_pendingSkip = m_cur.uc;
    } else if (word == L"uc" && hasValue) {
      m_cur.uc = static_cast<int>(std::clamp<long>(value, 0, 16));
    } else if (word == L"ansicpg" && hasValue && value > 0) {
      m_codePage = static_cast<UINT>(value);
    } else if (word == L"emdash") {
      Text(0x2014);
    } else if (word == L"endash") {
      Text(0x2013);
    } else if (word == L"bullet") {
      Text(0x2022);
    } else if (word == L"lquote") {
      Text(0x2018);
    } else if (word == L"rquote") {
      Text(0x2019);
    } else if (word == L"ldblquote") {
      Text(0x201C);
    } else if (word == L"rdblquote") {
      Text(0x201D);
    } else if (word == L"emspace" || word == L"enspace" || word == L"qmspace") {
      Text(L' ');
    }
  }

  // A character of the document: skipped after \uN, shown unless the group is skipped.
  void Char(wchar_t c) {
    if (m_pendingSkip > 0) {
      --m_pendingSkip;
      return;
    }
    Text(c);
  }
  // Adds text regardless of the fallback count, which only Char and the hex escape consume.
  void Text(wchar_t c) {
    if (!m_cur.skip) m_out.push_back(c);
  }
  // Converts in two calls, the first for the length. Bytes C4 E3 under code page 936 become one
  // character. If the conversion fails, the bytes are dropped.
  void Flush() {
    if (m_bytes.empty()) return;
    const int n = MultiByteToWideChar(m_codePage, 0, m_bytes.data(), static_cast<int>(m_bytes.size()), nullptr, 0);
    if (n > 0) {
      std::wstring w(static_cast<size_t>(n), L'\0');
      MultiByteToWideChar(m_codePage, 0, m_bytes.data(), static_cast<int>(m_bytes.size()), w.data(), n);
      m_out += w;
    }
    m_bytes.clear();
  }

  std::wstring_view m_in;
  UINT m_codePage;
  std::wstring m_out;
  std::string m_bytes;
  std::vector<GroupState> m_stack;
  GroupState m_cur;
  int m_pendingSkip = 0;
};

}  // namespace

std::wstring RtfToPlainText(std::wstring_view rtf, UINT codePage) {
  // Code page 0 means the system's ANSI page; an \ansicpg in the text replaces either choice from
  // there on.
  return RtfReader(rtf, codePage ? codePage : GetACP()).Read();
}

}  // namespace qz::ui::detail

// ---- embedded objects --------------------------------------------------------------

class CRichEditOle final : public IRichEditOle {
 public:
  struct Object {
    REOBJECT record;  // poleobj holds one reference
  };

  explicit CRichEditOle(CUIRichEdit* edit) : m_edit(edit) {}

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid == IID_IUnknown || riid == qz::uuidof<IRichEditOle>()) {
      *out = static_cast<IRichEditOle*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
  // The count starts at 1 for the control's own reference, and the destructor is private, so the
  // object is destroyed here.
  ULONG Release() override {
    LONG n = --m_refs;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  LONG GetObjectCount() override { return static_cast<LONG>(m_objects.size()); }

  // Finds an object by index or, with REO_IOB_USE_CP, the first one at the position given in the
  // caller's record. The object pointer is handed out only when the flag asks for it, with a
  // reference the caller must release.
  HRESULT GetObject(LONG index, REOBJECT* reobject, DWORD flags) override {
    if (!reobject) return E_INVALIDARG;
    if (index == REO_IOB_USE_CP) {
      auto it = std::find_if(m_objects.begin(), m_objects.end(),
                             [&](const Object& o) { return o.record.cp == reobject->cp; });
      if (it == m_objects.end()) return E_INVALIDARG;
      index = static_cast<LONG>(it - m_objects.begin());
    }
    if (index < 0 || static_cast<size_t>(index) >= m_objects.size()) return E_INVALIDARG;
    const REOBJECT& o = m_objects[static_cast<size_t>(index)].record;
    // The copy would overwrite the size the caller filled in, so it is put back afterwards.
    const DWORD size = reobject->cbStruct;
    *reobject = o;
    reobject->cbStruct = size;
    reobject->poleobj = nullptr;
    reobject->pstg = nullptr;
    reobject->polesite = nullptr;
    if ((flags & REO_GETOBJ_POLEOBJ) && o.poleobj) {
      o.poleobj->AddRef();
      reobject->poleobj = o.poleobj;
    }
    return S_OK;
  }

  HRESULT InsertObject(REOBJECT* reobject) override {
    if (!reobject || !reobject->poleobj || reobject->sizel.cx < 0 || reobject->sizel.cy < 0) return E_INVALIDARG;
    if (!m_edit) return E_UNEXPECTED;  // the edit is gone
    Object o{*reobject};
    const LONG length = static_cast<LONG>(m_edit->GetText().size());
    // A position outside the text means its end.
    if (o.record.cp < 0 || o.record.cp > length) o.record.cp = length;
    o.record.pstg = nullptr;
    o.record.polesite = nullptr;
    o.record.poleobj->AddRef();
    // The list stays sorted by position, and an object goes after those already at the same one:
    // with 2, 5, 5 and 8, a new 5 lands just before 8.
    auto at = std::upper_bound(m_objects.begin(), m_objects.end(), o.record.cp,
                               [](LONG cp, const Object& x) { return cp < x.record.cp; });
    m_objects.insert(at, o);
    m_edit->ContentChanged();
    return S_OK;
  }

  // Objects and their pixel sizes, in content order.
  const std::vector<Object>& Objects() const { return m_objects; }

  void Clear() {
    std::vector<Object> gone;
    // The list is emptied before any release, so code run by a release finds no half-cleared
    // entries.
    gone.swap(m_objects);
    for (Object& o : gone) o.record.poleobj->Release();
  }

  // The text [start, end) was removed: objects in it go, later ones move up.
  void RemoveRange(LONG start, LONG end) {
    std::vector<Object> kept;
    for (Object& o : m_objects) {
      if (o.record.cp >= start && o.record.cp < end) {
        o.record.poleobj->Release();
        continue;
      }
      if (o.record.cp >= end) o.record.cp -= end - start;
      kept.push_back(o);
    }
    m_objects.swap(kept);
  }

  // Callers may still hold the interface after the control is gone; with m_edit null, InsertObject
  // refuses instead of touching it.
  void Detach() {
    m_edit = nullptr;
    Clear();
  }

 private:
  ~CRichEditOle() { Clear(); }
  std::atomic<LONG> m_refs{1};
  CUIRichEdit* m_edit;  // cleared when the edit goes
  std::vector<Object> m_objects;
};

namespace {
// HIMETRIC (0.01 mm) to pixels at 96 dots per inch, rounded.
int HimetricToPixels(LONG himetric) { return static_cast<int>((static_cast<long long>(himetric) * 96 + 1270) / 2540); }
}  // namespace

// ---- the control ------------------------------------------------------------------------

CUIRichEdit::CUIRichEdit() : m_ole(new CRichEditOle(this)) {}

CUIRichEdit::~CUIRichEdit() {
  m_ole->Detach();
  m_ole->Release();
}

IRichEditOle* CUIRichEdit::GetRichEditOle() { return m_ole; }

void CUIRichEdit::SetText(const std::wstring& text) {
  m_text = text;
  // "\r\n" and "\r" are line breaks as "\n" is.
  size_t w = 0;
  // Compacts in place: the write index never passes the read index. "a\r\nb\rc" shrinks from 6
  // characters to 5, "a\nb\nc".
  for (size_t r = 0; r < m_text.size(); ++r) {
    if (m_text[r] == L'\r') {
      m_text[w++] = L'\n';
      if (r + 1 < m_text.size() && m_text[r + 1] == L'\n') ++r;
    } else {
      m_text[w++] = m_text[r];
    }
  }
  m_text.resize(w);
  // The positions belonged to the old text, so its objects go with it.
  m_ole->Clear();
  ContentChanged();
}

void CUIRichEdit::SetRichText(std::wstring_view rtf, UINT codePage) {
  SetText(qz::ui::detail::RtfToPlainText(rtf, codePage));
}

// A negative or too large end means the end of the text: (1, -1) on "Hello" gives "ello". An empty
// or reversed range gives an empty string.
std::wstring CUIRichEdit::GetTextRange(LONG start, LONG end) const {
  const LONG length = static_cast<LONG>(m_text.size());
  if (start < 0) start = 0;
  if (end < 0 || end > length) end = length;
  if (start >= end) return std::wstring();
  return m_text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

void CUIRichEdit::ClearRange(LONG start, LONG end) {
  const LONG length = static_cast<LONG>(m_text.size());
  if (start < 0) start = 0;
  if (end < 0 || end > length) end = length;
  // An empty range goes on: with no text but some objects, (0, -1) becomes 0 to 0 and must still
  // remove the objects sitting there.
  if (start > end) return;
  m_text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  // An object sits at a position; removing everything up to the end takes the objects there too.
  m_ole->RemoveRange(start, end == length ? std::numeric_limits<LONG>::max() : end);
  ContentChanged();
}

void CUIRichEdit::ContentChanged() {
  if (m_hWnd) Invalidate();
  if (m_eventMask & ENM_REQUESTRESIZE) RequestResize();
}

// The height wanted at a given width: wrapped text, then the objects stacked under it, plus the
// insets. Empty text counts as one line. It has to use the same insets and order as UIDrawClient.
int CUIRichEdit::ContentHeight(int width) {
  const xFont* font = ControlFont();
  const int textWidth = std::max(1, width - 2 * kInsetX);
  int height = 0;
  if (font) {
    // Measured as UIDrawClient draws it, so the size asked for holds the text.
    if (m_text.empty()) {
      height = qz::text::GetFontMetrics(font->ToFontSpec()).height;
    } else {
      height = qz::ui::controls::MeasureControlTextHeight(m_text, font, textWidth, true);
    }
  }
  // Object sizes are in 0.01 mm: 1000 becomes (96000 + 1270) / 2540 = 38 pixels.
  for (const CRichEditOle::Object& o : m_ole->Objects()) height += HimetricToPixels(o.record.sizel.cy);
  return height + 2 * kInsetY;
}

bool CUIRichEdit::RequestResize() { return OnRequestResize() != 0; }

// Only asks: the parent gets the rectangle and decides whether to resize. Returns 0 when there is
// no window or parent to ask.
LRESULT CUIRichEdit::OnRequestResize() {
  if (!m_hWnd) return 0;
  HWND parent = GetParent(m_hWnd);
  if (!parent) return 0;
  RECT r{};
  GetWindowRect(m_hWnd, &r);
  // From screen to parent coordinates, with the RECT treated as two points.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  REQRESIZE request{};
  request.nmhdr.hwndFrom = m_hWnd;
  request.nmhdr.idFrom = GetControlID();
  request.nmhdr.code = EN_REQUESTRESIZE;
  request.rc = r;
  // The width stays and only the bottom moves: a top of 40 and a content height of 60 ask for a
  // bottom of 100.
  request.rc.bottom = r.top + ContentHeight(r.right - r.left);
  SendMessageW(parent, WM_NOTIFY, request.nmhdr.idFrom, reinterpret_cast<LPARAM>(&request));
  return 1;
}

HRESULT CUIRichEdit::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  switch (id) {
    case EM_SETBKGNDCOLOR: {
      const COLORREF old = m_bk;
      // A nonzero wParam selects the system window colour and lParam is ignored.
      m_bk = wParam ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam) & 0xFFFFFFu;
      if (m_hWnd) Invalidate();
      *result = static_cast<LRESULT>(old);
      return S_OK;
    }
    case EM_GETEVENTMASK:
      *result = static_cast<LRESULT>(m_eventMask);
      return S_OK;
    case EM_SETEVENTMASK:
      *result = static_cast<LRESULT>(m_eventMask);
      m_eventMask = static_cast<DWORD>(lParam);
      return S_OK;
    case EM_REQUESTRESIZE:
      OnRequestResize();
      return S_OK;
    case EM_GETOLEINTERFACE:
      if (!lParam) return S_OK;
      // This reference belongs to the caller, who has to release it.
      m_ole->AddRef();
      *reinterpret_cast<IRichEditOle**>(lParam) = m_ole;
      *result = 1;
      return S_OK;
    case WM_SETTEXT:
      SetText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      *result = TRUE;
      return S_OK;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      *result = qz::ui::controls::AnswerTextQuery(m_text, id, wParam, lParam);
      return S_OK;
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      if (cs && cs->lpszName && *cs->lpszName) m_text = cs->lpszName;
      break;
    }
    default:
      break;
  }
  return CUIControlBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// Works in two passes: the first switch turns away commands that need a parameter bag and have
// none, the second carries them out and can use the bag unchecked. Without a place for the result
// nothing runs and FALSE is returned.
BOOL CUIRichEdit::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (!result) return FALSE;
  switch (command) {
    case UI_CMD_RICHEDIT_GETEVENTMASK:
    case UI_CMD_RICHEDIT_SETEVENTMASK:
    case UI_CMD_RICHEDIT_GETOLE:
    case UI_CMD_RICHEDIT_SETRICHTEXT:
    case UI_CMD_RICHEDIT_SETTEXT:
    case UI_CMD_RICHEDIT_GETTEXTRANGE:
    case UI_CMD_RICHEDIT_CLEARRANGE:
      if (!param) {
        *result = E_QZ_INVALIDARG;
        return TRUE;
      }
      break;
    case UI_CMD_RICHEDIT_ENDCHANGE:
      if (m_hWnd) Invalidate();
      *result = S_OK;
      return TRUE;
    default:
      return CUIControlBase::ProcessExecuteCommand(command, param, result);
  }
  switch (command) {
    case UI_CMD_RICHEDIT_GETEVENTMASK: {
      _variant_t v;
      v.vt = VT_UI4;
      v.ulVal = m_eventMask;
      *result = param->SetValue(L"Result", v);
      break;
    }
    case UI_CMD_RICHEDIT_SETEVENTMASK:
      // Checked before reading, so a bag without the value leaves the mask as it was.
      if (!qz::ui::controls::BagHas(param, L"EventMask")) {
        *result = E_QZ_INVALIDARG;
        break;
      }
      m_eventMask = static_cast<DWORD>(BagInteger(param, L"EventMask"));
      *result = S_OK;
      break;
    case UI_CMD_RICHEDIT_GETOLE:
      *result = param->SetInterface(L"RichEditOle", m_ole);
      break;
    case UI_CMD_RICHEDIT_SETRICHTEXT:
      SetRichText(BagString(param, L"Text"), static_cast<UINT>(BagInteger(param, L"CodePage", 0)));
      *result = S_OK;
      break;
    case UI_CMD_RICHEDIT_SETTEXT:
      SetText(BagString(param, L"Text"));
      *result = S_OK;
      break;
    case UI_CMD_RICHEDIT_GETTEXTRANGE: {
      // Without bounds the whole text is returned; "String" gets the text and "Result" its length.
      std::wstring text = GetTextRange(static_cast<LONG>(BagInteger(param, L"Start", 0)),
                                       static_cast<LONG>(BagInteger(param, L"End", -1)));
      param->SetString(L"String", text.c_str());
      *result = param->SetValue(L"Result", _variant_t(static_cast<LONG>(text.size())));
      break;
    }
    case UI_CMD_RICHEDIT_CLEARRANGE:
      // The defaults cover everything, so a bag without bounds clears the whole content.
      ClearRange(static_cast<LONG>(BagInteger(param, L"Start", 0)), static_cast<LONG>(BagInteger(param, L"End", -1)));
      *result = S_OK;
      break;
    default:
      break;
  }
  return TRUE;
}

HRESULT CUIRichEdit::UIDrawBkGnd(xDC* dc, const xRect* rect) {
  if (!dc) return E_QZ_INVALIDARG;
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(qz::ui::controls::ArgbOf(m_bk)),
                  rect ? *rect : xRect(0, 0, dc->GetWidth(), dc->GetHeight()));
  return S_OK;
}

// Draws the text from the top inset, then one framed box per object, left-aligned in content
// order. The boxes stand for the objects, whose own content is not drawn.
HRESULT CUIRichEdit::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  const xFont* font = ControlFont();
  RECT box{rect->left + kInsetX, rect->top + kInsetY, rect->right - kInsetX, rect->bottom - kInsetY};
  int y = box.top;
  if (font && !m_text.empty()) {
    COLORREF own = GetTextColor();
    qz::ui::controls::DrawControlText(
        dc, m_text, font, box, 0, 0, true, false,
        own != CLR_INVALID_COLOR ? qz::ui::controls::ArgbOf(own) : qz::ui::controls::kTextColor);
    // At least 1 wide, as in ContentHeight, so a very narrow control measures the same in both
    // places.
    y += qz::ui::controls::MeasureControlTextHeight(m_text, font, std::max<LONG>(1, box.right - box.left), true);
  }
  xGraphics g(dc);
  for (const CRichEditOle::Object& o : m_ole->Objects()) {
    const int w = HimetricToPixels(o.record.sizel.cx), h = HimetricToPixels(o.record.sizel.cy);
    if (w > 0 && h > 0) {
      g.FillRectangle(xBrushSolid(0xFFF0F3F7), xRect(box.left, y, box.left + w, y + h));
      // One less on each side, so the one-pixel frame falls on the last column and row of the
      // fill.
      g.DrawRectangle(xPen(qz::ui::controls::kBorderColor, 1), xRect(box.left, y, box.left + w - 1, y + h - 1));
    }
    // Advances even when no box was drawn, because ContentHeight adds every object's height.
    y += h;
  }
  return S_OK;
}

LONG CUIRichEdit::GetRichCaption(VARIANT* v) { return WriteString(v, m_text); }
LONG CUIRichEdit::SetRichCaption(VARIANT v) {
  std::wstring text;
  HRESULT hr = ReadString(v, &text);
  // A value that cannot be read as a string leaves the text and objects untouched.
  if (FAILED(hr)) return hr;
  SetText(text);
  return S_OK;
}

const CUIComponentPropertyMap2* CUIRichEdit::GetStaticPropertyMap2() {
  // Built once, on first use, and shared by all instances. Caption and text are two names for the
  // same content, so both use the same accessors.
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_CAPTION, &CUIRichEdit::GetRichCaption, &CUIRichEdit::SetRichCaption);
    m->Add(qz::ui::UIPROP_TEXT, &CUIRichEdit::GetRichCaption, &CUIRichEdit::SetRichCaption);
    return m;
  }();
  return map;
}
