# The labels of a server from its entry in the bar, as this console offers them: its customisation hides
# "Modifier les libellés ..." (the labels dialog is reached only where a product shows the item), so a
# right click on the entry offers "Supprimer" alone; the first item asks the removal's question, which is
# declined, and no label goes to the server (its call journal holds no AffecterLibelles).
import os
import shutil
import time
from console_e2e import Scenario


def fichier_options(console):
    """The console's option file "Options Admin Serveur" in its internal data folder (the machine's
    common data, then the executable's path with "#" for "/")."""
    nom = os.path.join(os.path.dirname(os.path.abspath(console)), os.path.splitext(os.path.basename(console))[0])
    dossier = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom.lstrip("/").replace("/", "#"))
    return dossier, os.path.join(dossier, "Options Admin Serveur.xml")


s = Scenario("libelles_serveur")
dossier_options, options = fichier_options(s.console)
try:
    serveur, port = s.lancer_serveur("essai", "login")
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    # one server: the bar shows only when forced (the console's own option)
    os.makedirs(dossier_options, exist_ok=True)
    with open(options, "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(3)
    s.capture("barre")
    g = s.geometrie(fenetre)
    # the server's entry: the bar's only entry, a fifth of the way down its column
    x, y = 45, g.get("HEIGHT", 800) // 5 + 30

    connues = s.fenetres(console.pid)
    s.xdotool("mousemove", "--window", fenetre, str(x), str(y), "click", "3")
    time.sleep(0.8)
    s.capture("menu_sans_libelles")
    # the first item is the removal: its question comes, declined
    s.xdotool("key", "Down", "Return")
    question = s.attendre_nouvelle_fenetre(console.pid, connues, delai=10)
    if s.verifier(question is not None, "le premier élément du menu n'est pas « Supprimer »"):
        time.sleep(0.8)
        s.capture("question_suppression")
        s.verifier("Saisie des libellés" not in s.titre(question), "le dialogue des libellés s'est ouvert")
        s.touches(question, "Escape")
        time.sleep(1.5)
    titres = [s.titre(f) for f in s.fenetres(console.pid)]
    s.verifier(not any("Saisie des libell" in t for t in titres), f"le dialogue des libellés s'est ouvert : {titres}")
    appels = []
    if os.path.exists(journal):
        with open(journal, encoding="utf-8") as f:
            appels = [l for l in f if "AffecterLibelles" in l]
    s.verifier(not appels, f"des libellés sont partis au serveur : {appels}")
    s.capture("serveur_garde")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    # the folder of the scenario's own copy of the console goes whole; the build's console keeps its own
    if os.path.abspath(s.console).startswith(s.tmp):
        shutil.rmtree(dossier_options, ignore_errors=True)
    elif os.path.exists(options):
        os.remove(options)
    s.terminer()
