#!/usr/bin/env bash
# Starts and stops a Slurm cluster of this one machine, on which the tests run
# the README's job-array recipe: munged, slurmctld and slurmd, with their key,
# sockets, state, logs and pid files in a folder of their own, so that the
# machine's own munge and Slurm set-up is neither used nor touched. Run as root
# (slurmd starts each job as the user who submitted it).
#
#   scripts/slurm-services.sh start   # idempotent; prints the environment to use
#   scripts/slurm-services.sh env     # prints it again
#   scripts/slurm-services.sh stop    # cancels the jobs left, stops the daemons
#
# BILLPRINT_SLURM_DIR   the folder (default: $BILLPRINT_SERVICES_DIR/slurm)
# BILLPRINT_SLURM_PORT  slurmctld's port; slurmd's is the next (default 16817,
#                       clear of a Slurm of the machine's own on 6817)
#
# Without cgroups (proctrack/linuxproc, task/none) and without accounting. The
# one node is this host by its name, reached at 127.0.0.1 whatever the name
# resolves to, with the CPUs and memory slurmd finds;
# each of its cores takes up to 4 jobs, so that the tasks of an array run side
# by side even on a small machine.
set -euo pipefail

state_dir=${BILLPRINT_SLURM_DIR:-${BILLPRINT_SERVICES_DIR:-/tmp/billprint-test-services}/slurm}
port=${BILLPRINT_SLURM_PORT:-16817}
conf=$state_dir/slurm.conf
munge_socket=$state_dir/munge/munge.socket

service_name=slurm-services
# shellcheck source=scripts/service-processes.sh
source "$(dirname "$0")/service-processes.sh"

print_environment() {
  echo "export SLURM_CONF=$conf"
}

# The munge client retries for seconds on a socket whose daemon has died.
munged_answers() {
  is_running "$state_dir/munged.pid" && munge --socket="$munge_socket" --no-input --output=/dev/null
}

start_munged() {
  # munged wants its socket's folder open to everyone, its key to root alone.
  mkdir -p "$state_dir/munge" "$state_dir/munge-key"
  chmod 0755 "$state_dir/munge"
  chmod 0700 "$state_dir/munge-key"
  mungekey --create --keyfile="$state_dir/munge-key/munge.key"
  munged --foreground --socket="$munge_socket" --key-file="$state_dir/munge-key/munge.key" \
    --pid-file="$state_dir/run/munged.pid" --seed-file="$state_dir/munge-key/munged.seed" \
    --log-file="$state_dir/log/munged.log" >>"$state_dir/log/munged.out" 2>&1 &
  echo $! >"$state_dir/munged.pid"
  wait_until munged munged_answers
  log "munged running, pid $(cat "$state_dir/munged.pid")"
}

write_slurm_config() {
  local host node
  host=$(hostname -s)
  # slurmd -C: "NodeName=<host> CPUs=... RealMemory=..." as slurmd finds them.
  node=$(slurmd -C | head -n 1)
  mkdir -p "$state_dir/state" "$state_dir/spool"
  cat >"$conf" <<CONF
ClusterName=billprint
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$munge_socket
StateSaveLocation=$state_dir/state
SlurmdSpoolDir=$state_dir/spool
SlurmctldPidFile=$state_dir/run/slurmctld.pid
SlurmdPidFile=$state_dir/run/slurmd.pid
SlurmctldLogFile=$state_dir/log/slurmctld.log
SlurmdLogFile=$state_dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
MailProg=/bin/true
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
$node NodeAddr=127.0.0.1 State=UNKNOWN
PartitionName=billprint Nodes=$host Default=YES MaxTime=INFINITE State=UP OverSubscribe=FORCE:4
CONF
}

node_idle() {
  [ "$(SLURM_CONF=$conf sinfo --noheader --format=%T 2>/dev/null)" = idle ]
}

start() {
  if is_running "$state_dir/slurmctld.pid"; then
    return 0
  fi
  rm -rf "$state_dir" # a fresh cluster: no jobs left from an earlier start
  mkdir -p "$state_dir/log" "$state_dir/run"
  start_munged
  write_slurm_config
  slurmctld -D -f "$conf" >>"$state_dir/log/slurmctld.out" 2>&1 &
  echo $! >"$state_dir/slurmctld.pid"
  slurmd -D -f "$conf" >>"$state_dir/log/slurmd.out" 2>&1 &
  echo $! >"$state_dir/slurmd.pid"
  wait_until "slurmctld and slurmd" node_idle
  log "slurmctld and slurmd running, pids $(cat "$state_dir/slurmctld.pid") and $(cat "$state_dir/slurmd.pid")"
}

# Jobs of the tests that are still there (a test that failed midway) are
# cancelled first, so that no task outlives its daemons.
cancel_jobs() {
  is_running "$state_dir/slurmctld.pid" || return 0
  SLURM_CONF=$conf scancel --partition=billprint 2>/dev/null || true
  for _ in $(seq 1 300); do
    [ -z "$(SLURM_CONF=$conf squeue --noheader 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  log "jobs still running after 30 s: $(SLURM_CONF=$conf squeue --noheader)"
}

[ "$(id -u)" -eq 0 ] || die "run as root (slurmd needs it)"

case "${1:-}" in
  start)
    start
    print_environment
    ;;
  stop)
    cancel_jobs
    # Each takes a second or two to end: side by side.
    stop_pid "$state_dir/slurmd.pid" slurmd &
    stop_pid "$state_dir/slurmctld.pid" slurmctld &
    stop_pid "$state_dir/munged.pid" munged &
    wait
    ;;
  env)
    print_environment
    ;;
  *)
    die "usage: $0 start|stop|env"
    ;;
esac
