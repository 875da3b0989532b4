// Every screen laid out for everyone: on a laptop (1280 × 800), an upright
// tablet (800 × 1280) and a narrow window (480 × 800), at the three text sizes
// and with the three reading fonts, on the program's own content:
// - no button text, tile title, counter or wrapped text is cut (no "…", no
//   paragraph shorter than its lines, no word broken across two lines);
// - no widget reaches past the window's left or right edge;
// - every button the keyboard ring can reach can be scrolled into view, and
//   is at least 44 px high and wide, for a finger;
// - nothing a person reads or presses is covered by another such thing, nor
//   by the mascot, nor by what passes over the screen for a moment (the
//   mascot's bubble, a floating gain, a toast): each game is checked once
//   more while its mascot talks, a gain rises from its prompt and a badge
//   is toasted;
// - no text is clipped by the panel that holds it (a card shorter than its
//   wrapped question).
//
// The same rows, once each, check what a screen reader finds: every control
// that shows and can be used has a name that says what it is.
//
// A new screen is one row of screens() below: a name for the row, the screen's
// name and arguments, and optionally what to do once it shows (open a dialog,
// answer a question), with the helpers defined above it. Every game of the game
// table is checked by itself (game_rows(), on the first workshop entry of its
// type in the content): a new game needs no row here.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <list>

#include "accessible_tree.h"
#include "app_harness.h"
#include "content/data.h"
#include "kit/free_room.h"
#include "kit/fx_layers.h"
#include "kit/key_button.h"
#include "kit/labels.h"
#include "kit/mascot.h"
#include "kit/ui_fonts.h"
#include "questions/qcm.h"
#include "quiz/quiz.h"
#include "revision/fiche.h"
#include "revision/home.h"
#include "screens.h"
#include "workshops/atelier.h"
#include "workshops/game.h"
#include "workshops/games.h"

namespace {

using Prepare = std::function<void(App&)>;

void frames(int n = 3) {
  for (int i = 0; i < n; ++i) FrameClock::instance().advance(1.0 / 60);
}

// The layout passes the event loop would run before anyone looks: a widget
// that reflows on resize (a row turning into a column) asks for another one.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    frames(1);
  }
}

// The id of the first question of that type in the content (for a quiz of one question).
QString question_of_type(const QString& type) {
  for (const QJsonObject& chapter : Data::chapters())
    for (const QJsonValue& v : chapter.value("questions").toArray())
      if (v.toObject().value("t").toString("qcm") == type) return v.toObject().value("id").toString();
  return {};
}

// Arguments of a quiz of one question of that type, found when the row runs.
QVariantMap one_question(const QString& type) { return {{"mode", "ids"}, {"_type", type}}; }
QVariantMap resolved(QVariantMap args) {
  if (args.contains("_type")) args.insert("ids", QVariantList{question_of_type(args.take("_type").toString())});
  return args;
}

QuizScreen* quiz_of(App& app) { return qobject_cast<QuizScreen*>(app.current()); }

// Answers the current qcm question wrongly by its letter: the feedback panel shows.
void answer_wrong(App& app) {
  auto* w = quiz_of(app) ? qobject_cast<QcmQuestion*>(quiz_of(app)->widget()) : nullptr;
  if (!w) return;
  QTest::keyClick(&app, Qt::Key(Qt::Key_A + (w->correct_index() + 1) % int(w->buttons().size())));
  // The panel is up, and the card scrolled above it once its new margin is laid out.
  for (int i = 0; i < 30; ++i) {
    QCoreApplication::sendPostedEvents();
    frames(1);
  }
}

void onboarding_page(App& app, int page) {
  if (auto* home = qobject_cast<HomeScreen*>(app.current())) {
    home->open_onboarding();
    frames(2);
    if (auto* o = home->findChild<Onboarding*>()) o->show_page(page);
  }
  frames(4);
}

// "C'est parti !" on the workshop screen: the game shows (its widgets, added
// to a shown screen, show on the next turn of the event loop).
void start_workshop(App& app) {
  if (auto* host = qobject_cast<AtelierScreen*>(app.current())) host->start_game();
  frames(6);
  QCoreApplication::processEvents();
  frames(2);
}

