#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the desktop entry and the
# AppStream file, starts the installed program under Xvfb with an empty user
# folder, closes the welcome tour with Escape (which saves) and checks that it
# read the real content and fonts from share/ and wrote its save in the user
# data folder. Usage: install_check.sh <build folder> <source folder>
set -euo pipefail
build="$1" source="$2"
work="$(mktemp -d)"
# Only what was started: "kill 0" would end the whole process group (the test runner too).
trap 'kill ${game:+"$game"} ${xvfb:+"$xvfb"} 2>/dev/null || true; rm -rf "$work"' EXIT
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "ÉCHEC : $*" >&2; exit 1; }
[ -x "$prefix/bin/dazidez-kvz" ] || fail "programme non installé"
[ -f "$prefix/share/dazidez-kvz/data/chapitres/01_fondements.json" ] || fail "contenu non installé"
# Every font the setup could fetch is installed, with its licence beside it.
for font in "$source"/fonts/*.ttf; do
  [ -e "$font" ] || continue
  name="$(basename "$font")"
  [ -s "$prefix/share/dazidez-kvz/fonts/$name" ] || fail "police $name non installée"
  licence="${name%%-*}-OFL.txt"
  [ ! -s "$source/fonts/$licence" ] || [ -s "$prefix/share/dazidez-kvz/fonts/$licence" ] || fail "licence $licence non installée"
done
[ -d "$prefix/share/dazidez-kvz/assets/sfx" ] || fail "sons non installés"
[ -s "$prefix/share/icons/hicolor/256x256/apps/fr.dazidez.Kvz.png" ] || fail "icône non installée"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/fr.dazidez.Kvz.desktop" | grep -v ': hint:' && fail "fichier .desktop refusé" || true
else
  echo "desktop-file-validate absent : fichier .desktop non vérifié"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/fr.dazidez.Kvz.metainfo.xml" >/dev/null || fail "métadonnées AppStream refusées"
else
  echo "appstreamcli absent : métadonnées AppStream non vérifiées"
fi

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb ou xdotool absent : démarrage du programme installé non vérifié"
  exit 0
fi
# Xvfb picks a free display itself and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb n'a pas démarré"
display=":$(tr -d '[:space:]' < "$work/display")"
home="$work/home"
mkdir -p "$home"
# Started from elsewhere than the build, with no other data folder to find.
( cd "$work" && DISPLAY="$display" HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_DIRS=/nonexistent ALSOFT_DRIVERS=null "$prefix/bin/dazidez-kvz" >"$work/out.log" 2>&1 ) &
game=$!
save=""
# A loaded machine (the whole suite runs in parallel) can take a while.
for _ in $(seq 1 150); do
  sleep 0.2
  win=$(DISPLAY="$display" xdotool search --name "Dazidez" 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
done
[ -n "${win:-}" ] || fail "aucune fenêtre ($(cat "$work/out.log"))"
# Escape again every 2 s: on a loaded machine the tour may show after the window.
for k in $(seq 1 75); do
  [ $((k % 10)) = 1 ] && DISPLAY="$display" xdotool mousemove 640 60 key Escape
  sleep 0.2
  save=$(find "$home/data" -name dazidez_kvz.json 2>/dev/null | head -n 1)
  [ -n "$save" ] && break
done
[ -n "$save" ] || fail "aucune sauvegarde écrite dans le dossier de l'utilisateur"
grep -q '"vu_aide": true' "$save" || fail "la sauvegarde ne garde pas la présentation vue"
log=$(find "$home/data" -name erreurs.log | head -n 1)
if [ -n "$log" ] && grep -q 'introuvable' "$log"; then fail "fichiers introuvables : $(grep introuvable "$log" | head -n 3)"; fi
# Hints for whoever builds the program are not for a user of the installed game.
if grep -q 'KVZ_EMBED_ASSETS' "$work/out.log"; then fail "le programme installé affiche un message de développeur : $(head -n 2 "$work/out.log")"; fi
echo "Installation vérifiée : programme, contenu, polices, sons, icône, entrée de menu ; sauvegarde écrite dans $save"
