#pragma once
// The course's abbreviations in the library: a heading and one small tile per
// abbreviation ("PD · Pointage digital") that opens the fiche where the course
// explains it. Read from the content's glossary; none shown without one.
#include <functional>

class QString;
class QWidget;

namespace Library {
// nullptr when the content has no glossary. `open` gets the chapter id and
// the section index (-1 for the fiche's start).
QWidget* glossary_list(const std::function<void(const QString&, int)>& open);
}  // namespace Library