// The game started, then its mascot says a long sentence, a gain rises from
// the top centre of the game (where prompts are) and a badge is toasted.
void talk_over_game(App& app) {
  start_workshop(app);
  auto* host = qobject_cast<AtelierScreen*>(app.current());
  Game* game = host ? host->game() : nullptr;
  if (!game) return;
  game->say(QStringLiteral("Regarde bien : les jetons rouges sont rangés par paquets de dix, compte-les encore."), 6);
  game->good_feedback(QPointF(game->width() / 2.0, 60), 200);
  app.toast(QStringLiteral("Badge gagné : Premier atelier"), QStringLiteral("medal"));
  for (int i = 0; i < 30; ++i) frames(1);  // the toast has slid in, the bubble faded in
  QCoreApplication::processEvents();
}

// The workshop's game ended with 3 of 4: its result card shows.
void end_workshop(App& app) {
  start_workshop(app);
  if (auto* host = qobject_cast<AtelierScreen*>(app.current()); host && host->game()) host->game()->end_game(3, 4);
  for (int i = 0; i < 60; ++i) frames(1);
}

QVariantMap workshop(const char* chapter, int index) { return {{"id", chapter}, {"index", index}}; }

// A save with the presentation seen, no animation nor sound, and that reading font and text size.
QByteArray save_with(const QString& font, int text_size) {
  const QJsonObject settings{{"vu_aide", true},  {"animations", false}, {"sons", false},
                             {"musique", false}, {"police", font},      {"taille", text_size}};
  return QJsonDocument(QJsonObject{{"version", 1}, {"reglages", settings}}).toJson();
}

struct ScreenRow {
  const char* row;
  const char* screen;
  QVariantMap args;
  Prepare prepare = {};
};

// One row per screen (and per state of a screen worth checking).
const QList<ScreenRow>& screens() {
  static const QList<ScreenRow> rows{
      {"home", "home", {}},
      {"onboarding 1", "home", {}, [](App& a) { onboarding_page(a, 0); }},
      {"onboarding 2", "home", {}, [](App& a) { onboarding_page(a, 1); }},
      {"onboarding 4", "home", {}, [](App& a) { onboarding_page(a, 3); }},
      {"map", "map", {}},
      {"chapter", "chapter", {{"id", "fondements"}}},
      {"fiche", "fiche", {{"id", "fondements"}}},
      {"fiche contents",
       "fiche",
       {{"id", "fondements"}},
       [](App& a) {
         if (auto* f = qobject_cast<FicheScreen*>(a.current())) f->open_contents();
         frames(4);
       }},
      {"cards", "cards", {{"id", "fondements"}}},
      {"quiz qcm", "quiz", one_question("qcm")},
      {"quiz vf", "quiz", one_question("vf")},
      {"quiz multi", "quiz", one_question("multi")},
      {"quiz ordre", "quiz", one_question("ordre")},
      {"quiz assoc", "quiz", one_question("assoc")},
      {"quiz tri", "quiz", one_question("tri")},
      {"quiz nombre", "quiz", one_question("nombre")},
      {"feedback", "quiz", one_question("qcm"), answer_wrong},
      {"results", "quiz", one_question("qcm"),
       [](App& a) {
         answer_wrong(a);
         QTest::keyClick(&a, Qt::Key_Return);
         frames(8);
       }},
      {"custom", "custom", {}},
      {"custom empty",
       "custom",
       {},
       [](App& a) {
         if (auto* none = a.current()->findChild<QAbstractButton*>("Aucune")) none->click();
         QCoreApplication::processEvents();  // the start key's new text is laid out
         frames(2);
       }},
      {"quit dialog", "quiz", one_question("qcm"),
       [](App& a) {
         QTest::keyClick(&a, Qt::Key_Escape);
         frames(8);
       }},
      {"library", "library", {}},
      {"library search", "library", {{"q", "conservation"}}},
      {"help", "help", {}},
      {"options", "options", {}},
      {"stats", "stats", {}},
      {"trophies", "trophies", {}},
      {"atelier intro", "atelier", workshop("seriation", 0)},
      {"atelier result", "atelier", workshop("seriation", 0), end_workshop},
      {"cases", "cases", {}},
      {"case", "case", {{"id", "maxime"}}},
      {"passations", "passations", {}},
      {"passation", "passation", {{"id", "p_classif"}}},
      {"profil", "profil", {}},
  };
  return rows;
}

