# An OAuth 2 token endpoint on https for the e-mail settings' checks: authlib's refresh_token
# grant served by flask (werkzeug, in a thread of the caller), the client authenticated by its
# secret in the body, a new refresh token at each refresh and the old one revoked, and answers
# that can be forced (503, 429, 400...) for the next requests. The certificate is made with
# "openssl req" under an authority of its own, whose PEM file the client must trust.
# The same application is also a whole provider for a public client (PKCE, no secret): the
# authorisation-code grant (consent given at once), the device grant (user codes approved by the
# caller, slow_down and expiry that can be forced), on the paths of the predefined applications
# ("/common/oauth2/v2.0/..."), and a stand-in of the product's browser gateway ("/passerelle":
# "/init" checking "control", "/pull" answering 428 until "/callback" came, "/cancel").
import base64
import hashlib
import hmac
import json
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
    from authlib.oauth2.rfc7636 import CodeChallenge  # noqa: E402
    from authlib.oauth2.rfc8628 import DEVICE_CODE_GRANT_TYPE, DeviceAuthorizationEndpoint, DeviceCodeGrant  # noqa: E402
    from authlib.oauth2.rfc8628 import DeviceCredentialDict  # noqa: E402
    from flask import redirect  # noqa: E402
    from flask import Flask, Response, request  # noqa: E402
    from werkzeug.serving import make_server  # noqa: E402
finally:
    sys.path = _chemin


class Client(ClientMixin):
    """secret None: the public client of the grants, its one redirection the gateway's callback."""

    def __init__(self, identifiant, secret, redirection=None):
        self.identifiant, self.secret, self.redirection = identifiant, secret, redirection

    def get_client_id(self):
        return self.identifiant

    def get_default_redirect_uri(self):
        return "https://127.0.0.1/"

    def get_allowed_scope(self, scope):
        return scope

    def check_redirect_uri(self, redirect_uri):
        return self.secret is None and redirect_uri == self.redirection

    def check_client_secret(self, client_secret):
        return self.secret is not None and hmac.compare_digest(client_secret.encode(), self.secret.encode())

    def check_endpoint_auth_method(self, method, endpoint):
        return method == ("none" if self.secret is None else "client_secret_post")

    def check_response_type(self, response_type):
        return self.secret is None and response_type == "code"

    def check_grant_type(self, grant_type):
        if self.secret is None:
            return grant_type in ("authorization_code", DEVICE_CODE_GRANT_TYPE, "refresh_token")
        return grant_type == "refresh_token"


class CodeEnregistre:
    def __init__(self, code, client_id, redirect_uri, scope, defi, methode):
        self.code, self.client_id, self.redirect_uri, self.scope = code, client_id, redirect_uri, scope
        self.code_challenge, self.code_challenge_method = defi, methode

    def get_redirect_uri(self):
        return self.redirect_uri

    def get_scope(self):
        return self.scope


