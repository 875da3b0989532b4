#include "map.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>
#include <algorithm>

#include "content/data.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"
#include "kit/ui_state.h"
#include "progress/achievements.h"

void MapScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = UI::ACCENT;
  music_name = "menu";
}

int MapScreen::recommended() {
  const QVector<QJsonObject>& chapters = Data::chapters();
  for (int i = 0; i < chapters.size(); ++i)
    if (Save::chap_stars(Json::to_text(chapters[i].value("id"))) < 3) return i;
  return std::max(0, int(chapters.size()) - 1);
}

void MapScreen::build() {
  build_frame("Le parcours", "Choisis une étape : tout est ouvert, mais Jeton te conseille l'ordre du cours.", true,
              "map");
  auto* custom = UI::button(
      "Quiz sur mesure", [this] { go("custom"); }, QColor(0x5b, 0x6e, 0xe1), 18);
  custom->setObjectName("SurMesure");
  custom->setMinimumWidth(custom->sizeHint().width());
  top_right->addWidget(custom, 0, Qt::AlignVCenter);
  auto* total = new QWidget;
  auto* total_row = new QHBoxLayout(total);
  total_row->setContentsMargins(0, 0, 0, 0);
  total_row->setSpacing(4);
  total_row->addWidget(UI::icon("star", UI::GOLD, 26));
  auto* total_chip =
      UI::chip(QString("%1 / %2").arg(Save::total_stars()).arg(3 * Data::chapters().size()), UI::WHITE, 17);
  total_chip->setObjectName("total_stars");
  total_row->addWidget(total_chip);
  top_right->addWidget(total, 0, Qt::AlignVCenter);

  _area = new QWidget;
  _area->setObjectName("map_area");
  _area->installEventFilter(this);
  // The map fills the screen; on a short or narrow window, where its rows
  // would run into each other, it grows taller and scrolls instead.
  content->addWidget(UI::transparent_scroll(_area, "map_scroll"), 1);
  _path = new PathDraw(_area);

  _recommended = recommended();
  int i = 0;
  for (const QJsonObject& chapter : Data::chapters()) {
    QWidget* marker = _marker(chapter);
    _markers.append(marker);
    marker->hide();  // shown once placed
    Fx::appear(marker, 0.03 * i++);
  }
  _mascot = new Mascot(_area, 70);
  _mascot->hide();
  FrameClock::instance().next_frame(this, "map_layout", [this] { layout_map(); });
}

QWidget* MapScreen::_marker(const QJsonObject& chapter) {
  const QString id = Json::to_text(chapter.value("id"));
  const QColor color = UI::color_of(Data::chapter_color(id));
  const int stars = Save::chap_stars(id);
  QString icon = Json::to_text(chapter.value("icone"));
  if (icon.isEmpty()) icon = "star";

  auto* box = new QWidget(_area);
  box->setObjectName("marker_" + id);
  box->setFixedSize(BOX_W, BOX_H);
  auto* button = UI::icon_button(
      icon,
      [this, id] {
        Audio::sfx("pop");
        go("chapter", {{"id", id}});
      },
      color, BUTTON);
  button->setParent(box);
  button->setObjectName("chapter_button");
  button->setAccessibleName(QStringLiteral("Étape %1 : %2, %3 étoile%4 sur 3")
                                .arg(Json::to_whole(chapter.value("num")))
                                .arg(Json::to_text(chapter.value("titre")))
                                .arg(stars)
                                .arg(stars > 1 ? "s" : ""));
  if (stars == 0) {
    // Pale at rest until the chapter has a star; hover and press keep the full color.
    UI::ButtonLooks looks = button->looks();
    looks.normal = UI::key_style(UI::lightened(color, 0.25), false, BUTTON / 2);
    looks.normal.content.setLeft(0);
    looks.normal.content.setRight(0);
    button->set_looks(looks);
  }
  button->setGeometry((BOX_W - BUTTON) / 2, 0, BUTTON, BUTTON + 6);
  if (!UI::touch()) button->installEventFilter(this);

  auto* num = UI::chip(QString::number(Json::to_whole(chapter.value("num"))), UI::WHITE, 13);
  num->setParent(box);
  num->setObjectName("marker_num");
  num->adjustSize();
  num->move((BOX_W + BUTTON) / 2 - num->width() / 2 - 4, -2);
  num->raise();

  QWidget* star_row = UI::stars(stars, 3, 18);
  star_row->setParent(box);
  star_row->setObjectName("marker_stars");
  star_row->adjustSize();
  star_row->move((BOX_W - star_row->width()) / 2, 102);

  auto* title = UI::para(Json::to_text(chapter.value("titre")), 15, UI::INK, true, Qt::AlignHCenter);
  title->setParent(box);
  title->setObjectName("marker_title");
  title->setMaximumWidth(BOX_W);
  title->set_max_lines(2);
  title->setGeometry(0, TITLE_TOP, BOX_W, title->heightForWidth(BOX_W));
  return box;
}