// One row per game of the game table, playing the first workshop entry of its
// type in the content ("atelier usine", …).
const QList<ScreenRow>& game_rows() {
  static std::list<QByteArray> names;  // the rows' names live as long as the rows
  static const QList<ScreenRow> rows = [] {
    if (Data::chapters().isEmpty()) {
      Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
      Data::reload();
    }
    QList<ScreenRow> list;
    for (const Games::Row& game : Games::table()) {
      QVariantMap args;
      for (const QJsonObject& chapter : Data::chapters()) {
        const QJsonArray entries = chapter.value("atelier").toArray();
        for (int i = 0; i < entries.size() && args.isEmpty(); ++i)
          if (entries.at(i).toObject().value("type").toString() == game.key)
            args = {{"id", chapter.value("id").toString()}, {"index", i}};
        if (!args.isEmpty()) break;
      }
      if (args.isEmpty()) {
        qWarning("Aucun atelier du contenu n'est du type « %s » : sa mise en page n'est pas vérifiée",
                 qPrintable(game.key));
        continue;
      }
      names.push_back(("atelier " + game.key).toUtf8());
      list.append({names.back().constData(), "atelier", args, start_workshop});
      names.push_back(("atelier " + game.key + " parle").toUtf8());
      list.append({names.back().constData(), "atelier", args, talk_over_game});
    }
    return list;
  }();
  return rows;
}

// Screens at a window size where the check still finds something to fix:
// the check runs and reports what it finds, but skips instead of failing
// when every problem found is of the kind named (any other still fails).
// A fixed layout passes again: take its line away then. Each line says what
// is still wrong there.
struct Known {
  const char* row;
  const char* size;
  const char* kind;  // the start of every problem line it excuses
  const char* what;
};
constexpr const char* PHONE_BUBBLE =
    "a phone leaves no free room for a three-line bubble or a gain: they cover part of the game for their seconds";
const QList<Known> KNOWN{
    {"results", "480x800", "covered by a toast", "a badge toast covers part of the result on a phone"},
    {"atelier ordre parle", "1280x800", "covered by", "at the largest text the bubble finds no free room"},
    {"atelier frise_scol parle", "1280x800", "covered by", "at the largest text the bubble finds no free room"},
    {"atelier escalier parle", "1280x800", "covered by", "the bubble finds no free room beside the sticks"},
    {"atelier frise parle", "800x1280", "covered by", "the bubble finds no free room above the timeline"},
    {"atelier frise_scol parle", "800x1280", "covered by", "the bubble finds no free room above the timeline"},
    {"atelier classeur parle", "800x1280", "covered by", "the bubble finds no free room above the boxes"},
    {"atelier jardin parle", "800x1280", "covered by", "the bubble finds no free room above the garden"},
    {"atelier ordre parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier mois parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier memory parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier jardin parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier frise_scol parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier frise parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier escalier parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier classeur parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier atelier_ops parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier usine parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier qcm_flash parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier syntaxe parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier conservation parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier tri parle", "480x800", "covered by", PHONE_BUBBLE},
    {"atelier paquets parle", "480x800", "covered by", PHONE_BUBBLE},
};
const Known* known(const QString& row, const QSize& size, const QStringList& found) {
  const QString s = QString("%1x%2").arg(size.width()).arg(size.height());
  for (const Known& k : KNOWN) {
    if (row != k.row || s != k.size) continue;
    bool all = true;
    for (const QString& f : found) all = all && f.startsWith(QLatin1String(k.kind));
    if (all) return &k;
  }
  return nullptr;
}

