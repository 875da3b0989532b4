// The quick-peek hook of the screen base: the course-sheet screens provide
// the peek itself; the frame keeps at most one open and makes it the ring's
// scope while it shows.
#include "base.h"

namespace {
ScreenBase::PeekOpener& opener() {
  static ScreenBase::PeekOpener o;
  return o;
}
}  // namespace

void ScreenBase::set_peek_opener(PeekOpener o) { opener() = std::move(o); }
bool ScreenBase::has_peek_opener() { return bool(opener()); }

void ScreenBase::open_peek(const QVariantMap& question, bool with_open) {
  if (_peek || !opener()) return;
  _peek = opener()(this, question, with_open);
}

bool ScreenBase::close_peek() {
  if (!_peek) return false;
  QWidget* peek = _peek;
  peek->setProperty("_removing", true);
  peek->hide();
  peek->deleteLater();
  _peek = nullptr;
  return true;
}
