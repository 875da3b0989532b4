/*
 * Plays scripted moves on the token table without any widget and compares the counts, verdicts and
 * tips that come out. The moves go through the same geometry helpers that tap() is tested against,
 * so a script exercises hit testing as well as the arithmetic of the four operations. Each slot
 * ending in _data fills a table of rows, and Qt Test runs the slot of the same name once per row.
 * The remaining slots build their tables directly to look at limits and missed taps.
 */
#include <QtTest>

#include "workshops/games/operations_rules.h"

using OperationsRules::Kind;
using OperationsRules::Table;

// Lets addColumn and QFETCH carry a Kind in the data tables; the macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(OperationsRules::Kind)

namespace {
// One size serves both the geometry helpers and tap(); a point computed for another size could
// miss its target.
constexpr double W = 1200, H = 500;

// A table after a script of moves: 'r' reserve, 't' a collection token,
// '1'/'2' a part, 'g' "+ groupe".
Table play(Kind kind, const QString& moves) {
  Table t = Table::start(kind);
  // The result of tap() is dropped, so a refused move does not stop the script. limits() relies on
  // this to push past the caps. Unknown letters do nothing.
  for (QChar m : moves) {
    if (m == 'r') OperationsRules::tap(t, OperationsRules::reserve_rect(W, H).center(), W, H);
    // Always aims at place 0, which stays occupied until the collection is empty: eight 't' still
    // remove all 6 tokens in limits().
    if (m == 't') OperationsRules::tap(t, OperationsRules::collection_centre(0, H), W, H);
    if (m == '1' || m == '2') OperationsRules::tap(t, OperationsRules::part_rect(m == '1' ? 0 : 1, H).center(), W, H);
    if (m == 'g') t.add_group();
  }
  return t;
}
}  // namespace

class TestOperationsRules : public QObject {
  Q_OBJECT

 private slots:
  void operations_in_order() {
    QStringList texts;
    for (const OperationsRules::Op& op : OperationsRules::OPS()) texts << op.text;
    // The subtraction is written with U+2212, not the keyboard hyphen, so a plain "6 - 2" would
    // not compare equal.
    QCOMPARE(texts, QStringList({"6 + 2", QStringLiteral("6 \u2212 2"), "6 × 2", "6 : 2"}));
    for (const OperationsRules::Op& op : OperationsRules::OPS()) QCOMPARE(op.meanings.size(), 3);
  }

