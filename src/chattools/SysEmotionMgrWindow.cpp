#include "chattools/SysEmotionMgrWindow.h"

#include <algorithm>
#include <cstring>

#include "chattools/ConfigModule.h"
#include "chattools/EmotionCacheBlock.h"
#include "chattools/EmotionPayload.h"
#include "chattools/EncoderClsid.h"
#include "chattools/WindowStyleTextProps.h"
#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "frame/CoreAccess.h"
#include "frame/LogChannels.h"
#include "ui/UICallHelper.h"
#include "win/CommCtrl.h"
#include "win/Files.h"
#include "win/GdiPlusImage.h"
#include "win/Stream.h"
#include "win/Variant.h"

static CRuntimeUIComponentImpl<CSysEmotionMgrWindow> s_registerSysEmotionMgrWindow;

namespace {

constexpr HRESULT kNoParam = static_cast<HRESULT>(0x80030057);

std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

// Releases a stream at the end of a scope.
struct StreamHolder {
  IStream* p = nullptr;
  ~StreamHolder() {
    if (p) p->Release();
  }
};

// `bytes` copied into a new global block and read back through a memory
// stream on it, as the thumbnails travel.
bool ThroughStream(const char* bytes, size_t length, std::vector<unsigned char>& out) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length);
  if (!memory) return false;
  void* data = GlobalLock(memory);
  if (!data) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(data, bytes, length);
  GlobalUnlock(memory);
  StreamHolder stream;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream.p)) || !stream.p) {
    GlobalFree(memory);
    return false;
  }
  out.resize(length);
  ULONG got = 0;
  if (FAILED(stream.p->Read(out.data(), static_cast<ULONG>(length), &got)) || got != length) return false;
  return true;
}

}  // namespace

// ---- construction ---------------------------------------------------------------------

CSysEmotionMgrWindow::CSysEmotionMgrWindow() {
  m_group = OpenConfigModule(
      m_module,
      [](ICore* core, void** out) {
        return CoreCreateNamedInstance(core, CLSID_EmotionConfig, L"", __uuidof(IEmotionConfig), out);
      },
      [](IEmotionConfigPtr& module, BSTR* group) { return module->GetSysGroupName(group); },
      g_logSysEmotionMgrWindow, L"CSysEmotionMgrWindow::CSysEmotionMgrWindow", L"EmotionConfig");
  // Without the module there is nothing to lay out.
  if (!m_module) return;
  m_grid.Layout(POINT{3, 0}, kRows, kColumns, 30, 30, 0, 0, 3, 3, 24, 24);
}

CSysEmotionMgrWindow::~CSysEmotionMgrWindow() = default;

// ---- properties ---------------------------------------------------------------------

void CSysEmotionMgrWindow::AddClassProperties(CUIComponentPropertyMap2& map) {
  static const UIPropertyItem items[] = {
      {623, L"WindowStyle", UIPropGetOf(&CSysEmotionMgrWindow::GetWindowStyleText),
       UIPropSetOf(&CSysEmotionMgrWindow::SetWindowStyleText), 0},
      {622, L"WindowExStyle", UIPropGetOf(&CSysEmotionMgrWindow::GetWindowExStyleText),
       UIPropSetOf(&CSysEmotionMgrWindow::SetWindowExStyleText), 0},
  };
  map.AddArray(items);
}

LONG CSysEmotionMgrWindow::GetWindowStyleText(VARIANT* v) { return GetWindowStyleValue(*this, v); }
LONG CSysEmotionMgrWindow::SetWindowStyleText(VARIANT v) { return SetWindowStyleFromText(*this, v); }
LONG CSysEmotionMgrWindow::GetWindowExStyleText(VARIANT* v) { return GetWindowExStyleValue(*this, v); }
LONG CSysEmotionMgrWindow::SetWindowExStyleText(VARIANT v) { return SetWindowExStyleFromText(*this, v); }

// ---- creation -------------------------------------------------------------------------

HRESULT CSysEmotionMgrWindow::InternalCreate(IXParam* bag) {
  WriteLog(g_logSysEmotionMgrWindow, 2, L"SysEmotion::Create {{{");
  const HRESULT hr = CWTLWindowComponentImpl<CSysEmotionMgrWindow>::InternalCreate(bag);
  WriteLog(g_logSysEmotionMgrWindow, 2, L"SysEmotion::Create }}}");
  return hr;
}

HRESULT CSysEmotionMgrWindow::OnPostCreate() {
  InitClientOriginOffset(m_clientOrigin, m_hWnd);
  return S_OK;
}

