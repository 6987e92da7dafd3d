# The shared HTTP client configuration in the running console: nothing is written at start, a
# change written by a second process of ours (the configuration tests' helper, which writes
# through the same configuration thread) is read by the console within a second (its trace),
# and the file, which holds proxies' credentials, is created readable by its group only (0660).
# The console runs in an instance of its own ("-instance"), so that the machine's shared file is
# not the one changed.
import glob
import os
import shutil
import stat
import subprocess
import time
from console_e2e import Scenario

s = Scenario("config_http")
tests = os.path.abspath(__import__("sys").argv[5])
instance = f"e2e-config-http-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
fichier = os.path.join(commun, "ConfigClientsHttp.xcfg")
# the product's folder of the instance, as an installation makes it (the console checks that it
# may write there)
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
for d in produits:
    os.makedirs(d, exist_ok=True)


def nettoyer():
    shutil.rmtree(commun, ignore_errors=True)
    for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
        shutil.rmtree(d, ignore_errors=True)


try:
    console = s.lancer_console("-instance", instance, "-TracesConfigClientsHttp")
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(1.5)
        s.capture("console_demarree")
        s.verifier(os.path.isdir(commun), f"dossier {commun} absent")
        s.verifier(not os.path.exists(fichier), "le fichier est écrit avant tout changement")
        traces = glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}/Journaux/ConfigClientsHttp.traces")
        s.verifier(len(traces) == 1, "trace de la configuration HTTP absente")
        env = dict(s.env, VW_CONFIG_HTTP_DOSSIER=commun, VW_CONFIG_HTTP_ACTION="proxy=autre.lan:8080")
        r = subprocess.run([tests, "--gtest_also_run_disabled_tests", "--gtest_filter=ConfigEssai.DISABLED_AutreProcessus"],
                           env=env, capture_output=True, text=True, timeout=60)
        fin = time.monotonic()
        s.verifier(r.returncode == 0, "le second processus a échoué : " + r.stdout[-400:])
        mode = stat.S_IMODE(os.stat(fichier).st_mode) if os.path.exists(fichier) else None
        print(f"mode du fichier : {oct(mode) if mode is not None else 'absent'}")
        s.verifier(mode == 0o660, f"mode du fichier {oct(mode) if mode is not None else 'absent'} au lieu de 0o660")
        relu = None
        while time.monotonic() - fin < 1.0 and traces:
            with open(traces[0], encoding="utf-8", errors="replace") as f:
                if "Relecture de" in f.read():
                    relu = time.monotonic() - fin
                    break
            time.sleep(0.01)
        print(f"relecture vue par la console après {relu * 1000:.0f} ms" if relu is not None else "relecture non vue")
        s.verifier(relu is not None, "la console n'a pas relu le fichier dans la seconde")
        with open(fichier, encoding="utf-8") as f:
            s.verifier("autre.lan:8080" in f.read(), "le changement du second processus n'est pas dans le fichier")
        s.capture("apres_changement_externe")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    try:
        s.terminer()
    finally:
        nettoyer()
