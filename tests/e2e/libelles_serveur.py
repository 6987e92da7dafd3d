# A server's labels changed from its entry in the bar: a right click, "Modifier les libellés ...", the
# login of the locked server, a new name and description typed and "Valider": the server's call journal
# holds AffecterLibelles with them and the bar shows the new name; a refusal scripted on the server is
# shown in a box without caption and the labels dialog is gone.
import os
import shutil
import time
from console_e2e import Scenario

NOM, DESCRIPTION = "Lycée Victor-Hugo", "Bâtiment B"
REFUS = "Ce nom est déjà utilisé par un autre serveur"
TITRE_LIBELLES = "Saisie des libellés du serveur"


def fichier_options(console):
    """The console's option file "Options Admin Serveur" in its internal data folder (the machine's
    common data, then the executable's path with "#" for "/")."""
    nom = os.path.join(os.path.dirname(os.path.abspath(console)), os.path.splitext(os.path.basename(console))[0])
    dossier = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom.lstrip("/").replace("/", "#"))
    return dossier, os.path.join(dossier, "Options Admin Serveur.xml")


s = Scenario("libelles_serveur")
dossier_options, options = fichier_options(s.console)
try:
    script = os.path.join(s.tmp, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(f'erreur IServiceAdministrationApplicatifServeur.AffecterLibelles 2 EExceptionSerialisable message="{REFUS}"\n')
    serveur, port = s.lancer_serveur("essai", "login", "script=" + script)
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
    entree = (45, g.get("HEIGHT", 800) // 5 + 30)

    def ouvrir_dialogue(connues):
        s.xdotool("mousemove", "--window", fenetre, str(entree[0]), str(entree[1]), "click", "3")
        time.sleep(0.8)
        s.capture("menu_entree")
        s.xdotool("key", "Down", "Return")
        return s.attendre_nouvelle_fenetre(console.pid, connues)

    def appels():
        if not os.path.exists(journal):
            return []
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith("IServiceAdministrationApplicatifServeur.AffecterLibelles")]

    # locked: the identification dialog first
    connues = s.fenetres(console.pid)
    login = ouvrir_dialogue(connues)
    if s.verifier(login is not None, "ni identification ni libellés après « Modifier les libellés ... »"):
        if s.titre(login) != TITRE_LIBELLES:
            time.sleep(0.5)
            s.capture("identification")
            s.touches(login, "ctrl+a")
            s.xdotool("type", "--delay", "30", "Marie.Dupont")
            s.touches(login, "Tab")
            s.xdotool("type", "--delay", "30", "Été 2024!")
            s.capture("identification_remplie")
            s.touches(login, "Return")
            libelles = s.attendre_fenetre(console.pid, TITRE_LIBELLES)
        else:
            libelles = login
        if s.verifier(libelles is not None, "le dialogue des libellés ne s'ouvre pas"):
            time.sleep(0.5)
            s.capture("libelles")
            s.touches(libelles, "ctrl+a")
            s.xdotool("type", "--delay", "30", NOM)
            s.touches(libelles, "Tab", "ctrl+a")
            s.xdotool("type", "--delay", "30", DESCRIPTION)
            s.capture("libelles_saisis")
            s.touches(libelles, "Return")
            time.sleep(2)
            attendu = f'IServiceAdministrationApplicatifServeur.AffecterLibelles ANom="{NOM}" ADescriptif="{DESCRIPTION}"'
            s.verifier(appels() == [attendu], f"journal du serveur : {appels()}")
            s.verifier(libelles not in s.fenetres(console.pid), "le dialogue des libellés reste ouvert")
            s.capture("nouveau_nom_dans_la_barre")

    # the server refuses the second change: its message in a box, the dialog gone
    connues = s.fenetres(console.pid)
    libelles = ouvrir_dialogue(connues)
    if s.verifier(libelles is not None and s.titre(libelles) == TITRE_LIBELLES, "second dialogue des libellés absent"):
        s.touches(libelles, "ctrl+a")
        s.xdotool("type", "--delay", "30", "Collège Jean-Moulin")
        s.touches(libelles, "Return")
        boite = s.attendre_nouvelle_fenetre(console.pid, connues + [libelles])
        if s.verifier(boite is not None, "aucune boîte pour le refus du serveur"):
            time.sleep(0.8)
            s.capture("refus")
            s.verifier(TITRE_LIBELLES not in s.titre(boite), f"titre de la boîte : {s.titre(boite)!r}")
            s.touches(boite, "Return")
            time.sleep(1)
        s.verifier(len(appels()) == 2, f"journal du serveur : {appels()}")
        s.verifier(s.attendre_fenetre(console.pid, TITRE_LIBELLES, delai=1) is None, "le dialogue des libellés reste ouvert")
        s.capture("apres_refus")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    # the folder of the scenario's own copy of the console goes whole; the build's console keeps its own
    if os.path.abspath(s.console).startswith(s.tmp):
        shutil.rmtree(dossier_options, ignore_errors=True)
    elif os.path.exists(options):
        os.remove(options)
    s.terminer()