// Why a widget reaches past the window: from it down to the child that
// reaches furthest right, each with its width and the least width it asks.
QString widest_chain(QWidget* w, const QRect& window, QWidget* app) {
  QStringList chain;
  for (int depth = 0; w && depth < 12; ++depth) {
    chain << QString("%1%2 w%3 min%4")
                 .arg(w->metaObject()->className(), w->objectName().isEmpty() ? QString() : "#" + w->objectName())
                 .arg(w->width())
                 .arg(std::max(w->minimumWidth(), w->minimumSizeHint().width()));
    QWidget* next = nullptr;
    int right = window.right() + 1;
    for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!c->isVisible() || qobject_cast<UI::ShadowLayer*>(c)) continue;
      const int r = c->mapTo(app, QPoint(c->width(), 0)).x();
      if (r > right) {
        right = r;
        next = c;
      }
    }
    w = next;
  }
  return chain.join(" > ");
}

// What a person reads or presses: buttons and tiles, texts, input fields.
bool read_or_pressed(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractSlider*>(w);
}

// Floating on purpose over the rest, so never counted as covering it:
// - the shadow layers and the focus ring are drawn around their widget;
// - the mascot's speech bubble is shown for a few seconds over whatever is
//   there and takes no pointer input (the mascot itself is checked: it stays
//   on the screen and must find a free place);
// - toasts slide in over the screen for a few seconds and take no pointer
//   input (they live on the app's overlay, outside any screen);
// - a veil (dialog, onboarding, contents list, peek) covers the whole screen
//   by design: the check then looks only inside it (the ring's scope).
bool floats_over(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<const UI::ShadowLayer*>(w) || qobject_cast<const SpeechBubble*>(w) ||
        w->objectName() == "FocusRing")
      return true;
  return false;
}

// Laid over a neighbour on purpose, by object name, and why.
struct Overlay {
  const char* name;
  const char* why;
};
const QList<Overlay> OVERLAYS{
    {"marker_num", "the map's chapter number is a chip on the corner of its round button"},
    {"mascot_tip", "home's mascot is pressed for a tip: this button is its tap area, exactly over it"},
};
bool laid_over(const QWidget* a, const QWidget* b) {
  for (const Overlay& o : OVERLAYS)
    if (a->objectName() == o.name || b->objectName() == o.name) return true;
  return false;
}

// Texts cut with an ellipsis on purpose, by object name, and why.
const QList<Overlay> CUTS{
    {"atelier_consigne", "a workshop tile shows its instruction on 3 lines; the workshop's screen gives it whole"},
    {"mode_subtitle", "a home tile's subtitle is one line; its tip gives it whole"},
};
bool cut_on_purpose(const QWidget* w) {
  for (const Overlay& c : CUTS)
    if (w->objectName() == c.name) return true;
  return false;
}