LRESULT CSysEmotionMgrWindow::OnCreate(CREATESTRUCTW* cs) {
  (void)cs;
  m_tip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, L"emotion tip",
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_NOANIMATE | TTS_NOFADE, 0, 0, 100, 100,
                            m_hWnd, nullptr, nullptr, nullptr);
  if (m_tip) ::SendMessageW(m_tip, TTM_SETTIPTEXTCOLOR, 0x808000, 0);
  return 0;
}

// ---- commands -------------------------------------------------------------------------

BOOL CSysEmotionMgrWindow::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT hr = S_OK;
  // These commands carry a raw pointer in the parameter slot.
  switch (command) {
    case 549:
    case 551:
    case 553:
      if (!m_preview.HandOver(command, reinterpret_cast<IUIComponent*>(param))) hr = kNoParam;
      break;
    case 727:
      hr = RunPointQuery(reinterpret_cast<SysEmotionPointQuery*>(param));
      break;
    default:
      return CWTLWindowComponentImpl<CSysEmotionMgrWindow>::ProcessExecuteCommand(command, param, result);
  }
  if (result) *result = hr;
  return SUCCEEDED(hr);
}

bool CSysEmotionMgrWindow::FetchItem(int index, EmotionInfo* info) {
  if (!m_module) return false;
  CComBSTR group(m_group.c_str());
  return SUCCEEDED(m_module->GetItem(group, index, info));
}

HRESULT CSysEmotionMgrWindow::RunPointQuery(SysEmotionPointQuery* query) {
  if (!query) return kNoParam;
  const EmotionHit hit = m_grid.HitTest(query->point);
  query->index = hit.cell;
  query->originalFile.clear();
  EmotionInfo info;
  if (hit.cell >= 0 && FetchItem(hit.cell, &info)) query->originalFile = info.m_originalFile;
  return S_OK;
}

// ---- the records, the images and the cache -----------------------------------------------

void CSysEmotionMgrWindow::LoadRecords() {
  WriteLog(g_logSysEmotionMgrWindow, 2, L"Emotion::GetScreenItems {{{");
  m_records.clear();
  LONG count = 0;
  CComBSTR group(m_group.c_str());
  if (!m_module || FAILED(m_module->GetCount(group, &count))) {
    WriteLog(g_logSysEmotionMgrWindow, 4, L"CSysEmotionMgrWindow::GetLengthGetLength Failed");
    count = 0;
  }
  for (LONG i = 0; i < count; ++i) {
    EmotionInfo info;
    if (SUCCEEDED(m_module->GetItem(group, i, &info))) m_records.push_back(std::move(info));
  }
  WriteLog(g_logSysEmotionMgrWindow, 2, L"Emotion::GetScreenItems }}}");
}

bool CSysEmotionMgrWindow::TakeImagesFromBlock() {
  m_block.clear();
  BSTR raw = nullptr;
  CComBSTR group(m_group.c_str());
  if (!m_module || FAILED(m_module->GetImageCache(group, &raw))) {
    SysFreeString(raw);
    return false;
  }
  const UINT bytes = SysStringByteLen(raw);
  if (raw && bytes > 0 && bytes <= kMaxEmotionBlockBytes) m_block.assign(reinterpret_cast<const char*>(raw), bytes);
  SysFreeString(raw);
  if (m_block.empty()) return false;
  for (const EmotionInfo& info : m_records) {
    std::string_view slot;
    if (!EmotionSlotBytes(m_block, info.m_cacheOffset, info.m_cacheLength, &slot)) return false;
    std::vector<unsigned char> thumb;
    if (!ThroughStream(slot.data(), slot.size(), thumb)) return false;
    auto image = std::make_unique<xImage>();
    if (!image->SetImage(thumb.data(), thumb.size()) || !image->IsVaild()) return false;
    m_grid.AppendImage(std::move(image));
  }
  return true;
}

bool CSysEmotionMgrWindow::ConvertIntoBlock(const EmotionInfo& info, std::string& block, int64_t blockLength) {
  const int64_t offset = info.m_cacheOffset, size = info.m_cacheLength;
  if (!EmotionSlotInBlock(blockLength, offset, size)) return false;
  CLSID bmp{};
  wchar_t mime[32];
  swprintf(mime, 32, L"image/%ls", L"bmp");
  if (!GetEncoderClsid(mime, &bmp)) return false;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(info.m_fixedFile.c_str()));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
  StreamHolder stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream.p)) || !stream.p) return false;
  if (image->Save(stream.p, &bmp) != Gdiplus::Ok) return false;
  STATSTG stat{};
  if (FAILED(stream.p->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > static_cast<ULONGLONG>(size))
    return false;
  LARGE_INTEGER zero{};
  stream.p->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG got = 0;
  const ULONG encoded = static_cast<ULONG>(stat.cbSize.QuadPart);
  if (FAILED(stream.p->Read(&block[static_cast<size_t>(offset)], encoded, &got)) || got != encoded) return false;
  return true;
}

