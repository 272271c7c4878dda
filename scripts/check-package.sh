#!/usr/bin/env bash
# Builds the Debian package in its own folder (scripts/build-package.sh), checks
# it with lintian, installs it with apt as an operations team would, looks for
# its manual page, help and completion, writes both bundled examples to PDF
# files with the installed program and a settings file, checks their text, and
# removes the package again.
# Run as root after scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

package=billprintqzmw
deb=$(bash scripts/build-package.sh)
# Errors and warnings fail the check; the notes are shown.
lintian --fail-on error,warning --display-info "$deb"

work=$(mktemp -d)
trap 'apt-get remove -y "$package" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
apt-get install -y -q --no-install-recommends "./$deb"
dpkg-query -W -f='${Depends}\n' "$package"

fail() { echo "check-package: $*" >&2; exit 1; }
[ "$(man -w BillPrintQZMW)" = /usr/share/man/man1/BillPrintQZMW.1.gz ] || fail "no compressed manual page"
man -P cat BillPrintQZMW >"$work/manual" 2>/dev/null || fail "man BillPrintQZMW: exit status $?"
grep -q "^EXIT STATUS" "$work/manual" || fail "the manual page has no exit statuses"
test -f /usr/share/$package/translations/billprint_zh_CN.qm || fail "no translations"
test -f /usr/share/bash-completion/completions/BillPrintQZMW || fail "no bash completion"
BillPrintQZMW --batch --help >"$work/help" || fail "--batch --help: exit status $?"
grep -q "^Batch options:" "$work/help" || fail "--batch --help does not list the batch options"

# A company's own contact, in configuration folders of the check's own.
mkdir -p "$work/xdg/BillPrintQZMW"
printf '[ServiceContact]\nServiceHotline=400-820-8888\nServiceEmail=kefu@xlmc-fund.com.cn\n' \
  >"$work/xdg/BillPrintQZMW/BillPrintQZMW.conf"

# The program deletes its input after a successful run: give it copies.
for example in statement:对账单 confirmation:开户确认书; do
  name=${example%%:*} title=${example#*:}
  cp "examples/$name.txt" "$work/$name.txt"
  env -u DISPLAY -u XDG_RUNTIME_DIR XDG_CONFIG_HOME="$work/home" XDG_CONFIG_DIRS="$work/xdg" \
    BillPrintQZMW "$work/$name.txt" "field separator," "quote mark is:@" \
    --pdf "$work/$name.pdf" 2>"$work/stderr" || fail "$name: exit status $?: $(cat "$work/stderr")"
  [ ! -s "$work/stderr" ] || fail "$name: standard error not empty: $(cat "$work/stderr")"
  [ ! -e "$work/$name.txt" ] || fail "$name: the bill data file was not deleted"
  text=$(pdftotext "$work/$name.pdf" - | tr -d '[:space:]')
  for expected in "$title" "汐岚明川基金客服热线400-820-8888或发送邮件至kefu@xlmc-fund.com.cn" 林晓岚; do
    [[ $text == *"$expected"* ]] || fail "$name: the PDF lacks \"$expected\""
  done
done

apt-get remove -y -q "$package"
[ ! -e /usr/bin/BillPrintQZMW ] || fail "the program is still there after removal"
echo "check-package: $deb passes lintian, installs, writes both examples and removes cleanly"
