# A Firebird 3 server of the tests' own, as an installation runs the module against one;
# sourced by test.sh.
#
#   q582_servidor_inicia   starts it and exports what the server suite (tests/servidor) reads:
#                            Q582_TESTE_SERVIDOR        "127.0.0.1/<porta>"
#                            Q582_TESTE_SERVIDOR_PASTA  the folder the server may open databases in
#                            Q582_TESTE_SERVIDOR_SENHA  password of the module's user GJJFFJW3
#   q582_servidor_para     stops it and removes its folder (safe to call twice)
#
# Everything lives in a temporary folder: configuration (its own port, loopback only, no
# database outside the folder), security database with passwords made up for this run,
# lock and temporary files. The system's Firebird service and its port 3050 are left
# alone. The server runs as the user who runs the tests.

Q582_FB_SERVIDOR=/usr/sbin/firebird
Q582_SERVIDOR_PASTA_RAIZ=""
Q582_SERVIDOR_PID=""

# A TCP port of 127.0.0.1 nobody listens on (a connection to it is refused).
q582_porta_livre() {
  local porta
  for porta in $(shuf -i 20000-59999 -n 50); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      echo "$porta"
      return 0
    fi
  done
  return 1
}

q582_senha_aleatoria() {
  head -c 18 /dev/urandom | base64 | tr -d '/+='
}

q582_servidor_inicia() {
  local pasta porta senha_sysdba senha_modulo raiz
  # The installation's root (Debian: under the architecture's library folder).
  raiz="$(dirname "$(ls /usr/lib/*/firebird/3.0/firebird.msg | head -n 1)")"
  pasta="$(mktemp -d "${TMPDIR:-/tmp}/q582-servidor-XXXXXX")"
  Q582_SERVIDOR_PASTA_RAIZ="$pasta"
  mkdir -p "$pasta/bases" "$pasta/lock" "$pasta/tmp"
  chmod 700 "$pasta"
  porta="$(q582_porta_livre)" || { echo "Nenhuma porta livre para o servidor Firebird de teste." >&2; return 1; }
  senha_sysdba="$(q582_senha_aleatoria)"
  senha_modulo="$(q582_senha_aleatoria)"

  cat >"$pasta/firebird.conf" <<EOF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
DatabaseAccess = Restrict $pasta/bases
ServerMode = Super
UdfAccess = None
SecurityDatabase = $pasta/security3.fdb
EOF
  cat >"$pasta/databases.conf" <<EOF
security.db = $pasta/security3.fdb
{
	RemoteAccess = false
}
EOF
  # From the installation's root: plugins list, messages, and the character sets (a copy:
  # through a link the engine loads the module but finds none of its character sets).
  cp "$raiz/plugins.conf" "$pasta/plugins.conf"
  ln -s "$raiz/firebird.msg" "$pasta/firebird.msg"
  cp -rL "$raiz/intl" "$pasta/intl"

  # The security database, made through the embedded engine with this configuration:
  # SYSDBA, and the module's user, which owns the databases the tests copy in.
  FIREBIRD="$pasta" FIREBIRD_LOCK="$pasta/lock" FIREBIRD_TMP="$pasta/tmp" \
    isql-fb -q -bail -user SYSDBA >"$pasta/seguranca.log" 2>&1 <<EOF || { cat "$pasta/seguranca.log" >&2; return 1; }
create database 'security.db';
create or alter user SYSDBA password '$senha_sysdba' using plugin Srp;
create or alter user GJJFFJW3 password '$senha_modulo' using plugin Srp;
commit;
EOF

  FIREBIRD="$pasta" FIREBIRD_LOCK="$pasta/lock" FIREBIRD_TMP="$pasta/tmp" \
    "$Q582_FB_SERVIDOR" >"$pasta/servidor.log" 2>&1 </dev/null &
  Q582_SERVIDOR_PID=$!

  local i
  for i in $(seq 1 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      export Q582_TESTE_SERVIDOR="127.0.0.1/$porta"
      export Q582_TESTE_SERVIDOR_PASTA="$pasta/bases"
      export Q582_TESTE_SERVIDOR_SENHA="$senha_modulo"
      echo "Servidor Firebird de teste em $Q582_TESTE_SERVIDOR (pid $Q582_SERVIDOR_PID)."
      return 0
    fi
    if ! kill -0 "$Q582_SERVIDOR_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "O servidor Firebird de teste não iniciou:" >&2
  cat "$pasta/servidor.log" >&2
  return 1
}

q582_servidor_para() {
  if [ -n "$Q582_SERVIDOR_PID" ]; then
    kill "$Q582_SERVIDOR_PID" 2>/dev/null || true
    local i
    for i in $(seq 1 100); do
      kill -0 "$Q582_SERVIDOR_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$Q582_SERVIDOR_PID" 2>/dev/null || true
    wait "$Q582_SERVIDOR_PID" 2>/dev/null || true
    Q582_SERVIDOR_PID=""
  fi
  if [ -n "$Q582_SERVIDOR_PASTA_RAIZ" ]; then
    rm -rf "$Q582_SERVIDOR_PASTA_RAIZ"
    Q582_SERVIDOR_PASTA_RAIZ=""
  fi
  unset Q582_TESTE_SERVIDOR Q582_TESTE_SERVIDOR_PASTA Q582_TESTE_SERVIDOR_SENHA
}