void CSysEmotionMgrWindow::WriteCacheFile(const std::wstring& path, const std::string& block) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr);
  ::CloseHandle(file);
  if (!ok || written != block.size()) return;
  CComBSTR group(m_group.c_str());
  if (m_module) m_module->ImageCacheWritten(group);
  HANDLE tail = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (tail == INVALID_HANDLE_VALUE) return;
  ::WriteFile(tail, "end", 3, &written, nullptr);
  ::CloseHandle(tail);
}

void CSysEmotionMgrWindow::RebuildCache(const std::wstring& path) {
  ::DeleteFileW(path.c_str());
  m_grid.ClearImages();
  // The block: one slot of the first record's length per record, in 64
  // bits; a negative or oversized length gives no block, so the first
  // conversion fails and nothing is written.
  const int64_t length = EmotionBlockLength(m_records.size(), m_records.front().m_cacheLength);
  std::string block(static_cast<size_t>(length), '\0');
  for (const EmotionInfo& info : m_records) {
    if (!m_grid.AppendImage(info.m_fixedFile.c_str()))
      WriteLog(g_logSysEmotionMgrWindow, 4, L"CSysEmotionMgrWindow::AppendScreenImgsload %s image file failed",
               info.m_fixedFile.c_str());
    if (!ConvertIntoBlock(info, block, length)) return;
  }
  m_block = block;
  WriteCacheFile(path, block);
}

void CSysEmotionMgrWindow::LoadImages(const std::wstring& folder) {
  WriteLog(g_logSysEmotionMgrWindow, 2, L"Emotion::AppendScreenImgs {{{");
  if (!m_records.empty() && !TakeImagesFromBlock()) RebuildCache(folder + kCacheFileName);
  WriteLog(g_logSysEmotionMgrWindow, 2, L"Emotion::AppendScreenImgs }}}");
}

// ---- tooltips ----------------------------------------------------------------------------

std::wstring CSysEmotionMgrWindow::TipText(const EmotionInfo& info) const {
  return info.m_meaning + L" " + info.m_shortCut;
}

void CSysEmotionMgrWindow::SetupTips(size_t oldCount) {
  if (!m_tip) return;
  WriteLog(g_logSysEmotionMgrWindow, 2, L"SysEmotion::SetupTips {{{");
  // Tools of a longer earlier list go too, so no tip stays over an empty cell.
  const size_t stale = std::min<size_t>(std::max(oldCount, m_records.size()), kCells);
  for (size_t i = 0; i < stale; ++i) {
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = m_hWnd;
    ti.uId = i + 1;
    ::SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  const size_t shown = std::min<size_t>(m_records.size(), static_cast<size_t>(m_grid.GetCount()));
  for (size_t i = 0; i < shown; ++i) {
    std::wstring text = TipText(m_records[i]);
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = m_hWnd;
    ti.uId = i + 1;
    ti.rect = m_grid.GetBigRect(static_cast<int>(i));
    ti.lpszText = text.data();
    if (!::SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)))
      WriteLog(g_logSysEmotionMgrWindow, 4, L"i: %d, tipContent: %s, rcTip(%d, %d, %d, %d)", static_cast<int>(i),
               text.c_str(), ti.rect.left, ti.rect.top, ti.rect.right, ti.rect.bottom);
  }
  WriteLog(g_logSysEmotionMgrWindow, 2, L"SysEmotion::SetupTips }}}");
}

HRESULT CSysEmotionMgrWindow::PreTranslateMessage(MSG* msg, BOOL* handled) {
  if (handled) *handled = FALSE;
  if (!msg || !m_tip || !m_hWnd) return S_OK;
  if (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))
    ::SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
  return S_OK;
}

// ---- painting --------------------------------------------------------------------------

HRESULT CSysEmotionMgrWindow::UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) {
  (void)hdc;
  if (!dc) return S_OK;
  WriteLog(g_logSysEmotionMgrWindow, 2, L"Emotion::Draw {{{");
  RECT client{};
  if (rect) {
    client = *rect;
  } else if (m_hWnd) {
    ::GetClientRect(m_hWnd, &client);
  }
  {
    xGraphics g(dc);
    g.FillRectangle(xBrushSolid(0xFFFFFFFFu), xRect(client));
  }
  const std::vector<EmotionInfo> before = m_records;
  m_grid.ClearImages();
  LoadRecords();
  std::wstring folder;
  BSTR text = nullptr;
  if (m_module && SUCCEEDED(m_module->GetCacheFolder(&text))) folder = Text(text);
  SysFreeString(text);
  LoadImages(folder);
  if (before != m_records) SetupTips(before.size());

  m_grid.DrawImages(dc);
  WriteLog(g_logSysEmotionMgrWindow, 2, L"Emotion::Draw }}}");
  return S_OK;
}

