# The Debian packages of the programs and Python modules the peers use, as scripts/install-deps.sh
# installs them (tests/peers/paquets_requis.py checks this table against it). Every peer runs
# through this file (python3 paquets.py <script> <arguments>...): a program or a module it needs
# and does not find fails it with the package that brings it. requis() gives a program's path the
# same way, for a script that looks for it before it starts.
import os
import runpy
import shutil
import sys
import traceback

# program or module -> Debian package
PROGRAMMES = {
    "openssl": "openssl",
    "curl": "curl",
    "xmllint": "libxml2-utils",
    "xmlsec1": "xmlsec1",
    "hunspell": "hunspell",
    "tinyproxy": "tinyproxy",
    "slapd": "slapd",
    "slapadd": "slapd",
    "ldapsearch": "ldap-utils",
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "xclip": "xclip",
    "openbox": "openbox",
    "hb-shape": "libharfbuzz-bin",
    "chromium": "chromium",
    "cupsd": "cups-daemon",
    "lpadmin": "cups-client",
    "lpstat": "cups-client",
    "xdg-user-dir": "xdg-user-dirs",
    "socat": "socat",
    "dbus-daemon": "dbus-daemon",
    "import": "imagemagick",
    "getent": "libc-bin",
    "pdfinfo": "poppler-utils",
    "pdftoppm": "poppler-utils",
    "pdftotext": "poppler-utils",
    "pdffonts": "poppler-utils",
    "qpdf": "qpdf",
    "uconv": "icu-devtools",
    "systemd-analyze": "systemd",
    "systemctl": "systemd",
    "hostname": "hostname",
    "ip": "iproute2",
    "unshare": "util-linux",
    "mount": "mount",
    "zbarimg": "zbar-tools",
}
MODULES = {
    "cryptography": "python3-cryptography",
    "crcmod": "python3-crcmod",
    "saml2": "python3-pysaml2",
    "phonenumbers": "python3-phonenumbers",
    "lxml": "python3-lxml",
    "aiosmtpd": "python3-aiosmtpd",
    "zeep": "python3-zeep",
    "authlib": "python3-authlib",
    "flask": "python3-flask",
    "PIL": "python3-pil",
    "openpyxl": "python3-openpyxl",
    "html5lib": "python3-html5lib",
    "icu": "python3-icu",
    "fontTools": "python3-fonttools",
    "pacparser": "python3-pacparser",
    "pypdf": "python3-pypdf",
}


def absent(quoi, nom, table):
    paquet = table.get(nom)
    if paquet:
        return f"{quoi} {nom} absent : paquet Debian {paquet}, que scripts/install-deps.sh installe"
    return f"{quoi} {nom} absent : ajouter son paquet Debian à scripts/install-deps.sh et à tests/peers/paquets.py"


def requis(programme):
    """The path of a program the script needs; without it the script fails naming its package."""
    chemin = shutil.which(programme) or shutil.which(programme, path="/usr/sbin:/sbin")
    if not chemin:
        print(absent("programme", programme, PROGRAMMES), file=sys.stderr)
        sys.exit(1)
    return chemin


if __name__ == "__main__":
    script = sys.argv[1]
    sys.argv = sys.argv[1:]
    try:
        runpy.run_path(script, run_name="__main__")
    except FileNotFoundError as e:
        # raised where subprocess starts a program (by its name or its full path), not by a file
        # the script opens
        t = e.__traceback__
        while t.tb_next:
            t = t.tb_next
        if e.filename and os.path.basename(t.tb_frame.f_code.co_filename) == "subprocess.py":
            traceback.print_exc()
            print(absent("programme", os.path.basename(str(e.filename)), PROGRAMMES), file=sys.stderr)
            sys.exit(1)
        raise
    except ModuleNotFoundError as e:
        nom = (e.name or "").split(".")[0]
        traceback.print_exc()
        print(absent("module Python", nom, MODULES), file=sys.stderr)
        sys.exit(1)
