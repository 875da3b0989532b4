// The kept drawings of widgets: drawn once and copied after, and gone from
// the shared pixmap cache with their widget, so that screens long closed do
// not keep theirs until newer drawings push them out.
#include <QtTest>

#include "kit/paint_cache.h"

namespace {
// Draws `cache` once at the size given into an image, as a paint event would.
void paint(UI::PaintCache<int>& cache, QSize size, int key, int& draws) {
  QImage target(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&target);
  cache.paint(p, size, key, [&draws](QPainter& inner) {
    ++draws;
    inner.fillRect(0, 0, 10, 10, Qt::red);
  });
}
}  // namespace

class TestPaintCache : public QObject {
  Q_OBJECT
 private slots:
  void a_drawing_is_kept_until_what_it_shows_changes() {
    UI::PaintCache<int> cache;
    int draws = 0;
    paint(cache, {100, 50}, 1, draws);
    paint(cache, {100, 50}, 1, draws);
    QCOMPARE(draws, 1);
    paint(cache, {100, 50}, 2, draws);
    QCOMPARE(draws, 2);
  }

  void a_drawing_leaves_the_shared_cache_with_its_owner() {
    const qint64 before = UI::paint_cache_bytes();
    int draws = 0;
    {
      UI::PaintCache<int> first, second;
      paint(first, {200, 100}, 1, draws);
      paint(second, {100, 100}, 1, draws);
      QCOMPARE(UI::paint_cache_bytes() - before, qint64(200 * 100 + 100 * 100) * 4);
      paint(first, {100, 100}, 1, draws);  // redrawn smaller: the larger one goes
      QCOMPARE(UI::paint_cache_bytes() - before, qint64(2 * 100 * 100) * 4);
    }
    QCOMPARE(UI::paint_cache_bytes(), before);
  }
};

QTEST_MAIN(TestPaintCache)
#include "test_paint_cache.moc"
