// Answers must not be given away by their length: a student who learns that
// the right choice is the longest one scores well without knowing anything.
// The checks measure, per file, how often the right answer of a qcm is the
// longest choice, at which length rank the right answer of the four-choice
// qcm sits (a student also learns "the second longest"), whether the ticked
// set of a "multi" is the long one and whether true "vf" statements are longer
// than false ones.
#include <QStringList>

#include "checks.h"

namespace Validate {

namespace {

// About a quarter of the qcm have their right answer longest by chance
// (four choices); above a third the length starts to teach the answer.
constexpr double MAX_LONGEST_SHARE = 1.0 / 3.0;
// A right answer this much longer than every distractor stands out alone.
constexpr double STANDS_OUT = 1.3;
// This many qcm in a row with the longest answer right form a pattern.
constexpr int LONGEST_RUN = 3;
// Below these counts a share says nothing.
constexpr int MIN_QCM = 4;
constexpr int MIN_VF_EACH = 3;
constexpr int MIN_MULTI = 3;
// Length ranks are counted over the qcm of four choices; below this many a
// rank's share says nothing. Above it a rank may hold the whole number nearest
// to a third of them (4 of 12, 9 of 27), no more.
constexpr int RANKED_CHOICES = 4;
constexpr int MIN_RANKED = 6;

// Where the right answer sits among the four choices by length, longest
// first. A tie counts the better rank for the answer: next to an equal
// distractor it does not look shorter.
enum Rank { LONGEST, SECOND, THIRD, SHORTEST, RANKS };
const char* const RANK_TEXT[RANKS] = {"la plus longue", "la 2e plus longue", "la 3e plus longue", "la plus courte"};
const char* const RANK_COLUMN[RANKS] = {"plus longue", "2e", "3e", "plus courte"};

int length_of(const QJsonValue& v) { return int(text_of(v).trimmed().size()); }

double mean_length(const QJsonArray& a) {
  if (a.isEmpty()) return 0;
  double sum = 0;
  for (const QJsonValue& v : a) sum += length_of(v);
  return sum / a.size();
}

struct Asked {
  QString record;
  QJsonObject question;
};

// Every question of a file in reading order, with the record that names it.
QVector<Asked> chapter_questions(const Chapter& ch) {
  QVector<Asked> out;
  for (const QJsonValue& v : ch.rec.value("questions").toArray()) {
    const QJsonObject q = v.toObject();
    out.push_back({text_of(q.value("id")), q});
  }
  return out;
}

QVector<Asked> step_questions(const QJsonObject& file, const QString& list) {
  QVector<Asked> out;
  const QJsonArray hosts = file.value(list).toArray();
  for (int i = 0; i < hosts.size(); ++i) {
    const QJsonObject host = hosts.at(i).toObject();
    const QString id = text_of(host.value("id"));
    const QJsonArray steps = host.value("etapes").toArray();
    for (int s = 0; s < steps.size(); ++s) {
      const QJsonObject step = steps.at(s).toObject();
      if (!step.value("question").isObject()) continue;
      out.push_back({QStringLiteral("%1 · étape %2").arg(id.isEmpty() ? QString::number(i) : id).arg(s),
                     step.value("question").toObject()});
    }
  }
  return out;
}

QString percent(int part, int whole) { return QString::number(qRound(100.0 * part / whole)); }

struct Shares {
  int qcm = 0, longest = 0, multi = 0, multi_long = 0, vf_true = 0, vf_false = 0;
  double true_length = 0, false_length = 0;
  int ranked = 0;  // qcm of four choices
  int at_rank[RANKS] = {};
  QStringList records_at[RANKS];
};

Rank rank_of(const QJsonArray& c) {
  const int right = length_of(c.at(0));
  int longer = 0;
  for (int i = 1; i < c.size(); ++i) longer += length_of(c.at(i)) > right ? 1 : 0;
  return Rank(longer);
}

int rank_limit(int ranked) { return qRound(ranked / 3.0); }

Shares check_file(Report& r, const QString& file, const QVector<Asked>& asked) {
  Shares s;
  int run = 0;
  QString run_start;
  for (const Asked& a : asked) {
    const Where w{r, file, a.record};
    const QJsonObject& q = a.question;
    const QString type = q.contains("t") ? text_of(q.value("t")) : QStringLiteral("qcm");
    if (type == QLatin1String("qcm")) {
      const QJsonArray c = q.value("c").toArray();
      if (c.size() < 2) continue;
      ++s.qcm;
      if (c.size() == RANKED_CHOICES) {
        const Rank k = rank_of(c);
        ++s.ranked;
        ++s.at_rank[k];
        s.records_at[k] << a.record;
      }
      const int right = length_of(c.at(0));
      int other = 0;
      for (int i = 1; i < c.size(); ++i) other = qMax(other, length_of(c.at(i)));
      if (right <= other) {
        run = 0;
        continue;
      }
      ++s.longest;
      if (run++ == 0) run_start = a.record;
      if (right > STANDS_OUT * other) {
        w.warn(
            QStringLiteral("la bonne réponse (%1 caractères) dépasse de plus de 30 % chaque autre choix (%2 au plus) : "
                           "allonge un distracteur ou raccourcis la réponse")
                .arg(right)
                .arg(other));
      }
      if (run == LONGEST_RUN) {
        w.warn(QStringLiteral("%1 qcm de suite, depuis « %2 », ont pour bonne réponse le choix le plus long")
                   .arg(LONGEST_RUN)
                   .arg(run_start));
      }
    } else if (type == QLatin1String("multi")) {
      const QJsonArray ok = q.value("ok").toArray(), ko = q.value("ko").toArray();
      if (ok.isEmpty() || ko.isEmpty()) continue;
      ++s.multi;
      if (mean_length(ok) > mean_length(ko)) ++s.multi_long;
      int shortest_ok = INT_MAX, longest_ko = 0;
      for (const QJsonValue& v : ok) shortest_ok = qMin(shortest_ok, length_of(v));
      for (const QJsonValue& v : ko) longest_ko = qMax(longest_ko, length_of(v));
      if (shortest_ok > longest_ko) {
        w.warn(QStringLiteral(
            "chaque réponse à cocher est plus longue que chaque réponse à laisser : la longueur trie les choix"));
      }
    } else if (type == QLatin1String("vf")) {
      const bool truth = q.value("r").toBool();
      (truth ? s.vf_true : s.vf_false) += 1;
      (truth ? s.true_length : s.false_length) += length_of(q.value("q"));
    }
  }
  if (s.vf_true) s.true_length /= s.vf_true;
  if (s.vf_false) s.false_length /= s.vf_false;

  const Where w{r, file, QString()};
  const bool longest_warned = s.qcm >= MIN_QCM && s.longest > MAX_LONGEST_SHARE * s.qcm;
  if (longest_warned) {
    w.warn(
        QStringLiteral("la bonne réponse est le choix le plus long dans %1 qcm sur %2 (%3 %) : vise un tiers au plus")
            .arg(s.longest)
            .arg(s.qcm)
            .arg(percent(s.longest, s.qcm)));
  }
  if (s.ranked >= MIN_RANKED) {
    for (int k = 0; k < RANKS; ++k) {
      // The warning above already says it of the longest.
      if (k == LONGEST && longest_warned) continue;
      if (s.at_rank[k] <= rank_limit(s.ranked)) continue;
      w.warn(QStringLiteral("la bonne réponse est %1 des quatre choix dans %2 des %3 qcm à quatre choix (%4 %) : "
                            "vise un tiers au plus par rang de longueur ; concernés : %5")
                 .arg(QString::fromUtf8(RANK_TEXT[k]))
                 .arg(s.at_rank[k])
                 .arg(s.ranked)
                 .arg(percent(s.at_rank[k], s.ranked))
                 .arg(s.records_at[k].join(QStringLiteral(", "))));
    }
  }
  if (s.multi >= MIN_MULTI && s.multi_long == s.multi) {
    w.warn(
        QStringLiteral("dans chaque « multi » (%1), les réponses à cocher sont en moyenne plus longues que les autres")
            .arg(s.multi));
  }
  if (s.vf_true >= MIN_VF_EACH && s.vf_false >= MIN_VF_EACH) {
    const double longer = qMax(s.true_length, s.false_length), shorter = qMin(s.true_length, s.false_length);
    if (longer > STANDS_OUT * shorter) {
      w.warn(
          QStringLiteral("les « vf » %1 sont nettement plus longs que les %2 (%3 contre %4 caractères en moyenne)")
              .arg(s.true_length > s.false_length ? "vrais" : "faux", s.true_length > s.false_length ? "faux" : "vrais")
              .arg(qRound(longer))
              .arg(qRound(shorter)));
    }
  }
  return s;
}

QString share_line(const QString& file, const Shares& s) {
  QString line =
      QStringLiteral("%1 : bonne réponse la plus longue dans %2 qcm sur %3").arg(file).arg(s.longest).arg(s.qcm);
  if (s.qcm) line += QStringLiteral(" (%1 %)").arg(percent(s.longest, s.qcm));
  line += QStringLiteral(" · multi aux réponses cochées plus longues : %1 sur %2").arg(s.multi_long).arg(s.multi);
  line += QStringLiteral(" · vf vrais %1 car. en moyenne (%2), faux %3 car. (%4)")
              .arg(qRound(s.true_length))
              .arg(s.vf_true)
              .arg(qRound(s.false_length))
              .arg(s.vf_false);
  return line;
}

// "cas.json : 27 qcm à quatre choix · plus longue 8 (30 %) · 2e 16 (59 %) · …",
// with a mark on a rank above the limit.
QString rank_line(const QString& file, const Shares& s) {
  QString line = QStringLiteral("%1 : %2 qcm à quatre choix").arg(file).arg(s.ranked);
  if (!s.ranked) return line;
  for (int k = 0; k < RANKS; ++k) {
    line += QStringLiteral(" · %1 %2 (%3 %)")
                .arg(QString::fromUtf8(RANK_COLUMN[k]))
                .arg(s.at_rank[k])
                .arg(percent(s.at_rank[k], s.ranked));
    if (s.ranked >= MIN_RANKED && s.at_rank[k] > rank_limit(s.ranked)) line += QStringLiteral(" ← plus d'un tiers");
  }
  return line;
}

}  // namespace

QString check_answer_lengths(Report& r, const Content& c) {
  QStringList shares, ranks;
  const auto measure = [&](const QString& file, const QVector<Asked>& asked) {
    const Shares s = check_file(r, file, asked);
    shares << share_line(file, s);
    ranks << rank_line(file, s);
  };
  for (const Chapter& ch : c.chapters) measure(ch.file, chapter_questions(ch));
  if (c.has_cases) measure("cas.json", step_questions(c.cases, "cas"));
  if (c.has_passations) measure("passations.json", step_questions(c.passations, "passations"));
  return shares.join(QLatin1Char('\n')) +
         QStringLiteral("\n\nRang de la bonne réponse par sa longueur, parmi les qcm à quatre choix :\n") +
         ranks.join(QLatin1Char('\n'));
}

}  // namespace Validate
