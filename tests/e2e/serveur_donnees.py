# A data server in the running console: its entry in the bar, its login in the identification
# dialog (the console then reads the server's user base and opens its session as the login's
# user), its tabs active as the planning's state says (a remote server has no remote-administration
# page), and the planning put into service from the entity's menu "Planning": the server's journal
# receives the call with every check asked, the diode turns green. Stopping with connected users
# asks first: No (Escape, then Enter on the focused "Non") leaves it in service, Yes (Enter on the
# default button) calls again with the clients' check dropped and the same reason (4). Put into
# service again, then the server loses its controller: the test controller's process, to which the
# test data server holds its own link, is killed; the publication's pages go inactive, the
# connected users' stay; the controller started again, the server links to it again and they come
# back.
# Stopped, then two refusals of the server: read-only backups (told, not tried again, still stopped)
# and a base badly placed (told once, tried again without that check: in service).
# Each step waits on what the screen shows, never on a fixed delay alone.
import os
import sys
import time
from console_e2e import Scenario, attendre, PUBLICATION, AFFECTATION, CONNECTES, SAUVEGARDES

CONTROLEUR = sys.argv[5]

s = Scenario("serveur_donnees")
verte, onglet_actif, etat = s.verte, s.onglet_actif, s.etat


def liens():
    """The controller's notes of the data servers' links ("lien essai", "fin essai"), this run's and the
    runs before it, in order."""
    try:
        with open(os.path.join(s.tmp, "controleur", "controleur.liens"), encoding="utf-8") as f:
            return [l.strip() for l in f]
    except OSError:
        return []


def appels(operation):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith("IServiceASPublicationServeurMD." + operation + " ")]
    except OSError:
        return []


