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
  "$root/build/db/q582-gerador" --pasta "$demo" --ano "$ano" --escala 1
fi

export Q582_PASTA_PROGRAMA="$demo/QORA_8"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem display gráfico: o módulo será iniciado em modo de verificação (offscreen)."
  QT_QPA_PLATFORM=offscreen exec "$root/build/app/q582" --verificar
fi
exec "$root/build/app/q582" "$@"
