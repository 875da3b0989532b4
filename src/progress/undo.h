#pragma once
// One step back: the progress document as it was before an answer, so the
// student can take back the last answer of a review. Badges won since stay
// won (they may already have been announced); everything else returns to
// exactly what it was.
#include <QJsonObject>

namespace Save {

class UndoPoint {
 public:
  // Remembers the document as it is now (a cheap shared copy).
  void take();
  bool available() const { return _taken; }
  // Puts the remembered document back, marks dirty and saves; false when
  // there was nothing to take back. The point is used up either way.
  bool restore();
  void clear();

 private:
  QJsonObject _document;
  bool _taken = false;
};

}  // namespace Save
