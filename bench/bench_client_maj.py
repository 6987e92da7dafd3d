# One GetInfoMaj round trip between two processes: the test update service asking a connected update
# client over the service's local socket, beside the same record asked through QDBusInterface of an
# object on a private bus (a dbus-daemon started here). Each series makes N calls and gives the
# microseconds per call; the table gives the median of the series and the ratio (goal: below 1).
#
# Usage: bench_client_maj.py <service_maj_essai> <banc_client_maj> [--appels N] [--series S]
#        (other arguments, such as the benchmarks', are ignored)
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def ligne(p, delai=30):
    """The next line of a child's output, or None past the delay."""
    import select
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        prets, _, _ = select.select([p.stdout], [], [], 0.5)
        if prets:
            l = p.stdout.readline()
            return l.strip() if l else None
        if p.poll() is not None:
            return None
    return None


def serie_socket(service, banc, appels):
    with tempfile.TemporaryDirectory() as dossier:
        os.chmod(dossier, 0o700)
        env = dict(os.environ, VW_COMPTE_SERVICE_MAJ=str(os.getuid()))
        svc = subprocess.Popen([service, dossier, f"mesure-info={appels}"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               text=True, env=env)
        try:
            if ligne(svc) != "pret":
                raise SystemExit("service de mise à jour d'essai non prêt")
            client = subprocess.Popen([banc, "client", dossier], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                      env=env)
            try:
                mesure = None
                while True:
                    l = ligne(svc, 120)
                    if l is None:
                        raise SystemExit("pas de mesure du service")
                    if l.startswith("mesure-info "):
                        mesure = float(l.split()[1])
                        break
                return mesure
            finally:
                client.stdin.close()
                client.wait(30)
        finally:
            svc.stdin.close()
            svc.wait(30)


def serie_dbus(banc, adresse, appels):
    r = subprocess.run([banc, "dbus-client", adresse, str(appels)], capture_output=True, text=True, timeout=300)
    if r.returncode != 0:
        raise SystemExit("dbus-client : " + r.stderr)
    return float(r.stdout.split()[1])


def main():
    a = argparse.ArgumentParser()
    a.add_argument("service")
    a.add_argument("banc")
    a.add_argument("--appels", type=int, default=2000)
    a.add_argument("--series", type=int, default=5)
    args, _ = a.parse_known_args()

    socket = [serie_socket(args.service, args.banc, args.appels) for _ in range(args.series)]

    with tempfile.TemporaryDirectory() as dossier:
        config = os.path.join(dossier, "bus.conf")
        with open(config, "w") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:dir={dossier}</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/><allow user="*"/></policy></busconfig>
""")
        daemon = subprocess.Popen(["dbus-daemon", "--config-file", config, "--nofork", "--print-address=1"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            adresse = ligne(daemon)
            if not adresse:
                raise SystemExit("dbus-daemon sans adresse")
            serveur = subprocess.Popen([args.banc, "dbus-serveur", adresse], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       text=True)
            try:
                if ligne(serveur) != "pret":
                    raise SystemExit("objet D-Bus non enregistré")
                dbus = [serie_dbus(args.banc, adresse, args.appels) for _ in range(args.series)]
            finally:
                serveur.stdin.close()
                serveur.wait(30)
        finally:
            daemon.terminate()
            daemon.wait(30)

    ms, md = statistics.median(socket), statistics.median(dbus)
    print(f"{'GetInfoMaj, un aller-retour':34} {'µs/appel (médiane)':>20} {'min':>8} {'max':>8}")
    print(f"{'socket local du service':34} {ms:20.2f} {min(socket):8.2f} {max(socket):8.2f}")
    print(f"{'D-Bus (QDBusInterface, bus privé)':34} {md:20.2f} {min(dbus):8.2f} {max(dbus):8.2f}")
    print(f"rapport socket / D-Bus : {ms / md:.2f} ({args.series} séries de {args.appels} appels)")


if __name__ == "__main__":
    main()
