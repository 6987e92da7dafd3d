# The support request from the main window: "Assistance" -> the support window -> "Contacter
# l'assistance par Email" (the capture: a picture put in the clipboard first) opens "Poser une question
# au service d'assistance"; the subject, the name, the e-mail, a phone number and a description with
# "Écran 1 & 2" and an emoji are typed and the capture ticked; "Envoyer" asks before the base goes with
# the request (refused here, so it goes without it), checks the Internet access
# against a local HTTPS test address and sends the request to a Python http.server stand-in of the
# support service (TLS, its authority trusted through the user's certificate store): the capture's PUT
# and the request's POST, whose HTML body Python's html.parser reads (escaped description, metas). The
# contact details are there at the next opening; no temporary folder of the request stays behind.
import glob
import html.parser
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import threading
import time
from console_e2e import Scenario, attendre

LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"
CLE = "CLE-E2E-" + "B2" * 16
SUJET = "Planning bloqué"
NOM = "Mme Durand"
EMAIL = "durand@lycee-hugo.fr"
ETABLISSEMENT = 'Lycée "<Hugo> & Fils"'
DESCRIPTION = "Écran 1 & 2 reste vide 😀\nDepuis ce matin."

s = Scenario("demande_assistance")
REGISTRE = sys.argv[5]
instance = f"e2e-demande-assistance-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
programme = os.path.abspath(s.console) + ".bin"
if not os.path.exists(programme):
    programme = os.path.abspath(s.console)
base = os.path.splitext(programme)[0] if programme.endswith(".bin") else programme
options = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", base.lstrip("/").replace("/", "#").replace(":", ""))

recues = []   # (method, path, headers, body)
verrou = threading.Lock()


