// kvz-gallery: pages of kit widgets over the paper background.
// Options (developer tool): --page <index or title>, --shot <file.png>
// --scroll <px>, (saves the window after it settles, then quits), --font <key>,
// --scale <0..2>, --touch, --reduced.
#include <QApplication>
#include <QCommandLineParser>
#include <QMap>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include "gallery.h"
#include "kit/ui.h"

namespace Gallery {

namespace {
// A registered page. Only the builder is stored, and main calls it when the page is first opened,
// so pages that are never visited cost nothing.
struct Page {
  QString title;
  int order;
  PageBuilder build;
};
// The list is a local static because add_page runs from the initialisers of other source files,
// whose order is not defined. The first call creates it, whichever file comes first.
QList<Page>& pages() {
  static QList<Page> list;
  return list;
}

// The root: the paper background with a faint ruled grid.
class Paper : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), UI::BG);
    p.setPen(QPen(UI::with_alpha(UI::GRID, 0.9), 1));
    for (int x = 0; x < width(); x += 32) p.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += 32) p.drawLine(0, y, width(), y);
  }
};
}  // namespace

// The constant result exists so that a call can initialise a global variable, which is how the
// page files register themselves.
bool add_page(const QString& title, int order, PageBuilder build) {
  pages().append({title, order, std::move(build)});
  return true;
}

// An empty note adds no second label, so a bare title leaves no gap beneath it.
QWidget* section(const QString& title, const QString& note) {
  auto* box = new QWidget;
  auto* col = UI::vbox(2);
  box->setLayout(col);
  col->setContentsMargins(0, 18, 0, 4);
  col->addWidget(UI::label(title, 26, UI::INK, true));
  if (!note.isEmpty()) col->addWidget(UI::para(note, 15, UI::DIM));
  return box;
}

