# Debian packages the module needs to build, test and run; sourced by the other scripts.
# Installs only what is missing, so a second run costs nothing.
Q582_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  # A faster linker for the many test and benchmark programs (used when present).
  mold
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-translations-l10n
  qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite
  # The browser window over the transparency pages, and the virtual X display its test
  # runs on (xvfb-run needs xauth).
  qt6-webengine-dev xvfb xauth
  firebird-dev libfbclient2 firebird3.0-server-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev
  # The export files' XML tree, and xmllint to check the written files against their schema.
  libpugixml-dev libxml2-utils
  fonts-dejavu-core fonts-liberation poppler-utils
  # The tests' own Firebird server (scripts/servidor.sh) and the fuzz targets (clang's
  # libFuzzer and sanitizer runtimes; llvm brings the symbolizer for readable stacks).
  firebird3.0-server firebird3.0-utils
  clang libclang-rt-dev llvm
)

q582_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

q582_install_packages() {
  local missing=()
  for p in "${Q582_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Instalando pacotes: ${missing[*]}"
    q582_sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive q582_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Configures (once) and builds the tree `pasta` (relative to the repository) with the
# given extra CMake options. `alvos`: the targets to build (space-separated), "" for all.
# Q582_JOBS caps the parallel compile jobs (default: every core).
# Q582_CI=1 (set by .ci/run) adds -DQ582_CI=ON: a unity build without debug information.
# Prints the time of each step (configure, build).
q582_build_tree() {
  local root="$1" pasta="$2" alvos="$3"; shift 3
  local inicio=$SECONDS
  if [ ! -f "$root/$pasta/build.ninja" ]; then
    local ci=()
    [ "${Q582_CI:-0}" = 1 ] && ci=(-DQ582_CI=ON)
    cmake -S "$root" -B "$root/$pasta" -G Ninja "${ci[@]}" "$@"
  fi
  echo "tempo: $pasta configuração $((SECONDS - inicio)) s"
  inicio=$SECONDS
  local alvo=()
  # shellcheck disable=SC2206
  [ -n "$alvos" ] && alvo=(--target $alvos)
  cmake --build "$root/$pasta" -j "${Q582_JOBS:-$(nproc)}" "${alvo[@]}"
  echo "tempo: $pasta compilação $((SECONDS - inicio)) s"
}

# Configures (once) and builds everything into build/ with the given extra CMake options.
q582_build() {
  local root="$1"; shift
  q582_build_tree "$root" build "" "$@"
}
