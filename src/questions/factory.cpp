/*
 * Turns a question record into the widget that shows it. type_of() takes the key from the question
 * type table, and create() and has_widget() look that key up in one fixed list of constructors, so
 * a new widget class needs its row there.
 */
#include "questions/factory.h"

#include "content/question_types.h"
#include "core/log.h"
#include "questions/assoc.h"
#include "questions/multi.h"
#include "questions/nombre.h"
#include "questions/ordre.h"
#include "questions/qcm.h"
#include "questions/tri.h"
#include "questions/vf.h"

namespace Questions {

namespace {
template <class T>
Question* make() {
  return new T;
}

struct Creator {
  const char* key;
  Question* (*create)();
};

// One widget class per row of the question type table.
constexpr Creator CREATORS[] = {
    {"qcm", make<QcmQuestion>},       {"vf", make<VfQuestion>},       {"multi", make<MultiQuestion>},
    {"ordre", make<OrdreQuestion>},   {"assoc", make<AssocQuestion>}, {"tri", make<TriQuestion>},
    {"nombre", make<NombreQuestion>},
};
}  // namespace

// Built on the first call and kept, so the returned reference stays valid between calls.
const QStringList& TYPES() {
  static const QStringList types = Data::question_type_keys();
  return types;
}

QString type_of(const QJsonObject& question) { return Data::question_type(question).key; }

bool has_widget(const QString& key) {
  for (const Creator& c : CREATORS)
    if (key == QLatin1String(c.key)) return true;
  return false;
}

Question* create(const QJsonObject& question, QWidget* parent) {
  const QString key = type_of(question);
  Question* w = nullptr;
  for (const Creator& c : CREATORS)
    if (key == QLatin1String(c.key)) w = c.create();
  // A key with no row is logged and falls back to the single-choice widget, so the result is not
  // null.
  if (!w) {
    Log::error(QStringLiteral("Aucun widget pour le type de question « %1 »").arg(key));
    w = new QcmQuestion;
  }
  if (parent) w->setParent(parent);
  return w;
}

}  // namespace Questions