QWidget* row(const QString& caption, const QList<QWidget*>& widgets, int spacing) {
  auto* box = new QWidget;
  auto* line = UI::hbox(spacing);
  box->setLayout(line);
  auto* cap = UI::label(caption, 14, UI::DIM, true);
  // The fixed caption width makes the widgets of successive rows start at the same position,
  // whatever the captions' lengths.
  cap->setFixedWidth(120);
  line->addWidget(cap);
  for (QWidget* w : widgets) line->addWidget(w, 0, Qt::AlignVCenter);
  line->addStretch(1);
  return box;
}

}  // namespace Gallery

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("kvz-gallery");
  QCommandLineParser cli;
  cli.addHelpOption();
  QCommandLineOption page_opt("page", "Page à ouvrir (numéro ou titre).", "page");
  QCommandLineOption shot_opt("shot", "Capture la fenêtre dans ce fichier puis quitte.", "file");
  QCommandLineOption font_opt("font", "Police (lexend, atkinson, opendyslexic).", "key");
  QCommandLineOption scale_opt("scale", "Taille du texte (0, 1 ou 2).", "index");
  QCommandLineOption scroll_opt("scroll", "Défile la page de ce nombre de pixels.", "px");
  QCommandLineOption touch_opt("touch", "Simule un appareil tactile.");
  QCommandLineOption reduced_opt("reduced", "Animations réduites.");
  cli.addOptions({page_opt, shot_opt, scroll_opt, font_opt, scale_opt, touch_opt, reduced_opt});
  // Ends the program by itself for --help or an unknown option, so the code below only sees a
  // valid set of options.
  cli.process(app);

  // The font, scale, touch and motion settings are applied before the first widget is created,
  // since widgets are built with the values in force.
  if (cli.isSet(font_opt)) UI::set_font_family(cli.value(font_opt));
  // Text that is not a number converts to 0, and the clamp keeps the index inside the table: 7
  // becomes 2 and -1 becomes 0.
  if (cli.isSet(scale_opt)) UI::set_text_scale(UI::TEXT_SCALES[std::clamp(cli.value(scale_opt).toInt(), 0, 2)]);
  // The option can only force touch mode on; without it the detected value decides.
  UI::set_touch(cli.isSet(touch_opt) || UI::detect_touch());
  UI::set_reduced_motion(cli.isSet(reduced_opt));
  UI::clear_cache();

  auto& list = Gallery::pages();
  // Registration order depends on how the source files are initialised, so the list is sorted by
  // key and then by title. The sorted position, not the key, is the number that --page expects.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.title < b.title;
  });

  // Declared after the application object, so it is destroyed before it, as Qt requires of
  // widgets. It owns the widgets added below.
  Gallery::Paper root;
  root.resize(1280, 800);
  root.setWindowTitle("Dazidez K-VZ — galerie du kit");
  UI::apply_theme(&root);
  root.setAttribute(Qt::WA_AlwaysShowToolTips);  // also without a window manager

  auto* outer = UI::hbox(0);
  root.setLayout(outer);
  // Side bar: the page list.
  auto* side = UI::panel(UI::CARD, 0);
  side->setFixedWidth(232);
  auto* side_col = UI::vbox(8);
  side->setLayout(side_col);
  side_col->addWidget(UI::label("Galerie", 28, UI::INK, true));
  side_col->addWidget(UI::label("Kit visuel K-VZ", 15, UI::DIM));
  side_col->addSpacing(12);
  // The page list scrolls when there are more pages than the window holds.
  auto* list_area = new QScrollArea;
  list_area->setWidgetResizable(true);
  list_area->setFrameShape(QFrame::NoFrame);
  list_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_area->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  auto* list_box = new QWidget;
  auto* list_col = UI::vbox(8);
  list_col->setContentsMargins(0, 4, 6, 12);
  list_box->setLayout(list_col);
  list_area->setWidget(list_box);
  side_col->addWidget(list_area, 1);
  auto* stack = new QStackedWidget;
  // Holders, entries and the sorted list share the same index, so the list must not change once
  // these are filled.
  QList<QScrollArea*> holders;
  QList<UI::KeyButton*> entries;
  // Shows page i and highlights its entry. It captures locals of main by reference, which holds
  // because the event loop runs before main returns. An index out of range changes nothing.
  auto open = [&](int i) {
    if (i < 0 || i >= list.size()) return;
    QScrollArea* holder = holders[i];
    // An empty holder means the page has not been opened yet. Once built, it is kept, along with
    // its scroll position and any state in its widgets.
    if (!holder->widget()) {
      QWidget* page = list[i].build();
      auto* pad = UI::margin(page, 40, 24, 40, 48);
      pad->setAutoFillBackground(false);
      holder->setWidget(pad);
    }
    stack->setCurrentIndex(i);
    for (int j = 0; j < entries.size(); ++j) UI::set_button_color(entries[j], j == i ? UI::ACCENT : UI::WHITE);
  };
  for (int i = 0; i < list.size(); ++i) {
    auto* holder = new QScrollArea;
    holder->setWidgetResizable(true);
    holder->setFrameShape(QFrame::NoFrame);
    holder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder->setStyleSheet(
        "QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }");
    // The viewport would otherwise paint its own background over the ruled paper.
    holder->viewport()->setAutoFillBackground(false);
    holders.append(holder);
    stack->addWidget(holder);
    // The index is captured by value, as the loop variable changes, while open is shared by
    // reference.
    auto* entry = UI::button(
        list[i].title, [&open, i] { open(i); }, UI::WHITE, 17, 0, 48);
    entries.append(entry);
    list_col->addWidget(entry);
  }
  list_col->addStretch(1);
  side_col->addWidget(
      UI::para(QStringLiteral("Survole, touche, appuie : chaque widget répond comme dans le jeu."), 13, UI::DIM));
  outer->addWidget(side);
  outer->addWidget(stack, 1);

  // Stays 0 when no page is asked for or when no title matches. Titles are compared without regard
  // to case.
  int first = 0;
  if (cli.isSet(page_opt)) {
    const QString wanted = cli.value(page_opt);
    bool numeric = false;
    const int n = wanted.toInt(&numeric);
    if (numeric)
      first = n;
    else
      for (int i = 0; i < list.size(); ++i)
        if (list[i].title.compare(wanted, Qt::CaseInsensitive) == 0) first = i;
  }
  // Called only after the loop has filled the holders and entries it reads.
  open(first);
  root.show();

  if (cli.isSet(scroll_opt)) {
    const int scroll = cli.value(scroll_opt).toInt();
    // The delay gives the layout time to set the scroll bar's range; a value set earlier would be
    // clamped to a range still too small.
    QTimer::singleShot(300, &root, [stack, scroll] {
      if (auto* area = qobject_cast<QScrollArea*>(stack->currentWidget())) area->verticalScrollBar()->setValue(scroll);
    });
  }
  if (cli.isSet(shot_opt)) {
    const QString file = cli.value(shot_opt);
    // At 900 ms this fires well after the scroll at 300 ms, so the picture shows the scrolled
    // page. The image format follows the file's extension.
    QTimer::singleShot(900, &root, [&root, file] {
      root.grab().save(file);
      QApplication::quit();
    });
  }
  return app.exec();
}
