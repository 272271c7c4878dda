#!/usr/bin/env bash
# Installs everything that building, running and testing BillPrintQZMW needs on a
# fresh Debian 12 machine. Run as root; safe to run again.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libqt6printsupport6
  # the PDF writer: font subsetting, font files by name, CIDs of CFF faces, compression
  libharfbuzz-dev libfontconfig-dev libfreetype-dev libdeflate-dev
  # the PDF writer's encryption: AES, SHA-2 and the random source of libcrypto
  libssl-dev
  # window texts in Chinese (lrelease and its CMake functions; Qt's own translations)
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # the manual page and the Debian package (CPack finds programs with file),
  # its check (lintian, man)
  help2man dpkg-dev file lintian man-db
  libgtest-dev libgmock-dev libbenchmark-dev
  # reading back the result of a print job submitted through Qt
  libcups2-dev
  # fuzzing
  clang libclang-rt-14-dev
  # fonts the documents are drawn with; a CFF face without CIDs the writer refuses;
  # faces fixed-pitch, oblique and serif whose font descriptors are checked
  fontconfig fonts-arphic-gbsn00lp fonts-noto-cjk fonts-urw-base35 fonts-dejavu-core
  # real printing, display and PDF reading for the end-to-end tests
  cups cups-client cups-bsd cups-filters printer-driver-cups-pdf
  xvfb xauth xdotool x11-utils poppler-utils
  # checking the PDF files' syntax; the PostScript queue's filters render with Ghostscript;
  # MuPDF and Ghostscript read the PDF files' text back (as do Poppler and pdf.js)
  qpdf ghostscript mupdf-tools
  # the Chinese interface test runs the program under LANG=zh_CN.UTF-8
  locales
  # fault tests hold one system call of the program (strace -e inject)
  strace
  # a Slurm cluster of this one machine runs the README's job-array recipe
  slurm-wlm munge
)

if [ "$(id -u)" -ne 0 ]; then
  echo "setup.sh: run as root (it installs Debian packages)" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a | grep -qx 'zh_CN.utf8'; then
  sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  locale-gen
fi
