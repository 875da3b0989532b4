// Question-to-section matching on records given directly (no store).
#include <QtTest>

#include <cmath>

#include "content/matching.h"

namespace {

// An omitted source is stored as an empty string, so the key is present in the object either way.
QJsonObject sec(const QString& titre, const QString& contenu, const QString& source = QString()) {
  return {{"titre", titre}, {"contenu", contenu}, {"source", source}};
}

// The tests name sections by their position here: 2 is "Productions possibles", 3 "Conseils", 4
// "Prudence". Reordering or inserting a section changes the expected indexes below.
QJsonArray five_sections() {
  return {sec("Consigne des cartes", "On présente les cartes une à une.", "Diapo 40"),
          sec("Jetons et critères", "Le classement des jetons selon la couleur ou la forme."),
          sec("Productions possibles", "Alignements, collections figurales."),
          sec("Conseils", "Laisse l'enfant manipuler."), sec("Prudence", "Ne pas induire le critère.")};
}

}  // namespace

class TestMatching : public QObject {
  Q_OBJECT
 private slots:
  void word_keys() {
    // Keys stop at seven letters, so "conservation" and "conservateur" both become "conserv" and
    // the set keeps one.
    QCOMPARE(Data::_norm_words("classification conservation conservateur"), QSet<QString>({"classif", "conserv"}));
    QVERIFY(Data::_norm_words("quelle réponse").isEmpty());
    QVERIFY(Data::_norm_words("l'enfant").isEmpty());
    QCOMPARE(Data::_norm_words("ÉLÈVE, cœur"), QSet<QString>({"eleve", "coeur"}));
    // An accented letter that is not folded ends the word.
    QCOMPARE(Data::_norm_words("abcdñefgh"), QSet<QString>({"abcd", "efgh"}));
  }

  void section_text_joins_everything() {
    const QJsonObject s{{"titre", "T"},
                        {"contenu", QJsonArray{"a", "b"}},
                        {"lignes", QJsonArray{QJsonArray{"c", "d"}, QJsonArray{"e"}}}};
    // Title, body and table cells are joined in that order by single spaces, the rows being read
    // cell by cell.
    QCOMPARE(Data::section_text(s), QStringLiteral("T a b c d e"));
  }

  void explicit_links() {
    const QJsonArray fiche = five_sections();
    // The text shares no word with the sheet, so the result can only come from the index; its
    // infinite score outranks a score made of words.
    QJsonObject q{{"q", "Rien à voir"}, {"rubrique_index", 2}};
    Data::SectionMatch m = Data::match_section(q, fiche);
    QCOMPARE(m.index, 2);
    QVERIFY(std::isinf(m.score));
    q["rubrique_index"] = 7;  // out of range: falls through to the title
    q["rubrique"] = "Conseils";
    QCOMPARE(Data::match_section(q, fiche).index, 3);
    q["rubrique"] = "Inconnue";  // then to the words: nothing shared
    QCOMPARE(Data::match_section(q, fiche).index, -1);
  }

  void word_scores() {
    const QJsonArray fiche = five_sections();
    // One body word only: 1.0, not enough.
    QCOMPARE(Data::match_section(QJsonObject{{"q", "alignements"}}, fiche).index, -1);
    // One title word: 2.5, enough.
    const Data::SectionMatch m = Data::match_section(QJsonObject{{"q", "prudence"}}, fiche);
    // With the single body word above, this places the threshold over 1.0 and no higher than 2.5.
    QCOMPARE(m.index, 4);
    QCOMPARE(m.score, 2.5);
  }

  void first_choice_counts_only_for_qcm() {
    const QJsonArray fiche = five_sections();
    // "Que fait-on ?" matches nothing by itself, as the last check shows. The first choice leads
    // to section 4; the second would have led to 3.
    QJsonObject q{{"q", "Que fait-on ?"}, {"t", "qcm"}, {"c", QJsonArray{"prudence", "conseils"}}};
    QCOMPARE(Data::match_section(q, fiche).index, 4);
    q.remove("t");  // without an explicit type the choice is not read
    QCOMPARE(Data::match_section(q, fiche).index, -1);
  }

  void source_bonus_is_containment() {
    QJsonArray fiche = five_sections();
    QCOMPARE(Data::match_section(QJsonObject{{"q", "x"}, {"s", "Diapo 40"}}, fiche).index, 0);
    // A section whose source is a part of the question's source gains too.
    fiche[1] = sec("Jetons et critères", "", "Diapo");
    // Takes section 0 out of the running, which leaves "Diapo", contained in "Diapo 45", to decide
    // for section 1.
    fiche[0] = sec("Consigne des cartes", "", "Oral");
    QCOMPARE(Data::match_section(QJsonObject{{"q", "x"}, {"s", "Diapo 45"}}, fiche).index, 1);
  }

  void ties_go_to_the_earlier_section() {
    // Both titles hold the word asked for, so only their order separates them.
    const QJsonArray fiche{sec("Jetons", ""), sec("Jetons bis", "")};
    QCOMPARE(Data::match_section(QJsonObject{{"q", "jetons"}}, fiche).index, 0);
  }

  void empty_sheet() {
    // Even index 0 is out of range when there are no sections.
    const Data::SectionMatch m = Data::match_section(QJsonObject{{"q", "x"}, {"rubrique_index", 0}}, QJsonArray());
    QCOMPARE(m.index, -1);
  }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included below, once the class is
// complete.
QTEST_GUILESS_MAIN(TestMatching)
#include "test_matching.moc"
