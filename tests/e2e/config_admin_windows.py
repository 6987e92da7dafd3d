# The elevated configuration mode. A pkexec of the scenario, first on PATH, runs what it is given (the
# tests run as root, with no polkit agent). The console, root here, shows the window of Configuration →
# "Administration des paramètres Windows ..." in its own process, with its pages. The program started
# as pkexec starts it, with a request that reserves a prefix: the reservation is in the store when the
# window closes. Its three pages, then the same run as a user without root: read-only, and the notice
# says so. A stop byte on the copy's standard input ends it; so does the end of the pipe (its console
# killed). The services page lists a unit of the product family through a recording systemctl.
import os
import stat
import subprocess
import sys
import time
from console_e2e import Scenario

s = Scenario("config_admin_windows", commun_propre=True)
avant = ""
dossier_cree = None
MAGASIN = "/etc/velloria/http-config.json"
UNITES = "/etc/systemd/system"


def magasin():
    try:
        with open(MAGASIN, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def requete(titre, prefixe=""):
    """The request's text form: both pages, the title and the prefix to reserve."""
    e = ["CAW3", "0", "0", "03", titre, "0", "", "0", prefixe, "", "", "GASW_Aucune"] + [""] * 8
    return "".join(x.replace("\\", "\\\\").replace(";", "\\;") + ";" for x in e)


def ecrire_programme(chemin, corps):
    with open(chemin, "w") as f:
        f.write("#!/bin/sh\n" + corps)
    os.chmod(chemin, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)


def en_vie(pid):
    """Running, neither gone nor a zombie waiting for its new parent."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def sockets_en_ecoute(pid):
    """The listening sockets among the process's descriptors (Unix ones from /proc/net/unix, TCP ones)."""
    inodes = set()
    dossier = f"/proc/{pid}/fd"
    for fd in os.listdir(dossier):
        try:
            cible = os.readlink(os.path.join(dossier, fd))
        except OSError:
            continue
        if cible.startswith("socket:["):
            inodes.add(cible[8:-1])
    ecoute = []
    with open("/proc/net/unix") as f:
        for ligne in f.readlines()[1:]:
            champs = ligne.split()
            if len(champs) >= 7 and champs[3] == "00010000" and champs[6] in inodes:
                ecoute.append(" ".join(champs[7:]) or champs[6])
    for fichier in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(fichier) as f:
            for ligne in f.readlines()[1:]:
                champs = ligne.split()
                if champs[3] == "0A" and champs[9] in inodes:
                    ecoute.append(champs[1])
    return ecoute


try:
    programme = s.console + ".bin"
    outils = os.path.join(s.tmp, "outils")
    os.makedirs(outils)
    ecrire_programme(os.path.join(outils, "pkexec"), 'echo "$@" >> "$0.journal"\nexec "$@"\n')
    # systemctl of the scenario: every state is "stopped", nothing is changed
    ecrire_programme(os.path.join(outils, "systemctl"),
                     'echo "$@" >> "$0.journal"\n'
                     'case "$*" in *show*) printf "LoadState=loaded\\nActiveState=inactive\\nSubState=dead\\n'
                     'ExecMainCode=0\\nExecMainStatus=0\\nUnitFileState=enabled\\n";; esac\nexit 0\n')
    s.env["PATH"] = outils + ":" + s.env["PATH"]
    unite = os.path.join(UNITES, f"VelloriaE2E{os.getpid()}1Service1A.service")
    if os.path.isdir(UNITES):
        with open(unite, "w") as f:
            f.write("[Unit]\nDescription=Velloria - Serveur d'essai e2e\nX-Velloria-Description=Le serveur de données "
                    "d'essai\n\n[Service]\nExecStart=\"/opt/vw/bin/serveur\" \"-svc\"\n")
        s.fichiers.append(unite)
    # the store's folder, as an installation makes it
    if not os.path.isdir(os.path.dirname(MAGASIN)):
        os.makedirs(os.path.dirname(MAGASIN), mode=0o755)
        dossier_cree = os.path.dirname(MAGASIN)
    avant = magasin()
    if not os.path.exists(MAGASIN):
        s.fichiers.append(MAGASIN)
    prefixe = f"http://+:8085/e2e-{os.getpid()}/"

    # 1. the console (root here), a local data server shown: Configuration → "Administration des
    # paramètres Windows ..." in the console's own process
    s.lancer_serveur_local("essai", "Lycée e2e")
    console = s.lancer_console()
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    dans_console = None
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(4)
        s.touches(fenetre, "alt+f", "Right")
        s.capture("menu_configuration")
        s.touches(fenetre, "Escape", "Escape")
        # the entry sits first, or after "Configuration HTTP..." and its separator
        for bas in range(1, 4):
            connues = s.fenetres(console.pid)
            s.touches(fenetre, "alt+f", "Right", *(["Down"] * bas))
            if bas == 1:
                s.capture("entree_parametres_windows")
            s.touches(fenetre, "Return")
            dans_console = s.attendre_nouvelle_fenetre(console.pid, connues, delai=6)
            if dans_console is None or "Administration des param" in s.titre(dans_console):
                break
            s.touches(dans_console, "Escape")
            time.sleep(1)
        if s.verifier(dans_console is not None and "Administration des param" in s.titre(dans_console),
                      "la fenêtre de configuration ne s'ouvre pas depuis le menu"):
            time.sleep(1)
            s.capture("fenetre_dans_la_console")
            s.verifier(not os.path.exists(os.path.join(outils, "pkexec.journal")), "une console root a lancé pkexec")
            s.touches(dans_console, "Escape")
            time.sleep(1)
            s.verifier(dans_console not in s.fenetres(console.pid), "la fenêtre de configuration ne se ferme pas")
        s.verifier(console.poll() is None, "la console s'est arrêtée")

    # 2. the copy as pkexec starts it, with a prefix to reserve
    copie = s.lancer(["pkexec", programme, "CONFIG_ADMIN_WINDOWS", requete("Réservation e2e", prefixe)], stdin=subprocess.PIPE)
    fen = s.attendre_fenetre(copie.pid, "Réservation e2e")
    if s.verifier(fen is not None, "la copie élevée n'affiche pas sa fenêtre"):
        time.sleep(1.5)
        s.capture("reservation_faite")
        s.verifier(prefixe in magasin(), "le préfixe n'est pas dans le magasin des réservations")
        # the notice, then the pages one after the other
        for avis in s.fenetres(copie.pid):
            if avis != fen:
                s.touches(avis, "Return")
        time.sleep(0.8)
        s.capture("page_reservations")
        # the list's creation line: its in-place entry opens on "http://+:80/", Enter reserves
        seconde = f"http://+:80/e2e-ligne-{os.getpid()}/"
        s.cliquer(fen, 117, 110)
        time.sleep(0.8)
        s.capture("ligne_de_creation")
        s.taper(fen, f"e2e-ligne-{os.getpid()}/")
        s.capture("ligne_de_creation_saisie")
        s.touches(fen, "Return")
        time.sleep(1)
        s.verifier(seconde in magasin(), "la ligne de création n'a pas réservé le préfixe saisi")
        s.capture("ligne_de_creation_reservee")
        for avis in s.fenetres(copie.pid):
            if avis != fen:
                s.touches(avis, "Return")
        time.sleep(0.5)
        s.touches(fen, "ctrl+Tab")
        time.sleep(0.5)
        s.capture("page_liaisons")
        s.touches(fen, "ctrl+Tab")
        time.sleep(0.5)
        s.capture("page_services")
        # the services' actions are the list's pop-up menu (root only): a right click on the first row
        s.xdotool("mousemove", "--window", fen, "205", "109", "click", "3")
        time.sleep(0.8)
        s.capture("menu_services")
        # to the menu, which holds the keyboard (activating the window first would close the window)
        s.xdotool("key", "Escape")
        time.sleep(0.5)
        journal = os.path.join(outils, "systemctl.journal")
        if os.path.isdir(UNITES):
            s.verifier(os.path.exists(journal) and "VelloriaE2E" in open(journal).read(),
                       "la page des services n'a pas lu l'unité de la famille")
        # "Fermer", bottom right (a selected row keeps Escape for the list)
        g = s.geometrie(fen)
        s.cliquer(fen, g.get("WIDTH", 980) - 46, g.get("HEIGHT", 600) - 20)
        s.verifier(s.attendre_fin(copie, 15), "la copie ne se termine pas à la fermeture de sa fenêtre")
    s.verifier(prefixe in magasin(), "le préfixe n'est plus dans le magasin après la fermeture")

    # 3. a stop byte, then the end of the pipe, each ends a waiting copy; neither makes a socket
    for maniere in ("octet", "fin"):
        c = s.lancer([programme, "CONFIG_ADMIN_WINDOWS"], stdin=subprocess.PIPE)
        f = s.attendre_fenetre(c.pid, "console-admin")
        if s.verifier(f is not None, f"la copie ({maniere}) n'affiche pas sa fenêtre"):
            time.sleep(1)
            if maniere == "octet":
                s.capture("sans_requete_deux_pages")
                s.verifier(s.titre(f) == os.path.basename(programme), "le titre n'est pas le nom de l'exécutable")
            ecoute = sockets_en_ecoute(c.pid)
            if maniere == "octet":
                c.stdin.write("S")
                c.stdin.flush()
            else:
                c.stdin.close()
            s.verifier(s.attendre_fin(c, 15), f"la copie ne s'arrête pas ({maniere})")
            s.verifier(not ecoute, f"la copie écoute sur une socket : {ecoute}")

    # the console that holds the pipe killed with SIGKILL: the end of the pipe ends the copy
    gardien = s.lancer([sys.executable, "-c",
                        "import subprocess, sys, time\n"
                        "p = subprocess.Popen([sys.argv[1], 'CONFIG_ADMIN_WINDOWS'], stdin=subprocess.PIPE)\n"
                        "print(p.pid, flush=True)\ntime.sleep(600)\n", programme])
    pid_copie = int(gardien.stdout.readline().strip() or 0)
    fg = s.attendre_fenetre(pid_copie, "console-admin") if pid_copie else None
    if s.verifier(fg is not None, "la copie du gardien n'affiche pas sa fenêtre"):
        time.sleep(1)
        os.kill(gardien.pid, 9)
        fin = time.monotonic() + 15
        while time.monotonic() < fin and en_vie(pid_copie):
            time.sleep(0.2)
        vivante = en_vie(pid_copie)
        s.verifier(not vivante, "la copie survit à sa console tuée par SIGKILL")
        if vivante:
            os.kill(pid_copie, 9)

    # 4. the same window for a user without root: read-only, the notice says so
    if os.geteuid() == 0:
        env = dict(s.env)
        env["XDG_RUNTIME_DIR"] = "/tmp"
        env["HOME"] = "/tmp"
        for v in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env.pop(v, None)
        # the built program: the scenario's copy lies in a folder of root's only
        binaire = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "console-admin.bin")
        # the group of the machine's lock folder stands for the product's group of an installation
        groupe = os.stat("/run/lock/velloria").st_gid if os.path.isdir("/run/lock/velloria") else 65534
        env_root, s.env = s.env, env
        u = s.lancer(["setpriv", "--reuid=nobody", f"--regid={groupe}", "--clear-groups", binaire, "CONFIG_ADMIN_WINDOWS",
                      requete("Consultation e2e", "http://+:8086/jamais/")], stdin=subprocess.PIPE)
        s.env = env_root
        u.args = [binaire]
        fu = s.attendre_fenetre(u.pid, "Consultation e2e")
        if s.verifier(fu is not None, "la copie sans root n'affiche pas sa fenêtre"):
            time.sleep(1.5)
            s.capture("sans_root_lecture_seule")
            s.verifier(len(s.fenetres(u.pid)) >= 2, "aucun avis de lecture seule")
            s.verifier("http://+:8086/jamais/" not in magasin(), "un utilisateur sans root a réservé un préfixe")
            for avis in s.fenetres(u.pid):
                if avis != fu:
                    s.touches(avis, "Return")
            time.sleep(0.5)
            s.capture("sans_root_pages")
finally:
    s.terminer()
    # a store that was there before gets its content back
    if avant:
        with open(MAGASIN, "w", encoding="utf-8") as f:
            f.write(avant)
    if dossier_cree and not os.listdir(dossier_cree):
        os.rmdir(dossier_cree)
