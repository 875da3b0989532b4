#!/usr/bin/env bash
# Fails, with the list, when a tracked C++ file differs from what
# clang-format makes of it with the checked-in .clang-format. Fix with
# `clang-format -i FILE…`. Run by ctest from the source folder.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format_check : clang-format introuvable (tools/setup l'installe)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null)
if [ ${#files[@]} -eq 0 ]; then
  echo "format_check : aucun fichier suivi par git (lancer depuis un clone)" >&2
  exit 1
fi
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "format_check : ${#bad[@]} fichier(s) à reformater (clang-format -i) :"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format_check : ${#files[@]} fichiers conformes"