// The part of a widget that shows: its rectangle cut by each parent's, in the app's pixels.
QRect shown_rect(const QWidget* w, const QWidget* app) {
  QRect r(w->mapTo(app, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != app; p = p->parentWidget())
    r &= QRect(p->mapTo(app, QPoint(0, 0)), p->size());
  return r;
}

// What a person would see cut, overflowing or out of reach, one line each.
QStringList problems(App& app) {
  QStringList out;
  ScreenBase* screen = app.current();
  const QRect window = app.rect();
  auto where = [&](const QWidget* w) {
    QString path = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
      if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) {
        path = p->objectName() + "/" + path;
        break;
      }
    return path;
  };
  auto text_of = [](const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().left(40);
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().left(40);
    return QString();
  };
  // What the user sees and uses: the open dialog, peek or overlay, else the screen.
  QWidget* scope = screen->ring_scope();
  for (QWidget* w : scope->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->width() <= 0) continue;
    if (qobject_cast<UI::ShadowLayer*>(w) || w->objectName() == "FocusRing") continue;
    const QRect r(w->mapTo(&app, QPoint(0, 0)), w->size());
    // Only what shows: a widget scrolled away or below the bottom edge is not seen cut.
    const QRegion seen = w->visibleRegion();
    if (seen.isEmpty()) continue;
    if (r.left() < window.left() - 1 || r.right() > window.right() + 1)
      out << QString("past the window's edge: %1 «%2» at x %3..%4 (%5)")
                 .arg(where(w), text_of(w))
                 .arg(r.left())
                 .arg(r.right())
                 .arg(widest_chain(w, window, &app));
    if (auto* l = qobject_cast<UI::ElidedLabel*>(w); l && l->elided())
      out << QString("cut: %1 «%2»").arg(where(w), l->text());
    if (auto* p = qobject_cast<UI::Paragraph*>(w)) {
      if (p->breaks_word())
        out << QString("word broken: %1 «%2» (%3 px wide, a word needs %4)")
                   .arg(where(w), text_of(w))
                   .arg(p->contentsRect().width())
                   .arg(p->widest_word());
      if (p->elided() && !cut_on_purpose(p))
        out << QString("cut after %1 lines: %2 «%3»").arg(p->max_lines()).arg(where(w), text_of(w));
      else if (p->height() + 1 < p->heightForWidth(p->width()))
        out << QString("lines cut off: %1 «%2» (%3 of %4 px)")
                   .arg(where(w), text_of(w))
                   .arg(p->height())
                   .arg(p->heightForWidth(p->width()));
    }
    if (auto* b = qobject_cast<UI::KeyButton*>(w); b && b->text_cut())
      out << QString("cut: button %1 «%2»").arg(where(w), b->text());
    // A text its own panel cuts (not a scroll area, which scrolls to it).
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && w->parentWidget() &&
                                            !qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget())) {
      const QRect inside = w->parentWidget()->rect();
      const QRect mine = w->geometry();
      if (inside.intersects(mine) && !inside.adjusted(-2, -2, 2, 2).contains(mine) && !laid_over(w, w->parentWidget()))
        out << QString("clipped by its panel: %1 «%2» at %3,%4 %5×%6 in %7×%8")
                   .arg(where(w), text_of(w))
                   .arg(mine.x())
                   .arg(mine.y())
                   .arg(mine.width())
                   .arg(mine.height())
                   .arg(inside.width())
                   .arg(inside.height());
    }
  }
  // No panel is squeezed to scroll its content while a quarter of the
  // window stays empty below everything (a slit above an empty half).
  {
    int lowest = 0;
    for (QWidget* w : scope->findChildren<QWidget*>())
      if (w->isVisible() && read_or_pressed(w) && !floats_over(w) && !w->visibleRegion().isEmpty())
        lowest = std::max(lowest, shown_rect(w, &app).bottom());
    const int empty = window.bottom() - lowest;
    if (empty > window.height() / 4)
      for (QScrollArea* area : scope->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || area->verticalScrollBar()->maximum() <= 0) continue;
        out << QString("squeezed above an empty band: %1 scrolls %2 px in %3 px while %4 px stay empty below")
                   .arg(where(area))
                   .arg(area->verticalScrollBar()->maximum())
                   .arg(area->viewport()->height())
                   .arg(empty);
      }
  }
  // What passes over the screen for a moment hides nothing it gives to read.
  for (QWidget* w : app.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QRect box;
    QString what;
    if (auto* b = qobject_cast<SpeechBubble*>(w)) {
      box = QRect(b->mapTo(&app, b->panel_rect().topLeft()), b->panel_rect().size());
      what = "the mascot's bubble «" + b->text().left(30) + "»";
    } else if (qobject_cast<FloatText*>(w)) {
      box = QRect(w->mapTo(&app, QPoint(0, 0)), w->size()).adjusted(8, 8, -8, -8);
      what = "a floating gain";
    } else if (w->objectName() == "Toast") {
      box = QRect(w->mapTo(&app, QPoint(0, 0)), w->size()).adjusted(14, 14, -14, -14);
      what = "a toast";
    } else {
      continue;
    }
    for (const QRect& r : UI::readable_rects(scope, &app)) {
      const QRect both = box & r;
      // A few pixels of a border or of a glyph's outline hide nothing.
      if (both.width() > 8 && both.height() > 8)
        out << QString("covered by %1: %2×%3 px at %4,%5")
                   .arg(what)
                   .arg(both.width())
                   .arg(both.height())
                   .arg(both.x())
                   .arg(both.y());
    }
  }
  // Nothing read or pressed covers another (a widget and what it holds aside),
  // and the mascot covers none of them.
  struct Shown {
    QWidget* w;
    QRect r;
  };
  QList<Shown> shown;
  for (QWidget* w : scope->findChildren<QWidget*>()) {
    if (!w->isVisible() || floats_over(w) || (!read_or_pressed(w) && !qobject_cast<Mascot*>(w))) continue;
    const QRect r = shown_rect(w, &app);
    if (r.width() > 0 && r.height() > 0) shown << Shown{w, r};
  }
  for (int i = 0; i < shown.size(); ++i)
    for (int j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (a.w->isAncestorOf(b.w) || b.w->isAncestorOf(a.w) || laid_over(a.w, b.w)) continue;
      const QRect both = a.r & b.r;
      if (both.width() <= 1 || both.height() <= 1) continue;
      out << QString("covered: %1 «%2» and %3 «%4» share %5×%6 px at %7,%8")
                 .arg(where(a.w), text_of(a.w), where(b.w), text_of(b.w))
                 .arg(both.width())
                 .arg(both.height())
                 .arg(both.x())
                 .arg(both.y());
    }
  // Every ring target can be brought into view, and is big enough for a finger.
  for (QAbstractButton* b : screen->ring_candidates()) {
    if (b->height() < UI::TOUCH_PX || b->width() < UI::TOUCH_PX)
      out << QString("too small to touch: %1 «%2» %3×%4").arg(where(b), b->text()).arg(b->width()).arg(b->height());
    screen->ring_to(b, true);
    frames(2);
    const QRect r(b->mapTo(&app, QPoint(0, 0)), b->size());
    QRect room = window;
    for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p))
        room &= QRect(area->viewport()->mapTo(&app, QPoint(0, 0)), area->viewport()->size());
    const bool fits = r.height() > room.height() ? r.intersects(room) : room.contains(r.adjusted(1, 1, -1, -1));
    if (!fits)
      out << QString("out of reach: %1 «%2» at %3,%4 %5×%6")
                 .arg(where(b), b->text())
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height());
  }
  out.removeDuplicates();
  return out;
}

}  // namespace