def controle_passerelle(cle, url, callback):
    """The gateway's check of a request: HMAC-SHA256 of the address and the callback parameter."""
    mac = hmac.new(cle.encode(), (url + "\n" + callback).encode(), hashlib.sha256).digest()
    return base64.urlsafe_b64encode(mac).rstrip(b"=").decode()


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
        # the public client of the grants and what they saw
        self.public = Client("console-essai-public", None)
        self.codes = {}           # authorisation code -> CodeEnregistre
        self.appareils = {}       # device code -> DeviceCredentialDict
        self.approuves = {}       # user code -> approved
        self.journal = []         # (grant type, status, error) of each token request
        self.demandes = {}        # gateway code -> {"urlredirect", "paramcallback", "control", "resultat", "annulee"}
        self.cle_passerelle = ""  # the console's key (empty unless set in its settings)
        self.etat_altere = None   # None, "dernier" (last character changed) or "longueur" (one more)
        self.sans_complete = False
        self.intervalle = 1
        self.expiration = 600
        self.expiration_reelle = None   # seconds: the device code expires sooner than it says
        self.ralentir = 0         # how many pulls answer slow_down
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

        class CodeAutorisation(grants.AuthorizationCodeGrant):
            TOKEN_ENDPOINT_AUTH_METHODS = ["none"]

            def save_authorization_code(self, code, req):
                point.codes[code] = CodeEnregistre(code, req.client.get_client_id(), req.redirect_uri, req.scope,
                                                   req.data.get("code_challenge"), req.data.get("code_challenge_method"))

            def query_authorization_code(self, code, client):
                c = point.codes.get(code)
                return c if c and c.client_id == client.get_client_id() else None

            def delete_authorization_code(self, authorization_code):
                point.codes.pop(authorization_code.code, None)

            def authenticate_user(self, authorization_code):
                return "secretariat"

        class Appareil(DeviceCodeGrant):
            def query_device_credential(self, device_code):
                return point.appareils.get(device_code)

            def query_user_grant(self, user_code):
                return ("secretariat", True) if point.approuves.get(user_code) else None

            def should_slow_down(self, credential):
                if point.ralentir > 0:
                    point.ralentir -= 1
                    return True
                return False

        class PointAppareil(DeviceAuthorizationEndpoint):
            def get_verification_uri(self):
                return point.base + "/appareil"

            def save_device_credential(self, client_id, scope, data):
                data = dict(data, client_id=client_id, scope=scope, expires_at=time.time() + (point.expiration_reelle or point.expiration))
                point.appareils[data["device_code"]] = DeviceCredentialDict(data)

        PointAppareil.INTERVAL = 1
        serveur.register_grant(CodeAutorisation, [CodeChallenge(required=True)])
        serveur.register_grant(Appareil)
        serveur.register_endpoint(PointAppareil)

        @app.get("/common/oauth2/v2.0/authorize")
        def autoriser():
            # the administrator's consent, given at once
            return serveur.create_authorization_response(grant_user="secretariat")

        @app.post("/common/oauth2/v2.0/token")
        def jeton_subventions():
            with self.verrou:
                if self.forcees:
                    statut, corps = self.forcees.pop(0)
                    self.journal.append((request.form.get("grant_type", ""), statut, ""))
                    return Response(corps, status=statut, content_type="application/json")
                reponse = serveur.create_token_response()
                erreur = ""
                if reponse.status_code != 200:
                    erreur = json.loads(reponse.get_data() or b"{}").get("error", "")
                self.journal.append((request.form.get("grant_type", ""), reponse.status_code, erreur))
                return reponse

        @app.post("/common/oauth2/v2.0/devicecode")
        def appareil():
            PointAppareil.INTERVAL = self.intervalle
            PointAppareil.EXPIRES_IN = self.expiration
            reponse = serveur.create_endpoint_response(PointAppareil.ENDPOINT_NAME)
            if self.sans_complete and reponse.status_code == 200:
                d = json.loads(reponse.get_data())
                d.pop("verification_uri_complete", None)
                reponse = Response(json.dumps(d), status=200, content_type="application/json")
            return reponse

        @app.get("/appareil")
        def page_appareil():
            return Response("<html><body>Saisissez le code</body></html>", content_type="text/html")

        # the gateway stand-in
        @app.post("/passerelle/init")
        def passerelle_init():
            d = request.get_json(force=True)
            if not hmac.compare_digest(d.get("control", ""), controle_passerelle(self.cle_passerelle, d["urlredirect"], d["paramcallback"])):
                return Response("contrôle refusé", status=403, content_type="text/plain")
            with self.verrou:
                code = "GW-%d" % (len(self.demandes) + 1)
                self.demandes[code] = dict(d, resultat=None, annulee=False)
            return Response(code, content_type="text/plain")

        @app.get("/passerelle")
        @app.get("/passerelle/")
        def passerelle_navigateur():
            demande = self.demandes.get(request.args.get("code", ""))
            if not demande:
                return Response("demande inconnue", status=404, content_type="text/plain")
            return redirect(demande["urlredirect"])

        @app.get("/passerelle/callback")
        def passerelle_callback():
            etat = request.args.get("state", "")
            for demande in self.demandes.values():
                if demande["paramcallback"] == "state=" + etat:
                    if self.etat_altere == "dernier":
                        etat = etat[:-1] + ("A" if etat[-1] != "A" else "B")
                    elif self.etat_altere == "longueur":
                        etat += "A"
                    demande["resultat"] = "state=%s&code=%s" % (etat, request.args.get("code", ""))
                    return Response("Authentification terminée", content_type="text/plain")
            return Response("demande inconnue", status=404, content_type="text/plain")

        def demande_passerelle():
            d = request.get_json(force=True)
            demande = self.demandes.get(d.get("code", ""))
            if not demande or not hmac.compare_digest(d.get("control", ""), demande["control"]):
                return None
            return demande

        @app.post("/passerelle/pull")
        def passerelle_pull():
            demande = demande_passerelle()
            if demande is None:
                return Response("demande inconnue", status=404, content_type="text/plain")
            if demande["resultat"] is None or demande["annulee"]:
                return Response("", status=428, content_type="text/plain")
            return Response(demande["resultat"], content_type="text/plain")

        @app.post("/passerelle/cancel")
        def passerelle_cancel():
            demande = demande_passerelle()
            if demande is not None:
                demande["annulee"] = True
            return Response("", content_type="text/plain")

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
        return {self.client.identifiant: self.client, self.public.identifiant: self.public}.get(client_id)

    def approuver(self, code_utilisateur):
        self.approuves[code_utilisateur] = True

    def requetes_jeton(self, type_subvention):
        return [j for j in self.journal if j[0] == type_subvention]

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
        self.base = f"https://127.0.0.1:{self.port}"
        self.public.redirection = self.base + "/passerelle/callback"
        self.fil = threading.Thread(target=self.serveur.serve_forever, daemon=True)
        self.fil.start()
        return self

    def app_wsgi(self):
        return self._app

    def stop(self):
        self.serveur.shutdown()
