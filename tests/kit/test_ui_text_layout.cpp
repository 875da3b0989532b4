// Labels with ellipsis, paragraphs that break a word only when it alone is too
// long, and the flow layout's height for a width.
#include <QtTest>

#include "kit/ui.h"

// Measures labels, paragraphs and the flow layout with the font metrics of the widget itself, so
// the expected widths hold for whichever font is loaded. Tests that need real geometry show a
// window and wait for it; the others ask line_count() or heightForWidth() directly.
class TestUiTextLayout : public QObject {
  Q_OBJECT

 private slots:
  void label_defaults() {
    // The label has no parent, so the test owns it and must free it.
    std::unique_ptr<UI::ElidedLabel> l(UI::label("Bonjour", 18, UI::DIM, true, Qt::AlignRight));
    QCOMPARE(l->font().pixelSize(), UI::fs(18));
    QCOMPARE(l->font().weight(), QFont::Bold);
    QCOMPARE(l->color(), UI::DIM);
    // The caller gives just the horizontal alignment; the vertical centering is added by the
    // label.
    QCOMPARE(l->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(l->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(l->textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(!l->wordWrap());
  }

  void label_elides_only_when_allowed() {
    QWidget window;
    auto* row = UI::hbox();
    window.setLayout(row);
    const QString text = "Un titre beaucoup trop long pour la place qu'on lui donne ici";
    UI::ElidedLabel* keep = UI::label(text);
    UI::ElidedLabel* cut = UI::label(text);
    cut->set_elide(true);
    const int natural = keep->sizeHint().width();
    QCOMPARE(keep->minimumSizeHint().width(), natural);  // a plain label never shrinks
    // The small minimum is what lets the layout go below the natural width. With the full text as
    // its minimum, the label would hold the window open and never be cut.
    QVERIFY(cut->minimumSizeHint().width() < 40);
    row->addWidget(cut);
    window.resize(natural / 2, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(cut->width() < natural);
    QVERIFY(cut->elided());
    QCOMPARE(cut->text(), text);  // the text itself is kept whole
    window.resize(natural + 20, 40);
    QApplication::processEvents();
    QVERIFY(!cut->elided());
  }

  void paragraph_wraps_between_words() {
    std::unique_ptr<UI::Paragraph> p(UI::para("chat chien", 20));
    const QFontMetricsF fm(p->font());
    // Rounding up and adding 2 px keeps the result clear of fractions of a pixel, so the word
    // surely fits on its line.
    const int one_word = int(std::ceil(fm.horizontalAdvance("chien"))) + 2;
    const int both = int(std::ceil(fm.horizontalAdvance("chat chien"))) + 2;
    QCOMPARE(p->line_count(both), 1);
    QCOMPARE(p->line_count(one_word), 2);  // each word whole on its line
    QVERIFY(p->heightForWidth(one_word) > p->heightForWidth(both));
    QVERIFY(p->hasHeightForWidth());
    QVERIFY(p->sizePolicy().hasHeightForWidth());
    QCOMPARE(p->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(p->minimumWidth(), 40);
  }

  void paragraph_breaks_a_word_alone_too_long() {
    const QString word = "anticonstitutionnellement";
    std::unique_ptr<UI::Paragraph> p(UI::para(word, 20));
    const QFontMetricsF fm(p->font());
    // int() rounds down, so the width is at most a third of the word and three lines are the least
    // that can hold it.
    const int third = int(fm.horizontalAdvance(word) / 3);
    QVERIFY(p->line_count(third) >= 3);  // broken inside the word, nothing lost
    std::unique_ptr<UI::Paragraph> q(UI::para("le " + word, 20));
    const int word_w = int(std::ceil(fm.horizontalAdvance(word))) + 2;
    // Part of the long word would fit beside "le", but a word may be broken only when it is wider
    // than a whole line.
    QCOMPARE(q->line_count(word_w), 2);  // "le" then the whole word
  }

  void paragraph_line_limit() {
    const QString text = QString("mot ").repeated(60).trimmed();
    std::unique_ptr<UI::Paragraph> p(UI::para(text, 16));
    // Counted before the limit is set, to prove that the text really needs more than three lines.
    const int free_lines = p->line_count(200);
    QVERIFY(free_lines > 3);
    p->set_max_lines(3);
    QCOMPARE(p->line_count(200), 3);
    const QFontMetricsF fm(p->font());
    // The last line counts its height without the leading: n lines take (n - 1) x lineSpacing +
    // height, here with n = 3.
    QCOMPARE(p->heightForWidth(200), int(std::ceil(2 * fm.lineSpacing() + fm.height())));
  }

  void paragraph_grows_in_a_column() {
    QWidget window;
    auto* column = UI::vbox(0);
    window.setLayout(column);
    UI::Paragraph* p = UI::para(QString("des jetons en rangées ").repeated(12), 18);
    column->addWidget(p);
    // The stretch takes the spare height of the 600 px window, so the paragraph gets just the
    // height it asks for.
    column->addStretch(1);
    window.resize(300, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(p->height(), p->heightForWidth(p->width()));
    QVERIFY(p->line_count(p->width()) > 3);
    // A fixed width narrower than the column decides the height.
    p->setFixedWidth(150);
    QApplication::processEvents();
    // Runs the pending layout now, so the height read next belongs to the new width of 150.
    window.layout()->activate();
    QCOMPARE(p->height(), p->heightForWidth(150));
  }

  // The second row leaves at most 680 - 2 x 22 = 636 px for the text; a hint computed for the full
  // 680 could come out a line short.
  void paragraph_whole_in_a_centred_panel_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("margin");
    QTest::newRow("narrower than the text") << 500 << 0;
    QTest::newRow("column with its own margins") << 680 << 22;
  }
  void paragraph_whole_in_a_centred_panel() {
    // A card centred by its layout takes its size hint; the hint must count
    // the lines the text takes at the card's real inner width.
    QFETCH(int, width);
    QFETCH(int, margin);
    QWidget screen;
    auto* centre = new QVBoxLayout(&screen);
    centre->setAlignment(Qt::AlignCenter);
    UI::Panel* card = UI::panel();
    card->setFixedWidth(width);
    centre->addWidget(card, 0, Qt::AlignCenter);
    auto* column = UI::vbox(14);
    column->setContentsMargins(margin, margin, margin, margin);
    card->setLayout(column);
    UI::Paragraph* body = UI::para(
        "Dazidez K-VZ t'aide à réviser le bilan logico-mathématique (K-VZ cycle II). Le parcours suit "
        "le cours en 12 étapes, des fondements et de l'anamnèse jusqu'au diagnostic et à la rééducation.",
        19, UI::DIM);
    column->addWidget(body);
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Makes sure the text really wraps; on a single line, the height check below would prove
    // little.
    QVERIFY(body->line_count(body->width()) >= 3);
    QCOMPARE(body->height(), body->heightForWidth(body->width()));
  }

  void flow_height_for_width() {
    QWidget box;
    // Given the box as parent, the layout installs itself on it. The gaps are 10 px between items
    // and 6 px between rows: two rows take 30 + 6 + 30 = 66.
    auto* flow = new UI::FlowLayout(&box, 10, 6);
    QList<QWidget*> items;
    for (int i = 0; i < 5; ++i) {
      auto* w = new QWidget;
      w->setFixedSize(100, 30);
      flow->addWidget(w);
      items << w;
    }
    QCOMPARE(flow->heightForWidth(1000), 30);             // one row
    QCOMPARE(flow->heightForWidth(540), 30);              // 5 x 100 + 4 x 10 fits exactly
    QCOMPARE(flow->heightForWidth(539), 66);              // the fifth wraps
    // Three items need 3 x 100 + 2 x 10 = 320, and a fourth would need 430.
    QCOMPARE(flow->heightForWidth(330), 66);              // 3 + 2
    // Two items need 210, one pixel more than this width.
    QCOMPARE(flow->heightForWidth(209), 5 * 30 + 4 * 6);  // one per row
    QCOMPARE(flow->minimumSize().width(), 100);
    QVERIFY(box.hasHeightForWidth());

    // Placing the layout by hand gives the items their geometry without showing a window. The
    // fourth item starts the second row, at y = 30 + 6 = 36.
    flow->setGeometry(QRect(0, 0, 330, 66));
    QCOMPARE(items[3]->geometry(), QRect(0, 36, 100, 30));
    flow->set_centered(true);
    flow->setGeometry(QRect(0, 0, 330, 66));
    QCOMPARE(items[0]->x(), 5);   // (330 - 320) / 2
    QCOMPARE(items[3]->x(), 60);  // (330 - 210) / 2
    // The box is never shown, so isVisible() is false for all items; the layout has to go by the
    // explicit hide. Four items remain, and 4 x 100 + 3 x 10 = 430 fits the last width exactly.
    items[1]->hide();
    QCOMPARE(flow->heightForWidth(330), 66);  // hidden items take no room: 3 + 1
    QCOMPARE(flow->heightForWidth(430), 30);
  }
};

QTEST_MAIN(TestUiTextLayout)
#include "test_ui_text_layout.moc"
