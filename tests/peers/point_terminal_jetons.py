# An OAuth 2 token endpoint on https for the e-mail settings' checks: authlib's refresh_token
# grant served by flask (werkzeug, in a thread of the caller), the client authenticated by its
# secret in the body, a new refresh token at each refresh and the old one revoked, and answers
# that can be forced (503, 429, 400...) for the next requests. The certificate is made with
# "openssl req" under an authority of its own, whose PEM file the client must trust.
import base64
import hmac
import logging
import os
import subprocess
import sys
import threading
import time

# The peers' folder holds a script named "secrets", which werkzeug would import in place of the
# standard module: it is left out of the path while these are imported.
_ici = os.path.dirname(os.path.abspath(__file__))
_chemin = sys.path
sys.path = [c for c in sys.path if os.path.abspath(c or ".") != _ici] + ["/usr/lib/python3/dist-packages"]
try:
    from authlib.integrations.flask_oauth2 import AuthorizationServer  # noqa: E402
    from authlib.oauth2.rfc6749 import ClientMixin, TokenMixin, grants  # noqa: E402
    from flask import Flask, Response, request  # noqa: E402
    from werkzeug.serving import make_server  # noqa: E402
finally:
    sys.path = _chemin


class Client(ClientMixin):
    def __init__(self, identifiant, secret):
        self.identifiant, self.secret = identifiant, secret

    def get_client_id(self):
        return self.identifiant

    def get_default_redirect_uri(self):
        return "https://127.0.0.1/"

    def get_allowed_scope(self, scope):
        return scope

    def check_redirect_uri(self, redirect_uri):
        return False

    def check_client_secret(self, client_secret):
        return hmac.compare_digest(client_secret.encode(), self.secret.encode())

    def check_endpoint_auth_method(self, method, endpoint):
        return method == "client_secret_post"

    def check_response_type(self, response_type):
        return False

    def check_grant_type(self, grant_type):
        return grant_type == "refresh_token"


class Jeton(TokenMixin):
    def __init__(self, client_id, acces, actualisation, scope, duree):
        self.client_id, self.acces, self.actualisation, self.scope, self.duree = client_id, acces, actualisation, scope, duree
        self.emis = time.time()
        self.revoque = False

    def check_client(self, client):
        return client.get_client_id() == self.client_id

    def get_scope(self):
        return self.scope

    def get_expires_in(self):
        return self.duree

    def is_expired(self):
        return time.time() > self.emis + self.duree

    def is_revoked(self):
        return self.revoque


def aleatoire():
    # not the standard "secrets": a peer script of that name sits beside this one
    return base64.urlsafe_b64encode(os.urandom(12)).decode()


def openssl(dossier, *args):
    subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True)


class PointTerminalJetons:
    """start() then .url (https://127.0.0.1:<port>/jeton) and .ca (the authority's PEM)."""

    def __init__(self, dossier, client="console-essai", secret="s3cr&t é", duree=3600):
        self.dossier = dossier
        self.client = Client(client, secret)
        self.duree = duree
        self.jetons = {}          # refresh token -> Jeton
        self.forcees = []         # (status, JSON body) for the next requests
        self.requetes = []        # (refresh token received, status answered)
        self.verrou = threading.Lock()
        app = self._app = Flask("point_terminal_jetons")
        # a refresh token in every answer: the rotation
        app.config["OAUTH2_REFRESH_TOKEN_GENERATOR"] = True
        logging.getLogger("werkzeug").setLevel(logging.ERROR)
        serveur = AuthorizationServer(app, query_client=self.chercher_client, save_token=self.enregistrer)
        point = self

        class Actualisation(grants.RefreshTokenGrant):
            TOKEN_ENDPOINT_AUTH_METHODS = ["client_secret_post"]
            INCLUDE_NEW_REFRESH_TOKEN = True

            def authenticate_refresh_token(self, refresh_token):
                j = point.jetons.get(refresh_token)
                return j if j and not j.revoque else None

            def authenticate_user(self, credential):
                return "secretariat"

            def revoke_old_credential(self, credential):
                credential.revoque = True

        serveur.register_grant(Actualisation)

        @app.post("/jeton")
        def jeton():
            with self.verrou:
                recu = request.form.get("refresh_token", "")
                if self.forcees:
                    statut, corps = self.forcees.pop(0)
                    self.requetes.append((recu, statut))
                    return Response(corps, status=statut, content_type="application/json")
                reponse = serveur.create_token_response()
                self.requetes.append((recu, reponse.status_code))
                return reponse

    def chercher_client(self, client_id):
        return self.client if client_id == self.client.identifiant else None

    def enregistrer(self, token, req):
        j = Jeton(req.client.get_client_id(), token["access_token"], token.get("refresh_token"), token.get("scope", ""),
                  token["expires_in"])
        if j.actualisation:
            self.jetons[j.actualisation] = j

    def emettre(self, scope="smtp"):
        """A first refresh token, as a grant made earlier would have left it."""
        actualisation = "rt-" + aleatoire()
        self.jetons[actualisation] = Jeton(self.client.identifiant, "at-" + aleatoire(), actualisation, scope,
                                           self.duree)
        return actualisation

    def valides(self):
        return [k for k, j in self.jetons.items() if not j.revoque]

    def forcer(self, *reponses):
        """(status, body) answered, in order, by the next requests."""
        with self.verrou:
            self.forcees.extend(reponses)

    def start(self):
        openssl(self.dossier, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Autorite essai jetons", "-addext",
                "basicConstraints=critical,CA:TRUE")
        openssl(self.dossier, "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                "serveur.key", "-out", "serveur.csr", "-subj", "/CN=127.0.0.1")
        with open(os.path.join(self.dossier, "ext.cnf"), "w") as f:
            f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
        openssl(self.dossier, "x509", "-req", "-in", "serveur.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-days", "2", "-out", "serveur.pem", "-extfile", "ext.cnf")
        self.ca = os.path.join(self.dossier, "ca.pem")
        import ssl
        contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexte.load_cert_chain(os.path.join(self.dossier, "serveur.pem"), os.path.join(self.dossier, "serveur.key"))
        self.serveur = make_server("127.0.0.1", 0, self.app_wsgi(), ssl_context=contexte, threaded=True)
        self.port = self.serveur.server_port
        self.url = f"https://127.0.0.1:{self.port}/jeton"
        self.fil = threading.Thread(target=self.serveur.serve_forever, daemon=True)
        self.fil.start()
        return self

    def app_wsgi(self):
        return self._app

    def stop(self):
        self.serveur.shutdown()
