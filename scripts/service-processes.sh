# What the scripts that start and stop test services share: daemons started
# in the background, each known by the pid file it was given, never by name.
# Sourced after setting service_name (the prefix of the script's messages).

log() { echo "$service_name: $*" >&2; }
die() { log "$*"; exit 1; }

is_running() { # pidfile
  [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null
}

wait_until() { # description, command...
  local description=$1; shift
  for _ in $(seq 1 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  die "$description did not come up in time"
}

stop_pid() { # pidfile, name
  local pidfile=$1 pid
  [ -f "$pidfile" ] || return 0
  pid=$(cat "$pidfile")
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    log "$2 stopped (pid $pid)"
  fi
  rm -f "$pidfile"
}