// ---- the mouse ---------------------------------------------------------------------------

RECT CSysEmotionMgrWindow::PreviewRect(int cell) const {
  const int from = cell < 44 ? 74 : 8;
  const int to = cell < 44 ? 98 : 32;
  const RECT a = m_grid.GetBigRect(from), b = m_grid.GetBigRect(to);
  return RECT{a.left, a.top, b.right, b.bottom};
}

void CSysEmotionMgrWindow::HidePreview() { m_preview.ShowPanel(false, RECT{0, 0, 0, 0}, true); }

void CSysEmotionMgrWindow::OnMouseMove(POINT pt) {
  const EmotionHit hit = m_grid.HitTest(pt);
  if (hit.cell < 0) return;
  if (hit.cell != m_hovered) {
    HidePreview();
    HDC dc = ::GetDC(m_hWnd);
    if (dc) {
      if (m_hovered >= 0) {
        const RECT old = m_grid.GetBigRect(m_hovered);
        HBRUSH white = ::CreateSolidBrush(0xFFFFFF);
        ::FrameRect(dc, &old, white);
        ::DeleteObject(white);
      }
      DrawFrame3D(dc, m_grid.GetBigRect(hit.cell));
      ::ReleaseDC(m_hWnd, dc);
    }
  }
  m_hovered = hit.cell;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = m_hWnd;
  track.dwHoverTime = 200;
  ::TrackMouseEvent(&track);
}

void CSysEmotionMgrWindow::OnMouseHover() {
  if (!m_preview.IsComplete() || m_hovered < 0 || static_cast<size_t>(m_hovered) >= m_records.size()) {
    WriteLog(g_logSysEmotionMgrWindow, 4, L"\u56FE\u50CF\u663E\u793A\u7A97\u53E3\u65E0\u6CD5\u521B\u5EFA!");
    return;
  }
  const EmotionInfo& info = m_records[static_cast<size_t>(m_hovered)];
  const RECT r = PreviewRect(m_hovered);
  CUICallHelper panel(m_preview.Panel());
  panel.put_Left(r.left);
  panel.put_Top(r.top);
  panel.put_Width(r.right - r.left);
  panel.put_Height(r.bottom - r.top);
  panel.put_Visible(true);
  m_preview.ShowImage(info.m_originalFile.c_str());
  m_preview.ShowCaption(TipText(info).c_str());
}

void CSysEmotionMgrWindow::OnMouseLeave() {
  m_hovered = -1;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  HidePreview();
}

void CSysEmotionMgrWindow::OnButtonUp(POINT pt) {
  const int pressed = m_pressed;
  m_pressed = -1;
  const EmotionHit hit = m_grid.HitTest(pt);
  if (hit.cell < 0 || hit.cell != pressed) return;
  EmotionInfo info;
  if (!FetchItem(hit.cell, &info)) return;
  m_module->NoteSysChosen(CComBSTR(info.m_shortCut.c_str()), CComBSTR(info.m_meaning.c_str()),
                          CComBSTR(info.m_originalFile.c_str()), CComBSTR(info.m_fixedFile.c_str()), VARIANT_TRUE);
  // Always announced as a system emoticon.
  SendChooseForm(kSelectMsg, ToFourStrings(info), true);
  SendValueForm(kCloseMsg);
}

HRESULT CSysEmotionMgrWindow::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                            LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  try {
    switch (id) {
      case WM_CREATE:
        *result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        return S_OK;
      case WM_DESTROY:
        return S_OK;
      case WM_ERASEBKGND:
        *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        return S_OK;
      case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return S_OK;
      case WM_MOUSEHOVER:
        OnMouseHover();
        return S_OK;
      case WM_MOUSELEAVE:
        OnMouseLeave();
        return S_OK;
      case WM_LBUTTONDOWN:
        m_pressed = m_grid.HitTest(pt).cell;
        return S_OK;
      case WM_LBUTTONUP:
        OnButtonUp(pt);
        return S_OK;
      default:
        break;
    }
  } catch (const _com_error& e) {
    // What the user did stays done; a refused announcement is only logged.
    WriteLog(g_logSysEmotionMgrWindow, 4, L"CSysEmotionMgrWindow::DispatchEvent%u failed: 0x%08X", id, e.Error());
    return S_OK;
  }
  return CWTLWindowComponentImpl<CSysEmotionMgrWindow>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                      handled);
}
