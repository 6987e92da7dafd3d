#!/usr/bin/env bash
# Installs every Debian package the project needs (idempotent; run as root). Every program or Python
# module a test starts comes from a package listed here: tests/peers/paquets.py names each one's
# package, and the check peer.paquets_requis compares that table with this list.
set -euo pipefail

PACKAGES=(
  # xdg-user-dir, which names the user's documents folder (the base-file dialog's start and its peer)
  xdg-user-dirs
  # build
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # llvm-symbolizer, through which clang's sanitizer runtime names the functions and lines of a report
  llvm
  # the linker of the executables (three times faster than ld on the sanitizer build's)
  mold
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev python3 python3-crcmod python3-cryptography
  # the base search's benchmark: its anchor fdfind and the runner of the command-line walks
  hyperfine fd-find
  # the X client that times the console's start to its mapped window (benchmark)
  libxcb1-dev
  # anchor of the communication benchmark (its generic API: no generated code)
  libgrpc++-dev
  # anchor of the in-process call's benchmark: protobuf's coded streams over an array
  libprotobuf-dev
  # anchors of the benchmarks (Debian 12's default Boost predates unordered_flat_map)
  libboost1.81-dev libabsl-dev libsqlite3-dev
  # Qt Charts' pie series (qt6-charts-dev is Debian 12's name for libqt6charts6-dev; its CMake
  # package needs Qt's OpenGL one)
  qt6-charts-dev libqt6opengl6-dev
  # the engine of the proxy auto-configuration scripts (Qt Qml's QJSEngine)
  qt6-declarative-dev
  # platform library
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # declared dependencies and platform replacements
  zlib1g-dev libpcre2-dev libicu-dev libssl-dev openssl libxml2-dev libxml2-utils
  libxmlsec1-dev xmlsec1 libcurl4-openssl-dev libasio-dev libldap2-dev
  libhunspell-dev hunspell-fr hunspell libqrencode-dev
  # the order-keeping JSON DOM of the support requests and the help pages
  nlohmann-json3-dev
  # the second client of the support upload's peer and the loop beside its benchmark
  curl
  # a private session bus for the tests of the desktop save dialog
  dbus-daemon
  # what starts the console's elevated configuration copy (the polkit action's pkexec) and its check
  pkexec
  # the service manager's peers: systemd-analyze verify on the unit files, and a user manager of systemd
  # (systemd --user) in a private mount namespace (unshare)
  systemd util-linux mount
  # the machine's full name and IPv4 addresses beside which the list of plannings' peer check compares ours
  hostname iproute2
  # fonts and locale; the icon font's source and tools, to rebuild resources/OrnaFont.ttf
  # (munkres fills fonttools' choice that would otherwise bring SciPy, whose Boost 1.74
  # conflicts with the 1.81 above)
  fonts-liberation fonts-dejavu-core locales fonts-font-awesome python3-munkres python3-fonttools
  # the emoji font behind the standard one in the spell-checking input
  fonts-noto-color-emoji
  # PNG fixtures of the peer checks
  python3-pil
  # SMTP server of the mail client's peer check
  python3-aiosmtpd
  # SOAP client beside which the SOAP transport's peer check compares its headers
  python3-zeep
  # OAuth 2 token endpoint of the e-mail settings' peer check and end-to-end scenario
  python3-authlib python3-flask
  # reads back the QR code of the OAuth authorisation wait (its peer check and end-to-end scenario)
  zbar-tools
  # the anchor of the MIME benchmark (bench/bench_courriers_html.cpp) only: nothing else links it
  libgmime-3.0-dev
  # uconv: ICU's transliteration, the oracle of tests/peers/mail.py
  icu-devtools
  # ICU's collator from Python, the oracle of the users list's name and login orders (tests/peers/users_collation.py)
  python3-icu
  # proxy with Basic authentication of the HTTP client's peer check
  tinyproxy
  # the other evaluator of proxy scripts beside which their peer check compares our answers
  python3-pacparser
  # proxy with Digest authentication (digest_file_auth) of the configuration tests
  squid
  # lrelease, which compiles the anchor of the translation benchmark (Qt's QTranslator)
  qt6-l10n-tools
  # a process of another user that takes a local server's socket name (administered servers' test)
  socat
  # an X server, its clicks and window properties, its clipboard read back, a small window manager (the checks under X)
  xvfb xdotool x11-utils xclip openbox
  # the screenshots of the end-to-end scenarios under X
  imagemagick
  # peer of the telephone numbers
  python3-phonenumbers
  # peer of the spreadsheet column letters
  python3-openpyxl
  # peer of the host messages (documents built with elements left out)
  python3-lxml
  # peer of the list hints (the hint HTML read back as a browser recovers it)
  python3-html5lib
  # peer of the SAML metadata: identity-provider metadata and its store, the metadata schema
  python3-pysaml2 opensaml-schemas
  # peer of the HTML engine's word widths
  libharfbuzz-bin
  # peers of the HTML engine: table slots, and the review page beside a browser's rendering
  chromium
  # peer of the print-settings panel: a private print server with a PDF queue, and its clients
  cups-daemon cups-client printer-driver-cups-pdf
  # anchor of the smart search's benchmark (a fuzzy filter over the same lines)
  fzf
  # the directory source's peer and benchmark: a private directory server and ldapsearch; the
  # SASL GSSAPI module behind the bind with the session's Kerberos ticket
  slapd ldap-utils libsasl2-modules-gssapi-mit
  # the TCP service names of the port entry (/etc/services) and getent, which its peer reads them with
  netbase libc-bin
  # peer of the page drawing: the PDF pages it writes, read by poppler
  poppler-utils
  # the PDF targets' protection and producer (libqpdf); their peers read the files with qpdf and pypdf
  libqpdf-dev qpdf python3-pypdf
  # anchor of the PDF target's benchmark: cairo's PDF surface
  libcairo2-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $EUID -ne 0 ]]; then
    echo "Paquets manquants (lancer en root) : ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  # slapd installs without a directory of its own: the peers run theirs under a temporary folder
  echo "slapd slapd/no_configuration boolean true" | debconf-set-selections
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# French locale for the locale-dependent tests and the program itself
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  if [[ $EUID -eq 0 ]]; then
    sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  else
    echo "La locale fr_FR.UTF-8 manque (lancer en root)." >&2
    exit 1
  fi
fi
