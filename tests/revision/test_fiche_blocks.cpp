#include <QtTest>

#include <QGridLayout>
#include <QJsonArray>
#include <QVBoxLayout>

#include "kit/box_style.h"
#include "kit/labels.h"
#include "kit/ui_factory.h"
#include "kit/ui_widgets.h"
#include "revision/fiche_blocks.h"
#include "revision/inclusion_tree.h"

namespace {
const QColor CHAPTER(0xe0, 0x5a, 0xa0);

QStringList texts_of(QWidget* root, const QString& name) {
  QStringList out;
  for (auto* l : root->findChildren<QLabel*>(name)) out << l->text();
  return out;
}

// A block shown at a readable width, laid out.
std::unique_ptr<QWidget> shown(const QJsonObject& section, bool memo = false) {
  std::unique_ptr<QWidget> block(FicheBlock::build(section, CHAPTER, memo));
  block->resize(800, 400);
  block->show();
  block->layout()->activate();
  return block;
}

QJsonObject age_table() {
  return {
      {"titre", "Productions et âges"},
      {"type", "tableau"},
      {"source", "Diapo 45"},
      {"contenu", "Texte lu par la recherche seulement."},
      {"colonnes", QJsonArray{"Production", "À partir de", "Niveau"}},
      {"lignes", QJsonArray{QJsonArray{"63-86", "63-86", "Fin CE1"}, QJsonArray{"Alignements", "> 87", "Alignements"},
                            QJsonArray{"Isole 2 critères", "6 ans et plus", "1 000"}}}};
}
}  // namespace

