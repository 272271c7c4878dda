#!/usr/bin/env bash
# Starts and stops the private CUPS servers and the X server that the printing
# tests and benchmarks use. Run as root (cupsd needs it).
#
#   scripts/test-services.sh start   # idempotent; prints the environment to use
#   scripts/test-services.sh env     # prints it again
#   scripts/test-services.sh stop    # idempotent
#
# Typical use:  eval "$(scripts/test-services.sh start)"
#
# Two cupsd instances, each listening on its own socket only:
#   main        queues BillPrintFile (default; file: device, generic PDF driver,
#               so the output is the program's own PDF and its text can be read back),
#               BillPrintCupsPdf (the cups-pdf driver, whose output is re-rendered),
#               BillPrintPostScript (file: device, CUPS's Generic PostScript
#               driver: the document arrives as PostScript made by cups-filters)
#               and BillPrintRejecting (refuses every job); the class
#               BillPrintClass of two file: queues, BillPrintClassA and B
#   no-default  one queue, none of them the default: the situation in which Qt
#               would silently pick the first queue
# Xvfb on a fixed display. Every process is stopped by the pid it was given.
set -euo pipefail

state_dir=${BILLPRINT_SERVICES_DIR:-/tmp/billprint-test-services}
display_number=${BILLPRINT_TEST_DISPLAY_NUMBER:-99}
output_dir=$state_dir/output

service_name=test-services
# shellcheck source=scripts/service-processes.sh
source "$(dirname "$0")/service-processes.sh"

socket_of() { echo "$state_dir/cups-$1/cups.sock"; }

print_environment() {
  cat <<EOF
export DISPLAY=:$display_number
export CUPS_SERVER=$(socket_of main)
export BILLPRINT_TEST_CUPS_NO_DEFAULT=$(socket_of no-default)
EOF
}

cups_running() { # socket
  CUPS_SERVER=$1 lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

write_cups_config() { # instance dir
  local dir=$1
  mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log"
  # The filters run as lp: they must reach the spool and temporary files.
  chgrp lp "$dir/spool" "$dir/spool/tmp"
  chmod 0710 "$dir/spool"
  chmod 1770 "$dir/spool/tmp"
  cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
EOF
  # A private server reached through its socket only; nobody else can talk
  # to it, so it asks for no authentication.
  cat >"$dir/etc/cupsd.conf" <<EOF
LogLevel warn
Listen $dir/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF
}

start_cups() { # instance name
  local dir=$state_dir/cups-$1 socket
  socket=$(socket_of "$1")
  if is_running "$dir/cupsd.pid"; then
    return 0
  fi
  rm -rf "$dir" # a fresh server: no queues or jobs left from an earlier start
  write_cups_config "$dir"
  /usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    >>"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  wait_until "cupsd ($1)" cups_running "$socket"
  log "cupsd ($1) running, pid $(cat "$dir/cupsd.pid")"
}

# lpadmin warns that PPD drivers are deprecated; they are what CUPS 2.4 has.
add_queue() { # socket, queue, device, driver
  CUPS_SERVER=$1 lpadmin -p "$2" -E -v "$3" -m "$4" 2> >(grep -v "drivers are deprecated" >&2)
}

configure_queues() {
  local main no_default generic_pdf=lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd
  main=$(socket_of main)
  no_default=$(socket_of no-default)
  mkdir -p "$output_dir"
  add_queue "$main" BillPrintFile "file:$output_dir/BillPrintFile.pdf" "$generic_pdf"
  add_queue "$main" BillPrintCupsPdf cups-pdf:/ lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
  add_queue "$main" BillPrintPostScript "file:$output_dir/BillPrintPostScript.ps" drv:///sample.drv/generic.ppd
  add_queue "$main" BillPrintRejecting "file:/dev/null" "$generic_pdf"
  CUPS_SERVER=$main cupsreject -r "takes no jobs, for the tests" BillPrintRejecting
  CUPS_SERVER=$main lpadmin -d BillPrintFile
  for member in BillPrintClassA BillPrintClassB; do
    add_queue "$main" "$member" "file:$output_dir/$member.pdf" "$generic_pdf"
    CUPS_SERVER=$main lpadmin -p "$member" -c BillPrintClass
  done
  CUPS_SERVER=$main cupsenable BillPrintClass
  CUPS_SERVER=$main cupsaccept BillPrintClass
  add_queue "$no_default" BillPrintNotDefault "file:$output_dir/BillPrintNotDefault.pdf" "$generic_pdf"
}

start_xvfb() {
  local pidfile=$state_dir/xvfb.pid
  if is_running "$pidfile"; then
    return 0
  fi
  local lock=/tmp/.X$display_number-lock
  if [ -e "$lock" ]; then
    if kill -0 "$(tr -d ' ' <"$lock")" 2>/dev/null; then
      die "display :$display_number is taken by another X server ($lock)"
    fi
    rm -f "$lock" "/tmp/.X11-unix/X$display_number" # left by an X server that died
  fi
  Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp -noreset \
    >>"$state_dir/xvfb.log" 2>&1 &
  echo $! >"$pidfile"
  wait_until "Xvfb" xdpyinfo -display ":$display_number"
  log "Xvfb running on :$display_number, pid $(cat "$pidfile")"
}

[ "$(id -u)" -eq 0 ] || die "run as root (cupsd needs it)"

case "${1:-}" in
  start)
    mkdir -p "$state_dir"
    start_cups main
    start_cups no-default
    configure_queues
    start_xvfb
    print_environment
    ;;
  stop)
    stop_pid "$state_dir/xvfb.pid" Xvfb
    stop_pid "$state_dir/cups-main/cupsd.pid" "cupsd (main)"
    stop_pid "$state_dir/cups-no-default/cupsd.pid" "cupsd (no-default)"
    ;;
  env)
    print_environment
    ;;
  *)
    die "usage: $0 start|stop|env"
    ;;
esac
