// Row texts kept once for all rows that hold them alike: a row changing its
// text leaves the others' as they were, entries go with their last row, a
// row painting (which trims its signature) changes no other row, and a
// fresh row reads every out-of-line field as its default.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "listview/BigListItem.h"
#include "ListViewTestSupport.h"
#include "listview/PooledText.h"
#include "listview/SharedText.h"
#include "platform/core/CoreFixture.h"

namespace {

using qz::rows::PooledText;
using qz::rows::SharedText;

class RowTextPoolTest : public qztest::CoreTest {
 protected:
  // Attach takes over the reference _CreateInstance hands back, and once the local is gone the
  // vector's copy is what keeps the row alive. The raw pointer returned is good for as long as its
  // entry stays in rows.
  CBigListItem* NewRow() {
    CComPtr<ISuperListItem> row;
    row.Attach(CBigListItem::_CreateInstance());
    rows.push_back(row);
    return static_cast<CBigListItem*>(row.p);
  }
  static std::wstring Status(CBigListItem* row) {
    CComBSTR path;
    row->GetStatusImagePath(&path);
    return path.m_str ? path.m_str : L"";
  }
  static RichSigntureInfo Signature(LPCWSTR text) {
    RichSigntureInfo info;
    info.strSignature = text;
    return info;
  }
  std::vector<CComPtr<ISuperListItem>> rows;
};

TEST_F(RowTextPoolTest, RowsShareAPathUntilOneChangesItAndTheLastRowTakesItAway) {
  CBigListItem* keep = NewRow();  // holds the defaults every row pools
  // Counted once keep is alive: the defaults are then in the pool already and stay there after a,
  // b and c go, so the later differences come from the test's own paths.
  const size_t before = PooledText::PoolSize();
  CBigListItem* a = NewRow();
  CBigListItem* b = NewRow();
  CBigListItem* c = NewRow();
  for (CBigListItem* row : {a, b, c}) row->SetStatusImagePath(L"status\\pool_test_online.png");
  EXPECT_EQ(before + 1, PooledText::PoolSize());
  EXPECT_TRUE(a->m_statusImagePath == b->m_statusImagePath) << "one entry";

  b->SetStatusImagePath(L"status\\pool_test_busy.png");
  EXPECT_EQ(L"status\\pool_test_online.png", Status(a));
  EXPECT_EQ(L"status\\pool_test_busy.png", Status(b));
  EXPECT_EQ(L"status\\pool_test_online.png", Status(c));
  EXPECT_EQ(before + 2, PooledText::PoolSize());

  // a joins b's busy entry and c lets go of the online one, so before + 2 falls back to before +
  // 1.
  a->SetStatusImagePath(L"status\\pool_test_busy.png");
  c->SetStatusImagePath(CString());
  EXPECT_EQ(L"", Status(c));
  EXPECT_EQ(before + 1, PooledText::PoolSize()) << "the online path went with its last row";
  rows.erase(rows.begin() + 1, rows.end());
  EXPECT_EQ(before, PooledText::PoolSize());
  EXPECT_EQ(L"", Status(keep));
}

TEST_F(RowTextPoolTest, ASignatureSharedByRowsIsTrimmedForThePaintingRowOnly) {
  const size_t before = SharedText::PoolSize();
  CBigListItem* a = NewRow();
  CBigListItem* b = NewRow();
  a->SetRichSignatureInfo(Signature(L"  back at two  "));
  b->SetRichSignatureInfo(Signature(L"  back at two  "));
  EXPECT_EQ(before + 1, SharedText::PoolSize());

  xDC dc(320, 40);
  const RECT r{0, 0, 300, 35};
  a->SetRect(&r);
  lvtest::CheckBoxList* list = itemtest::NewComponent<lvtest::CheckBoxList>();
  // Drawing trims a's signature. b holds the same pool entry, so a trim done in place would show
  // in b as well.
  EXPECT_EQ(S_OK, a->Draw(list, &dc, &r));
  list->Release();
  EXPECT_STREQ(L"back at two", a->m_richSignature.strSignature);
  EXPECT_STREQ(L"  back at two  ", b->m_richSignature.strSignature);

  CComBSTR tip;
  EXPECT_EQ(S_OK, b->GetTipText(nullptr, 0, &tip));
  EXPECT_STREQ(L"  back at two  ", tip.m_str);
  b->SetRichSignatureInfo(Signature(L"gone fishing"));
  EXPECT_STREQ(L"back at two", a->m_richSignature.strSignature);
  rows.clear();
  EXPECT_EQ(before, SharedText::PoolSize());
}

TEST_F(RowTextPoolTest, AFreshRowReadsItsOutOfLineFieldsAsDefaultsAndASignatureReadsBackAsSet) {
  CBigListItem* row = NewRow();
  EXPECT_TRUE(row->m_notifyIcons1.empty() && row->m_notifyIcons2.empty() && row->m_notifyIcons3.empty());
  EXPECT_EQ(row->m_notifyIcons1.begin(), row->m_notifyIcons1.end());
  EXPECT_EQ(L"", Status(row));
  EXPECT_EQ(CString(L"yellow"), row->m_colorName);
  const RichSigntureInfo empty = row->m_richSignature;
  EXPECT_EQ(0, empty.nKind);
  EXPECT_TRUE(empty.strSignature.IsEmpty() && empty.strIconPath.IsEmpty() && empty.strExtra.IsEmpty());
  EXPECT_TRUE(empty.listPairs.empty());

  RichSigntureInfo info;
  info.nKind = 2;
  info.strIconPath = L"contactlist\\music.png";
  info.strSignature = L"listening";
  info.strExtra = L"extra";
  // The second pair has an empty value and must still count, which the size of 2 and the key read
  // at index 1 check.
  info.listPairs = {{L"Song", L"One"}, {L"By", L""}};
  row->SetRichSignatureInfo(info);
  const RichSigntureInfo back = row->m_richSignature;
  EXPECT_EQ(2, back.nKind);
  EXPECT_EQ(CString(L"contactlist\\music.png"), back.strIconPath);
  EXPECT_EQ(CString(L"listening"), back.strSignature);
  EXPECT_EQ(CString(L"extra"), back.strExtra);
  ASSERT_EQ(2u, back.listPairs.size());
  EXPECT_EQ(CString(L"By"), back.listPairs[1].first);

  // A default info replaces the whole record: both pairs set above must go, not just the text.
  row->SetRichSignatureInfo(RichSigntureInfo{});
  EXPECT_TRUE(row->m_richSignature.listPairs.empty());
  EXPECT_TRUE(row->m_richSignature.strSignature.IsEmpty());
}

// The pools are shared by every thread: texts taken and let go at once
// from several threads leave every holder its own text and the pools as
// they were.
TEST(RowTextPools, TextsTakenAndDroppedOnSeveralThreadsStayRight) {
  const size_t pooled = PooledText::PoolSize();
  const size_t shared = SharedText::PoolSize();
  const wchar_t* const texts[] = {L"pool thread a", L"pool thread b", L"pool thread c"};
  std::vector<std::thread> threads;
  // One counter per thread, so the threads write to separate ints, and the check runs on the main
  // thread after the join.
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run; the rest
    // is captured by reference and outlives them through the join below.
    threads.emplace_back([&, t] {
      PooledText path;
      SharedText text;
      for (int i = 0; i < 2000; ++i) {
        // Thread t starts at text t % 3, so threads 0 and 3 want the same text on the same pass
        // while 1 and 2 want others. A pass thus drops entries that another thread may be taking
        // at that moment.
        const wchar_t* want = texts[(i + t) % 3];
        path = want;
        text = want;
        const PooledText copy = path;
        if (copy != want || text != want) ++wrong[t];
      }
    });
  }
  // path and text end with each thread's function, so after the joins the counts must be back to
  // where they began.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(std::vector<int>(4, 0), wrong);
  EXPECT_EQ(pooled, PooledText::PoolSize());
  EXPECT_EQ(shared, SharedText::PoolSize());
}

}  // namespace
