#include "questions/factory.h"

#include "core/json.h"
#include "questions/assoc.h"
#include "questions/multi.h"
#include "questions/nombre.h"
#include "questions/ordre.h"
#include "questions/qcm.h"
#include "questions/tri.h"
#include "questions/vf.h"

namespace Questions {

const QStringList& TYPES() {
  static const QStringList types{"qcm", "vf", "multi", "ordre", "assoc", "tri", "nombre"};
  return types;
}

QString type_of(const QJsonObject& question) {
  const QString t = Json::to_text(question.value(QStringLiteral("t")));
  return TYPES().contains(t) ? t : QStringLiteral("qcm");
}

Question* create(const QJsonObject& question, QWidget* parent) {
  const QString t = type_of(question);
  Question* w = nullptr;
  if (t == QLatin1String("vf")) w = new VfQuestion;
  else if (t == QLatin1String("multi")) w = new MultiQuestion;
  else if (t == QLatin1String("ordre")) w = new OrdreQuestion;
  else if (t == QLatin1String("assoc")) w = new AssocQuestion;
  else if (t == QLatin1String("tri")) w = new TriQuestion;
  else if (t == QLatin1String("nombre")) w = new NombreQuestion;
  else w = new QcmQuestion;
  if (parent) w->setParent(parent);
  return w;
}

}  // namespace Questions
