/*
 * Chooses the widget class for a question record from its "t" field, with one fallback type for
 * whatever the list does not name.
 */
#include "quiz/q_factory.h"

#include "core/json.h"
#include "quiz/q_assoc.h"
#include "quiz/q_multi.h"
#include "quiz/q_nombre.h"
#include "quiz/q_ordre.h"
#include "quiz/q_qcm.h"
#include "quiz/q_tri.h"
#include "quiz/q_vf.h"

namespace Questions {

const QStringList& TYPES() {
  static const QStringList types{"qcm", "vf", "multi", "ordre", "assoc", "tri", "nombre"};
  return types;
}

QString type_of(const QJsonObject& question) {
  const QString t = Json::to_text(question.value(QStringLiteral("t")));
  // A missing or unknown type becomes "qcm", which is also the last branch of create; a new type
  // needs both an entry in TYPES and a branch there.
  return TYPES().contains(t) ? t : QStringLiteral("qcm");
}

QBase* create(const QJsonObject& question, QWidget* parent) {
  const QString t = type_of(question);
  QBase* w = nullptr;
  if (t == QLatin1String("vf")) w = new QVf;
  else if (t == QLatin1String("multi")) w = new QMulti;
  else if (t == QLatin1String("ordre")) w = new QOrdre;
  else if (t == QLatin1String("assoc")) w = new QAssoc;
  else if (t == QLatin1String("tri")) w = new QTri;
  else if (t == QLatin1String("nombre")) w = new QNombre;
  else w = new QQcm;
  // Without a parent, the caller owns the widget until a layout or parent takes it.
  if (parent) w->setParent(parent);
  return w;
}

}  // namespace Questions
