// CRect, CPoint and CSize: the home platform's rectangle rules.
#include <gtest/gtest.h>

#include "win/AtlTypes.h"

namespace {

TEST(AtlTypesTest, PointInRectIsHalfOpenAndEmptinessFollowsTheEdges) {
  const CRect r(10, 20, 30, 40);
  // The left and top edges belong to the rectangle, the right and bottom ones do not: (29, 39) is
  // the last point inside, (30, 20) and (10, 40) are already out.
  struct {
    POINT pt;
    bool inside;
  } points[] = {
      {{10, 20}, true},  {{29, 39}, true},  {{30, 20}, false}, {{10, 40}, false},
      {{9, 25}, false},  {{15, 19}, false}, {{30, 40}, false}, {{20, 30}, true},
  };
  for (auto& p : points) EXPECT_EQ(r.PtInRect(p.pt) != FALSE, p.inside) << p.pt.x << "," << p.pt.y;

  // Empty means right <= left or bottom <= top, so the inverted 10..5 counts too. Null is stricter
  // and needs all four edges at 0: (5, 5, 5, 10) is empty but not null.
  struct {
    CRect rect;
    bool empty;
    bool null;
  } rects[] = {
      {CRect(0, 0, 0, 0), true, true},     {CRect(0, 0, 1, 1), false, false},
      {CRect(5, 5, 5, 10), true, false},   {CRect(5, 5, 10, 5), true, false},
      {CRect(10, 10, 5, 20), true, false}, {CRect(-5, -5, -1, -1), false, false},
  };
  for (auto& c : rects) {
    EXPECT_EQ(c.rect.IsRectEmpty() != FALSE, c.empty) << c.rect.left << "," << c.rect.right;
    EXPECT_EQ(c.rect.IsRectNull() != FALSE, c.null);
    EXPECT_FALSE(c.rect.IsRectEmpty() && c.rect.PtInRect(c.rect.TopLeft())) << "an empty rectangle holds no point";
  }
}

TEST(AtlTypesTest, IntersectAndUnionIgnoreEmptyRectangles) {
  // Rectangles that only touch, 0..10 and 10..20, share no point, so they do not overlap, yet
  // their union spans both. An empty operand adds nothing to the bounds, wherever it lies.
  struct {
    CRect a, b;
    CRect intersection;
    BOOL overlaps;
    CRect bounds;
  } cases[] = {
      {CRect(0, 0, 10, 10), CRect(5, 5, 20, 20), CRect(5, 5, 10, 10), TRUE, CRect(0, 0, 20, 20)},
      {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), CRect(), FALSE, CRect(0, 0, 20, 10)},  // touching edges
      {CRect(0, 0, 10, 10), CRect(50, 50, 50, 60), CRect(), FALSE, CRect(0, 0, 10, 10)},  // empty b
      {CRect(5, 5, 5, 5), CRect(0, 0, 10, 10), CRect(), FALSE, CRect(0, 0, 10, 10)},      // empty a
      {CRect(5, 5, 5, 5), CRect(7, 7, 3, 3), CRect(), FALSE, CRect()},                     // both empty
      {CRect(-10, -10, 0, 0), CRect(-5, -20, 5, -5), CRect(-5, -10, 0, -5), TRUE, CRect(-10, -20, 5, 0)},
  };
  for (auto& c : cases) {
    // Both start with edges that match no expected result, so an empty answer has to be written
    // and cannot be left over from the constructor.
    CRect i(1, 2, 3, 4), u(1, 2, 3, 4);
    EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.overlaps);
    EXPECT_EQ(i, c.intersection);
    EXPECT_EQ(c.a & c.b, c.intersection);
    u.UnionRect(&c.a, &c.b);
    EXPECT_EQ(u, c.bounds);
    EXPECT_EQ(c.a | c.b, c.bounds);
  }
  // The operators work on the rectangle itself.
  CRect r(0, 0, 10, 10);
  // Takes the larger of the left and top edges and the smaller of the right and bottom ones: left
  // 5 over 0, top 0 over -5, right 10 under 15, bottom 5 under 10.
  r &= CRect(5, -5, 15, 5);
  EXPECT_EQ(r, CRect(5, 0, 10, 5));
  r |= CRect(0, 0, 1, 1);
  EXPECT_EQ(r, CRect(0, 0, 10, 5));
  CRect self(0, 0, 10, 10);
  self.IntersectRect(&self, CRect(2, 2, 4, 4));
  EXPECT_EQ(self, CRect(2, 2, 4, 4)) << "the result may be an input";
  // A null input fails the call and still clears the target, even though the target is also the
  // other input.
  EXPECT_FALSE(self.IntersectRect(nullptr, &self));
  EXPECT_TRUE(self.IsRectNull());
}