class TestFicheBlocks : public QObject {
  Q_OBJECT
 private slots:
  void kinds_give_their_label_background_and_accent_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("accent");
    QTest::newRow("texte") << "texte"
                           << "" << QColor(Qt::white) << CHAPTER;
    QTest::newRow("consigne") << "consigne"
                              << "Consigne officielle" << QColor(0xee, 0xf4, 0xff) << CHAPTER;
    QTest::newRow("oral") << "oral"
                          << "La formatrice (oral)" << QColor(0xf3, 0xef, 0xfe) << QColor(0x8e, 0x6c, 0xf0);
    QTest::newRow("attention") << "attention"
                               << "Prudence" << QColor(0xff, 0xf6, 0xdf) << UI::WARN;
    QTest::newRow("astuce") << "astuce"
                            << "À retenir" << QColor(0xeb, 0xf8, 0xef) << UI::GOOD;
    QTest::newRow("unknown kind is plain text") << "poeme"
                                                << "" << QColor(Qt::white) << CHAPTER;
  }
  void kinds_give_their_label_background_and_accent() {
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(QColor, background);
    QFETCH(QColor, accent);
    auto block = shown({{"titre", "Titre"}, {"type", kind}, {"contenu", "Un texte."}, {"source", "Diapo 3"}});
    auto* panel = qobject_cast<UI::Panel*>(block.get());
    QVERIFY(panel);
    QCOMPARE(panel->style().bg, background);
    QCOMPARE(panel->style().border_color, accent);
    QCOMPARE(panel->style().border.left(), 6.0);
    QCOMPARE(panel->style().border.right(), 0.0);
    QCOMPARE(texts_of(block.get(), "kind_chip"), label.isEmpty() ? QStringList() : QStringList{label});
    if (auto* chip = block->findChild<UI::Chip*>("kind_chip")) QCOMPARE(chip->color(), accent);
    QCOMPARE(texts_of(block.get(), "block_title"), QStringList{"Titre"});
    QCOMPARE(texts_of(block.get(), "block_text"), QStringList{"Un texte."});
    // The content column is the block's own layout, so a caller can append to it.
    QCOMPARE(FicheBlock::content_column(block.get()), block->layout());
  }

  void consigne_is_ink_tinted_toward_the_accent() {
    auto block = shown({{"titre", "Consigne"}, {"type", "consigne"}, {"contenu", "Mets ensemble ce qui va ensemble."}});
    auto* text = block->findChild<UI::Paragraph*>("block_text");
    QVERIFY(text);
    QCOMPARE(text->color(), UI::blended(UI::INK, CHAPTER, 0.25));
    QVERIFY(!text->font().bold());
  }

  void list_has_one_bulleted_row_per_item() {
    auto block =
        shown({{"titre", "Ce qu'on observe"}, {"type", "liste"}, {"contenu", QJsonArray{"Le critère", "La mobilité"}}});
    QCOMPARE(texts_of(block.get(), "item"), (QStringList{"Le critère", "La mobilité"}));
    const auto bullets = block->findChildren<UI::ElidedLabel*>("bullet");
    QCOMPARE(bullets.size(), 2);
    QCOMPARE(bullets.first()->color(), CHAPTER);
  }

  void empty_list_shows_only_header_and_footer() {
    auto block = shown({{"titre", "Vide"}, {"type", "liste"}, {"contenu", QJsonArray{}}});
    QVERIFY(texts_of(block.get(), "item").isEmpty());
    QVERIFY(texts_of(block.get(), "block_text").isEmpty());
    QCOMPARE(texts_of(block.get(), "block_title"), QStringList{"Vide"});
    QVERIFY(block->findChild<QWidget*>("block_footer"));
  }

  void table_has_header_rows_and_no_body_text() {
    auto block = shown(age_table());
    QVERIFY(texts_of(block.get(), "block_text").isEmpty());  // contenu is not drawn
    const auto heads = block->findChildren<UI::Panel*>("head_cell");
    QCOMPARE(heads.size(), 3);
    QCOMPARE(heads.first()->style().bg, UI::with_alpha(CHAPTER, 0.9));
    const auto cells = block->findChildren<UI::Panel*>("cell");
    QCOMPARE(cells.size(), 9);
    for (auto* cell : cells) {
      const int row = cell->property("row").toInt();
      QCOMPARE(cell->style().bg, row % 2 == 0 ? QColor(0xfa, 0xf7, 0xf1) : QColor(Qt::white));
      auto* text = cell->findChild<UI::Paragraph*>();
      QVERIFY(text);
      QCOMPARE(text->font().bold(), cell->property("column").toInt() == 0);
    }
    // Three columns: one step smaller than a two-column table.
    auto small = cells.first()->findChild<UI::Paragraph*>()->font().pixelSize();
    QJsonObject two = age_table();
    two["colonnes"] = QJsonArray{"Production", "Âge"};
    two["lignes"] = QJsonArray{QJsonArray{"A", "63-86"}};
    auto block2 = shown(two);
    QVERIFY(block2->findChild<UI::Panel*>("cell")->findChild<UI::Paragraph*>()->font().pixelSize() > small);
  }

  void memo_hides_age_cells_but_never_the_first_column() {
    auto block = shown(age_table(), true);
    QStringList hidden;
    for (auto* b : block->findChildren<QAbstractButton*>("memo_cell")) {
      QCOMPARE(b->text(), QString("?"));
      QCOMPARE(b->toolTip(), QString("Touche pour vérifier"));
      hidden << b->property("hidden_text").toString();
    }
    // "63-86" of the first column and the word "Alignements" stay shown.
    QCOMPARE(hidden, (QStringList{"63-86", "Fin CE1", "> 87", "6 ans et plus", "1 000"}));
    QStringList shown_cells;
    for (auto* cell : block->findChildren<UI::Panel*>("cell"))
      if (auto* p = cell->findChild<UI::Paragraph*>()) shown_cells << p->text();
    QVERIFY(shown_cells.contains("63-86"));
    QCOMPARE(shown_cells.count("Alignements"), 2);

    auto* first = block->findChildren<QAbstractButton*>("memo_cell").first();
    first->click();
    QCOMPARE(first->text(), QString("63-86"));
    QVERIFY(!first->isEnabled());
    // Without memo mode every cell is plain text.
    auto plain = shown(age_table(), false);
    QVERIFY(plain->findChildren<QAbstractButton*>("memo_cell").isEmpty());
  }

  void memo_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");
    for (const char* t :
         {"63-86", "> 87", "<62", "63 - 86 mois", "Fin CE1", "fin de cp", "fin grande section", "6 ans et plus",
          "87 mois", "1 000", "87", "moins de 62 mois", "63 à 86 mois", "72 mois / 6 ans", "5-6 ans", "1\u00a0000"})
      QTest::newRow(t) << QString::fromUtf8(t) << true;
    for (const char* t : {"Alignements", "63–86", "≥ 87", "dès 63 mois", "5 ans", "CE1", "Cycle III", ""})
      QTest::newRow(t[0] ? t : "empty") << QString::fromUtf8(t) << false;
    QTest::newRow("33 characters") << QString("1") + QString(31, ' ') + "2" << false;
    QTest::newRow("32 characters") << QString("1") + QString(30, ' ') + "2" << true;
  }
  void memo_text() {
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    QCOMPARE(FicheBlock::is_memo_text(text), hidden);
  }

  void origins_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("slides and oral") << "Diapo 12 + oral" << QStringList{"Support", "Oral"};
    QTest::newRow("order of appearance") << "cours de révision, diapo 40" << QStringList{"Complément", "Support"};
    QTest::newRow("first test wins in a piece") << "diapo 12 oral" << QStringList{"Support"};
    QTest::newRow("each once") << "Diapos 40, 45 + Oral de la formatrice" << QStringList{"Support", "Oral"};
    QTest::newRow("annexe") << "Annexe 2" << QStringList{"Complément"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("nothing known") << "Manuel" << QStringList{};
  }
  void origins() {
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    QCOMPARE(FicheBlock::origins(source), expected);
  }

  void footer_chips_follow_the_source() {
    auto block = shown({{"titre", "T"}, {"contenu", "x"}, {"source", "Diapo 12 + oral"}});
    QCOMPARE(texts_of(block.get(), "origin_chip"), (QStringList{"Support", "Oral"}));
    const auto chips = block->findChildren<UI::Chip*>("origin_chip");
    QCOMPARE(chips.at(0)->color(), CHAPTER);
    QCOMPARE(chips.at(1)->color(), FicheBlock::ORAL_COLOR);
    QCOMPARE(FicheBlock::origin_color("Complément", CHAPTER), FicheBlock::COMPLEMENT_COLOR);
    QCOMPARE(FicheBlock::origin_color("Autre", CHAPTER), CHAPTER);
    QCOMPARE(texts_of(block.get(), "source_text"), QStringList{"Source : Diapo 12 + oral"});
    // Right-aligned: the source chip ends at the footer's right edge.
    auto* footer = block->findChild<QWidget*>("block_footer");
    auto* source = block->findChild<QWidget*>("source_chip");
    QVERIFY(qAbs(source->geometry().right() - footer->rect().right()) <= 1);

    auto bare = shown({{"titre", "T"}, {"contenu", "x"}});
    QVERIFY(texts_of(bare.get(), "origin_chip").isEmpty());
    QCOMPARE(texts_of(bare.get(), "source_text"), QStringList{"Source : "});
  }

  void long_source_wraps_within_the_block() {
    QString many = "Diapos 40";
    for (int i = 41; i < 70; ++i) many += QString(", %1").arg(i);
    std::unique_ptr<QWidget> block(FicheBlock::build({{"titre", "T"}, {"contenu", "x"}, {"source", many}}, CHAPTER));
    block->layout()->activate();
    QVERIFY(block->minimumSizeHint().width() < 400);
    block->resize(360, block->heightForWidth(360) > 0 ? block->heightForWidth(360) : 600);
    block->show();
    block->layout()->activate();
    auto* source = block->findChild<QWidget*>("source_chip");
    QVERIFY(source->width() <= 360);
    QVERIFY(source->height() > 30);  // several lines
  }

  void tree_block_draws_the_diagram_then_the_text() {
    auto block = shown({{"titre", "Les classes de fleurs"},
                        {"type", "arbre"},
                        {"contenu", "Les tulipes sont des fleurs."},
                        {"source", "Diapo 76"}});
    auto* tree = block->findChild<InclusionTree*>("inclusion_tree");
    QVERIFY(tree);
    QCOMPARE(tree->height(), 210);
    QCOMPARE(tree->accent(), CHAPTER);
    auto* text = block->findChild<UI::Paragraph*>("block_text");
    QVERIFY(text && text->geometry().top() > tree->geometry().bottom());
    QVERIFY(texts_of(block.get(), "kind_chip").isEmpty());
    // It fits a sheet column unscaled, and draws at any width.
    QVERIFY(tree->natural_width() < 900);
    QImage image(200, 210, QImage::Format_ARGB32);
    tree->resize(200, 210);
    tree->render(&image);
    InclusionTree plain;
    QCOMPARE(plain.accent(), QColor(0xe0, 0x5a, 0xa0));
  }
};

QTEST_MAIN(TestFicheBlocks)
#include "test_fiche_blocks.moc"
