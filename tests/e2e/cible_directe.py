# The console started on a direct remote target: with the test data server's port it shows that one
# server, the bar of servers hidden; a port out of range or an unknown host shows its message and
# the console ends without a main window.
import time
from console_e2e import Scenario

s = Scenario("cible_directe")
try:
    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(1.5)
        s.capture("un_serveur")
        g = s.geometrie(fenetre)
        s.verifier(g.get("WIDTH", 0) >= 1000, f"fenêtre trop étroite : {g}")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
    console.terminate()
    s.verifier(s.attendre_fin(console), "la console ne s'arrête pas sur SIGTERM")

    # the port entry's refusals end the initialisation: the message, then the end, no window
    for arguments, texte in (
        (["-PortServeur", "70000"], "70000 n'est pas un numéro de port valide."),
        (["-PortServeur", "21200"], "Le port 21200 n'est pas autorisé dans ce contexte"),
    ):
        mauvaise = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", *arguments)
        boite = s.attendre_fenetre(mauvaise.pid, ".", delai=30)
        if boite is not None:
            time.sleep(0.8)
            s.capture("port_" + arguments[1])
            s.touches(boite, "Escape")
        s.verifier(s.attendre_fin(mauvaise, 30), f"{arguments}: la console ne s'arrête pas")
        sortie = s.erreurs_de(mauvaise)
        s.verifier(texte in sortie or boite is not None, f"{arguments}: message absent ({sortie!r})")

    # an unknown host: the resolution message, then the end
    hote = s.lancer_console("-AdminDistance", "-AdresseServeur", "hote-inconnu.invalid", "-PortServeur", str(port))
    boite = s.attendre_fenetre(hote.pid, ".", delai=30)
    if s.verifier(boite is not None, "hôte inconnu : aucun message"):
        time.sleep(0.8)
        s.capture("hote_inconnu")
        s.touches(boite, "Escape")
    s.verifier(s.attendre_fin(hote, 30), "hôte inconnu : la console ne s'arrête pas")
finally:
    s.terminer()
