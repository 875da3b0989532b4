#pragma once
// The 30 badges: their table (in the order the trophies screen lists them),
// the award, and the check that gives every badge whose condition holds.
// A badge is given once; each award adds 25 XP and queues the id in
// new_badges() for the app root to toast.
#include <QString>

namespace Save {

struct Badge {
  const char* id;
  const char* nom;
  const char* desc;
  const char* icone;
  constexpr bool empty() const { return id[0] == '\0'; }
};

inline constexpr Badge BADGES[30] = {
    {"premier_pas", "Premier pas", "Terminer un premier quiz.", "play"},
    {"combo5", "Bien lancé", "5 bonnes réponses d'affilée dans un quiz.", "flame"},
    {"combo10", "En feu", "10 bonnes réponses d'affilée dans un quiz.", "flame"},
    {"combo20", "Inarrêtable", "20 bonnes réponses d'affilée dans un quiz.", "bolt"},
    {"sans_faute", "Sans faute", "Un quiz de chapitre sans aucune erreur.", "check"},
    {"lecteur", "Lecteur assidu", "Lire 6 fiches de cours.", "book"},
    {"bibliophile", "Bibliophile", "Lire les 12 fiches de cours.", "book"},
    {"etoiles_chap", "Chapitre maîtrisé", "3 étoiles dans un chapitre.", "star"},
    {"tour_complet", "Tour complet", "Au moins 1 étoile dans chaque chapitre.", "map"},
    {"grand_chelem", "Grand chelem", "Les 36 étoiles des quiz.", "crown"},
    {"cartes50", "Révision régulière", "50 révisions de cartes.", "cards"},
    {"cartes200", "Mémoire d'éléphant", "200 révisions de cartes (répétitions comprises).", "brain"},
    {"marathon15", "Coureur de fond", "15 bonnes réponses au marathon.", "heart"},
    {"marathon30", "Marathonien", "30 bonnes réponses au marathon.", "heart"},
    {"examen16", "Mention bien", "16/20 ou plus à l'examen blanc.", "medal"},
    {"examen20", "Major de promo", "20/20 à l'examen blanc.", "trophy"},
    {"cas_maxime", "L'enquête Maxime", "Résoudre le cas Maxime.", "loupe"},
    {"tous_cas", "Clinicien", "Résoudre les 5 cas cliniques.", "users"},
    {"profil_parfait", "Coloriste", "Colorier un profil sans erreur.", "palette"},
    {"atelier3", "Artisan", "3 étoiles à un atelier.", "puzzle"},
    {"ateliers_tous", "Touche-à-tout", "Terminer tous les ateliers.", "puzzle"},
    {"serie3", "Trois jours", "Défi du jour 3 jours de suite.", "calendar"},
    {"serie7", "Une semaine", "Défi du jour 7 jours de suite.", "calendar"},
    {"examinateur", "Examinateur", "Terminer 5 passations simulées.", "users"},
    {"passations_toutes", "Toutes les épreuves", "Terminer toutes les passations simulées.", "crown"},
    {"passation_parfaite", "Passation modèle", "Une passation simulée sans aucune erreur.", "check"},
    {"ages20", "Mémoire des âges", "20 bonnes réponses à Âges éclair (70 % de réussite).", "clock"},
    {"eclair", "Éclair", "20 bonnes réponses en moins de 4 secondes dans les quiz (hors Âges éclair).", "bolt"},
    {"objectif", "Objectif atteint", "Atteindre l'objectif du jour (20 réponses aux quiz ou cartes).", "target"},
    {"objectif7", "Bonne habitude", "Atteindre l'objectif du jour 7 jours différents en deux mois.", "calendar"},
};
constexpr int BADGE_COUNT = 30;
constexpr int BADGE_XP = 25;

bool has_badge(const QString& id);
// Gives the badge when it is not won yet: stored, queued, +25 XP, dirty.
void give_badge(const QString& id);
// The badge's record; an empty one (empty() true, texts "") for an unknown id.
Badge badge_info(const QString& id);
// Number of badges won.
int badge_count();
// Gives every badge whose condition on the document and the content holds,
// in a fixed order (the toasts follow it).
void check_badges();

}  // namespace Save
