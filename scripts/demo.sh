#!/usr/bin/env bash
# Sets up a Debian machine (packages), builds the module, creates the demo installation
# (configuration file, this year's and last year's demo databases, data folders) in demo/
# and starts q582 on it. Without a graphical display the module is started offscreen,
# opens its databases and ends, which shows the installation works.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
q582_install_packages
q582_build "$root"

ano="${Q582_ANO:-2026}"
demo="$root/demo"
if [ ! -f "$demo/QORA_8/QORA.INI" ]; then
  echo "Criando a instalação de demonstração em $demo ..."
  # Q582_ESTADO: the demo entity's state (GO by default; MS shows the "TCE-MS" export, RO
  # the "LRF SIGAP - RO" export).
  "$root/build/db/q582-gerador" --pasta "$demo" --ano "$ano" --escala 1 --estado "${Q582_ESTADO:-GO}"
fi

# The module is started the way the suite starts it: through the suite's main module (here
# our stand-in q582-suite), which answers the hand-shake for the logged-in user.
suite=("$root/build/app/suite/q582-suite" --pasta-programa "$demo/QORA_8" --q582 "$root/build/app/q582")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem display gráfico: o módulo será iniciado em modo de verificação (offscreen)."
  QT_QPA_PLATFORM=offscreen exec "${suite[@]}" --verificar
fi
exec "${suite[@]}" "$@"