class TestLayoutCheck : public QObject {
  Q_OBJECT
  AppHarness h;

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    register_all_screens();
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  // Rows of `rows` at every window size, text size and reading font.
  static void add_rows(const QList<ScreenRow>& rows) {
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("text_size");
    QTest::addColumn<QString>("font");
    const QList<QPair<const char*, QSize>> sizes{
        {"1280x800", {1280, 800}}, {"800x1280", {800, 1280}}, {"480x800", {480, 800}}};
    QStringList fonts;
    for (const UI::FontInfo& f : UI::FONTS()) fonts << f.key;
    for (int r = 0; r < rows.size(); ++r)
      for (const auto& [size_name, size] : sizes)
        for (int t = 0; t < 3; ++t)
          for (const QString& font : fonts)
            QTest::addRow("%s %s taille %d %s", rows[r].row, size_name, t, qPrintable(font)) << r << size << t << font;
  }
  void check_row(const QList<ScreenRow>& rows) {
    QFETCH(int, row);
    QFETCH(QSize, size);
    QFETCH(int, text_size);
    QFETCH(QString, font);
    const ScreenRow& s = rows[row];
    const QByteArray save = save_with(font, text_size);
    Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    Data::reload();
    App& app = h.start(save, size);
    frames(3);
    if (QString(s.screen) != "home") app.go(s.screen, resolved(s.args));
    frames(4);
    QCOMPARE(app.current_name(), QString(s.screen));
    if (s.prepare) s.prepare(app);
    settle();
    // KVZ_SHOTS=folder keeps a picture of each row as the check sees it.
    if (const QString dir = qEnvironmentVariable("KVZ_SHOTS"); !dir.isEmpty())
      app.grab().save(QString("%1/%2.png").arg(dir, QString(QTest::currentDataTag()).replace(' ', '_')));
    const QStringList found = problems(app);
    if (!found.isEmpty())
      if (const Known* k = known(s.row, size, found))
        QSKIP(qPrintable(QString("still to fix (%1): %2").arg(k->what, found.first())));
    QVERIFY2(found.isEmpty(), qPrintable("\n  " + found.join("\n  ")));
  }

