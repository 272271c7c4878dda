#!/usr/bin/env bash
# Completes command lines of BillPrintQZMW with the bash completion the package
# installs, as bash does on Tab, and compares what it offers. The print
# server's queues come from lpstat stubs of the test's own.
# Usage: completion_test.sh COMPLETION_FILE
set -u
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'command -p rm -rf "$work"' EXIT
cd "$work" || exit 1

mkdir bills pdf tools answering stalled
touch bills/a.txt bills/b.txt run.jsonl plan.txt
# The tools the test and the completion use, without lpstat among them.
for tool in sort paste timeout sleep; do ln -s "$(type -P "$tool")" "tools/$tool"; done
printf '#!/bin/sh\nprintf "MailRoom\\nBillPrintFile\\nBillPrintPdf\\n"\n' >answering/lpstat
printf '#!/bin/sh\nsleep 10\necho Late\n' >stalled/lpstat
chmod +x answering/lpstat stalled/lpstat
PATH=$work/answering:$work/tools

# shellcheck source=/dev/null
source "$completion"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ $(complete -p BillPrintQZMW) == "complete -F _BillPrintQZMW BillPrintQZMW" ]] ||
  fail "complete -p: $(complete -p BillPrintQZMW 2>&1)"

# check EXPECTED WORD...: completes the last WORD of "BillPrintQZMW WORD..."
# and expects the words of EXPECTED, in any order.
check() {
  local expected=$1
  shift
  COMP_WORDS=(BillPrintQZMW "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  _BillPrintQZMW
  local offered
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' ')
  [[ $offered == "$expected" ]] || fail "BillPrintQZMW $* -> [$offered], expected [$expected]"
}

sep="field separator," quote="quote mark is:@"
# The single run: options only after FILE ARG2 ARG3, each once.
check "--batch --help --version" -
check "bills" bil
check "bills/a.txt bills/b.txt" bills/
check "" bills/a.txt "$sep" ""
check "" bills/a.txt "$sep" "quote"
check "--dump --encrypt --pdf --printer" bills/a.txt "$sep" "$quote" ""
check "--encrypt --pdf --printer" bills/a.txt "$sep" "$quote" --dump -
check "--dump --printer" bills/a.txt "$sep" "$quote" --pdf out.pdf --encrypt -
check "plan.txt" bills/a.txt "$sep" "$quote" --pdf pl
check "BillPrintFile BillPrintPdf" bills/a.txt "$sep" "$quote" --printer Bill
# The batch: options after --batch ARG2 ARG3; folders for --pdf-dir.
check "--help" --batch -
check "" --batch "$sep" ""
check "--encrypt --files-from --jobs --max-queued --null --pdf-dir --printer --report --shard" --batch "$sep" "$quote" -
check "--encrypt --files-from --jobs --max-queued --null --printer --report --shard" --batch "$sep" "$quote" --pdf-dir pdf -
check "--files-from --jobs --max-queued --null --printer --report --shard" --batch "$sep" "$quote" --pdf-dir pdf --encrypt -
check "pdf" --batch "$sep" "$quote" --pdf-dir p
check "run.jsonl" --batch "$sep" "$quote" --report r
check "plan.txt" --batch "$sep" "$quote" --files-from pl
check "bills" --batch "$sep" "$quote" --jobs 2 b
check "" --batch "$sep" "$quote" --jobs ""
check "" --batch "$sep" "$quote" --shard ""
check "" --batch "$sep" "$quote" --printer MailRoom --max-queued ""
check "MailRoom" --batch "$sep" "$quote" --printer M

# Without lpstat, no queues and no error.
PATH=$work/tools
check "" bills/a.txt "$sep" "$quote" --printer ""
# A print server that does not answer holds the shell two seconds, not ten.
PATH=$work/stalled:$work/tools
started=$EPOCHREALTIME
check "" --batch "$sep" "$quote" --printer ""
took=$(( ${EPOCHREALTIME/./} / 1000 - ${started/./} / 1000 ))
((took < 4000)) || fail "a stalled lpstat held the completion for $took ms"

((failures == 0)) && echo "completion: all cases pass"
exit $((failures > 0))
