/*
 * Exercises conversion, copying, clearing and ownership of VARIANT values, first through the plain
 * functions and then through the _variant_t and CComVariant wrappers. Small builders make operands
 * of an exact type, and a table runs them through VariantChangeType, checking the result code and
 * then either the new value or that the destination was left alone. An object that counts its
 * references shows that interface values stay balanced across copies, conversions and clears. The
 * wrapper tests cover which type a C++ value gets, who owns the payload after a transfer, and how
 * a failure surfaces: as a thrown _com_error in _variant_t, as a result code or a VT_ERROR value
 * in CComVariant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "win/ComPtr.h"
#include "win/Variant.h"

namespace {

// A value of an exact integer type.
_variant_t Int(VARTYPE vt, long long v) {
  // The tag and its union member are set by hand because the _variant_t constructors derive the
  // tag from the C++ type: a plain 7 would become VT_I4 whatever the row asked for.
  VARIANT raw;
  VariantInit(&raw);
  raw.vt = vt;
  switch (vt) {
    case VT_I1: raw.cVal = static_cast<CHAR>(v); break;
    case VT_UI1: raw.bVal = static_cast<BYTE>(v); break;
    case VT_I2: raw.iVal = static_cast<SHORT>(v); break;
    case VT_UI2: raw.uiVal = static_cast<USHORT>(v); break;
    case VT_I4: raw.lVal = static_cast<LONG>(v); break;
    case VT_UI4: raw.ulVal = static_cast<ULONG>(v); break;
    case VT_INT: raw.intVal = static_cast<INT>(v); break;
    case VT_UINT: raw.uintVal = static_cast<UINT>(v); break;
    case VT_I8: raw.llVal = v; break;
    // The parameter is signed, so the table writes the largest VT_UI8 value as -1, which this cast
    // turns into 18446744073709551615.
    case VT_UI8: raw.ullVal = static_cast<ULONGLONG>(v); break;
    case VT_ERROR: raw.scode = static_cast<SCODE>(v); break;
    // ADD_FAILURE records the mistake without stopping, so the caller still gets a value with the
    // requested tag.
    default: ADD_FAILURE() << "not an integer type " << vt;
  }
  return _variant_t(raw, false);
}

_variant_t R4(float f) { return _variant_t(f); }
_variant_t R8(double d) { return _variant_t(d); }
_variant_t Bool(bool b) { return _variant_t(b); }
_variant_t Str(const wchar_t* s) { return _variant_t(s); }
_variant_t Empty() { return _variant_t(); }
// Null differs from Empty: the table expects an empty value to convert to 0 but a null one to be
// refused with a type mismatch.
_variant_t Null() {
  VARIANT raw;
  VariantInit(&raw);
  raw.vt = VT_NULL;
  return _variant_t(raw, false);
}

// Used only in failure messages. Anything but text prints as the 64-bit integer view of the union,
// so a double appears as its bit pattern: 1.5 shows as 4609434218613702656.
std::string Describe(const VARIANT& v) {
  std::string out = "vt=" + std::to_string(v.vt);
  // The true asks for a copy of the string, so the temporary _bstr_t does not free text that v
  // still owns.
  if (v.vt == VT_BSTR) out += " \"" + std::string(static_cast<const char*>(_bstr_t(v.bstrVal, true))) + "\"";
  else out += " bits=" + std::to_string(v.llVal);
  return out;
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// One conversion: src is converted to the type in to and must return hr. Rows that expect a
// failure leave want empty, as it is not read for them.
struct Case {
  const char* what;
  _variant_t src;
  VARTYPE to;
  HRESULT hr;
  _variant_t want;  // checked when hr succeeds
};

TEST(VariantChangeType, ConversionTable) {
  // Rounding comes before the range check, so 127.5 becomes 128 and overflows VT_I1, while -128.5
  // becomes -128 and fits. Likewise -0.5 becomes 0 and fits VT_UI1, but -0.6 becomes -1.
  // Whole-number text must not pass through double: 18446744073709551615 and 18446744073709551616
  // are the same double, yet the first fits VT_UI8 and the second overflows. True counts as -1,
  // and for unsigned targets it becomes all ones, 255 in VT_UI1, where the integer -1 would
  // overflow. Text too small for a double gives 0, while text too large is an overflow.
  const Case cases[] = {
      // integers to integers: range checked
      {"I4 fits I2", Int(VT_I4, 300), VT_I2, S_OK, Int(VT_I2, 300)},
      {"I4 over UI1", Int(VT_I4, 300), VT_UI1, DISP_E_OVERFLOW, {}},
      {"negative to UI4", Int(VT_I4, -1), VT_UI4, DISP_E_OVERFLOW, {}},
      {"UI4 max over I4", Int(VT_UI4, 0xFFFFFFFF), VT_I4, DISP_E_OVERFLOW, {}},
      {"UI4 max to UINT", Int(VT_UI4, 0xFFFFFFFF), VT_UINT, S_OK, Int(VT_UINT, 0xFFFFFFFF)},
      {"I8 min over I4", Int(VT_I8, std::numeric_limits<long long>::min()), VT_I4, DISP_E_OVERFLOW, {}},
      {"UI8 max over I8", Int(VT_UI8, -1), VT_I8, DISP_E_OVERFLOW, {}},
      {"I2 widens to I8", Int(VT_I2, -5), VT_I8, S_OK, Int(VT_I8, -5)},
      {"INT to I4", Int(VT_INT, -7), VT_I4, S_OK, Int(VT_I4, -7)},
      {"I1 min", Int(VT_I4, -128), VT_I1, S_OK, Int(VT_I1, -128)},
      {"I1 below min", Int(VT_I4, -129), VT_I1, DISP_E_OVERFLOW, {}},
      {"UI2 to UI1 edge", Int(VT_UI2, 255), VT_UI1, S_OK, Int(VT_UI1, 255)},
      // floating to integers: half to even, then range checked
      {"2.5 to even", R8(2.5), VT_I4, S_OK, Int(VT_I4, 2)},
      {"3.5 to even", R8(3.5), VT_I4, S_OK, Int(VT_I4, 4)},
      {"-2.5 to even", R8(-2.5), VT_I4, S_OK, Int(VT_I4, -2)},
      {"-3.5 to even", R8(-3.5), VT_I4, S_OK, Int(VT_I4, -4)},
      {"below half", R8(2.4999), VT_I4, S_OK, Int(VT_I4, 2)},
      {"above half", R8(2.5000001), VT_I4, S_OK, Int(VT_I4, 3)},
      {"R4 half", R4(0.5f), VT_I2, S_OK, Int(VT_I2, 0)},
      {"R4 1.5", R4(1.5f), VT_UI1, S_OK, Int(VT_UI1, 2)},
      {"rounds past I1", R8(127.5), VT_I1, DISP_E_OVERFLOW, {}},
      {"rounds into I1", R8(-128.5), VT_I1, S_OK, Int(VT_I1, -128)},
      {"I4 max kept", R8(2147483647.4), VT_I4, S_OK, Int(VT_I4, 2147483647)},
      {"I4 max rounds over", R8(2147483647.5), VT_I4, DISP_E_OVERFLOW, {}},
      {"-0.5 to UI1", R8(-0.5), VT_UI1, S_OK, Int(VT_UI1, 0)},
      {"-0.6 to UI1", R8(-0.6), VT_UI1, DISP_E_OVERFLOW, {}},
      {"2^63 over I8", R8(9223372036854775808.0), VT_I8, DISP_E_OVERFLOW, {}},
      {"-2^63 is I8 min", R8(-9223372036854775808.0), VT_I8, S_OK,
       Int(VT_I8, std::numeric_limits<long long>::min())},
      {"2^64 over UI8", R8(18446744073709551616.0), VT_UI8, DISP_E_OVERFLOW, {}},
      {"NaN", R8(kNan), VT_I4, DISP_E_OVERFLOW, {}},
      {"infinity", R8(HUGE_VAL), VT_I8, DISP_E_OVERFLOW, {}},
      // reals
      {"R8 over R4", R8(1e300), VT_R4, DISP_E_OVERFLOW, {}},
      {"R8 to R4", R8(1.5), VT_R4, S_OK, R4(1.5f)},
      {"I4 to R8", Int(VT_I4, -3), VT_R8, S_OK, R8(-3.0)},
      {"UI8 max to R8", Int(VT_UI8, -1), VT_R8, S_OK, R8(18446744073709551615.0)},
      // empty
      {"empty to I4", Empty(), VT_I4, S_OK, Int(VT_I4, 0)},
      {"empty to UI8", Empty(), VT_UI8, S_OK, Int(VT_UI8, 0)},
      {"empty to R8", Empty(), VT_R8, S_OK, R8(0.0)},
      {"empty to text", Empty(), VT_BSTR, S_OK, Str(L"")},
      {"empty to bool", Empty(), VT_BOOL, S_OK, Bool(false)},
      // booleans
      {"true to I4", Bool(true), VT_I4, S_OK, Int(VT_I4, -1)},
      {"true to UI1", Bool(true), VT_UI1, S_OK, Int(VT_UI1, 255)},
      {"true to UI4", Bool(true), VT_UI4, S_OK, Int(VT_UI4, 0xFFFFFFFF)},
      {"false to UI4", Bool(false), VT_UI4, S_OK, Int(VT_UI4, 0)},
      {"true to R8", Bool(true), VT_R8, S_OK, R8(-1.0)},
      {"true to text", Bool(true), VT_BSTR, S_OK, Str(L"True")},
      {"false to text", Bool(false), VT_BSTR, S_OK, Str(L"False")},
      {"5 to bool", Int(VT_I4, 5), VT_BOOL, S_OK, Bool(true)},
      {"UI8 to bool", Int(VT_UI8, 1ll << 40), VT_BOOL, S_OK, Bool(true)},
      {"0.0 to bool", R8(0.0), VT_BOOL, S_OK, Bool(false)},
      {"0.1 to bool", R8(0.1), VT_BOOL, S_OK, Bool(true)},
      // text to numbers
      {"spaces around", Str(L" \t42  "), VT_I4, S_OK, Int(VT_I4, 42)},
      {"negative", Str(L"-17"), VT_I2, S_OK, Int(VT_I2, -17)},
      {"plus sign", Str(L"+8"), VT_UI1, S_OK, Int(VT_UI1, 8)},
      {"fraction rounds", Str(L"1.5"), VT_I4, S_OK, Int(VT_I4, 2)},
      {"fraction to even", Str(L"2.5"), VT_INT, S_OK, Int(VT_INT, 2)},
      {"exponent", Str(L"1e3"), VT_I4, S_OK, Int(VT_I4, 1000)},
      {"text over I4", Str(L"3000000000"), VT_I4, DISP_E_OVERFLOW, {}},
      {"text fits UI4", Str(L"3000000000"), VT_UI4, S_OK, Int(VT_UI4, 3000000000ll)},
      {"UI8 max text", Str(L"18446744073709551615"), VT_UI8, S_OK, Int(VT_UI8, -1)},
      {"past UI8 text", Str(L"18446744073709551616"), VT_UI8, DISP_E_OVERFLOW, {}},
      {"I8 min text", Str(L"-9223372036854775808"), VT_I8, S_OK, Int(VT_I8, std::numeric_limits<long long>::min())},
      {"past I8 min text", Str(L"-9223372036854775809"), VT_I8, DISP_E_OVERFLOW, {}},
      {"huge integer text to R8", Str(L"100000000000000000000"), VT_R8, S_OK, R8(1e20)},
      {"negative text to UI2", Str(L"-1"), VT_UI2, DISP_E_OVERFLOW, {}},
      {"text to R8", Str(L"0.1"), VT_R8, S_OK, R8(0.1)},
      {"text over R8", Str(L"1e999"), VT_R8, DISP_E_OVERFLOW, {}},
      {"text under R8", Str(L"1e-999"), VT_R8, S_OK, R8(0.0)},
      {"trailing junk", Str(L"12abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"empty text", Str(L""), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"null text", Str(nullptr), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"null text to text", Str(nullptr), VT_BSTR, S_OK, Str(L"")},
      {"anything to empty", Int(VT_I4, 9), VT_EMPTY, S_OK, Empty()},
      {"blank text", Str(L"   "), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"inner space", Str(L"1 2"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"hex", Str(L"0x10"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"lone point", Str(L"."), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {"bare exponent", Str(L"1e"), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {"nan text", Str(L"nan"), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {"non-ASCII digit", Str(L"\u0661"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"word to number", Str(L"True"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      // text to bool
      {"true word", Str(L"true"), VT_BOOL, S_OK, Bool(true)},
      {"FALSE word", Str(L"FALSE"), VT_BOOL, S_OK, Bool(false)},
      {"spaced word", Str(L" True "), VT_BOOL, S_OK, Bool(true)},
      {"zero text", Str(L"0"), VT_BOOL, S_OK, Bool(false)},
      {"minus one text", Str(L"-1"), VT_BOOL, S_OK, Bool(true)},
      {"fraction text", Str(L"0.5"), VT_BOOL, S_OK, Bool(true)},
      {"other word", Str(L"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, {}},
      // numbers to text
      {"I4 text", Int(VT_I4, -123), VT_BSTR, S_OK, Str(L"-123")},
      {"I1 text", Int(VT_I1, -128), VT_BSTR, S_OK, Str(L"-128")},
      {"UI8 text", Int(VT_UI8, -1), VT_BSTR, S_OK, Str(L"18446744073709551615")},
      {"R8 text", R8(1.5), VT_BSTR, S_OK, Str(L"1.5")},
      {"R8 tenth", R8(0.1), VT_BSTR, S_OK, Str(L"0.1")},
      {"R8 third", R8(1.0 / 3), VT_BSTR, S_OK, Str(L"0.333333333333333")},
      {"R8 large", R8(1e20), VT_BSTR, S_OK, Str(L"1E+20")},
      {"negative zero", R8(-0.0), VT_BSTR, S_OK, Str(L"0")},
      {"R4 tenth", R4(0.1f), VT_BSTR, S_OK, Str(L"0.1")},
      // pairs that do not convert
      {"null to I4", Null(), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"error to I4", Int(VT_ERROR, E_FAIL), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"number to error", Int(VT_I4, 1), VT_ERROR, DISP_E_TYPEMISMATCH, {}},
      {"text to interface", Str(L"x"), VT_UNKNOWN, DISP_E_TYPEMISMATCH, {}},
      {"empty interface to I4", _variant_t(static_cast<IUnknown*>(nullptr)), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"to unknown type", Int(VT_I4, 1), 99, DISP_E_BADVARTYPE, {}},
      {"to a reference", Int(VT_I4, 1), VT_BYREF | VT_I4, DISP_E_BADVARTYPE, {}},
      {"to VT_VARIANT", Int(VT_I4, 1), VT_VARIANT, DISP_E_BADVARTYPE, {}},
  };
  for (const Case& c : cases) {
    // A fresh text value per row serves both outcomes: success must replace it, and failure must
    // leave it as it was.
    _variant_t out(L"untouched");
    const HRESULT hr = VariantChangeType(&out, &c.src, 0, c.to);
    EXPECT_EQ(hr, c.hr) << c.what;
    // The branch follows the expected code, not the returned one, so an unexpected failure also
    // reports the value that was left in out.
    if (SUCCEEDED(c.hr)) {
      EXPECT_TRUE(out == c.want) << c.what << ": got " << Describe(out) << ", want " << Describe(c.want);
    } else {
      EXPECT_TRUE(out == Str(L"untouched")) << c.what << ": destination changed on failure";
    }
  }
}

TEST(VariantChangeType, InPlaceAndBadArguments) {
  // Source and destination are the same object in the calls below. The new value has to be
  // complete before the old text is freed, since clearing first would leave nothing to parse.
  _variant_t v(L" 77 ");
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);  // frees the text
  EXPECT_TRUE(v == Int(VT_I4, 77));
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
  EXPECT_TRUE(v == Str(L"77"));
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);  // same type
  EXPECT_TRUE(v == Str(L"77"));

  _variant_t bad(L"seven");
  EXPECT_EQ(VariantChangeType(&bad, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_TRUE(bad == Str(L"seven"));  // source kept

  VARIANT weird;
  VariantInit(&weird);
  // An unknown tag is refused as a source with the same code the table expects for it as a target,
  // and VariantClear refuses it too. Null pointers give E_INVALIDARG instead.
  weird.vt = 99;
  _variant_t out;
  EXPECT_EQ(VariantChangeType(&out, &weird, 0, VT_I4), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeType(nullptr, &v, 0, VT_I4), E_INVALIDARG);
  EXPECT_EQ(VariantChangeType(&out, nullptr, 0, VT_I4), E_INVALIDARG);
  EXPECT_EQ(VariantClear(&weird), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(VariantChangeType, ReadsThroughReferences) {
  LONG value = 300;
  VARIANT ref;
  VariantInit(&ref);
  // The variant holds only the address of value, so the conversion has to fetch the 300 through
  // it. That fits VT_I2 but exceeds the 255 that VT_UI1 can hold.
  ref.vt = VT_BYREF | VT_I4;
  ref.byref = &value;
  _variant_t out;
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_I2), S_OK);
  EXPECT_TRUE(out == Int(VT_I2, 300));
  EXPECT_EQ(VariantChangeType(&out, &ref, 0, VT_UI1), DISP_E_OVERFLOW);

  _variant_t inner(L"12");
  // Two steps are needed here: the reference leads to another variant, and the text inside that
  // one is then parsed to 12.
  ref.vt = VT_BYREF | VT_VARIANT;
  ref.pvarVal = &inner;
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_I4), S_OK);
  EXPECT_TRUE(out == Int(VT_I4, 12));

  // A copy of a reference is shallow and clearing it frees nothing.
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &ref), S_OK);
  EXPECT_EQ(copy.pvarVal, &inner);
  EXPECT_EQ(VariantClear(&copy), S_OK);
  EXPECT_TRUE(inner == Str(L"12"));

  // The source and target types agree here, yet a null address still has to be caught before it is
  // read.
  ref.vt = VT_BYREF | VT_I4;
  ref.byref = nullptr;
  EXPECT_EQ(VariantChangeType(&out, &ref, 0, VT_I4), E_INVALIDARG);
}

// A counting object with IUnknown and, optionally, IDispatch.
class Object final : public IDispatch {
 public:
  explicit Object(bool dispatch) : m_dispatch(dispatch) {}
  // IDispatch is offered only when m_dispatch is set, so a test can build an object that lacks it.
  // Success gives the caller a counted reference; refusal nulls the out pointer and leaves the
  // count alone.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || (m_dispatch && riid == IID_IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }  // the test owns the object
  // The count starts at 0 because the test's own object on the stack is not a counted reference. A
  // final 0 thus means that what the variants took was given back; one release too many would wrap
  // to a huge unsigned number.
  ULONG refs = 0;

 private:
  bool m_dispatch;
};

TEST(Variant, CopyClearAndConvertBalanceReferences) {
  Object obj(true);
  {
    // The inner block makes unk and disp release their references before the count is checked
    // after it.
    _variant_t unk(static_cast<IUnknown*>(&obj));
    EXPECT_EQ(unk.vt, VT_UNKNOWN);
    EXPECT_EQ(obj.refs, 1u);

    // A plain VARIANT has no destructor, so the reference this copy takes must be returned by the
    // explicit VariantClear below.
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &unk), S_OK);
    EXPECT_EQ(copy.punkVal, &obj);
    EXPECT_EQ(obj.refs, 2u);

    // Copying over a value releases what it held.
    ASSERT_EQ(VariantCopy(&copy, &unk), S_OK);
    EXPECT_EQ(obj.refs, 2u);
    ASSERT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(copy.vt, VT_EMPTY);
    EXPECT_EQ(obj.refs, 1u);

    _variant_t disp;
    // Converting to VT_DISPATCH asks the object for that interface, which adds a reference. The
    // two counted now belong to unk and disp.
    ASSERT_EQ(VariantChangeType(&disp, &unk, 0, VT_DISPATCH), S_OK);
    EXPECT_EQ(disp.vt, VT_DISPATCH);
    EXPECT_EQ(obj.refs, 2u);
    // Converting in place takes the new reference and drops the old one, so the count ends where
    // it began.
    ASSERT_EQ(VariantChangeType(&disp, &disp, 0, VT_UNKNOWN), S_OK);
    EXPECT_EQ(obj.refs, 2u);

    // The failed conversion must neither release what disp holds nor leave an extra reference
    // behind, so the count stays at 2.
    EXPECT_EQ(VariantChangeType(&disp, &unk, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(obj.refs, 2u);

    IUnknown* extracted = unk;  // comes with its own reference
    EXPECT_EQ(extracted, &obj);
    EXPECT_EQ(obj.refs, 3u);
    extracted->Release();
    IDispatch* asDispatch = unk;
    // The earlier pointer was released, so the three are unk, disp and this new pointer.
    EXPECT_EQ(obj.refs, 3u);
    asDispatch->Release();
  }
  EXPECT_EQ(obj.refs, 0u);

  // This object answers only to IUnknown. The refusal from its QueryInterface comes back as
  // E_NOINTERFACE rather than as a type mismatch, with out still empty and no reference leaked.
  Object plain(false);
  {
    _variant_t unk(static_cast<IUnknown*>(&plain));
    _variant_t out;
    EXPECT_EQ(VariantChangeType(&out, &unk, 0, VT_DISPATCH), E_NOINTERFACE);
    EXPECT_EQ(out.vt, VT_EMPTY);
    EXPECT_EQ(plain.refs, 1u);
  }
  EXPECT_EQ(plain.refs, 0u);
}

TEST(Variant, CopyOfTextIsDeepAndByteExact) {
  VARIANT src;
  VariantInit(&src);
  src.vt = VT_BSTR;
  // Five bytes are not a whole number of wide characters, so a copy that counted characters would
  // lose or pad the tail. Only the stored byte length gives the right size.
  src.bstrVal = SysAllocStringByteLen("abcde", 5);
  VARIANT dst;
  VariantInit(&dst);
  ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
  EXPECT_NE(dst.bstrVal, src.bstrVal);
  EXPECT_EQ(SysStringByteLen(dst.bstrVal), 5u);
  EXPECT_EQ(std::memcmp(dst.bstrVal, "abcde", 5), 0);
  // Clearing the destination before reading the source would free the very text being copied.
  EXPECT_EQ(VariantCopy(&dst, &dst), S_OK);  // self-copy keeps the value
  EXPECT_EQ(SysStringByteLen(dst.bstrVal), 5u);
  // Both are plain VARIANTs that own their strings, so they are cleared by hand. That leaves dst
  // empty and usable as the destination of the last check.
  VariantClear(&src);
  VariantClear(&dst);

  VARIANT weird;
  VariantInit(&weird);
  weird.vt = 0x0FFF;
  EXPECT_EQ(VariantCopy(&dst, &weird), DISP_E_BADVARTYPE);
}

TEST(VariantT, ConstructorsPickTheHomeTypes) {
  // For a long the tag depends on the value: 5L fits 32 bits and becomes VT_I4, while 5000000000L
  // needs VT_I8. A long long gets VT_I8 even for 5. The second argument, where given, asks for a
  // particular tag instead.
  struct {
    _variant_t v;
    VARTYPE vt;
  } const cases[] = {
      // LONG, DWORD and ULONG are int / unsigned int here: what the home
      // platform makes of them, with VT_INT / VT_UINT only when asked.
      {_variant_t(LONG(5)), VT_I4},
      {_variant_t(5), VT_I4},
      {_variant_t(DWORD(5)), VT_UI4},
      {_variant_t(ULONG(5)), VT_UI4},
      {_variant_t(5u), VT_UI4},
      {_variant_t(5, VT_INT), VT_INT},
      {_variant_t(5u, VT_UINT), VT_UINT},
      {_variant_t(E_FAIL, VT_ERROR), VT_ERROR},
      {_variant_t(2, VT_BOOL), VT_BOOL},
      {_variant_t(5L), VT_I4},
      {_variant_t(5000000000L), VT_I8},  // never truncated
      {_variant_t(5UL), VT_UI4},
      {_variant_t(5000000000UL), VT_UI8},
      {_variant_t(5LL), VT_I8},
      {_variant_t(5ULL), VT_UI8},
      {_variant_t(short(5)), VT_I2},
      {_variant_t(short(1), VT_BOOL), VT_BOOL},
      {_variant_t(static_cast<unsigned short>(5)), VT_UI2},
      {_variant_t(BYTE(5)), VT_UI1},
      {_variant_t('a'), VT_I1},
      {_variant_t(true), VT_BOOL},
      {_variant_t(1.5f), VT_R4},
      {_variant_t(1.5), VT_R8},
      {_variant_t(L"w"), VT_BSTR},
      {_variant_t("n"), VT_BSTR},
      {_variant_t(_bstr_t(L"b")), VT_BSTR},
      {_variant_t(long(E_FAIL), VT_ERROR), VT_ERROR},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.vt, c.vt);
  EXPECT_EQ(_variant_t(true).boolVal, VARIANT_TRUE);
  EXPECT_EQ(_variant_t(LONG(-7)).lVal, -7);
  EXPECT_EQ(_variant_t(DWORD(0xFFFFFFFFu)).ulVal, 0xFFFFFFFFu);
  EXPECT_EQ(_variant_t(E_FAIL, VT_ERROR).scode, E_FAIL);
  // Any nonzero number given as VT_BOOL is stored as VARIANT_TRUE, so the 2 itself does not
  // survive.
  EXPECT_EQ(_variant_t(2, VT_BOOL).boolVal, VARIANT_TRUE);
  // A requested tag that does not suit the argument's C++ type throws instead of storing a payload
  // that the tag would misread.
  EXPECT_THROW(_variant_t(1, VT_R8), _com_error);
  EXPECT_THROW(_variant_t(1u, VT_I4), _com_error);
  EXPECT_EQ(_variant_t(5000000000L).llVal, 5000000000LL);
  // Narrow text is taken as UTF-8, so these three bytes become one character.
  EXPECT_TRUE(_variant_t("\xE4\xB8\xAD") == Str(L"\u4e2d"));
  EXPECT_THROW(_variant_t(short(1), VT_R8), _com_error);
}

// Assignment gives the type its constructor gives, whatever held before.
TEST(VariantT, AssignmentsPickTheConstructorsTypes) {
  // One variable is carried through the whole test, so an assignment meets the value left by the
  // one before it; the first has to free this text.
  _variant_t v(L"text");
  const RECT r{1, -2, 30, 40};
  v = r.left;
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 1);
  v = LONG(-2);
  EXPECT_EQ(v.vt, VT_I4);
  // This value is one above the largest LONG, so a signed tag would make it negative.
  v = DWORD(0x80000000u);
  EXPECT_EQ(v.vt, VT_UI4);
  EXPECT_EQ(v.ulVal, 0x80000000u);
  v = 7u;
  EXPECT_EQ(v.vt, VT_UI4);
  v = short(3);
  EXPECT_EQ(v.vt, VT_I2);
  v = 5000000000L;
  EXPECT_EQ(v.vt, VT_I8);
  // The same C++ type as two steps earlier, but the small value brings the tag back to VT_I4.
  v = 7L;
  EXPECT_EQ(v.vt, VT_I4);
  v = 7ULL;
  EXPECT_EQ(v.vt, VT_UI8);
  v = true;
  EXPECT_EQ(v.vt, VT_BOOL);
  v = 1.5;
  EXPECT_EQ(v.vt, VT_R8);
  v = L"back";
  EXPECT_TRUE(v == Str(L"back"));
}

TEST(VariantT, ExtractorsConvertOrThrow) {
  EXPECT_EQ(static_cast<long>(_variant_t(L" 42 ")), 42);
  EXPECT_EQ(static_cast<int>(_variant_t(2.5)), 2);
  // The number needs more than 32 bits, so the text cannot be read by way of a LONG.
  EXPECT_EQ(static_cast<long long>(_variant_t(L"-9000000000")), -9000000000LL);
  EXPECT_TRUE(static_cast<bool>(_variant_t(L"True")));
  EXPECT_FALSE(static_cast<bool>(_variant_t()));
  EXPECT_EQ(static_cast<double>(_variant_t(L"0.25")), 0.25);
  const _bstr_t text = _variant_t(-7);
  EXPECT_EQ(text, L"-7");
  _bstr_t assigned;
  assigned = _variant_t(true);
  EXPECT_EQ(assigned, L"True");

  // Runs a read and turns its outcome into a result code, because EXPECT_THROW would check only
  // the exception's type and not the code it carries. A read that does not throw yields S_OK and
  // so fails the comparison.
  const auto code = [](auto read) -> HRESULT {
    try {
      read();
    } catch (const _com_error& e) {
      return e.Error();
    }
    return S_OK;
  };
  EXPECT_EQ(code([] { (void)static_cast<BYTE>(_variant_t(300)); }), DISP_E_OVERFLOW);
  EXPECT_EQ(code([] { (void)static_cast<long>(_variant_t(L"abc")); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(code([] { (void)static_cast<IUnknown*>(_variant_t(1)); }), DISP_E_TYPEMISMATCH);
  // A short ends at 32767, so 40000 must be reported and not cut down to its low 16 bits.
  EXPECT_EQ(code([] { (void)static_cast<short>(_variant_t(40000)); }), DISP_E_OVERFLOW);
}

TEST(VariantT, OwnershipOperations) {
  _variant_t v(L"text");
  // Detach moves the string to raw and leaves v empty. As raw has no destructor, its string must
  // be handed on or cleared; Attach below does so and empties raw, which keeps a single owner
  // throughout.
  VARIANT raw = v.Detach();
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(raw.vt, VT_BSTR);
  _variant_t back;
  back.Attach(raw);
  EXPECT_EQ(raw.vt, VT_EMPTY);
  EXPECT_TRUE(back == Str(L"text"));

  _variant_t copy = back;
  // The pointers must differ, as both variants free their own string at the end.
  EXPECT_NE(copy.bstrVal, back.bstrVal);
  copy = 12;  // frees the copied text
  EXPECT_TRUE(copy == Int(VT_I4, 12));
  copy.ChangeType(VT_BSTR);
  EXPECT_TRUE(copy == Str(L"12"));
  EXPECT_THROW(copy.ChangeType(VT_UNKNOWN), _com_error);
  const _variant_t three = Int(VT_I2, 3);
  // With a second argument the value comes from there, so the text held by copy is replaced by 3.0
  // and not converted.
  copy.ChangeType(VT_R8, &three);
  EXPECT_TRUE(copy == R8(3.0));

  // GetAddress empties the variant before exposing it, as suits an out parameter. What is then
  // written through the pointer belongs to copy, so the string must be allocated and not a
  // literal.
  VARIANT* out = copy.GetAddress();
  EXPECT_EQ(out->vt, VT_EMPTY);
  out->vt = VT_BSTR;
  out->bstrVal = SysAllocString(L"filled");
  EXPECT_TRUE(copy == Str(L"filled"));
  copy.SetString("utf-8 \xC3\xA9");
  EXPECT_TRUE(copy == Str(L"utf-8 \u00e9"));
  copy.Clear();
  EXPECT_EQ(copy.vt, VT_EMPTY);
}

TEST(CComVariant, ReportsByResult) {
  CComVariant v(L" 5 ");
  EXPECT_EQ(v.ChangeType(VT_I4), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 5);
  EXPECT_EQ(v.ChangeType(VT_UNKNOWN), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(v.vt, VT_I4);  // unchanged on failure
  EXPECT_EQ(CComVariant(7).vt, VT_I4);
  EXPECT_EQ(CComVariant(7, VT_INT).vt, VT_INT);
  EXPECT_EQ(CComVariant(7u).vt, VT_UI4);
  EXPECT_EQ(CComVariant(true).boolVal, VARIANT_TRUE);
  // A constructor has no result to return, so an unsuitable tag leaves a VT_ERROR value where
  // _variant_t throws for the same kind of argument.
  EXPECT_EQ(CComVariant(7, VT_R8).vt, VT_ERROR);

  CComVariant text(L"abc");
  BSTR copy = nullptr;
  // CopyTo hands out a string of its own, which the caller has to free.
  EXPECT_EQ(text.CopyTo(&copy), S_OK);
  EXPECT_STREQ(copy, L"abc");
  SysFreeString(copy);
  // CopyTo does not convert: v holds a VT_I4, so it is refused rather than turned into text.
  EXPECT_EQ(v.CopyTo(&copy), DISP_E_TYPEMISMATCH);

  CComVariant other;
  EXPECT_EQ(other.Copy(&text), S_OK);
  EXPECT_TRUE(other == text);
  other = 3.5;
  EXPECT_EQ(other.vt, VT_R8);
  VARIANT dest;
  VariantInit(&dest);
  // The string moves from text to dest and then into other, which replaces its 3.5. No
  // VariantClear on dest follows, since the string's last owner is other.
  EXPECT_EQ(text.Detach(&dest), S_OK);
  EXPECT_EQ(text.vt, VT_EMPTY);
  EXPECT_EQ(dest.vt, VT_BSTR);
  EXPECT_EQ(other.Attach(&dest), S_OK);
  EXPECT_TRUE(other == static_cast<const VARIANT&>(Str(L"abc")));
  EXPECT_EQ(other.Clear(), S_OK);
  EXPECT_EQ(other.vt, VT_EMPTY);
}

}  // namespace
