// Factory widgets on real widgets: buttons (focus, cursor, sound, key look),
// chips, tiles and pass_mouse, progress bars, shadows.
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QtTest>

#include "core/frame_clock.h"
#include "kit/icons.h"
#include "kit/ui.h"

using UI::KeyButton;

// Drives the factory widgets through real windows and simulated mouse events, then reads back
// their looks, geometry and state. Sound hook, touch mode, reduced motion and frame clock are
// shared by the whole process, so init() sets them before each test. A test that changes one of
// them does so before it builds or updates the widget it checks.
class TestUiWidgets : public QObject {
  Q_OBJECT

  QStringList _sounds;

 private slots:
  // Runs before each test function and each table row, so a test that fails halfway cannot leave
  // touch mode or reduced motion on for the next one.
  void init() {
    _sounds.clear();
    UI::set_sound_hook([this](const QString& name) { _sounds << name; });
    UI::set_touch(false);
    UI::set_reduced_motion(false);
    // In manual mode time moves through run_for(), so the animation checks do not depend on the
    // speed of the machine.
    FrameClock::instance().set_manual(true);
  }
  // Hooks capture the test object or a local list by reference. Dropping the hook here keeps a
  // later click from writing to a list that has gone with its test.
  void cleanup() { UI::set_sound_hook({}); }

