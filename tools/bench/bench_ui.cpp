// UI kit: building, laying out and painting a busy page of factory widgets
// (key buttons, tiles, panels with wrapped text, chips, progress bars), and
// one button changing look. Without a display it runs on the offscreen platform.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench_timing.h"
#include "kit/icons.h"
#include "kit/ui.h"

namespace {

// Returns a page with no parent, so the caller must delete it; the widgets inside go with it
// through Qt's ownership. Wrapping rows and paragraphs make its height depend on its width, hence
// the heightForWidth() calls in main().
QWidget* busy_page() {
  auto* page = new UI::Panel(UI::flat(UI::BG, 0));
  auto* col = UI::vbox(14);
  col->setContentsMargins(40, 24, 40, 24);
  page->setLayout(col);
  auto* keys = new QWidget;
  auto* key_flow = new UI::FlowLayout(keys, 12, 12);
  const QColor colors[] = {UI::ACCENT, UI::GOOD, UI::BAD, UI::WARN, UI::GOLD, UI::WHITE};
  for (int i = 0; i < 60; ++i)
    key_flow->addWidget(UI::button(QStringLiteral("Bouton %1").arg(i), {}, colors[i % 6], 18));
  col->addWidget(keys);
  auto* tiles = new QWidget;
  auto* tile_flow = new UI::FlowLayout(tiles, 16, 16);
  for (int i = 0; i < 12; ++i) {
    UI::Tile* t = UI::tile({}, UI::CARD, i % 3 ? UI::TRANSPARENT : UI::GOOD);
    t->setFixedSize(250, 140);
    QVBoxLayout* c = UI::tile_content(t);
    c->addWidget(UI::icon("star", UI::GOLD, 32));
    c->addWidget(UI::label(QStringLiteral("Tuile %1").arg(i), 20, UI::INK, true));
    c->addWidget(UI::para("Une ligne de sous-titre qui peut passer à la ligne.", 15, UI::DIM));
    UI::pass_mouse(t);
    tile_flow->addWidget(t);
  }
  col->addWidget(tiles);
  for (int i = 0; i < 12; ++i) {
    UI::Panel* p = UI::panel(UI::CARD, 20, i % 2 ? UI::ACCENT : UI::TRANSPARENT);
    auto* pc = UI::vbox(8);
    p->setLayout(pc);
    auto* head = UI::hbox(10);
    head->addWidget(UI::label(QStringLiteral("Panneau %1").arg(i), 22, UI::INK, true));
    head->addWidget(UI::chip("Étape 3", UI::ACCENT));
    head->addStretch(1);
    head->addWidget(UI::stars(i % 4));
    pc->addLayout(head);
    pc->addWidget(UI::para(
        QString("La conservation des quantités discrètes s'évalue avec deux rangées de jetons. ").repeated(3), 17));
    // Dividing by 11.0 spreads the twelve bars from empty (0) to full (11 / 11.0 = 1); an integer
    // 11 would give 0 for all but the last.
    pc->addWidget(UI::progress_bar(i / 11.0, UI::GOOD));
    col->addWidget(p);
  }
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, which picks its platform as it is constructed. Either
  // variable, when set, leaves the choice alone.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UI::set_reduced_motion(true);
  std::printf("Kit visuel : page de 60 touches, 12 tuiles, 12 panneaux (1280 px de large)\n");

  // Each setup deletes the previous pass's page off the clock (null at the first, which delete
  // accepts), so the tenth page survives and serves the figures below.
  QWidget* page = nullptr;
  Bench::report("construction de la page",
                Bench::measure(
                    10, [&] { page = busy_page(); },
                    [&] {
                      delete page;
                      page = nullptr;
                    }),
                30);

  page->resize(1280, 800);
  page->show();
  const int h = page->heightForWidth(1280);
  int width = 1280;
  Bench::report("mise en page (largeur changée)",
                Bench::measure(20,
                               [&] {
                                 // Going from 1280 to 1240 and back gives each pass a new width;
                                 // an unchanged size would leave nothing to lay out. activate()
                                 // then does the layout at once, inside the clock, without waiting
                                 // for the event loop.
                                 width = width == 1280 ? 1240 : 1280;
                                 page->resize(width, page->heightForWidth(width));
                                 page->layout()->activate();
                               }),
                8);
  page->resize(1280, h);
  page->layout()->activate();

  QImage frame(1280, h, QImage::Format_ARGB32_Premultiplied);
  std::printf("hauteur de la page : %d px\n", h);
  Bench::report("peinture de toute la page",
                Bench::measure(20,
                               [&] {
                                 QPainter p(&frame);
                                 page->render(&p);
                               }),
                0);
  QImage window(1280, 800, QImage::Format_ARGB32_Premultiplied);
  Bench::report("peinture d'une fenêtre 1280 × 800 de la page",
                Bench::measure(20,
                               [&] {
                                 QPainter p(&window);
                                 // The region keeps the drawing to the page's top 800 pixels, as a
                                 // window would show it before any scrolling.
                                 page->render(&p, QPoint(), QRegion(0, 0, 1280, 800));
                               }),
                16);
  // Only the shadow layers are hidden, so the gap with the figure before is their cost; they are
  // shown again afterwards for the figures that follow.
  for (UI::ShadowLayer* layer : page->findChildren<UI::ShadowLayer*>()) layer->setVisible(false);
  Bench::report("  la même sans les ombres",
                Bench::measure(20,
                               [&] {
                                 QPainter p(&window);
                                 page->render(&p, QPoint(), QRegion(0, 0, 1280, 800));
                               }),
                0);
  for (UI::ShadowLayer* layer : page->findChildren<UI::ShadowLayer*>()) layer->setVisible(true);

  // first() needs a non-empty list, so the page must keep at least one key button. Its size is
  // read after the layout above, as the image takes it.
  const QList<UI::KeyButton*> buttons = page->findChildren<UI::KeyButton*>();
  UI::KeyButton* one = buttons.first();
  QImage small(one->size(), QImage::Format_ARGB32_Premultiplied);
  int flip = 0;
  Bench::report("un bouton change d'aspect et se repeint",
                Bench::measure(200,
                               [&] {
                                 // Odd passes press the button and even ones clear it, so the look
                                 // changes before each painting; 200 passes end on the cleared
                                 // state.
                                 if (++flip % 2)
                                   one->set_preview_state(UI::KeyButton::State::Pressed);
                                 else
                                   one->clear_preview_state();
                                 QPainter p(&small);
                                 one->render(&p);
                               }),
                1);

  QImage box(400, 200, QImage::Format_ARGB32_Premultiplied);
  int radius = 0;
  Bench::report("boîte à ombre, rayon nouveau (ombre calculée)",
                Bench::measure(50,
                               [&] {
                                 QPainter p(&box);
                                 // Radii run from 10 to 49, so passes 41 to 50 meet 10 to 19
                                 // again. The median is the 26th of the 50 sorted times: even if
                                 // those ten are quicker, it falls on a new radius.
                                 UI::paint_box(p, QRectF(20, 20, 300, 120),
                                               UI::flat(UI::CARD, 10 + (radius++ % 40), 0, UI::LINE, 12));
                               }),
                2);
  Bench::report("boîte à ombre, rayon connu (ombre en cache)",
                Bench::measure(200,
                               [&] {
                                 QPainter p(&box);
                                 UI::paint_box(p, QRectF(20, 20, 300, 120), UI::card_style());
                               }),
                0.5);
  // This is the page left by the last construction pass; it has to go before app does, since
  // widgets must not outlive QApplication.
  delete page;
  return 0;
}