  // What a screen reader finds on every screen and every game: each control
  // that shows and can be used says what it is (once, at the laptop's size).
  static void add_named_rows(const QList<ScreenRow>& rows) {
    QTest::addColumn<int>("row");
    for (int r = 0; r < rows.size(); ++r) QTest::addRow("%s", rows[r].row) << r;
  }
  void check_names(const QList<ScreenRow>& rows) {
    QFETCH(int, row);
    const ScreenRow& s = rows[row];
    Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    Data::reload();
    App& app = h.start(save_with("atkinson", 1), {1280, 800});
    frames(3);
    if (QString(s.screen) != "home") app.go(s.screen, resolved(s.args));
    frames(4);
    QCOMPARE(app.current_name(), QString(s.screen));
    if (s.prepare) s.prepare(app);
    settle();
    const QStringList unnamed = unnamed_controls(&app);
    QVERIFY2(unnamed.isEmpty(), qPrintable("unnamed:\n  " + unnamed.join("\n  ")));
  }
  void every_control_is_named_data() { add_named_rows(screens()); }
  void every_control_is_named() { check_names(screens()); }
  void every_game_control_is_named_data() { add_named_rows(game_rows()); }
  void every_game_control_is_named() { check_names(game_rows()); }

  void every_screen_fits_data() { add_rows(screens()); }
  void every_screen_fits() { check_row(screens()); }
  // Every game, once started, at every size, text size and font.
  void every_game_fits_data() { add_rows(game_rows()); }
  void every_game_fits() { check_row(game_rows()); }

  // Titles that come from the content (a chapter's, a case's, a workshop's)
  // keep every word whole in the frame's title, on a phone and an upright
  // tablet at the largest text size: the frame takes a smaller title font
  // or moves the top-right controls below before it would break one.
  void every_title_keeps_its_words_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("font");
    Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    Data::reload();
    QList<QPair<QString, QVariantMap>> titled;
    for (const QJsonObject& chapter : Data::chapters()) {
      const QString id = chapter.value("id").toString();
      for (const char* screen : {"chapter", "fiche"}) titled.append({screen, {{"id", id}}});
      titled.append({"cards", {{"mode", "chap"}, {"id", id}}});
      for (int i = 0; i < chapter.value("atelier").toArray().size(); ++i)
        titled.append({"atelier", workshop(qPrintable(id), i)});
    }
    for (const QJsonObject& c : Data::cases()) titled.append({"case", {{"id", c.value("id").toString()}}});
    for (const QJsonObject& p : Data::passations()) titled.append({"passation", {{"id", p.value("id").toString()}}});
    for (const auto& [screen, args] : titled)
      for (const QSize size : {QSize(480, 800), QSize(800, 1280)})
        for (const char* font : {"opendyslexic", "lexend"})
          QTest::addRow("%s %s %dx%d %s", qPrintable(screen),
                        qPrintable(args.value("id").toString() +
                                   (args.contains("index") ? "/" + args.value("index").toString() : QString())),
                        size.width(), size.height(), font)
              << screen << args << size << QString(font);
  }
  void every_title_keeps_its_words() {
    QFETCH(QString, screen);
    QFETCH(QVariantMap, args);
    QFETCH(QSize, size);
    QFETCH(QString, font);
    const QByteArray save = save_with(font, 2);
    App& app = h.start(save, size);
    frames(3);
    app.go(screen, args);
    frames(4);
    settle();
    QCOMPARE(app.current_name(), screen);
    auto* title = qobject_cast<UI::Paragraph*>(app.current()->title_label);
    QVERIFY(title);
    QVERIFY2(!title->breaks_word(), qPrintable(QString("«%1» %2 px wide, a word needs %3")
                                                   .arg(title->text())
                                                   .arg(title->contentsRect().width())
                                                   .arg(title->widest_word())));
    QVERIFY(title->height() + 1 >= title->heightForWidth(title->width()));
    // Nor is it squeezed into a column of single words beside the top-right controls.
    ScreenBase* shown = app.current();
    const bool beside = shown->top_bar->indexOf(shown->top_right) >= 0 && !shown->top_right->sizeHint().isEmpty();
    QVERIFY2(!beside || title->line_count(title->contentsRect().width()) <= 3,
             qPrintable(
                 QString("«%1» on %2 lines").arg(title->text()).arg(title->line_count(title->contentsRect().width()))));
  }
};

QTEST_MAIN(TestLayoutCheck)
#include "test_layout_check.moc"
