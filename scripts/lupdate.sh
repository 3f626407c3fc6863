#!/usr/bin/env bash
# Gathers the texts the program and its framework show into a translation source (by default the
# German one), dropping the entries whose text is gone. LUPDATE names the tool when it is not on
# the path. Translate what it marks unfinished; the translation check fails until then.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
ts="$(realpath "${1:-$root/translations/lumograph_de.ts}")"
cd "$root"
"${LUPDATE:-lupdate}" -silent -locations none -no-obsolete src orbdesktopapp/src -ts "$ts"
