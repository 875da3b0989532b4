#pragma once
// Rules of the age timelines ("frise" in months, "frise_scol" in school
// levels): reading the entry, the slot headings and the two-try score.
// QtCore only, so the content check reads entries exactly as the game does.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace FriseRules {

struct Item {
  QString text;
  int slot = 0;  // index into the slot labels
};

struct Entry {
  QStringList slot_labels;  // "bornes", left to right
  QList<Item> items;
  bool months = false;  // "frise": the headings are ages in months
};

// Reads an entry; on a fault returns false and says why in French (no slot,
// no label, a label whose slot index designates none).
bool read(const QJsonObject& cfg, Entry* out, QString* problem);

// The slot heading: the label, followed by "  mois" for an age band (never
// for a "Cycle" label).
QString slot_heading(const QString& label, bool months);
QString direction_hint(bool months);
// How far slot k of n is blended toward the game color (darker to the right).
double slot_tint(int k, int n);

// Points for a chip found right at check number `tries` (from 1).
int points(int tries);
// Successes: a label right at the first check counts 1, right only at the
// second counts a half (halves added, then rounded down), still wrong 0.
int success(int first_ok, int items, int still_wrong);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace FriseRules
