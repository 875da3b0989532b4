/*
 * A tinted panel around one wrapped paragraph, which the constructor creates; the panel keeps no
 * copy of the words, so set_text and text both go straight to that paragraph.
 */
#include "speech_panel.h"

#include <QVBoxLayout>

#include "kit/labels.h"
#include "kit/ui_factory.h"
#include "kit/ui_palette.h"

SpeechPanel::SpeechPanel(const QColor& tint, const QString& name, QWidget* parent)
    : UI::Panel(UI::flat(UI::blended(UI::WHITE, tint, 0.08), 16, 2, UI::with_alpha(tint, 0.5), 0), parent) {
  setObjectName(name);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(12, 8, 12, 10);
  _text = UI::para("", 16, UI::INK);
  _text->setObjectName(name + "_text");
  box->addWidget(_text);
}

void SpeechPanel::set_text(const QString& text) { _text->setText(text); }

QString SpeechPanel::text() const { return _text->text(); }