try:
    script = os.path.join(s.tmp, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        # the first three stops meet two connected users
        f.write("".join(f"erreur IServiceASPublicationServeurMD.ArreterMiseEnService {n} "
                        "EErreurArretMiseEnServiceClientsConnectes serveur=Lycée clients=2\n" for n in (1, 2, 3)))
        # the third putting into service meets read-only backups, the fourth a base badly placed
        f.write("erreur IServiceASPublicationServeurMD.MettreEnService 3 EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule "
                "message=\"Sauvegardes en lecture seule\" titre=Planning\n"
                "erreur IServiceASPublicationServeurMD.MettreEnService 4 EErreurMiseEnServiceEmplacementBaseInaproprie "
                "message=\"Base mal placée\" titre=Planning\n")
    # the controller first, the data server linked to it as it starts
    fichier_lien = os.path.join(s.tmp, "lien_controleur")
    controleur, _ = s.lancer_controleur(CONTROLEUR, "Hiver2026", "lien-serveurs=" + fichier_lien)
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "script=" + script,
                                     "lien-controleur=" + fichier_lien)
    dossier_serveur = os.path.join(s.tmp, "serveur")
    journal = os.path.join(dossier_serveur, "essai.journal")
    s.verifier(attendre(lambda: "lien essai" in liens(), 10), f"le serveur ne se lie pas au contrôleur : {liens()}")
    console, fenetre = s.ouvrir_serveur_distant(port)
    # ready (state 5): the publication's pages active, the connected users' not yet
    s.verifier(s.attendre_capture("onglets_pret", etat(PUBLICATION, AFFECTATION, SAUVEGARDES, inactifs=[CONNECTES]), 25),
               "les onglets ne suivent pas l'état prêt")
    # the user base read, the console's session is the login's user's
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 10), f"titre : {s.titre(fenetre)!r}")

    s.menu_planning(fenetre, "menu_mettre_en_service")
    s.verifier(s.attendre_capture("en_service", lambda c: verte(c) and onglet_actif(c, CONNECTES), 25),
               "la diode ne passe pas au vert")
    mises = appels("MettreEnService")
    s.verifier(len(mises) == 1 and "VerifierEmplacementBase=True, VerifierArchiveSauvegarde=True" in mises[0],
               f"mise en service reçue : {mises}")

    # stop with two connected users, answered No
    s.arreter(fenetre, "arret", "Escape")
    s.verifier(s.attendre_capture("non_reste_en_service", verte, 5), "le planning ne reste pas en service après Non")
    s.verifier(attendre(lambda: len(appels("ArreterMiseEnService")) == 1, 5), f"arrêts reçus : {appels('ArreterMiseEnService')}")

    # Enter answers the focused button: Tab from the default "Oui" to "Non", then Enter
    s.menu_planning(fenetre, "menu_arret_non_entree")
    question = s.fenetre_titree("Confirmation", 15)
    if s.verifier(question is not None, "pas de question sur les utilisateurs connectés (Entrée sur Non)"):
        time.sleep(0.5)
        s.touches(question, "Tab")
        s.capture("question_focus_non")
        s.touches(question, "Return")
        s.verifier(attendre(lambda: question not in s.fenetres(console.pid), 5), "la question reste ouverte (Entrée sur Non)")
    s.verifier(s.attendre_capture("non_entree_reste_en_service", verte, 5),
               "le planning ne reste pas en service après Entrée sur Non")
    s.verifier(attendre(lambda: len(appels("ArreterMiseEnService")) == 2, 5), f"arrêts reçus : {appels('ArreterMiseEnService')}")

    # answered Yes by Enter on the default button: one more call without the clients' check, for the same reason
    s.arreter(fenetre, "arret_oui", "Return")
    s.verifier(s.attendre_capture("arrete", lambda c: not verte(c) and not onglet_actif(c, CONNECTES), 20),
               "le planning ne s'arrête pas après Oui")
    arrets = appels("ArreterMiseEnService")
    s.verifier(len(arrets) == 4 and "Motif=MDA_ArretFonctionServeur, VerifierClients=False" in arrets[-1]
               and all("Motif=MDA_ArretFonctionServeur" in a for a in arrets), f"arrêts reçus : {arrets}")

    # into service again
    s.menu_planning(fenetre, "menu_remettre_en_service")
    s.verifier(s.attendre_capture("de_nouveau_en_service", lambda c: verte(c) and onglet_actif(c, CONNECTES), 25),
               "la diode ne repasse pas au vert")
    s.verifier(len(appels("MettreEnService")) == 2, f"mises en service reçues : {appels('MettreEnService')}")

    # the controller lost (state 7): the publication and its users inactive, the connected users and the
    # backups active, still in service; back (state 6): all four active
    controleur.kill()
    controleur.wait()
    s.verifier(s.attendre_capture("controleur_perdu", lambda c: verte(c) and etat(CONNECTES, SAUVEGARDES,
                                                                                   inactifs=[PUBLICATION, AFFECTATION])(c), 30),
               "la perte du contrôleur ne se voit pas")
    # the same controller again (its folder, a new port): the server finds it by itself
    controleur, _ = s.lancer_controleur(CONTROLEUR, "Hiver2026", "lien-serveurs=" + fichier_lien, base="base2.xi")
    s.verifier(attendre(lambda: liens().count("lien essai") == 2, 15), f"le serveur ne se lie pas de nouveau : {liens()}")
    s.verifier(s.attendre_capture("controleur_revenu", lambda c: verte(c) and etat(PUBLICATION, AFFECTATION, CONNECTES,
                                                                                    SAUVEGARDES)(c), 30),
               "le retour du contrôleur ne se voit pas")

    # stopped (nobody connected any more: no question), then the server's refusals over the channel:
    # read-only backups are told once and not tried again, the planning stays stopped; a base badly
    # placed is told once, and the second call without that check puts it into service
    s.menu_planning(fenetre, "menu_arret_final")
    s.verifier(s.attendre_capture("arrete_final", lambda c: not verte(c), 20), "le planning ne s'arrête pas")
    for libelle, appels_attendus, en_service in (("sauvegardes_refusees", 3, False), ("emplacement_refuse", 5, True)):
        avant = len(appels("MettreEnService"))
        s.menu_planning(fenetre, "menu_" + libelle, pris=lambda: len(appels("MettreEnService")) > avant)
        boite = s.fenetre_titree("Information", 15)
        if s.verifier(boite is not None, f"{libelle} : pas de message"):
            time.sleep(0.5)
            s.capture(libelle)
            s.verifier(s.repondre(boite, "Return"), f"{libelle} : le message reste ouvert")
        s.verifier(s.fenetre_titree("Information", 2) is None, f"{libelle} : un second message")
        s.verifier(s.attendre_capture(libelle + "_apres", lambda c: verte(c) == en_service, 20),
                   f"{libelle} : {'pas' if en_service else ''} en service")
        mises = appels("MettreEnService")
        s.verifier(len(mises) == appels_attendus, f"{libelle} : mises en service reçues {mises}")
    mises = appels("MettreEnService")
    s.verifier(len(mises) == 5 and "VerifierEmplacementBase=True, VerifierArchiveSauvegarde=True" in mises[3]
               and "VerifierEmplacementBase=False, VerifierArchiveSauvegarde=True" in mises[4], f"mises en service reçues : {mises[2:]}")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
