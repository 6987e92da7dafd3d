# The SOAP transport beside zeep: zeep calls the same operation through SOAP 1.1 and SOAP 1.2
# bindings of one WSDL, with the SOAP action "a", and our transport sends the same calls to the
# same Python http.server stand-in; the Content-Type (media type and parameters) each side sends
# must agree, and the SOAPAction in SOAP 1.1. In SOAP 1.2 the action travels in the Content-Type
# only: zeep sends a SOAPAction header there too, which SOAP 1.2 does not use; we send none.
import http.server
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import zeep

outil = sys.argv[1]
erreurs = []
dossier = tempfile.mkdtemp(prefix="vw-soap-")
recus = []
NS = {"11": "http://schemas.xmlsoap.org/soap/envelope/", "12": "http://www.w3.org/2003/05/soap-envelope"}


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        self.rfile.read(n)
        version = self.path.strip("/")
        recus.append((version, self.headers.get("Content-Type"), self.headers.get("SOAPAction")))
        corps = (f'<?xml version="1.0"?><s:Envelope xmlns:s="{NS[version]}"><s:Body>'
                 '<Reponse xmlns="urn:essai">ok</Reponse></s:Body></s:Envelope>').encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8" if version == "11" else "application/soap+xml; charset=utf-8")
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def wsdl(port):
    return f'''<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
  xmlns:soap12="http://schemas.xmlsoap.org/wsdl/soap12/" xmlns:xs="http://www.w3.org/2001/XMLSchema"
  xmlns:tns="urn:essai" targetNamespace="urn:essai">
  <types><xs:schema targetNamespace="urn:essai" elementFormDefault="qualified">
    <xs:element name="Demande" type="xs:string"/><xs:element name="Reponse" type="xs:string"/>
  </xs:schema></types>
  <message name="DemandeMsg"><part name="p" element="tns:Demande"/></message>
  <message name="ReponseMsg"><part name="p" element="tns:Reponse"/></message>
  <portType name="Essai"><operation name="Lire"><input message="tns:DemandeMsg"/><output message="tns:ReponseMsg"/></operation></portType>
  <binding name="Essai11" type="tns:Essai"><soap:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="Lire"><soap:operation soapAction="a"/><input><soap:body use="literal"/></input><output><soap:body use="literal"/></output></operation>
  </binding>
  <binding name="Essai12" type="tns:Essai"><soap12:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="Lire"><soap12:operation soapAction="a"/><input><soap12:body use="literal"/></input><output><soap12:body use="literal"/></output></operation>
  </binding>
  <service name="Service">
    <port name="P11" binding="tns:Essai11"><soap:address location="http://127.0.0.1:{port}/11"/></port>
    <port name="P12" binding="tns:Essai12"><soap12:address location="http://127.0.0.1:{port}/12"/></port>
  </service>
</definitions>'''


def type_contenu(valeur):
    """Media type and parameters, as a receiver reads them."""
    morceaux = [m.strip() for m in (valeur or "").split(";") if m.strip()]
    parametres = {}
    for m in morceaux[1:]:
        nom, _, v = m.partition("=")
        parametres[nom.strip().lower()] = v.strip()
    return (morceaux[0].lower() if morceaux else "", parametres)


serveur = Serveur(("127.0.0.1", 0), Gestion)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
port = serveur.server_address[1]
try:
    chemin = os.path.join(dossier, "essai.wsdl")
    with open(chemin, "w") as f:
        f.write(wsdl(port))
    client = zeep.Client(chemin)
    for version, nom_port in (("11", "P11"), ("12", "P12")):
        client.bind("Service", nom_port).Lire("x")
        r = subprocess.run([outil, f"http://127.0.0.1:{port}/{version}", version, "a"], capture_output=True, text=True,
                           timeout=60)
        if r.stdout.strip() != "reponse Envelope":
            erreurs.append(f"SOAP {version} : {r.stdout!r} {r.stderr[-500:]}")
    if len(recus) != 4:
        erreurs.append(f"{len(recus)} requêtes reçues au lieu de 4")
    else:
        for i, version in ((0, "11"), (2, "12")):
            (_, tz, az), (_, tn, an) = recus[i], recus[i + 1]
            if type_contenu(tz) != type_contenu(tn):
                erreurs.append(f"SOAP {version} Content-Type : zeep {tz!r}, nous {tn!r}")
            if version == "11" and az != an:
                erreurs.append(f"SOAP {version} SOAPAction : zeep {az!r}, nous {an!r}")
        if recus[1][2] != '"a"' or recus[3][2] is not None:
            erreurs.append(f"SOAPAction : {recus[1][2]!r} en 1.1, {recus[3][2]!r} en 1.2")
finally:
    serveur.shutdown()
    shutil.rmtree(dossier, ignore_errors=True)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("transport SOAP : réussi")