TEST(AtlTypesTest, SubtractKeepsWhatIsLeftWhenItIsARectangle) {
  // Something is cut off only when b spans a completely in one direction: b covers the full width
  // down to 4, so rows 4 to 10 remain. A hole would leave a ring, which no single rectangle can
  // describe.
  struct {
    CRect a, b, result;
  } cases[] = {
      {CRect(0, 0, 10, 10), CRect(0, 0, 10, 4), CRect(0, 4, 10, 10)},    // top band
      {CRect(0, 0, 10, 10), CRect(-5, 6, 15, 20), CRect(0, 0, 10, 6)},   // bottom band
      {CRect(0, 0, 10, 10), CRect(7, -1, 11, 11), CRect(0, 0, 7, 10)},   // right band
      {CRect(0, 0, 10, 10), CRect(3, 3, 6, 6), CRect(0, 0, 10, 10)},     // a hole: unchanged
      {CRect(0, 0, 10, 10), CRect(-1, -1, 11, 11), CRect()},             // all of it
  };
  for (auto& c : cases) {
    CRect r;
    r.SubtractRect(&c.a, &c.b);
    EXPECT_EQ(r, c.result) << c.b.left << "," << c.b.top;
  }
}

TEST(AtlTypesTest, MovingGrowingAndMeasuring) {
  CRect r(10, 20, 40, 60);
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.Size(), CSize(30, 40));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(r.BottomRight(), CPoint(40, 60));
  EXPECT_EQ(r.CenterPoint(), CPoint(25, 40));

  // Each edge moves outwards, so the width grows by twice the amount: 10 - 2 = 8 and 40 + 2 = 42
  // make 34 out of 30.
  r.InflateRect(2, 3);
  EXPECT_EQ(r, CRect(8, 17, 42, 63));
  r.DeflateRect(2, 3);
  // With four amounts each edge has its own: 10 - 1, 20 - 2, 40 + 3, 60 + 4. DeflateRect with the
  // same numbers in a CRect reads them as margins and undoes this.
  r.InflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(9, 18, 43, 64));
  r.DeflateRect(CRect(1, 2, 3, 4));
  EXPECT_EQ(r, CRect(10, 20, 40, 60));

  r.OffsetRect(5, -5);
  EXPECT_EQ(r, CRect(15, 15, 45, 55));
  // Moving keeps the size of 30 by 40; the right and bottom edges follow the left and top ones.
  r.MoveToXY(0, 0);
  EXPECT_EQ(r, CRect(0, 0, 30, 40));
  r.MoveToX(7);
  r.MoveToY(9);
  EXPECT_EQ(r, CRect(7, 9, 37, 49));
  EXPECT_EQ(r + CPoint(1, 1), CRect(8, 10, 38, 50));
  EXPECT_EQ(r - CSize(7, 9), CRect(0, 0, 30, 40));

  CRect flipped(30, 40, 10, 20);
  EXPECT_TRUE(flipped.IsRectEmpty());
  // Swaps the edges that are the wrong way round, which turns an empty rectangle into one of 20 by
  // 20.
  flipped.NormalizeRect();
  EXPECT_EQ(flipped, CRect(10, 20, 30, 40));

  CRect fromParts(CPoint(1, 2), CSize(3, 4));
  EXPECT_EQ(fromParts, CRect(1, 2, 4, 6));
  // A null pointer gives a zero rectangle; the cast picks the pointer constructor.
  EXPECT_EQ(CRect(static_cast<LPCRECT>(nullptr)), CRect());
  EXPECT_TRUE(fromParts.EqualRect(CRect(1, 2, 4, 6)));
  EXPECT_FALSE(fromParts.EqualRect(nullptr));
}

TEST(AtlTypesTest, PointsAndSizes) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  p -= CPoint(2, 2);
  EXPECT_EQ(p, CPoint(2, 3));
  EXPECT_EQ(CPoint(10, 10) - CPoint(4, 3), CSize(6, 7));
  EXPECT_EQ(-p, CPoint(-2, -3));
  // Packed message coordinates are signed 16-bit.
  EXPECT_EQ(CPoint(MAKELPARAM(-5, 70)), CPoint(-5, 70));
  CSize s(5, 6);
  s += CSize(1, 1);
  EXPECT_EQ(s, CSize(6, 7));
  EXPECT_EQ(s + CPoint(1, 1), CPoint(7, 8));
}

}  // namespace