  void checks_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<bool>("right");
    QTest::newRow("add: two from the reserve") << Kind::Add << "rr" << true;
    QTest::newRow("add: nothing added") << Kind::Add << "" << false;
    // 6 + 3 makes 9: the table accepts the extra token, and only the check rejects it.
    QTest::newRow("add: a ninth token") << Kind::Add << "rrr" << false;
    QTest::newRow("sub: two removed") << Kind::Sub << "tt" << true;
    QTest::newRow("sub: three removed") << Kind::Sub << "ttt" << false;
    QTest::newRow("mul: 2 groups of 6") << Kind::Mul << "gg" + QString(12, 'r') << true;
    QTest::newRow("mul: 6 groups of 2") << Kind::Mul << "gggggg" + QString(12, 'r') << true;
    QTest::newRow("mul: 3 groups of 4") << Kind::Mul << "ggg" + QString(12, 'r') << false;
    // The groups are equal at 5 and 5, but 10 tokens are not the 12 of 6 × 2.
    QTest::newRow("mul: 2 groups of 5") << Kind::Mul << "gg" + QString(10, 'r') << false;
    // Four groups of 3, then two more: 6 groups and 12 tokens, but two are empty.
    QTest::newRow("mul: empty groups among full ones") << Kind::Mul << "gggg" + QString(12, 'r') + "gg" << false;
    // 12 / 5 gives 2 in whole numbers, so the groups hold 5 × 2 = 10 and the last four of the 14
    // taps add nothing.
    QTest::newRow("mul: 5 groups stop at 10") << Kind::Mul << "ggggg" + QString(14, 'r') << false;
    QTest::newRow("div: 3 and 3") << Kind::Div << "111222" << true;
    QTest::newRow("div: 4 and 2") << Kind::Div << "111122" << false;
    // The six tokens end up as 6 and 0; the final '2' finds the collection empty.
    QTest::newRow("div: all in one part") << Kind::Div << "1111112" << false;
  }
  void checks() {
    QFETCH(Kind, kind);
    QFETCH(QString, moves);
    QFETCH(bool, right);
    QCOMPARE(play(kind, moves).right(), right);
  }

  // The tip after a wrong check says what is wrong with what was made:
  // equal groups of the wrong size are not told to be equal.
  void tips_after_a_wrong_check_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("tip");
    // Index 2 is the multiplication and index 3 the division, in the order fixed by
    // operations_in_order().
    const QString equal_groups = OperationsRules::OPS().at(2).tip;
    QTest::newRow("mul: 3 equal groups of 4")
        << Kind::Mul << "ggg" + QString(12, 'r')
        << "Tes 3 groupes sont bien égaux, mais 6 × 2, c'est 2 groupes de 6 ou 6 groupes de 2.";
    QTest::newRow("mul: 2 equal groups of 5")
        << Kind::Mul << "gg" + QString(10, 'r')
        << "Tes groupes sont égaux, mais il faut 12 jetons en tout : 2 groupes de 6, ou 6 groupes de 2.";
    // Three tokens spread over two groups as 2 and 1, then a third, empty group is opened.
    QTest::newRow("mul: unequal groups") << Kind::Mul << "gg" + QString(3, 'r') + "g" << equal_groups;
    QTest::newRow("mul: no group") << Kind::Mul << "" << equal_groups;
    QTest::newRow("div: its own tip") << Kind::Div << "1111" << OperationsRules::OPS().at(3).tip;
  }
  void tips_after_a_wrong_check() {
    QFETCH(Kind, kind);
    QFETCH(QString, moves);
    QFETCH(QString, tip);
    QCOMPARE(OperationsRules::tip_after(play(kind, moves)), tip);
  }

  // Groups fill evenly up to 12 / number of groups each (10 in all with 5).
  void groups_fill_evenly_up_to_their_cap_data() {
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("each");
    QTest::newRow("2") << 2 << 6;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("4") << 4 << 3;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("6") << 6 << 2;
  }
  void groups_fill_evenly_up_to_their_cap() {
    QFETCH(int, groups);
    QFETCH(int, each);
    // 20 taps exceed the largest possible total of 12, so every row hits its cap. The parentheses
    // matter in QList<int>(groups, each): they repeat a value, where braces would list two
    // numbers.
    const Table t = play(Kind::Mul, QString(groups, 'g') + QString(20, 'r'));
    QCOMPARE(t.groups, QList<int>(groups, each));
  }

  void limits() {
    QCOMPARE(play(Kind::Mul, "r").group_total(), 0);            // no group yet
    QCOMPARE(play(Kind::Mul, "gggggggg").groups.size(), 6);     // at most six
    QCOMPARE(play(Kind::Add, QString(9, 'r')).main_count, 12);  // the collection stops at 12
    const Table emptied = play(Kind::Div, "1111112");           // nothing left for a seventh
    QCOMPARE(emptied.parts[0] + emptied.parts[1], 6);
    QCOMPARE(emptied.main_count, 0);
    // Only six tokens exist, so the last two of the eight taps take nothing.
    QCOMPARE(play(Kind::Sub, QString(8, 't')).removed, 6);
  }

  // The boolean from tap() tells whether the move counted. The reach of a token ends somewhere
  // between 25 and 27 from its centre; the refused point must also be clear of the neighbouring
  // tokens, or it would take one of them.
  void taps_only_count_on_their_target() {
    Table add = Table::start(Kind::Add);
    QVERIFY(!OperationsRules::tap(add, QPointF(50, 50), W, H));  // outside the reserve
    QCOMPARE(add.main_count, 6);
    Table sub = Table::start(Kind::Sub);
    const QPointF c = OperationsRules::collection_centre(3, H);
    QVERIFY(!OperationsRules::tap(sub, c + QPointF(27, 0), W, H));  // just out of reach
    QVERIFY(OperationsRules::tap(sub, c + QPointF(25, 0), W, H));
    QCOMPARE(sub.main_count, 5);
    QCOMPARE(sub.removed, 1);
    Table div = Table::start(Kind::Div);
    QVERIFY(!OperationsRules::tap(div, OperationsRules::div_token_centre(0), W, H));  // a token alone does nothing
    // Five units inside the corner is enough: the part answers over its rectangle, not just near
    // its centre.
    QVERIFY(OperationsRules::tap(div, OperationsRules::part_rect(1, H).topLeft() + QPointF(5, 5), W, H));
    QCOMPARE(div.parts[1], 1);
  }
};

// No window is opened, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestOperationsRules)
#include "test_operations_rules.moc"