void MapScreen::layout_map() {
  if (!_area) return;
  const double w = _area->width();
  if (w < 10) return;
  QVector<QPointF> centres;
  // Four markers a row; three on a narrow window, so that none runs off its edge.
  const int cols = w < 560 ? 3 : 4;
  const int rows = std::max<int>(1, (int(_markers.size()) + cols - 1) / cols);
  // Each marker's title, wrapped to its column; the tallest marker sets
  // how far apart the rows must be (and so how tall the map must be).
  const int bw = std::min(BOX_W, int(w / cols));
  const int tw = std::min(bw, int(w / cols) - 6);
  int box_h = BOX_H;
  for (QWidget* m : _markers)
    if (auto* title = m->findChild<UI::Paragraph*>("marker_title")) {
      title->set_max_lines(tw < BOX_W ? 3 : 2);
      box_h = std::max(box_h, TITLE_TOP + title->heightForWidth(tw));
    }
  // A row's button centre sits 32 px above the middle of its band: the band
  // holds the button's top half above it and the rest of the marker below.
  const int band = std::max({BUTTON / 2 + 32 + BUTTON / 2, box_h + ROW_GAP, 2 * (box_h - BUTTON / 2 - 32)});
  const int needed = rows * band;
  if (_area->minimumHeight() != needed) _area->setMinimumHeight(needed);
  const double h = std::max(double(_area->height()), double(needed));
  for (int i = 0; i < _markers.size(); ++i) {
    const int r = i / cols;
    int c = i % cols;
    if (r % 2 == 1) c = cols - 1 - c;
    const QPointF centre(w * (c + 0.5) / cols, h * (r + 0.5) / rows - 32);
    centres.append(centre);
    // On a narrow map a marker keeps to its own column.
    QWidget* m = _markers[i];
    if (m->width() != bw) {
      m->setFixedSize(bw, BOX_H);
      if (auto* b = m->findChild<QWidget*>("chapter_button")) b->move((bw - BUTTON) / 2, 0);
      if (auto* num = m->findChild<QWidget*>("marker_num")) num->move((bw + BUTTON) / 2 - num->width() / 2 - 4, -2);
      if (auto* stars = m->findChild<QWidget*>("marker_stars")) stars->move((bw - stars->width()) / 2, 102);
    }
    m->move(int(std::round(centre.x() - bw / 2.0)), int(std::round(centre.y() - BUTTON / 2.0)));
    if (auto* title = m->findChild<UI::Paragraph*>("marker_title")) {
      title->setGeometry((bw - tw) / 2, TITLE_TOP, tw, title->heightForWidth(tw));
      m->setFixedHeight(std::max(BOX_H, title->geometry().bottom() + 1));
    }
    _markers[i]->show();
  }
  _path->setGeometry(_area->rect());
  _path->set_points(centres);
  _path->lower();
  _place_mascot();
}

void MapScreen::_place_mascot() {
  if (!_mascot || _recommended >= _markers.size()) return;
  QWidget* marker = _markers[_recommended];
  auto* button = marker->findChild<QWidget*>("chapter_button");
  auto* num = marker->findChild<QWidget*>("marker_num");
  if (!button || !num) return;
  // Beside the round button, just under its number chip: on its right, else
  // on its left. Where neither leaves room (narrow columns) it stays hidden
  // rather than sit on a neighbour's button or title.
  const QRect b(marker->mapTo(_area, button->pos()), button->size());
  const int top = marker->mapTo(_area, num->geometry().bottomLeft()).y() + 4;
  const int d = _mascot->width();
  QList<QRect> taken;
  for (QWidget* m : _markers)
    for (QWidget* part : m->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      taken << QRect(m->mapTo(_area, part->pos()), part->size());
  for (const QRect& spot :
       {QRect(b.right() + 1 + MASCOT_GAP, top, d, d), QRect(b.left() - MASCOT_GAP - d, top, d, d)}) {
    const bool free = _area->rect().contains(spot) &&
                      std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(spot); });
    if (!free) continue;
    _mascot->move(spot.topLeft());
    _mascot->show();
    _mascot->raise();
    return;
  }
  _mascot->hide();
}

bool MapScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _area && event->type() == QEvent::Resize) layout_map();
  if (event->type() == QEvent::Enter && watched->objectName() == "chapter_button")
    Fx::pop(static_cast<QWidget*>(watched), 1.08);
  return ScreenBase::eventFilter(watched, event);
}
