#!/usr/bin/env bash
# The library layering is the link order of src/CMakeLists.txt: a library may include the
# headers of the libraries it links (directly or through them) and of none other. This
# check reads that file's q582_library(...) calls and the q582_platform group, finds the
# library of every quoted #include under src/ and fails on an include that reaches a
# library above. ctest runs it (tests/CMakeLists.txt); by hand: scripts/camadas.sh [raiz].
set -euo pipefail
raiz=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$raiz/src"

declare -A pasta modo usa
dono=""
# One call per line: the file's calls joined up to their closing parenthesis.
while read -r linha; do
  linha=${linha//'${P}'/platform}
  linha=${linha//'${CMAKE_CURRENT_SOURCE_DIR}/'/}
  read -r -a p <<<"$(tr '()' '  ' <<<"$linha")"
  if [[ ${p[0]} == q582_library ]]; then
    nome=${p[1]} pasta[${p[1]}]=${p[2]} modo[${p[1]}]=${p[3]}
    deps=("${p[@]:4}")
  elif [[ ${p[0]} == target_link_libraries && ${p[2]:-} == INTERFACE ]]; then
    nome=${p[1]}
    deps=("${p[@]:3}")
  else
    continue
  fi
  usa[$nome]="${usa[$nome]:-} $(printf '%s\n' "${deps[@]}" | { grep '^q582_' || true; } | tr '\n' ' ')"
done < <(sed 's/#.*//' CMakeLists.txt | awk '{ l = l $0 " " } /\)[[:space:]]*$/ { print l; l = "" }')

# Every library a library reaches, itself included.
alcance() {
  local feitos=" $1 " fila=("$1") x d
  while ((${#fila[@]})); do
    x=${fila[0]} fila=("${fila[@]:1}")
    for d in ${usa[$x]:-}; do
      [[ $feitos == *" $d "* ]] || { feitos+="$d "; fila+=("$d"); }
    done
  done
  echo "$feitos"
}

# The library that owns the headers of folder `d` (under src/), into $dono: the deepest
# library folder that holds it; remembered per folder.
declare -A donoDe
achaDono() {
  local d=${1%/*} tam=-1 lib p
  [[ $1 == */* ]] || d=.
  if [[ -v donoDe[$d] ]]; then dono=${donoDe[$d]}; return; fi
  dono=""
  for lib in "${!pasta[@]}"; do
    p=${pasta[$lib]}
    if [[ $d == "$p" || (${modo[$lib]} == RECURSE && $d == "$p"/*) ]] && ((${#p} > tam)); then
      dono=$lib tam=${#p}
    fi
  done
  donoDe[$d]=$dono
}

erros=0
for lib in "${!pasta[@]}"; do
  permitidas=$(alcance "$lib")
  if [[ ${modo[$lib]} == RECURSE ]]; then
    fontes=$(find "${pasta[$lib]}" -name '*.cpp' -o -name '*.h')
  else
    fontes=$(find "${pasta[$lib]}" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \))
  fi
  [[ -n $fontes ]] || continue
  while IFS=: read -r arquivo cabecalho; do
    [[ -f $cabecalho ]] || continue
    achaDono "$cabecalho"
    if [[ -n $dono && $permitidas != *" $dono "* ]]; then
      echo "$arquivo ($lib) inclui $cabecalho ($dono), que não está abaixo dela na ordem de src/CMakeLists.txt"
      erros=$((erros + 1))
    fi
  done < <(grep -Ho '^#include "[^"]*"' $fontes | sed 's/:#include "\(.*\)"$/:\1/')
done
if ((erros)); then
  echo "$erros inclusões fora da ordem das bibliotecas" >&2
  exit 1
fi
echo "camadas: nenhuma biblioteca inclui um cabeçalho de outra acima dela"