class Service(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def corps(self):
        n = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(n) if n else b""

    def repondre(self, code, corps, type_mime="application/json"):
        corps = corps.encode()
        self.send_response(code)
        self.send_header("Content-Type", type_mime)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def do_GET(self):
        # the Internet check's test address
        self.repondre(200, "<html><body>ok</body></html>", "text/html")

    def do_HEAD(self):
        self.repondre(200, "", "text/html")

    def do_PUT(self):
        corps = self.corps()
        with verrou:
            recues.append(("PUT", self.path, dict(self.headers.items()), corps))
        nom = self.headers.get("X-Upload-Content-Name", "")
        self.repondre(200, json.dumps({"Statut": 0, "UploadStatus": 0, "NomFichier": nom, "IdentifiantFichier": "id-" + nom}))

    def do_POST(self):
        corps = self.corps()
        with verrou:
            recues.append(("POST", self.path, dict(self.headers.items()), corps))
        self.repondre(200, json.dumps({"Statut": 0}))


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


class LecteurCorps(html.parser.HTMLParser):
    """The metas, the title and the table rows of the request's HTML body, entities decoded."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.metas, self.cellules, self.titre, self.texte = {}, [], "", []
        self._dans = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta" and "name" in a:
            self.metas[a["name"]] = a.get("content")
        self._dans = tag

    def handle_endtag(self, tag):
        self._dans = None

    def handle_data(self, data):
        if self._dans == "title":
            self.titre += data
        elif self._dans in ("td", "b"):
            self.cellules.append(data.strip())
        self.texte.append(data)


def nettoyer():
    shutil.rmtree(commun, ignore_errors=True)
    for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
        shutil.rmtree(d, ignore_errors=True)
    shutil.rmtree(options, ignore_errors=True)


def dossiers_temporaires():
    return glob.glob(os.path.join(s.env["XDG_RUNTIME_DIR"], "*-VOR-*"))


serveur_http = None
try:
    nettoyer()
    for d in produits:
        os.makedirs(d, exist_ok=True)
    tls = s.tls_localhost_de_confiance("assistance")
    serveur_http = Serveur(("127.0.0.1", 0), Service)
    serveur_http.socket = tls.wrap_socket(serveur_http.socket, server_side=True)
    port_http = serveur_http.server_address[1]
    threading.Thread(target=serveur_http.serve_forever, daemon=True).start()
    adresse = f"https://localhost:{port_http}/assistance/v1/"

    # the machine's HTTP configuration tests this local address (no Internet here)
    os.makedirs(commun, exist_ok=True)
    with open(os.path.join(commun, "ConfigClientsHttp.xcfg"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?><ROOT VERSION="1"><Version1>'
                '<GenreConfigProxy>gcpSansProxy</GenreConfigProxy>'
                f'<UrlTest><Url>https://localhost:{port_http}/</Url></UrlTest>'
                '</Version1></ROOT>')
    os.chmod(os.path.join(commun, "ConfigClientsHttp.xcfg"), 0o660)
    # the support service's test address, and its access key in the user's own settings
    os.makedirs(options, exist_ok=True)
    with open(os.path.join(options, "Options CommunProduits.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Options><Boolean nom=\'VerifRegistreMenuVelloria\' val=\'0\'/>'
                "<Proprietes nom='CourrierAssistance'><Boolean nom='urltestactive' val='-1'/>"
                f"<String nom='urltest'>{adresse}</String></Proprietes></Options>\n")
    registre_utilisateur = os.path.join(s.env["XDG_CONFIG_HOME"], "VelloriaWorks", "registre.kv")
    os.makedirs(os.path.dirname(registre_utilisateur), exist_ok=True)
    r = subprocess.run([REGISTRE, registre_utilisateur, "", "write", "Software\\Velloria Works\\Options\\Options CommunProduits",
                        "CourrierAssistance.cleacces", CLE], capture_output=True, text=True, timeout=20)
    if not s.verifier(r.returncode == 0, f"clé d'accès non écrite : {r.stderr}"):
        raise SystemExit(1)

    suffixe = f"e2e{os.getpid()}"
    s.ecrire_parametres_console(suffixe, '<ControleurActiviteUtilisateur VERSION="1"><Delai>900</Delai>'
                                         "</ControleurActiviteUtilisateur>")
    serveur, port = s.lancer_serveur("essai")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port),
                               "-ForcerSuffixeXFCGApp", suffixe, "-instance", instance)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(1)
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
            time.sleep(0.5)
    g = s.geometrie(fenetre)
    s.capture("serveur_choisi")
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, g["WIDTH"] - 21, 13)
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
        time.sleep(0.8)
        s.cliquer(dialogue, 150, 34)
        s.touches(dialogue, "ctrl+a")
        s.taper(dialogue, LOGIN)
        s.touches(dialogue, "Tab")
        s.coller(dialogue, MOT_DE_PASSE)
        s.touches(dialogue, "Return")
        time.sleep(3)
    s.capture("deverrouille")

    # a screen print in the clipboard: what the capture attachment takes at the click
    ecran = os.path.join(s.tmp, "ecran.png")
    subprocess.run(["import", "-window", "root", ecran], env=s.env, timeout=20, check=True)
    # xclip stays to serve the clipboard: it must not hold the test's output open
    subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-i", ecran], env=s.env, timeout=10,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def cibles():
        r = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], env=s.env, timeout=10,
                           capture_output=True, text=True)
        return r.stdout.split()

    s.verifier(attendre(lambda: "image/png" in cibles(), 10), f"le presse-papiers n'offre pas l'image : {cibles()}")

    def ouvrir_assistance():
        # the "Assistance" button, left of the lock button; a click lost under load is made again
        connues = s.fenetres(console.pid)
        for essai in range(3):
            s.cliquer(fenetre, g["WIDTH"] - 93, 13)
            nouvelle = s.attendre_nouvelle_fenetre(console.pid, connues, delai=20)
            if nouvelle is not None:
                return nouvelle
        return None

    fiche = ouvrir_assistance()
    if not s.verifier(fiche is not None, "la fenêtre d'assistance ne s'ouvre pas"):
        raise SystemExit(1)
    time.sleep(1)
    s.capture("fenetre_assistance")
    gf = s.geometrie(fiche)
    def ouvrir_formulaire():
        # "Contacter l'assistance par Email", first of the personal services
        for essai in range(3):
            s.cliquer(fiche, int(gf["WIDTH"] * 0.17), int(gf["HEIGHT"] * 0.77))
            trouve = s.attendre_fenetre_titree(console.pid, "Poser une question au service d'assistance", delai=20)
            if trouve is not None:
                return trouve
        return None

    formulaire = ouvrir_formulaire()
    if not s.verifier(formulaire is not None, "le formulaire de demande ne s'ouvre pas"):
        raise SystemExit(1)
    time.sleep(1.5)
    s.capture("formulaire_ouvert")
    # each entry clicked, then filled (a key lost in a chain of Tabs would move every later entry):
    # places in the form, which is 600 wide. A click or a key can be lost under load: the entries the
    # request keeps in the user's registry when they are left are read back there and made again.
    def saisir(x, y, texte, coller=True):
        s.cliquer(formulaire, x, y)
        time.sleep(0.5)
        s.touches(formulaire, "ctrl+a")
        if coller:
            s.coller(formulaire, texte)
        else:
            s.taper(formulaire, texte)
        time.sleep(0.3)

    def valeurs_registre():
        """The values of the request's key in the user's registry file (UTF-16 text in hexadecimal)."""
        valeurs, dans = {}, False
        try:
            with open(registre_utilisateur, encoding="utf-8", errors="replace") as f:
                for ligne in f:
                    ligne = ligne.rstrip("\n")
                    if ligne.startswith("K "):
                        dans = "InfoCourrierAssistance" in ligne
                    elif dans and ligne.startswith("V ") and " =" in ligne:
                        tete, hexa = ligne.rsplit(" =", 1)
                        nom = tete.split(" ", 2)[2].lstrip("=")
                        valeurs[nom] = bytes.fromhex(hexa).decode("utf-16-le", "replace").split("\0")[0]
        except (OSError, ValueError):
            pass
        return valeurs

    # the subject: the entry that has the focus at the opening
    s.coller(formulaire, SUJET)
    entrees = [("NomExpediteur", 341, 60, NOM, True), ("NomEtablissement", 341, 112, ETABLISSEMENT, True),
               ("TelephoneIndicatif", 49, 151, "33", False), ("Telephone", 116, 151, "0102030405", False)]
    a_faire = entrees
    for passage in range(4):
        for nom, x, y, texte, coller in a_faire:
            saisir(x, y, texte, coller)
        if passage == 0:
            saisir(341, 86, EMAIL)
        # leaving the last entry writes it
        s.cliquer(formulaire, 341, 86)
        time.sleep(1)
        lues = valeurs_registre()
        a_faire = [e for e in entrees if lues.get(e[0]) != e[3]]
        if not a_faire:
            break
        print(f"entrées refaites : {[e[0] for e in a_faire]} ({lues})")
    s.verifier(not a_faire, f"entrées non gardées : {[e[0] for e in a_faire]}")
    s.capture("coordonnees_saisies")
    saisir(289, 335, DESCRIPTION)
    # the capture's box, ticked: its look on the screen must change, else the click was lost
    def vue_case():
        s.xdotool("mousemove", "--window", formulaire, "140", "456")
        time.sleep(0.4)
        position = dict(p.split(":") for p in s.xdotool("getmouselocation").split() if ":" in p)
        x, y = int(position["x"]) - 8, int(position["y"]) - 8
        return subprocess.run(["import", "-window", "root", "-crop", f"16x16+{x}+{y}", "rgb:-"], env=s.env,
                              capture_output=True, timeout=20).stdout

    for essai in range(3):
        avant = vue_case()
        s.cliquer(formulaire, 140, 456)
        time.sleep(0.5)
        if vue_case() != avant:
            break
        print("case de la capture recliquée")
    s.capture("description_et_capture")

    # "Envoyer": the Internet check against the local test address, then the upload and the request
    connues = s.fenetres(console.pid)
    poste = lambda: [r for r in list(recues) if r[0] == "POST"]  # noqa: E731
    gfo = s.geometrie(formulaire)
    # "Envoyer", left of "Annuler" at the bottom right; a click lost under load is given again
    consentement_demande = False
    for essai in range(3):
        s.cliquer(formulaire, gfo["WIDTH"] - 153, gfo["HEIGHT"] - 23)
        if not attendre(lambda: poste() or [f for f in s.fenetres(console.pid) if f not in connues], 25):
            s.capture("envoyer_sans_effet")
            continue
        # the base is attached only with the administrator's word: refused here, the request goes without it
        consentement = s.fenetre_titree("Confirmation", 3)
        if consentement is not None:
            consentement_demande = True
            time.sleep(0.5)
            s.capture("consentement_base")
            if not s.repondre(consentement, "Escape"):
                s.repondre(consentement, "alt+n")
        if attendre(lambda: poste(), 5) or formulaire not in s.fenetres(console.pid):
            break
        # a box about a missing or malformed entry: a paste lost under load; the e-mail and the
        # description are given again
        s.capture("saisie_perdue")
        for f in [f for f in s.fenetres(console.pid) if f not in connues]:
            s.touches(f, "Return")
        time.sleep(1)
        saisir(341, 86, EMAIL)
        saisir(289, 335, DESCRIPTION)
        connues = s.fenetres(console.pid)
    s.verifier(consentement_demande, "la base est jointe sans question")
    debut = time.monotonic()
    if not s.verifier(attendre(lambda: poste(), 90), "le service d'assistance n'a reçu aucune demande"):
        s.capture("demande_non_recue")
    print(f"demande reçue {time.monotonic() - debut:.1f} s après « Envoyer »")
    resultat = s.attendre_nouvelle_fenetre(console.pid, connues, delai=30)
    time.sleep(1)
    s.capture("demande_envoyee")
    if resultat is not None and resultat != formulaire:
        # the request and its folder are released once this box is closed: again when the key was lost
        for touche in ("Return", "Return", "Escape"):
            if resultat not in s.fenetres(console.pid):
                break
            s.touches(resultat, touche)
            attendre(lambda: resultat not in s.fenetres(console.pid), 4)
        s.verifier(resultat not in s.fenetres(console.pid), "la boîte de fin de la demande ne se ferme pas")
        time.sleep(1)
    s.verifier(formulaire not in s.fenetres(console.pid), "le formulaire est resté ouvert")
    depots = [r for r in recues if r[0] == "PUT"]
    if s.verifier(len(depots) == 1, f"dépôts reçus : {[(r[1], r[2].get('X-Upload-Content-Name')) for r in depots]}"):
        methode, chemin, entetes, corps = depots[0]
        s.verifier(chemin == "/assistance/v1/Upload", f"adresse du dépôt : {chemin}")
        s.verifier(entetes.get("X-Upload-Content-Name") == "CaptureEcran.png", f"nom du dépôt : {entetes}")
        s.verifier(corps.startswith(b"\x89PNG"), "la capture n'est pas un PNG")
        s.verifier(entetes.get("Api-Key") == CLE, "clé d'accès absente du dépôt")
    if poste():
        methode, chemin, entetes, corps = poste()[0]
        s.verifier(chemin == "/assistance/v1/Mail", f"adresse de la demande : {chemin}")
        demande = json.loads(corps)
        with open(os.path.join(s.captures, "demande.json"), "w", encoding="utf-8") as f:
            json.dump(demande, f, ensure_ascii=False, indent=1)
        sujet = demande.get("Sujet", "")
        s.verifier(sujet.endswith(" - VOR - " + SUJET) and sujet.startswith("MERIDAL - Client : "), f"sujet : {sujet!r}")
        s.verifier(demande.get("AdresseExpediteur") == EMAIL, f"expéditeur : {demande.get('AdresseExpediteur')!r}")
        s.verifier(demande.get("AdresseDestinataire") == "assistance.meridal@velloriaworks.fr",
                   f"destinataire : {demande.get('AdresseDestinataire')!r}")
        corps_html = demande.get("Corps", "")
        s.verifier("&Eacute;cran 1 &amp; 2" in corps_html, "description non échappée")
        s.verifier("&#128512;" in corps_html, "l'émoji n'a pas sa référence numérique")
        lecteur = LecteurCorps()
        lecteur.feed(corps_html)
        s.verifier(lecteur.metas.get("etablissement") == ETABLISSEMENT, f"méta etablissement : {lecteur.metas.get('etablissement')!r}")
        s.verifier(lecteur.metas.get("langue_logiciel") == "fr-FR" and lecteur.metas.get("pays_distribution") == "FR",
                   f"métas : {lecteur.metas}")
        s.verifier(ETABLISSEMENT in lecteur.cellules and NOM in lecteur.cellules, f"cellules : {lecteur.cellules}")
        s.verifier("Écran 1 & 2 reste vide 😀" in "".join(lecteur.texte), "description relue autrement")
        s.verifier(sujet == lecteur.titre, f"titre : {lecteur.titre!r}")
        pieces = [p.get("Nom") for p in demande.get("PiecesJointes", [])]
        s.verifier(pieces == ["CaptureEcran.png"], f"pièces jointes : {demande.get('PiecesJointes')}")
    s.verifier(attendre(lambda: not dossiers_temporaires(), 10), f"dossiers temporaires restés : {dossiers_temporaires()}")

    # the contact details at the next opening
    if fiche not in s.fenetres(console.pid):
        fiche = ouvrir_assistance()
        time.sleep(1)
    if s.verifier(fiche is not None, "la fenêtre d'assistance ne se rouvre pas"):
        formulaire = ouvrir_formulaire()
        if s.verifier(formulaire is not None, "le formulaire ne se rouvre pas"):
            time.sleep(1.5)
            s.capture("formulaire_rouvert")
            # the store writes each value's UTF-16 bytes in hexadecimal
            with open(registre_utilisateur, "rb") as f:
                contenu = f.read()
            # (the establishment is not among them: with a base loaded on the server, the one it names is kept)
            for valeur in (NOM, "0102030405"):
                s.verifier(valeur.encode("utf-16-le").hex().encode() in contenu.lower(),
                           f"{valeur!r} non gardé dans le registre de l'utilisateur")
            s.verifier(dossiers_temporaires() != [], "aucun dossier temporaire pendant la demande")
            s.touches(formulaire, "Escape")
            time.sleep(1)
            if formulaire in s.fenetres(console.pid):
                gfo = s.geometrie(formulaire)
                s.cliquer(formulaire, gfo["WIDTH"] - 57, gfo["HEIGHT"] - 23)
            time.sleep(1)
            s.verifier(formulaire not in s.fenetres(console.pid), "« Annuler » ne ferme pas le formulaire")
            s.verifier(len(poste()) == 1, "« Annuler » a envoyé une demande")
            s.verifier(attendre(lambda: not dossiers_temporaires(), 10), "dossier temporaire resté après « Annuler »")
            s.capture("formulaire_annule")
    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    try:
        if serveur_http:
            serveur_http.shutdown()
        s.terminer()
    finally:
        # also after a failed run, which ends the script in terminer
        nettoyer()
