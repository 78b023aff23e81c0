#include "ui/XParam.h"

#include <atomic>
#include <mutex>
#include <new>
#include <thread>

#include "win/ComObject.h"

namespace {

// Holds a node reference for the length of a scope.
class NodeRef {
 public:
  NodeRef() = default;
  explicit NodeRef(XParamNode* adopted) : m_node(adopted) {}
  NodeRef(const NodeRef&) = delete;
  NodeRef& operator=(const NodeRef&) = delete;
  ~NodeRef() {
    if (m_node) m_node->Release();
  }
  XParamNode** operator&() { return &m_node; }
  XParamNode* operator->() const { return m_node; }
  XParamNode* get() const { return m_node; }
  explicit operator bool() const { return m_node != nullptr; }
  XParamNode* Detach() {
    XParamNode* n = m_node;
    m_node = nullptr;
    return n;
  }

 private:
  XParamNode* m_node = nullptr;
};

class CXParam;

class CXParamIterator final : public qz::com::ComObject<IXParamIterator> {
 public:
  explicit CXParamIterator(CXParam* bag);

  HRESULT GetName(BSTR* name) override;
  HRESULT GetValue(VARIANT* value) override;
  HRESULT Next(VARIANT_BOOL* end) override;

 private:
  ~CXParamIterator() override;

  CXParam* m_bag;                  // counted
  XParamNode* m_current = nullptr;  // counted; null before the first and at the end
  bool m_started = false;
};

class CXParam final : public qz::com::ComObject<IXParam> {
 public:
  CXParam() : m_root(XParamNode::New()) {
    if (!m_root) throw std::bad_alloc();
  }

  HRESULT GetInterface(LPCWSTR name, IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    NodeRef entry;
    m_root->FindChild(name, -1, &entry);
    if (!entry) return S_FALSE;
    return entry->GetObjectPtr(out) == S_OK ? S_OK : DISP_E_TYPEMISMATCH;
  }

  HRESULT SetInterface(LPCWSTR name, IUnknown* object) override {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    NodeRef entry;
    HRESULT hr = Entry(name, &entry);
    return FAILED(hr) ? hr : entry->SetObjectPtr(object);
  }

  HRESULT SetInt64(LPCWSTR name, LONGLONG value) override {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    NodeRef entry;
    HRESULT hr = Entry(name, &entry);
    return FAILED(hr) ? hr : entry->SetInt64(value);
  }

  HRESULT SetString(LPCWSTR name, LPCWSTR text) override {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    NodeRef entry;
    HRESULT hr = Entry(name, &entry);
    return FAILED(hr) ? hr : entry->SetText(text ? text : L"", -1);
  }

  HRESULT GetValue(LPCWSTR name, VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    NodeRef entry;
    m_root->FindChild(name, -1, &entry);
    if (!entry) return S_FALSE;
    return entry->GetVariant(value);
  }

  HRESULT SetValue(LPCWSTR name, const VARIANT& value) override {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    NodeRef entry;
    HRESULT hr = Entry(name, &entry);
    return FAILED(hr) ? hr : entry->SetVariant(value);
  }

