#pragma once
// The options: sounds, music volume, animations, full screen, the reading
// font and text size (each taking effect at once), and the progress tools:
// the transfer code out and in, and erasing all progress.
#include <QPointer>

#include "progress/transfer.h"
#include "shell/base.h"

namespace UI {
class KeyButton;
}
class QSlider;
class QBoxLayout;

class OptionsScreen : public ScreenBase {
  Q_OBJECT
 public:
  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;

  // The three progress tools, as their buttons run them.
  void export_progress();
  void import_progress();
  void erase_progress();
  // Runs an import of that text and shows its result (what "Importer" does).
  void import_text(const QString& code);
  // The toast of each import result: title, icon, color, second line.
  struct Notice {
    QString title, icon;
    QColor color;
    QString sub;
  };
  static Notice import_notice(Save::Import result);

  QSlider* volume_slider() const { return _volume; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _fit_width();
  QWidget* _left_panel();
  QWidget* _right_panel();
  QWidget* _toggle_row(const QString& label, int setting);
  void _volume_to(double value, bool save);
  void _readonly_notice(const QString& text);

  QSlider* _volume = nullptr;
  QBoxLayout* _panels = nullptr;
};
