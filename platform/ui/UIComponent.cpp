/*
 * Implements the base behaviour that components share: creation from a property bag, the parent
 * and child tree, event delivery, drawing and named properties. Creation runs once through
 * RunCreation, which calls the hooks of derived classes, and then fires a created event that waits
 * until the component is visible. Parents hold counted references to their children, while the
 * pointer back to the parent is uncounted and must be cleared whenever the link is cut. Events
 * pass through FireEvent, and property calls look up an accessor in a table. Exceptions from
 * handlers and accessors are turned into results before they reach the caller.
 */
#include "ui/UIComponent.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "ui/UICore.h"
#include "ui/UIVariant.h"
#include "win/Kernel.h"
#include "win/PathMap.h"
#include "win/Pump.h"

using qz::ui::detail::ReadBool;
using qz::ui::detail::ReadDword;
using qz::ui::detail::ReadLong;
using qz::ui::detail::ReadString;
using qz::ui::detail::WriteBool;
using qz::ui::detail::WriteLong;
using qz::ui::detail::WriteString;

namespace {

// The bag's value of `name` as a pointer-sized integer (0 when missing).
LONG_PTR ReadBagInteger(IXParam* bag, LPCWSTR name) {
  // A missing bag, a missing entry and a value that cannot be converted all give 0, so callers
  // cannot tell these from a stored 0.
  if (!bag) return 0;
  _variant_t v;
  if (bag->GetValue(name, &v) != S_OK) return 0;
  VARIANT t;
  VariantInit(&t);
  // Converting to 64 bits keeps pointer-sized values whole, such as an LPARAM that carries an
  // address.
  if (FAILED(VariantChangeType(&t, &v, 0, VT_I8))) return 0;
  return static_cast<LONG_PTR>(t.llVal);
}

}  // namespace

CUIComponent::CUIComponent() = default;

CUIComponent::~CUIComponent() {
  // Covers a component released without DestroyComponent; after a normal teardown both lists are
  // already empty.
  ReleaseChildren();
  ClearExternnalEventPoint();
}

// ---- interfaces ----------------------------------------------------------------

HRESULT CUIComponent::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  LPCWSTR name = nullptr;
  // IUnknown, IUIObject and IUIComponent share one pointer, because COM requires a fixed IUnknown
  // identity per object and this class inherits from several interfaces.
  if (riid == IID_IUnknown || riid == qz::uuidof<IUIObject>() || riid == qz::uuidof<IUIComponent>())
    name = IID_UIComponent;
  else if (riid == qz::uuidof<IUIProperty>())
    name = IID_UIProperty;
  else if (riid == qz::uuidof<IUIEventPoint>())
    name = IID_UIEventPoint;
  else if (riid == qz::uuidof<IUIComponentLayout>())
    name = IID_UIComponentLayout;
  else if (riid == qz::uuidof<IWindowComponent>())
    name = IID_UIWindowComponent;
  if (!name) return E_NOINTERFACE;
  // The lookup goes through the by-name version, which derived classes override to add interfaces.
  // Its failures, such as E_FAIL for an unknown name, become the E_NOINTERFACE that COM callers
  // expect.
  return SUCCEEDED(InternalQueryInterface(name, out)) ? S_OK : E_NOINTERFACE;
}

HRESULT CUIComponent::QueryInterface(LPCWSTR iid, void** out) { return InternalQueryInterface(iid, out); }

HRESULT CUIComponent::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  std::wstring_view id(iid);
  if (id == IID_UIComponent)
    *out = static_cast<IUIComponent*>(this);
  else if (id == IID_UIProperty)
    *out = static_cast<IUIProperty*>(this);
  else if (id == IID_UIEventPoint)
    *out = static_cast<IUIEventPoint*>(this);
  else if (id == IID_UIComponentLayout)
    *out = static_cast<IUIComponentLayout*>(this);
  else
    return E_FAIL;
  // This reference belongs to the caller, who must release it.
  InternalAddRef();
  return S_OK;
}

// Gives null for a null pointer and for an IUIComponent implemented by another class. Callers use
// that to skip work on m_parent and other private state, which such an object does not have.
CUIComponent* CUIComponent::FromInterface(IUIComponent* component) { return dynamic_cast<CUIComponent*>(component); }

// ---- identity ------------------------------------------------------------------

void CUIComponent::InternalSetClass(LPCWSTR className) { m_class = className ? className : L""; }

void CUIComponent::InternalSetID(LPCWSTR id) {
  m_id = id ? id : L"";
  // The number is derived from the text, so the two must be changed together; setting m_id alone
  // would leave GetIntegerID with the old number.
  m_intId = static_cast<LONG>(GetUICoreInstance()->GetCommandID(m_id.c_str()));
}