  HRESULT GetIterator(IXParamIterator** out) override {
    if (!out) return E_POINTER;
    *out = qz::com::NewComObject<CXParamIterator, IXParamIterator>(this);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT GetRoot(XParamNode** out) override {
    if (!out) return E_POINTER;
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    m_root->AddRef();
    *out = m_root;
    return S_OK;
  }

  HRESULT SetRoot(XParamNode* node) override {
    if (!node) return E_POINTER;
    node->AddRef();
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // Released under the lock: an iterator may be standing in the old tree.
    XParamNode* old = m_root;
    m_root = node;
    old->Release();
    return S_OK;
  }

  HRESULT Lock() override {
    m_mutex.lock();
    if (m_lockDepth++ == 0) m_owner.store(std::this_thread::get_id());
    return S_OK;
  }

  HRESULT Unlock() override {
    if (m_owner.load() != std::this_thread::get_id()) return E_UNEXPECTED;
    if (--m_lockDepth == 0) m_owner.store(std::thread::id());
    m_mutex.unlock();
    return S_OK;
  }

  HRESULT Reset() override {
    XParamNode* fresh = XParamNode::New();
    if (!fresh) return E_OUTOFMEMORY;
    HRESULT hr = SetRoot(fresh);
    fresh->Release();
    return hr;
  }

  // The root, with a reference, for the iterator.
  XParamNode* Root() {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    m_root->AddRef();
    return m_root;
  }
  std::recursive_mutex& Mutex() { return m_mutex; }

 private:
  ~CXParam() override { m_root->Release(); }

  // The entry `name` (the root's first child of that name), created and
  // appended when missing. Called under the lock.
  HRESULT Entry(LPCWSTR name, XParamNode** out) {
    HRESULT hr = m_root->FindChild(name, -1, out);
    if (hr == S_OK) return hr;
    NodeRef child;
    hr = m_root->CreateNode(&child);
    if (FAILED(hr)) return hr;
    hr = child->SetName(name, -1);
    if (SUCCEEDED(hr)) hr = m_root->AppendChild(child.get());
    if (FAILED(hr)) return hr;
    *out = child.Detach();
    return S_OK;
  }

  std::recursive_mutex m_mutex;
  // The thread holding Lock (a recursive mutex cannot say who owns it), and
  // how deep; only the owner changes the depth.
  std::atomic<std::thread::id> m_owner{};
  int m_lockDepth = 0;
  XParamNode* m_root;
};

CXParamIterator::CXParamIterator(CXParam* bag) : m_bag(bag) { m_bag->AddRef(); }

CXParamIterator::~CXParamIterator() {
  if (m_current) m_current->Release();
  m_bag->Release();
}

HRESULT CXParamIterator::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  std::lock_guard<std::recursive_mutex> guard(m_bag->Mutex());
  if (!m_current) return E_FAIL;
  int len = 0;
  LPCWSTR text = m_current->GetName(&len);
  *name = SysAllocStringLen(text, static_cast<UINT>(len));
  return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT CXParamIterator::GetValue(VARIANT* value) {
  if (!value) return E_POINTER;
  VariantInit(value);
  std::lock_guard<std::recursive_mutex> guard(m_bag->Mutex());
  if (!m_current) return E_FAIL;
  return m_current->GetVariant(value);
}

HRESULT CXParamIterator::Next(VARIANT_BOOL* end) {
  if (!end) return E_POINTER;
  std::lock_guard<std::recursive_mutex> guard(m_bag->Mutex());
  XParamNode* next = nullptr;
  if (!m_started) {
    m_started = true;
    NodeRef root(m_bag->Root());
    root->GetFirstChild(&next);
  } else if (m_current) {
    // A child stays among its siblings until the bag is reset, after which
    // it has no next sibling and the walk ends.
    m_current->GetNextSibling(&next);
  }
  if (m_current) m_current->Release();
  m_current = next;
  *end = m_current ? VARIANT_FALSE : VARIANT_TRUE;
  return S_OK;
}

}  // namespace

bool ReadXParamValueAs(IXParam* bag, LPCWSTR name, VARTYPE vt, VARIANT* out) {
  if (!out) return false;
  VariantInit(out);
  if (!bag || !name) return false;
  _variant_t raw;
  if (FAILED(bag->GetValue(name, &raw)) || raw.vt == VT_EMPTY) return false;
  return SUCCEEDED(VariantChangeType(out, &raw, 0, vt));
}

HRESULT CreateXParam(IXParam** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    *out = qz::com::NewComObject<CXParam, IXParam>();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateXParamInstance(IUnknown* outer, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  IXParam* bag = nullptr;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  hr = bag->QueryInterface(riid, out);
  bag->Release();
  return hr;
}