  // The numbers pick the factory in the switch of the test below; 3 lands in its default branch.
  void buttons_take_no_focus_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("button") << 0;
    QTest::newRow("ghost") << 1;
    QTest::newRow("icon") << 2;
    QTest::newRow("tile") << 3;
  }
  void buttons_take_no_focus() {
    QFETCH(int, kind);
    QWidget window;
    auto* column = UI::vbox();
    window.setLayout(column);
    // Holds the keyboard focus during the click, so a button that takes it would be noticed.
    auto* field = new QLineEdit;
    column->addWidget(field);
    QStringList order;
    auto act = [&order] { order << "action"; };
    QAbstractButton* b = nullptr;
    switch (kind) {
      case 0:
        b = UI::button("Valider", act);
        break;
      case 1:
        b = UI::ghost_button("Retour", act);
        break;
      case 2:
        b = UI::icon_button("home", act);
        break;
      default: {
        UI::Tile* t = UI::tile(act);
        // An empty tile has no content to give it a size, so the test sets one to have an area to
        // click.
        t->setMinimumSize(200, 120);
        b = t;
      }
    }
    column->addWidget(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    // Replaces the hook from init() so that sound and action land in the same list, which then
    // shows their order.
    UI::set_sound_hook([&order](const QString& name) { order << name; });
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(order, QStringList({"click", "action"}));  // the sound comes first
    QVERIFY(!b->hasFocus());
    QVERIFY(field->hasFocus());
  }

  void button_defaults() {
    KeyButton* b = UI::button("Continuer");
    QCOMPARE(b->minimumHeight(), 56);
    QCOMPARE(b->font().pixelSize(), UI::fs(22));
    QCOMPARE(b->font().weight(), QFont::Bold);
    QCOMPARE(b->looks().text, UI::WHITE);  // text_on(ACCENT)
    UI::set_button_color(b, UI::GOLD);
    // Changing the color also picks the text color again: ink on gold, where the accent had white.
    QCOMPARE(b->looks().text, UI::INK);
    QCOMPARE(b->looks().normal.bg, UI::GOLD);
    QCOMPARE(b->looks().hover.bg, UI::lightened(UI::GOLD, 0.1));
    QCOMPARE(b->looks().pressed.bg, UI::darkened(UI::GOLD, 0.06));
    // The disabled background goes 70 % of the way from the button's color to the grey.
    QCOMPARE(b->looks().disabled.bg, UI::blended(UI::GOLD, QColor("#c9c3b6"), 0.7));
    // 0.55 x 255 = 140.25, so an alpha of 140.
    QCOMPARE(b->looks().text_disabled.alpha(), qRound(0.55 * 255));
    delete b;
    // Touch mode is switched on before the button is built. It raises the minimum height from 56
    // to 64.
    UI::set_touch(true);
    KeyButton* t = UI::button("Continuer", {}, UI::GOOD, 22, 120);
    QCOMPARE(t->minimumSize(), QSize(120, 64));
    QCOMPARE(t->looks().hover, t->looks().normal);  // no hover look on touch devices
    delete t;
    // Touch mode has to be off again before the icon button is built, because its own hover color
    // is checked below.
    UI::set_touch(false);
    KeyButton* i = UI::icon_button("gear", {}, UI::WHITE, 48);
    QCOMPARE(i->size(), QSize(48, 48));
    // Half of the 48 px side, which makes the button a circle.
    QCOMPARE(i->looks().normal.radius, 24.0);
    QCOMPARE(i->looks().hover.bg, QColor("#f3eefe"));
    QCOMPARE(i->looks().text, UI::INK);
    delete i;
  }

  // A button that appears under a resting pointer keeps its normal look
  // until the pointer moves over it.
  void no_hover_look_until_the_pointer_moves() {
    QWidget window;
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The pointer has to rest here before the button exists; the button then appears under it
    // without any move.
    QTest::mouseMove(&window, QPoint(100, 50));
    QCoreApplication::processEvents();
    KeyButton* b = UI::button("Suivante", {}, UI::ACCENT, 22, 200);
    b->setParent(&window);
    b->setGeometry(20, 20, 200, 56);
    b->show();
    QCoreApplication::processEvents();
    // Some platforms send no enter event in this case. The situation under test does not arise
    // there, so the test is skipped.
    if (!b->underMouse()) QSKIP("this platform sends no enter to a widget shown under the pointer");
    QCOMPARE(b->state(), KeyButton::State::Normal);
    // The resting point (100, 50) of the window is (80, 30) in the button, so this is a real move
    // of 10 px inside it.
    QTest::mouseMove(b, QPoint(90, 30));
    QCoreApplication::processEvents();
    QCOMPARE(b->state(), KeyButton::State::Hover);
  }

  // The button keeps its 56 px in every state; just the split changes. Released, a 50 px face sits
  // on a 6 px edge. Pressed, there are 4 px of free space, the same 50 px face and a 2 px edge: 4
  // + 50 + 2 = 56. The layout around it therefore never moves.
  void key_press_look() {
    QWidget window;
    auto* row = UI::hbox();
    window.setLayout(row);
    KeyButton* b = UI::button("Valider", {}, UI::ACCENT, 22, 200);
    row->addWidget(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal h = b->height();
    QCOMPARE(h, 56.0);

    // Released (the pointer may rest over it): a 6 px bottom edge under a
    // face at the top.
    QVERIFY(b->state() == KeyButton::State::Normal || b->state() == KeyButton::State::Hover);
    QCOMPARE(b->current_style().border.bottom(), 6.0);
    QCOMPARE(b->looks().normal.border_color, UI::darkened(UI::ACCENT, 0.25));
    QCOMPARE(b->face(), QRectF(0, 0, b->width(), h - 6));
    QVERIFY(b->current_style().shadow_size > 0);
    // Kept to compare with the pressed state, where the text must move by exactly as much as the
    // face.
    const QRectF text_up = b->text_rect();
    QCOMPARE(text_up.top(), 8.0);
    QCOMPARE(text_up.left(), 18.0);

    // Pressed: a 2 px edge, the face and the text 4 px lower, no shadow.
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(b->state(), KeyButton::State::Pressed);
    QCOMPARE(b->current_style().border.bottom(), 2.0);
    QCOMPARE(b->face(), QRectF(0, 4, b->width(), h - 6));
    QCOMPARE(b->text_rect(), text_up.translated(0, 4));
    QCOMPARE(b->current_style().shadow_size, 0.0);
    QCOMPARE(b->contentsRect().top(), 4);  // children drop with the face
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    // The pointer is still over the button, so both Normal and Hover are right here.
    QVERIFY(b->state() != KeyButton::State::Pressed);
    QCOMPARE(b->face().top(), 0.0);

    b->setEnabled(false);
    QCOMPARE(b->state(), KeyButton::State::Disabled);
    QCOMPARE(b->text_color(), b->looks().text_disabled);
  }

  void ghost_text_turns_accent() {
    KeyButton* g = UI::ghost_button("Retour");
    QCOMPARE(g->looks().normal.bg, UI::WHITE);
    QCOMPARE(g->text_color(), UI::INK);
    // Sets the look directly, so the hover and pressed colors can be checked without a window or a
    // pointer.
    g->set_preview_state(KeyButton::State::Hover);
    QCOMPARE(g->text_color(), UI::ACCENT);
    g->set_preview_state(KeyButton::State::Pressed);
    QCOMPARE(g->text_color(), UI::ACCENT);
    delete g;
  }

  void chip_text_color_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("text");
    QTest::newRow("accent") << UI::ACCENT << UI::WHITE;
    QTest::newRow("gold") << UI::GOLD << UI::INK;
    // The alpha has to count: full ink takes white text, but at 8 % the chip looks almost like the
    // light page behind it and needs ink.
    QTest::newRow("ink at 8 %") << UI::with_alpha(UI::INK, 0.08) << UI::INK;
    QTest::newRow("ink") << UI::INK << UI::WHITE;
  }
  void chip_text_color() {
    QFETCH(QColor, color);
    QFETCH(QColor, text);
    std::unique_ptr<UI::Chip> c(UI::chip("Étape 3", color));
    QCOMPARE(c->text_color(), text);
    QCOMPARE(c->font().pixelSize(), UI::fs(15));
  }

  // The button makes the row higher than the chip needs. The chip widget may be stretched, but the
  // pill it draws keeps the hinted height and stays in the middle, within 1 px for odd
  // differences.
  void chip_keeps_its_height_in_a_row() {
    QWidget row;
    auto* line = UI::hbox();
    row.setLayout(line);
    UI::Chip* c = UI::chip("Réussi", UI::GOOD);
    line->addWidget(c);
    line->addWidget(UI::button("Grand", {}, UI::ACCENT, 22, 0, 80));
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    const QRectF pill = c->pill();
    QCOMPARE(pill.height(), qreal(c->sizeHint().height()));
    QVERIFY(std::abs(pill.center().y() - c->height() / 2.0) < 1);
  }

  void tile_receives_presses_through_its_labels() {
    QWidget window;
    auto* column = UI::vbox();
    window.setLayout(column);
    int tile_hits = 0, button_hits = 0;
    UI::Tile* t = UI::tile([&] { ++tile_hits; });
    QVBoxLayout* content = UI::tile_content(t, 6);
    QCOMPARE(content->contentsMargins(), QMargins(22, 16, 22, 20));
    QCOMPARE(content->spacing(), 6);
    // A second call returns the column already there, so callers can fetch it again without
    // replacing the layout.
    QCOMPARE(UI::tile_content(t), content);  // one column per tile
    auto* title = UI::label("Flash-cartes", 20, UI::INK, true);
    content->addWidget(title);
    auto* holder = new QWidget;  // a container around a button stays reachable
    auto* line = UI::hbox();
    holder->setLayout(line);
    auto* caption = UI::label("légende");
    line->addWidget(caption);
    KeyButton* inner = UI::button("Voir", [&] { ++button_hits; });
    line->addWidget(inner);
    content->addWidget(holder);
    // Called once the whole content is in place, so that labels and containers are there to be
    // examined.
    UI::pass_mouse(t);
    column->addWidget(t);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(title->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(caption->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Qt applies this attribute to a widget and all its children. Setting it on the holder would
    // cut off the button inside.
    QVERIFY(!holder->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!inner->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Presses are delivered where the pointer is, as a real click would be.
    auto click_at = [&window](QWidget* w) {
      const QPoint at = w->mapTo(&window, w->rect().center());
      // QTest::mouseClick sends to the widget it is given, even one that is transparent for the
      // mouse. childAt() skips those, so it finds the widget a real click would reach.
      QWidget* hit = window.childAt(at);
      QVERIFY(hit);
      QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
    };
    click_at(title);
    // The title lets the click through to the tile below it.
    QCOMPARE(tile_hits, 1);
    click_at(inner);
    QCOMPARE(button_hits, 1);
    // The inner button keeps its click: the tile's count stays at 1.
    QCOMPARE(tile_hits, 1);
  }

  void tile_looks() {
    UI::Tile* t = UI::tile({}, UI::CARD, UI::GOOD, 22);
    QCOMPARE(t->looks().normal.radius, 22.0);
    QCOMPARE(t->looks().normal.border.bottom(), 6.0);
    QCOMPARE(t->looks().normal.border_color, UI::GOOD);
    QCOMPARE(t->looks().normal.shadow_size, 10.0);
    QCOMPARE(t->looks().hover.shadow_size, 16.0);
    QCOMPARE(t->looks().hover.shadow_offset, QPointF(0, 8));
    // A tile in the card color has a hover color of its own; other colors are lightened by 4 %, as
    // the gold tile below shows.
    QCOMPARE(t->looks().hover.bg, QColor("#fffdf7"));
    std::unique_ptr<UI::Tile> gold(UI::tile({}, UI::GOLD));
    QCOMPARE(gold->looks().hover.bg, UI::lightened(UI::GOLD, 0.04));
    QCOMPARE(gold->looks().pressed.bg, UI::darkened(UI::GOLD, 0.04));
    QCOMPARE(t->looks().pressed.shadow_size, 4.0);
    // A disabled tile does not change its look.
    QCOMPARE(t->looks().disabled, t->looks().normal);
    QCOMPARE(t->focusPolicy(), Qt::NoFocus);
    delete t;
  }

  void progress_bar_dot_and_empty() {
    QWidget window;
    auto* column = UI::vbox();
    window.setLayout(column);
    // 1 % of a bar no wider than 400 px is at most 4 px, less than its height of 14, so the fill
    // is widened to a round dot.
    UI::ProgressBar* dot = UI::progress_bar(0.01, UI::GOOD, 14);
    UI::ProgressBar* empty = UI::progress_bar(0, UI::GOOD, 14);
    UI::ProgressBar* over = UI::progress_bar(3.0, UI::GOOD, 14);
    for (auto* b : {dot, empty, over}) column->addWidget(b);
    window.resize(400, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The fill is looked up by its object name, so renaming it breaks this test.
    QWidget* fill = dot->findChild<QWidget*>("Fill");
    QVERIFY(fill);
    QCOMPARE(fill->size(), QSize(14, 14));  // a circle as wide as the bar is high
    // A ratio of 0 hides the fill; the minimum width of a dot applies just above 0.
    QVERIFY(empty->fill()->isHidden());
    // Ratios above 1 are cut to 1, so the fill never runs past the bar.
    QCOMPARE(over->ratio(), 1.0);
    QCOMPARE(over->fill()->width(), over->width());
    QCOMPARE(dot->height(), 14);
  }

  void set_progress_animates_on_the_frame_clock() {
    QWidget window;
    auto* column = UI::vbox();
    window.setLayout(column);
    UI::ProgressBar* bar = UI::progress_bar(0, UI::ACCENT, 10, 200);
    column->addWidget(bar);
    window.resize(200, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int full = bar->width();
    // ratio() gives the new target at once, while shown_ratio() is what is drawn and follows with
    // the frame clock.
    UI::set_progress(bar, 1.0);
    QCOMPARE(bar->ratio(), 1.0);
    QCOMPARE(bar->shown_ratio(), 0.0);
    FrameClock::instance().run_for(0.1);
    const double early = bar->shown_ratio();
    // Cubic ease-out is 1 - (1 - t)^3: a quarter of the way through the time it already shows 1 -
    // 0.75^3 = 0.58.
    QVERIFY(early > 0.4 && early < 1.0);  // cubic ease-out runs ahead of linear
    FrameClock::instance().run_for(0.3);
    QCOMPARE(bar->shown_ratio(), 1.0);
    // After 0.4 s in all, the animation has to be over and not just close to its end.
    QVERIFY(!bar->animating());
    QCOMPARE(bar->fill()->width(), full);

    UI::set_progress(bar, 0.5, false);  // at once
    QCOMPARE(bar->shown_ratio(), 0.5);
    UI::set_reduced_motion(true);
    UI::set_progress(bar, 0.25);  // reduced motion jumps to the end
    QCOMPARE(bar->shown_ratio(), 0.25);
    UI::set_reduced_motion(false);
    // A hidden bar has nobody to animate for, so the new ratio has to show without running the
    // clock.
    window.hide();
    UI::set_progress(bar, 0.75);  // not on screen: at once
    QCOMPARE(bar->shown_ratio(), 0.75);
  }

  void stars_row() {
    std::unique_ptr<QWidget> row(UI::stars(2, 3, 20));
    const QList<Icon*> icons = row->findChildren<Icon*>();
    QCOMPARE(icons.size(), 3);
    QCOMPARE(icons[0]->color(), UI::GOLD);
    QCOMPARE(icons[1]->color(), UI::GOLD);
    // The star not earned is still drawn, faintly: 0.15 x 255 = 38.25, so an alpha of 38.
    QCOMPARE(icons[2]->color().alpha(), qRound(0.15 * 255));
    QCOMPARE(icons[2]->size(), QSize(20, 20));
    QCOMPARE(qobject_cast<QBoxLayout*>(row->layout())->spacing(), 2);
  }

  void spacer_and_margin() {
    std::unique_ptr<QWidget> fixed(UI::spacer(true, 24));
    QCOMPARE(fixed->sizeHint().height() <= 24, true);
    QCOMPARE(fixed->minimumHeight(), 24);
    QCOMPARE(fixed->maximumHeight(), 24);
    std::unique_ptr<QWidget> grow(UI::spacer());
    QCOMPARE(grow->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    auto* child = new QWidget;
    std::unique_ptr<QWidget> box(UI::margin(child, 1, 2, 3, 4));
    QCOMPARE(box->layout()->contentsMargins(), QMargins(1, 2, 3, 4));
    // The box takes the child over as its parent, so freeing the box frees both.
    QCOMPARE(child->parentWidget(), box.get());
  }

  // Round 0 frees the whole page at once. Round 1 first frees the boxes one by one and checks the
  // shadows left on the living page, then frees the page.
  void freeing_boxes_in_any_order_is_safe() {
    // A whole page goes (layers and boxes die with their host in any order),
    // then single boxes go from a page that stays.
    for (int round = 0; round < 2; ++round) {
      auto* page = new UI::Panel(UI::flat(UI::BG, 0));
      auto* col = UI::vbox();
      page->setLayout(col);
      QList<QWidget*> boxes;
      for (int i = 0; i < 4; ++i) {
        auto* row = new QWidget;
        auto* line = UI::hbox();
        row->setLayout(line);
        KeyButton* b = UI::button("Ok");
        UI::Tile* t = UI::tile();
        line->addWidget(b);
        line->addWidget(t);
        col->addWidget(row);
        // A row comes after its button and tile on purpose: deleting the row first would free its
        // children, and the loop below would then delete them a second time.
        boxes << b << t << row;
      }
      page->resize(400, 400);
      page->show();
      QVERIFY(QTest::qWaitForWindowExposed(page));
      if (round == 1) {
        for (QWidget* w : boxes) delete w;  // buttons, tiles, then their rows
        // Carries out deletions queued with deleteLater() now, instead of waiting for an event
        // loop to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A layer may outlive its box for a while, but it must not be seen on the page.
        for (UI::ShadowLayer* layer : page->findChildren<UI::ShadowLayer*>()) QVERIFY(!layer->isVisible());
      }
      delete page;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  void shadow_of_a_box_hidden_before_it_was_ever_shown() {
    // A dialog hides some of its buttons before it first shows: their
    // shadows must stay hidden too (they would cover the dialog's card).
    UI::Panel card;
    auto* row = UI::hbox();
    card.setLayout(row);
    KeyButton* shown = UI::button("Suivant");
    KeyButton* hidden = UI::button("Précédent");
    row->addWidget(shown);
    row->addWidget(hidden);
    // Hidden while the card itself has not been shown yet, so the button never gets a show event
    // first.
    hidden->setVisible(false);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(UI::ShadowLayer::of(shown)->isVisible());
    QVERIFY(!UI::ShadowLayer::of(hidden)->isVisible());
    hidden->setVisible(true);
    // Lets the layout place the button that has just appeared, before its shadow is compared with
    // its position.
    QApplication::processEvents();
    QVERIFY(UI::ShadowLayer::of(hidden)->isVisible());
    QCOMPARE(UI::ShadowLayer::of(hidden)->geometry().top(), hidden->geometry().top() - 1);
    hidden->setVisible(false);
    // No events are processed in between: the shadow has to go together with the button.
    QVERIFY(!UI::ShadowLayer::of(hidden)->isVisible());
  }

  void shadow_fades_with_its_box() {
    // A card fading in must not leave its shadow floating on the page.
    UI::Panel host(UI::flat(UI::WHITE, 0));
    UI::Panel* card = new UI::Panel(UI::card_style(), &host);
    card->setGeometry(40, 20, 120, 60);
    host.resize(200, 140);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The card covers y from 20 to 79, so y = 86 is just below it, and x = 100 is its middle.
    const QPoint under(100, 20 + 60 + 6);  // in the shadow, below the card
    // Proves that the shadow can be seen at this point; otherwise the check for white below would
    // pass without testing anything.
    QVERIFY(host.grab().toImage().pixelColor(under) != QColor(Qt::white));
    auto* fade = new QGraphicsOpacityEffect;
    fade->setOpacity(0);
    // The card takes ownership of the effect. Setting nullptr further down deletes it, so fade
    // must not be used after that.
    card->setGraphicsEffect(fade);
    // Gives the shadow a chance to react to the effect before the picture is taken.
    QApplication::processEvents();
    QCOMPARE(host.grab().toImage().pixelColor(under), QColor(Qt::white));
    card->setGraphicsEffect(nullptr);
    QApplication::processEvents();
    QVERIFY(host.grab().toImage().pixelColor(under) != QColor(Qt::white));
  }

  void shadow_follows_its_box_past_plain_containers() {
    QWidget host;  // a painted page: its own class
    host.setObjectName("page");
    auto* page_col = UI::vbox();
    host.setLayout(page_col);
    auto* row = new QWidget;  // a plain layout container
    auto* line = UI::hbox();
    row->setLayout(line);
    UI::Panel* card = UI::panel();
    card->setFixedSize(100, 60);
    line->addWidget(card);
    page_col->addWidget(row);
    host.resize(300, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    UI::ShadowLayer* layer = UI::ShadowLayer::of(card);
    // The layer belongs to the host and not to the row: a child is clipped to its parent, and the
    // row is hardly larger than the card.
    QCOMPARE(layer->parentWidget(), &host);  // not cut by the tight row
    QVERIFY(layer->isVisible());
    // Layer and card have different parents, so the card's rectangle is mapped to the host before
    // the two are compared.
    const QRect box(card->mapTo(&host, QPoint(0, 0)), card->size());
    QVERIFY(layer->geometry().contains(box));
    QCOMPARE(layer->geometry().bottom() - box.bottom(), 15);  // size 10, offset 5 down
    QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    card->hide();
    // Hiding and showing are checked without processing events, so the layer has to follow its
    // card at once.
    QVERIFY(!layer->isVisible());
    card->show();
    QVERIFY(layer->isVisible());
    delete card;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both outcomes are accepted after the card is gone: the layer has been deleted, or it is
    // still there but hidden.
    QVERIFY(host.findChildren<UI::ShadowLayer*>().isEmpty() ||
            !host.findChildren<UI::ShadowLayer*>().first()->isVisible());
  }
};

// Defines main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class lives in this .cpp and not in a header.
QTEST_MAIN(TestUiWidgets)
#include "test_ui_widgets.moc"