HRESULT CUIComponent::GetClass(BSTR* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = SysAllocString(m_class.c_str());
  // The caller owns the string and frees it with SysFreeString.
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CUIComponent::GetID(BSTR* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = SysAllocString(m_id.c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CUIComponent::GetIntegerID(LONG* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_intId;
  return S_OK;
}

// ---- creation and destruction --------------------------------------------------------

template <typename Source>
HRESULT CUIComponent::RunCreation(Source* source) {
  if (!source) return E_QZ_INVALIDARG;
  // An object is created at most once, and not from inside its own creation or after its
  // destruction. A failed attempt leaves m_created false, so it may be repeated.
  if (m_created || m_creating || m_destroyed) return E_UNEXPECTED;
  SelfRef self(this);
  m_creating = true;
  HRESULT hr;
  try {
    // The type of source picks the overloads, so the bag and the resource route share this
    // sequence.
    hr = PreCreateComponent(source);
    if (SUCCEEDED(hr)) hr = InternalCreate(source);
  } catch (const _com_error& e) {
    hr = e.Error();
  } catch (...) {
    hr = E_FAIL;
  }
  // Cleared before the failure return below, or a later attempt would be refused as still in
  // progress.
  m_creating = false;
  if (FAILED(hr)) return hr;
  // A hook may have destroyed the component during creation. The success code is still returned,
  // but the component is not marked created and no created event is fired.
  if (!m_destroyed) {
    m_created = true;
    OnCreateComponent(source);
    // Must come after m_created is set, because FireCreatedOnce does nothing before that.
    FireCreatedOnce();
  }
  return hr;
}

HRESULT CUIComponent::CreateComponent(IXParam* bag) { return RunCreation(bag); }

HRESULT CUIComponent::CreateComponent(IBinUIResource* resource) { return RunCreation(resource); }

// Default hooks for derived classes. A failure from PreCreateComponent stops creation before
// InternalCreate, while RunCreation ignores what OnCreateComponent returns.
HRESULT CUIComponent::PreCreateComponent(IBinUIResource*) { return S_OK; }
HRESULT CUIComponent::PreCreateComponent(IXParam*) { return S_OK; }
HRESULT CUIComponent::OnCreateComponent(IBinUIResource*) { return S_OK; }
HRESULT CUIComponent::OnCreateComponent(IXParam*) { return S_OK; }
HRESULT CUIComponent::AdjustBinUIResource(IBinUIResource*) { return S_OK; }

HRESULT CUIComponent::CreateFromBag(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  IUIComponent* parent = nullptr;
  IUnknown* unk = nullptr;
  // The parent is optional here: without that entry CreateFromProperties gets a null parent.
  if (bag->GetInterface(L"ParentComponent", &unk) == S_OK && unk) {
    unk->QueryInterface(&parent);
    unk->Release();
  }
  HRESULT hr = CreateFromProperties(bag, parent, nullptr);
  if (parent) parent->Release();
  return hr;
}

HRESULT CUIComponent::InternalCreate(IBinUIResource* resource) {
  if (!resource) return E_QZ_INVALIDARG;
  IXParam* props = nullptr;
  HRESULT hr = resource->GetProperties(&props);
  // Success without a bag is treated as a failure too, since there would be nothing to create
  // from.
  if (FAILED(hr) || !props) return FAILED(hr) ? hr : E_FAIL;
  IUIComponent* parent = nullptr;
  resource->GetParentComponent(&parent);
  hr = CreateFromProperties(props, parent, resource);
  if (parent) parent->Release();
  props->Release();
  return hr;
}

namespace {
// Applied first, in this order, whatever the order of the bag.
const wchar_t* const kFixedProperties[] = {L"ID", L"Style", L"ExStyle", L"Left", L"Top", L"Width", L"Height"};
bool IsFixedProperty(const std::wstring& name) {
  // Property names are compared without regard to case, so "left" and "Left" are the same entry.
  for (const wchar_t* f : kFixedProperties)
    if (qz::paths::EqualsNoCase(name, f)) return true;
  return false;
}
}  // namespace

HRESULT CUIComponent::HandleFixedProperties(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  for (const wchar_t* name : kFixedProperties) {
    _variant_t v;
    // Missing entries keep their current value and a failed set is ignored. From an empty
    // rectangle at 0, Left 10 moves both edges to 10 and Width 100 then puts the right edge at
    // 110.
    if (bag->GetValue(name, &v) == S_OK) SetProperty(name, v);
  }
  return S_OK;
}

// Sets the fixed properties first, then the rest in the iterator's order. With a `delayed` list,
// properties flagged as delayed are appended to it for the caller to set later; with null they are
// set at once like the others.
void CUIComponent::ApplyBagProperties(IXParam* bag, std::vector<std::pair<std::wstring, _variant_t>>* delayed) {
  if (!bag) return;
  HandleFixedProperties(bag);
  IXParamIterator* it = nullptr;
  if (FAILED(bag->GetIterator(&it)) || !it) return;
  for (;;) {
    // Preset to the end state, so an iterator that succeeds without writing the flag stops the
    // loop instead of running it forever.
    VARIANT_BOOL end = VARIANT_TRUE;
    if (FAILED(it->Next(&end)) || end != VARIANT_FALSE) break;
    BSTR name = nullptr;
    _variant_t value;
    if (FAILED(it->GetName(&name)) || FAILED(it->GetValue(&value))) {
      // The name may have been fetched before the value failed, so it is freed here as well;
      // SysFreeString accepts null.
      SysFreeString(name);
      continue;
    }
    std::wstring key = name ? name : L"";
    SysFreeString(name);
    // The parent is a link rather than a property, and the fixed names were applied above; setting
    // those again would repeat their side effects.
    if (key.empty() || qz::paths::EqualsNoCase(key, L"ParentComponent") || IsFixedProperty(key)) continue;
    if (delayed && IsDelayedProperty(key.c_str())) {
      delayed->emplace_back(std::move(key), value);
      continue;
    }
    SetProperty(key.c_str(), value);  // an entry no table takes is skipped
  }
  it->Release();
}

HRESULT CUIComponent::DestroyComponent() {
  // A second call, including one made from a child or a callback during the teardown, ends here.
  // That is why the flag is set before anything else is torn down.
  if (m_tornDown) return S_FALSE;
  SelfRef self(this);
  m_tornDown = true;
  m_destroyed = true;
  DestroyComponentWindow();
  // Children go first, then the link to the parent (which drops its reference).
  std::vector<IUIComponent*> children = m_children;
  // The copy and the extra references are needed because each child's DestroyComponent calls back
  // into RemoveChildComponent, which erases from m_children and drops the list's reference.
  for (IUIComponent* c : children) c->AddRef();
  for (IUIComponent* c : children) {
    c->DestroyComponent();
    c->Release();
  }
  // Takes care of children that did not unlink themselves, such as those of another
  // implementation.
  ReleaseChildren();
  // This may drop the last outside reference to the component, yet members are still used below;
  // the SelfRef above has to outlive these steps.
  if (m_parent) m_parent->RemoveChildComponent(this);
  ClearEvent();
  ClearExternnalEventPoint();
  return S_OK;
}

void CUIComponent::ReleaseChildren() {
  std::vector<IUIComponent*> children;
  // The list is emptied before any release, so code that runs during a release sees no children
  // rather than a half-released list.
  children.swap(m_children);
  for (IUIComponent* c : children) {
    if (CUIComponent* cc = FromInterface(c)) {
      // The back pointer is uncounted; a child that others keep alive would otherwise point at a
      // destroyed parent. The test leaves a child alone that has since moved elsewhere.
      if (cc->m_parent == this) cc->m_parent = nullptr;
    }
    c->Release();
  }
}

// ---- tree ------------------------------------------------------------------------

HRESULT CUIComponent::GetParentComponent(IUIComponent** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_parent;
  // Having no parent is not an error: the caller gets null and S_FALSE, so a SUCCEEDED test alone
  // does not prove there is a pointer.
  if (!m_parent) return S_FALSE;
  m_parent->AddRef();
  return S_OK;
}

HRESULT CUIComponent::AddChildComponent(IUIComponent* child) {
  if (!child || child == static_cast<IUIComponent*>(this)) return E_QZ_INVALIDARG;
  // Adding the same child twice keeps one entry and one reference.
  if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) return S_FALSE;
  // A component cannot become a child of its own descendant.
  for (IUIComponent* a = static_cast<IUIComponent*>(this); a; a = a->UIGetParentComponent())
    if (a == child) return E_QZ_INVALIDARG;
  // Taken before the child leaves its old parent, whose release might otherwise be the last one
  // and destroy it.
  child->AddRef();
  if (CUIComponent* cc = FromInterface(child)) {
    if (cc->m_parent && cc->m_parent != static_cast<IUIComponent*>(this)) cc->m_parent->RemoveChildComponent(child);
    cc->m_parent = this;
  }
  // New children go to the end. This order is also the index order of GetChildComponent and the
  // drawing order, so later children are painted over earlier ones.
  m_children.push_back(child);
  return S_OK;
}

HRESULT CUIComponent::RemoveChildComponent(IUIComponent* child) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // The pointer is only compared at this point, so null or a component that is not a child gives
  // S_FALSE.
  if (it == m_children.end()) return S_FALSE;
  m_children.erase(it);
  if (CUIComponent* cc = FromInterface(child)) {
    if (cc->m_parent == static_cast<IUIComponent*>(this)) cc->m_parent = nullptr;
  }
  // The release comes last because it may destroy the child, whose m_parent is touched just above.
  child->Release();
  return S_OK;
}

HRESULT CUIComponent::RemoveAllChildComponent() {
  ReleaseChildren();
  return S_OK;
}

HRESULT CUIComponent::GetChildComponentCount(LONG* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = static_cast<LONG>(m_children.size());
  return S_OK;
}

HRESULT CUIComponent::GetChildComponent(LONG index, IUIComponent** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  // Valid indexes run from 0 to the count minus one; outside that the result is null and E_FAIL.
  if (index < 0 || static_cast<size_t>(index) >= m_children.size()) return E_FAIL;
  *out = m_children[static_cast<size_t>(index)];
  (*out)->AddRef();
  return S_OK;
}

// Returns a pointer without adding a reference. With children A and C, where A holds B, the order
// of comparison is A, C, B. The component itself is not compared.
IUIComponent* CUIComponent::FindDescendant(const std::wstring& name) {
  // Breadth first: the nearest component of that ID wins.
  std::deque<IUIComponent*> queue(m_children.begin(), m_children.end());
  while (!queue.empty()) {
    IUIComponent* c = queue.front();
    queue.pop_front();
    LPCWSTR id = c->UIGetID();
    if (id && qz::paths::EqualsNoCase(id, name)) return c;
    // Children are appended behind the waiting ones, which gives the level order. A component of
    // another class is compared but not entered.
    if (CUIComponent* cc = FromInterface(c)) queue.insert(queue.end(), cc->m_children.begin(), cc->m_children.end());
  }
  return nullptr;
}

HRESULT CUIComponent::GetChildComponentByName(LPCWSTR name, IUIComponent** out) {
  if (!name || !out) return E_QZ_INVALIDARG;
  *out = FindDescendant(name);
  // Not found is a failure here, whereas UIGetChildComponentByName reports it by null alone and
  // adds no reference.
  if (!*out) return E_FAIL;
  (*out)->AddRef();
  return S_OK;
}

IUIComponent* CUIComponent::UIGetChildComponentByName(LPCWSTR name) { return name ? FindDescendant(name) : nullptr; }

// ---- commands and messages ----------------------------------------------------------

HRESULT CUIComponent::Execute(LONG command, IXParam* bag) {
  SelfRef self(this);
  HRESULT result = E_FAIL;
  try {
    // The returned BOOL is not needed: an unknown command leaves result at E_FAIL.
    ProcessExecuteCommand(command, bag, &result);
  } catch (const _com_error& e) {
    result = e.Error();
  } catch (...) {
    result = E_FAIL;
  }
  return result;
}

// TRUE means the command was recognised, even when it failed; the outcome is in *result. FALSE
// leaves the command to a derived class, with *result at E_FAIL.
BOOL CUIComponent::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (!result) return FALSE;
  *result = E_FAIL;
  switch (command) {
    case UI_CMD_REPAINT: {
      BOOL erase = ReadBagInteger(param, L"Erase") != 0;
      InvalidateRect(nullptr, erase);
      *result = S_OK;
      return TRUE;
    }
    case UI_CMD_REPAINT_RECT: {
      if (!param) {
        *result = E_QZ_INVALIDARG;
        return TRUE;
      }
      LONG_PTR x = ReadBagInteger(param, L"Left"), y = ReadBagInteger(param, L"Top");
      LONG_PTR w = ReadBagInteger(param, L"Width"), h = ReadBagInteger(param, L"Height");
      // An empty or negative size repaints nothing but still succeeds.
      if (w > 0 && h > 0) {
        // The bag gives a size and the RECT needs edges: Left 10, Top 20, Width 30, Height 40
        // becomes 10, 20, 40, 60.
        RECT r{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + w), static_cast<LONG>(y + h)};
        InvalidateRect(&r, FALSE);
      }
      *result = S_OK;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT CUIComponent::UISendMessage(UINT msg, IXParam* bag) {
  HWND hwnd = GetHWND();
  // Handlers must run on the thread that owns the window. Without a live window there is no such
  // thread to find, and the event is fired on the calling one.
  if (hwnd && IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
    return SendOnGuiThread(msg, bag);
  WPARAM wParam = static_cast<WPARAM>(ReadBagInteger(bag, L"wParam"));
  LPARAM lParam = static_cast<LPARAM>(ReadBagInteger(bag, L"lParam"));
  LRESULT result = 0;
  // With no window, handlers get a null HWND; when nobody handles the event the result stays 0.
  FireEvent(this, msg, hwnd, wParam, lParam, &result);
  return result;
}

namespace qz::ui::detail {
UINT CrossThreadSendMessage() {
  // Registered by name once per process, so the sending and the receiving side agree on a number
  // that does not collide with other registered messages.
  static const UINT msg = RegisterWindowMessageW(L"QzUI.CrossThreadSend");
  return msg;
}
}  // namespace qz::ui::detail

LRESULT CUIComponent::SendOnGuiThread(UINT msg, IXParam* bag) {
  // The window's thread runs the request while this thread waits in the
  // windows layer's cross-thread send (0 when the window goes away).
  qz::ui::detail::CrossThreadRequest request{this, msg, bag, 0};
  // The request lives on this stack and is passed by address, which works because SendMessageW
  // does not return until the receiver is done with it. Posting it instead would leave a dangling
  // pointer.
  SendMessageW(GetHWND(), qz::ui::detail::CrossThreadSendMessage(), 0, reinterpret_cast<LPARAM>(&request));
  return request.result;
}

HRESULT CUIComponent::UIPostMessage(UINT msg, IXParam* bag) {
  // The task owns a reference to the component and the bag whether it runs
  // or is dropped unrun.
  struct Hold {
    CUIComponent* self;
    IXParam* bag;
    Hold(CUIComponent* s, IXParam* b) : self(s), bag(b) {
      self->InternalAddRef();
      if (bag) bag->AddRef();
    }
    ~Hold() {
      if (bag) bag->Release();
      self->InternalRelease();
    }
  };
  // Shared, so that copies of the task refer to one Hold and the references are given back exactly
  // once, when the last copy goes.
  auto hold = std::make_shared<Hold>(this, bag);
  bool posted = qz::win::PostGuiTask([hold, msg]() { hold->self->UISendMessage(msg, hold->bag); });
  // If posting fails, the task is dropped and Hold's destructor returns both references.
  return posted ? S_OK : E_FAIL;
}

// Offers an event to the external points, then the BEFORE callbacks, then the component's own
// DispatchEvent, until one of them handles it; that one's result is returned. The AFTER callbacks
// run last whether or not it was handled.
BOOL CUIComponent::FireEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                             LRESULT* result) {
  LRESULT local = 0;
  if (!result) result = &local;
  *result = 0;
  SelfRef self(this);
  BOOL handled = FALSE;
  try {
    // Works on a copy with references, since a handler may unregister points, itself included,
    // while the loop runs.
    std::vector<IUIEventPoint*> external = m_external;
    for (IUIEventPoint* p : external) p->AddRef();
    for (IUIEventPoint* p : external) {
      // Once the event is handled the loop goes on without dispatching, because each remaining
      // point still has to be released.
      if (!handled) {
        LRESULT r = 0;
        BOOL h = FALSE;
        // A point that returns a failure counts as not having handled the event, whatever its flag
        // says.
        if (SUCCEEDED(p->DispatchEvent(source, id, hwnd, wParam, lParam, &r, &h)) && h) {
          *result = r;
          handled = TRUE;
        }
      }
      p->Release();
    }
    // Also a copy, because a callback may change m_callbacks. A callback removed during the event
    // can thus still be called for it, so its user data must last until the event ends.
    std::vector<Callback> callbacks;
    for (const Callback& c : m_callbacks)
      if (c.msg == id) callbacks.push_back(c);
    for (const Callback& c : callbacks) {
      if (handled) break;
      if (c.flag != UI_EVENT_BEFORE) continue;
      BOOL h = FALSE;
      LRESULT r = c.fn(source, id, wParam, lParam, c.data, &h);
      if (h) {
        *result = r;
        handled = TRUE;
      }
    }
    if (!handled) {
      LRESULT r = 0;
      BOOL h = FALSE;
      if (SUCCEEDED(DispatchEvent(source, id, hwnd, wParam, lParam, &r, &h)) && h) {
        *result = r;
        handled = TRUE;
      }
    }
    // These are observers: their result and handled flag are discarded and cannot change the
    // outcome.
    for (const Callback& c : callbacks) {
      if (c.flag != UI_EVENT_AFTER) continue;
      BOOL h = FALSE;
      c.fn(source, id, wParam, lParam, c.data, &h);
    }
  } catch (...) {
    // A handler's exception ends the event here, as at every boundary.
  }
  return handled;
}

BOOL CUIComponent::NotifyCommand(UINT code) {
  CUIComponent* parent = FromInterface(m_parent);
  // Without a parent of this class there is nobody to tell, and the command counts as unhandled.
  if (!parent) return FALSE;
  // Lives on the stack and borrows the text of m_id, so a handler must copy what it wants to keep.
  UICommandInfo info{code, GetHWND(), m_id.c_str()};
  LRESULT r = 0;
  // Here wParam is a pointer to the structure, not the packed code and id of an ordinary
  // WM_COMMAND.
  return parent->FireEvent(this, WM_COMMAND, parent->GetHWND(), reinterpret_cast<WPARAM>(&info),
                           reinterpret_cast<LPARAM>(GetHWND()), &r);
}

// The default claims every event with result 0. FireEvent therefore returns TRUE for a class that
// does not override this, and an override must clear *handled for events it leaves alone.
HRESULT CUIComponent::DispatchEvent(IUIComponent*, UINT, HWND, WPARAM, LPARAM, LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  return S_OK;
}

// ---- event point --------------------------------------------------------------------

HRESULT CUIComponent::RegisterEvent(UINT msg, UIEventCallback callback, void* userData, LONG flag) {
  if (!callback || (flag != UI_EVENT_BEFORE && flag != UI_EVENT_AFTER)) return E_QZ_INVALIDARG;
  // The flag is not part of the comparison: the same function and data registered as BEFORE cannot
  // be added again as AFTER for that message, and the first registration stays.
  for (const Callback& c : m_callbacks)
    if (c.msg == msg && c.fn == callback && c.data == userData) return S_FALSE;
  m_callbacks.push_back(Callback{msg, callback, userData, flag});
  return S_OK;
}

HRESULT CUIComponent::UnRegisterEvent(UINT msg, UIEventCallback callback, void* userData) {
  // Message, function and user data must all match those given at registration.
  auto it = std::find_if(m_callbacks.begin(), m_callbacks.end(), [&](const Callback& c) {
    return c.msg == msg && c.fn == callback && c.data == userData;
  });
  if (it == m_callbacks.end()) return S_FALSE;
  m_callbacks.erase(it);
  return S_OK;
}

HRESULT CUIComponent::ClearEvent() {
  m_callbacks.clear();
  return S_OK;
}

HRESULT CUIComponent::RegisterExternalEventPoint(IUIEventPoint* point) {
  // The component itself is refused because FireEvent already calls its DispatchEvent as a later
  // step.
  if (!point || point == static_cast<IUIEventPoint*>(this)) return E_QZ_INVALIDARG;
  if (std::find(m_external.begin(), m_external.end(), point) != m_external.end()) return S_FALSE;
  // The list owns a reference until the point is unregistered or the list is cleared, so the point
  // cannot vanish while registered.
  point->AddRef();
  m_external.push_back(point);
  return S_OK;
}

HRESULT CUIComponent::UnRegisterExternalEventPoint(IUIEventPoint* point) {
  auto it = std::find(m_external.begin(), m_external.end(), point);
  if (it == m_external.end()) return S_FALSE;
  m_external.erase(it);
  point->Release();
  return S_OK;
}

HRESULT CUIComponent::ClearExternnalEventPoint() {
  std::vector<IUIEventPoint*> external;
  // Emptied before the releases, so a release that calls back in finds no stale entries.
  external.swap(m_external);
  for (IUIEventPoint* p : external) p->Release();
  return S_OK;
}

void CUIComponent::FireCreatedOnce(bool shown) {
  if (m_createdEventFired || !m_created) return;
  // A hidden component only records that the event is due, and UIShowComponent fires it later.
  // Passing shown as true skips this visibility test.
  if (!shown && !UIIsVisible()) {
    m_createdEventPending = true;
    return;
  }
  // Set before firing, so a handler that shows the component again does not cause a second event.
  m_createdEventFired = true;
  m_createdEventPending = false;
  LRESULT r = 0;
  FireEvent(this, UI_EVENT_COMPONENT_CREATED, GetHWND(), reinterpret_cast<WPARAM>(static_cast<IUIComponent*>(this)),
            0, &r);
}

// ---- geometry and drawing -----------------------------------------------------------

HRESULT CUIComponent::UIGetRect(RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_rect;
  return S_OK;
}

HRESULT CUIComponent::UISetRect(const RECT& rect, BOOL redraw) {
  // An inverted rectangle is refused, while an empty one is accepted. Nothing is changed on
  // refusal.
  if (rect.right < rect.left || rect.bottom < rect.top) return E_QZ_INVALIDARG;
  m_rect = rect;
  // Called after m_rect is stored, so an override of this hook reads the new rectangle.
  OnRectChanged(redraw);
  return S_OK;
}

HRESULT CUIComponent::UIGetScreenRect(RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_rect;
  return S_FALSE;  // no window to place it on the screen
}

HRESULT CUIComponent::UIShowComponent(BOOL show) {
  m_visible = show != FALSE;
  OnVisibleChanged();
  // Has to follow the change of m_visible, because FireCreatedOnce asks whether the component is
  // visible.
  if (m_visible && m_createdEventPending) FireCreatedOnce();
  return S_OK;
}

BOOL CUIComponent::UIIsVisible() { return m_visible; }

// The base has no window to repaint; S_FALSE says that nothing was done without counting as a
// failure.
HRESULT CUIComponent::InvalidateRect(const RECT*, BOOL) { return S_FALSE; }

HRESULT CUIComponent::OnResetSkin() {
  InvalidateRect(nullptr, FALSE);
  return S_OK;
}

// Paints the background, if asked for, and then the content over it. A background failure stops
// the drawing, and other success codes are returned as S_OK.
HRESULT CUIComponent::UIDrawComponent(xDC* dc, HDC hdc, const RECT* rect, BOOL drawBackground) {
  if (drawBackground) {
    xRect r;
    // A null pointer is passed on when no rectangle is given, which makes UIDrawBkGnd fill the
    // whole surface.
    const xRect* pr = nullptr;
    if (rect) {
      r = xRect(*rect);
      pr = &r;
    }
    HRESULT hr = UIDrawBkGnd(dc, pr);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = UIDrawClient(hdc, rect, dc);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CUIComponent::UIDrawBkGnd(HDC hdc, const RECT* rect) {
  if (!hdc || !rect) return E_QZ_INVALIDARG;
  // CLR_INVALID_COLOR marks a component without a background colour; leaving the surface untouched
  // is then the right result.
  if (m_bkColor == CLR_INVALID_COLOR) return S_OK;
  // The top byte of a COLORREF selects how GDI reads it, so it is cleared to get a plain RGB
  // colour.
  HBRUSH brush = CreateSolidBrush(m_bkColor & 0xFFFFFF);
  if (!brush) return E_FAIL;
  FillRect(hdc, rect, brush);
  DeleteObject(brush);
  return S_OK;
}

HRESULT CUIComponent::UIDrawBkGnd(xDC* dc, const xRect* rect) {
  if (!dc) return E_QZ_INVALIDARG;
  if (m_bkColor == CLR_INVALID_COLOR) return S_OK;
  xRect r = rect ? *rect : xRect(0, 0, dc->GetWidth(), dc->GetHeight());
  COLORREF c = m_bkColor;
  // A COLORREF has red in its low byte and ARGB has blue there, so the two are swapped and alpha
  // is set to opaque: 0x00332211 becomes 0xFF112233.
  ARGB argb = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(argb), r);
  return S_OK;
}

HRESULT CUIComponent::UIDrawClient(HDC, const RECT*, xDC*) { return S_OK; }

HRESULT CUIComponent::DrawChildComponents(xDC* dc) {
  if (!dc) return E_QZ_INVALIDARG;
  std::vector<IUIComponent*> children = m_children;
  // Held for the loop, since drawing code may remove children from the tree.
  for (IUIComponent* c : children) c->AddRef();
  for (IUIComponent* c : children) {
    CUIComponent* cc = FromInterface(c);
    // Children with windows of their own are painted through those windows, so they are left out
    // here.
    if (cc && cc->IsWindowless() && cc->UIIsVisible()) cc->DrawComponent(dc);
    c->Release();
  }
  return S_OK;
}

HRESULT CUIComponent::DrawChildComponents(HDC hdc) {
  if (!hdc) return E_QZ_INVALIDARG;
  std::vector<IUIComponent*> children = m_children;
  for (IUIComponent* c : children) c->AddRef();
  for (IUIComponent* c : children) {
    CUIComponent* cc = FromInterface(c);
    RECT r{};
    // Empty rectangles are skipped, as there would be no surface to create for them.
    if (cc && cc->IsWindowless() && cc->UIIsVisible() && SUCCEEDED(cc->GetHostRect(&r)) && !IsRectEmpty(&r)) {
      // Each child is drawn into a buffer of its own size and copied over in one step, which
      // avoids showing it half drawn.
      xDC mem(r.right - r.left, r.bottom - r.top);
      // Lets the child draw in host coordinates: for a child at 40, 30 that point lands on 0, 0 of
      // the buffer.
      mem.OffsetViewportOrg(-r.left, -r.top);
      cc->DrawComponent(&mem);
      // Both rectangles are in host coordinates, matching the shifted origin.
      mem.MapToHDC(hdc, xRect(r), xRect(r));
    }
    c->Release();
  }
  return S_OK;
}

// Takes m_rect as being in the host's coordinates already, which DrawChildComponents relies on to
// place the child.
HRESULT CUIComponent::GetHostRect(RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_rect;
  return S_OK;
}

// ---- properties ----------------------------------------------------------------------

const CUIComponentPropertyMap2* CUIComponent::GetStaticPropertyMap2() {
  // Built on first use and then shared by all instances: the entries are member function pointers,
  // so they hold nothing that belongs to one object.
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    using namespace qz::ui;
    m->Add(UIPROP_LEFT, &CUIComponent::GetLeft, &CUIComponent::SetLeft);
    m->Add(UIPROP_TOP, &CUIComponent::GetTop, &CUIComponent::SetTop);
    // A second id for the same value; it shares the accessors of the top edge, so the two cannot
    // differ.
    m->Add(UIPROP_YPOS, &CUIComponent::GetTop, &CUIComponent::SetTop);
    m->Add(UIPROP_WIDTH, &CUIComponent::GetWidth, &CUIComponent::SetWidth);
    m->Add(UIPROP_HEIGHT, &CUIComponent::GetHeight, &CUIComponent::SetHeight);
    m->Add(UIPROP_STYLE, &CUIComponent::GetStyleProp, &CUIComponent::SetStyleProp);
    m->Add(UIPROP_EXSTYLE, &CUIComponent::GetExStyleProp, &CUIComponent::SetExStyleProp);
    m->Add(UIPROP_ID, &CUIComponent::GetIDProp, &CUIComponent::SetIDProp);
    m->Add(UIPROP_CAPTION, &CUIComponent::GetCaption, &CUIComponent::SetCaption);
    m->Add(UIPROP_ENABLE, &CUIComponent::GetEnable, &CUIComponent::SetEnable);
    m->Add(UIPROP_TEXTCOLOR, &CUIComponent::GetTextColorProp, &CUIComponent::SetTextColorProp);
    m->Add(UIPROP_TOOLTIP, &CUIComponent::GetToolTip, &CUIComponent::SetToolTip);
    m->Add(UIPROP_BACKGROUNDIMAGE, &CUIComponent::GetBkImage, &CUIComponent::SetBkImage);
    m->Add(UIPROP_BACKGROUNDMODE, &CUIComponent::GetBkMode, &CUIComponent::SetBkMode);
    m->Add(UIPROP_BACKGROUNDCOLOR, &CUIComponent::GetBkColor, &CUIComponent::SetBkColor);
    m->Add(UIPROP_RENDERNAME, &CUIComponent::GetRenderName, &CUIComponent::SetRenderName);
    m->Add(UIPROP_COLORIZE, &CUIComponent::GetColorize, &CUIComponent::SetColorize);
    m->Add(UIPROP_FONTFACE, &CUIComponent::GetFontFace, &CUIComponent::SetFontFace);
    m->Add(UIPROP_FONTSIZE, &CUIComponent::GetFontSize, &CUIComponent::SetFontSize);
    m->Add(UIPROP_FONTSTYLE, &CUIComponent::GetFontStyle, &CUIComponent::SetFontStyle);
    m->Add(UIPROP_TEXTFORMAT, &CUIComponent::GetTextFormat, &CUIComponent::SetTextFormat);
    m->Add(UIPROP_TEXTLEFT, &CUIComponent::GetTextLeft, &CUIComponent::SetTextLeft);
    m->Add(UIPROP_VISIBLE, &CUIComponent::GetVisible, &CUIComponent::SetVisible);
    m->Add(UIPROP_SKINID, &CUIComponent::GetSkinID, &CUIComponent::SetSkinID);
    return m;
  }();
  return map;
}

HRESULT CUIComponent::GetByEntry(const CUIComponentPropertyMap2::Entry* entry, VARIANT* value) {
  if (!entry) return UI_E_PROPERTY_NOT_FOUND;
  // An entry without a getter exists but cannot be read, which is reported differently from an
  // unknown property.
  if (!entry->get) return E_NOTIMPL;
  // VariantInit does not free earlier content, so the caller should pass a variant that holds
  // nothing.
  VariantInit(value);
  try {
    // Accessors are declared to return LONG but the value is an HRESULT, hence the cast.
    return static_cast<HRESULT>((this->*entry->get)(value));
  } catch (const _com_error& e) {
    return e.Error();
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CUIComponent::SetByEntry(const CUIComponentPropertyMap2::Entry* entry, const VARIANT& value) {
  if (!entry) return UI_E_PROPERTY_NOT_FOUND;
  // Read-only properties end here.
  if (!entry->set) return E_NOTIMPL;
  try {
    return static_cast<HRESULT>((this->*entry->set)(value));
  } catch (const _com_error& e) {
    return e.Error();
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CUIComponent::GetProperty(LPCWSTR name, VARIANT* value) {
  if (!name || !value) return E_QZ_INVALIDARG;
  const CUIComponentPropertyMap2* map = GetPropertyMap2();
  // A class without a map behaves like one whose map lacks the name.
  return GetByEntry(map ? map->FindByName(name) : nullptr, value);
}

HRESULT CUIComponent::SetProperty(LPCWSTR name, const VARIANT& value) {
  if (!name) return E_QZ_INVALIDARG;
  const CUIComponentPropertyMap2* map = GetPropertyMap2();
  return SetByEntry(map ? map->FindByName(name) : nullptr, value);
}

HRESULT CUIComponent::GetProperty2(LONG id, VARIANT* value) {
  if (!value) return E_QZ_INVALIDARG;
  const CUIComponentPropertyMap2* map = GetPropertyMap2();
  return GetByEntry(map ? map->Find(id) : nullptr, value);
}

HRESULT CUIComponent::SetProperty2(LONG id, const VARIANT& value) {
  const CUIComponentPropertyMap2* map = GetPropertyMap2();
  return SetByEntry(map ? map->Find(id) : nullptr, value);
}

HRESULT CUIComponent::GetProperty2_GlobalPropID(LONG id, VARIANT* value) {
  // Ids outside the global set are refused before the lookup, even if this class's own map knows
  // them.
  if (!qz::ui::IsGlobalPropertyId(id)) return E_QZ_INVALIDARG;
  return GetProperty2(id, value);
}

HRESULT CUIComponent::SetProperty2_GlobalPropID(LONG id, const VARIANT& value) {
  if (!qz::ui::IsGlobalPropertyId(id)) return E_QZ_INVALIDARG;
  return SetProperty2(id, value);
}

BOOL CUIComponent::IsDelayedProperty(LPCWSTR name) {
  const CUIComponentPropertyMap2* map = GetPropertyMap2();
  const CUIComponentPropertyMap2::Entry* e = map ? map->FindByName(name) : nullptr;
  // An unknown name counts as not delayed, so it is tried at once and then skipped.
  return e && (e->flag & UI_PROP_DELAYED) ? TRUE : FALSE;
}

LONG CUIComponent::GetIntegerValue(LPCWSTR name, LONG defaultValue) {
  _variant_t v;
  if (FAILED(GetProperty(name, &v))) return defaultValue;
  LONG out = defaultValue;
  // The default is returned both when the property cannot be read and when its value is not
  // convertible to a number.
  return SUCCEEDED(ReadLong(v, &out)) ? out : defaultValue;
}

// ---- accessors -------------------------------------------------------------------------

LONG CUIComponent::GetLeft(VARIANT* v) { return WriteLong(v, m_rect.left); }
LONG CUIComponent::GetTop(VARIANT* v) { return WriteLong(v, m_rect.top); }
LONG CUIComponent::GetWidth(VARIANT* v) { return WriteLong(v, m_rect.right - m_rect.left); }
LONG CUIComponent::GetHeight(VARIANT* v) { return WriteLong(v, m_rect.bottom - m_rect.top); }

LONG CUIComponent::SetLeft(VARIANT v) {
  LONG x = 0;
  HRESULT hr = ReadLong(v, &x);
  if (FAILED(hr)) return hr;
  // The right edge is computed first, while the old left is still there, so the width is kept: 10
  // to 110 moved to 50 becomes 50 to 150. Swapping these two lines would change the width.
  m_rect.right = x + (m_rect.right - m_rect.left);
  m_rect.left = x;
  OnRectChanged(TRUE);
  return S_OK;
}

LONG CUIComponent::SetTop(VARIANT v) {
  LONG y = 0;
  HRESULT hr = ReadLong(v, &y);
  if (FAILED(hr)) return hr;
  // As in SetLeft, the bottom edge must be computed before the top changes, to keep the height.
  m_rect.bottom = y + (m_rect.bottom - m_rect.top);
  m_rect.top = y;
  OnRectChanged(TRUE);
  return S_OK;
}

LONG CUIComponent::SetWidth(VARIANT v) {
  LONG w = 0;
  HRESULT hr = ReadLong(v, &w);
  if (FAILED(hr)) return hr;
  // Zero is allowed; a negative width would break the rule that right is not less than left, which
  // UISetRect enforces too.
  if (w < 0) return E_QZ_INVALIDARG;
  m_rect.right = m_rect.left + w;
  OnRectChanged(TRUE);
  return S_OK;
}

LONG CUIComponent::SetHeight(VARIANT v) {
  LONG h = 0;
  HRESULT hr = ReadLong(v, &h);
  if (FAILED(hr)) return hr;
  if (h < 0) return E_QZ_INVALIDARG;
  m_rect.bottom = m_rect.top + h;
  OnRectChanged(TRUE);
  return S_OK;
}

// The cast keeps all 32 bits, so a style with the top bit set, such as WS_POPUP, reads back as a
// negative number.
LONG CUIComponent::GetStyleProp(VARIANT* v) { return WriteLong(v, static_cast<LONG>(m_style)); }
// Only stores the value; no hook is called, so setting it does not by itself alter a window that
// already exists.
LONG CUIComponent::SetStyleProp(VARIANT v) { return ReadDword(v, &m_style); }
LONG CUIComponent::GetExStyleProp(VARIANT* v) { return WriteLong(v, static_cast<LONG>(m_exStyle)); }
LONG CUIComponent::SetExStyleProp(VARIANT v) { return ReadDword(v, &m_exStyle); }

LONG CUIComponent::GetIDProp(VARIANT* v) { return WriteString(v, m_id); }
LONG CUIComponent::SetIDProp(VARIANT v) {
  std::wstring id;
  HRESULT hr = ReadString(v, &id);
  if (FAILED(hr)) return hr;
  // Goes through InternalSetID so that the integer id follows the text.
  InternalSetID(id.c_str());
  return S_OK;
}

LONG CUIComponent::GetCaption(VARIANT* v) { return WriteString(v, m_windowName); }
LONG CUIComponent::SetCaption(VARIANT v) {
  HRESULT hr = ReadString(v, &m_windowName);
  // The hook is called only after a successful read, when m_windowName holds the new text.
  if (SUCCEEDED(hr)) OnCaptionChanged();
  return hr;
}

LONG CUIComponent::GetEnable(VARIANT* v) { return WriteBool(v, m_enabled); }
LONG CUIComponent::SetEnable(VARIANT v) {
  bool on = true;
  HRESULT hr = ReadBool(v, &on);
  // A value that cannot be read as a flag leaves the enabled state as it was.
  if (FAILED(hr)) return hr;
  m_enabled = on;
  OnEnableChanged();
  return S_OK;
}

LONG CUIComponent::GetTextColorProp(VARIANT* v) { return WriteLong(v, static_cast<LONG>(m_textColor)); }
// This setter and those down to SetColorize store the value without calling a change hook, so a
// caller who wants to see the effect at once must ask for a repaint.
LONG CUIComponent::SetTextColorProp(VARIANT v) { return ReadDword(v, &m_textColor); }
LONG CUIComponent::GetToolTip(VARIANT* v) { return WriteString(v, m_toolTip); }
LONG CUIComponent::SetToolTip(VARIANT v) { return ReadString(v, &m_toolTip); }
LONG CUIComponent::GetBkImage(VARIANT* v) { return WriteString(v, m_bkImage); }
LONG CUIComponent::SetBkImage(VARIANT v) { return ReadString(v, &m_bkImage); }
LONG CUIComponent::GetBkMode(VARIANT* v) { return WriteLong(v, m_bkMode); }
LONG CUIComponent::SetBkMode(VARIANT v) { return ReadLong(v, &m_bkMode); }
LONG CUIComponent::GetBkColor(VARIANT* v) { return WriteLong(v, static_cast<LONG>(m_bkColor)); }
LONG CUIComponent::SetBkColor(VARIANT v) { return ReadDword(v, &m_bkColor); }
LONG CUIComponent::GetRenderName(VARIANT* v) { return WriteString(v, m_renderName); }
LONG CUIComponent::SetRenderName(VARIANT v) { return ReadString(v, &m_renderName); }
LONG CUIComponent::GetColorize(VARIANT* v) { return WriteBool(v, m_colorize); }
LONG CUIComponent::SetColorize(VARIANT v) { return ReadBool(v, &m_colorize); }

LONG CUIComponent::GetFontFace(VARIANT* v) { return WriteString(v, m_font.GetFace()); }
LONG CUIComponent::SetFontFace(VARIANT v) {
  std::wstring face;
  HRESULT hr = ReadString(v, &face);
  if (FAILED(hr)) return hr;
  // The font is set as a whole, so the other attributes are read back and passed along; leaving
  // one out would reset it.
  return m_font.SetFont(face.c_str(), m_font.GetSize(), m_font.GetWeight(), m_font.IsUnderline(), m_font.IsItalic(),
                        m_font.IsStrikeout())
             ? S_OK
             : E_QZ_INVALIDARG;
}
LONG CUIComponent::GetFontSize(VARIANT* v) { return WriteLong(v, m_font.GetSize()); }
LONG CUIComponent::SetFontSize(VARIANT v) {
  LONG size = 0;
  HRESULT hr = ReadLong(v, &size);
  if (FAILED(hr)) return hr;
  m_font.SetFont(m_font.GetFace().c_str(), size, m_font.GetWeight(), m_font.IsUnderline(), m_font.IsItalic(),
                 m_font.IsStrikeout());
  return S_OK;
}
LONG CUIComponent::GetFontStyle(VARIANT* v) {
  // Packs four separate flags into one number, the same bits that SetFontStyle takes apart.
  LONG style = (m_font.IsBold() ? XFontStyleBold : 0) | (m_font.IsItalic() ? XFontStyleItalic : 0) |
               (m_font.IsUnderline() ? XFontStyleUnderline : 0) | (m_font.IsStrikeout() ? XFontStyleStrikeout : 0);
  return WriteLong(v, style);
}
LONG CUIComponent::SetFontStyle(VARIANT v) {
  LONG style = 0;
  HRESULT hr = ReadLong(v, &style);
  if (FAILED(hr)) return hr;
  // Replaces all four flags together: a bit missing from style switches that attribute off, and 0
  // gives a plain font. The weight comes from the bold bit alone.
  m_font.SetXFont(m_font.GetFace().c_str(), m_font.GetSize(), (style & XFontStyleBold) != 0,
                  (style & XFontStyleUnderline) != 0, (style & XFontStyleItalic) != 0,
                  (style & XFontStyleStrikeout) != 0);
  return S_OK;
}
LONG CUIComponent::GetTextFormat(VARIANT* v) { return WriteLong(v, m_textFormat); }
LONG CUIComponent::SetTextFormat(VARIANT v) { return ReadLong(v, &m_textFormat); }
LONG CUIComponent::GetTextLeft(VARIANT* v) { return WriteLong(v, m_textLeft); }
LONG CUIComponent::SetTextLeft(VARIANT v) { return ReadLong(v, &m_textLeft); }
LONG CUIComponent::GetSkinID(VARIANT* v) { return WriteLong(v, m_skinId); }
LONG CUIComponent::SetSkinID(VARIANT v) { return ReadLong(v, &m_skinId); }

// Asks UIIsVisible rather than m_visible, so a derived class can answer from its own state.
LONG CUIComponent::GetVisible(VARIANT* v) { return WriteBool(v, UIIsVisible() != FALSE); }
LONG CUIComponent::SetVisible(VARIANT v) {
  bool on = true;
  HRESULT hr = ReadBool(v, &on);
  if (FAILED(hr)) return hr;
  // Uses the same route as a direct call, so a component hidden since creation also fires its
  // waiting created event here.
  return UIShowComponent(on ? TRUE : FALSE);
}
