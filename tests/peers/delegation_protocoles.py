# Delegation documents built with lxml (WS-Federation metadata under the prefix "fed", another prefix and the default namespace, around openssl certificates; CAS documents with elements left out; EduConnect documents) must read to the settings lxml put in, and the XML we write must parse in lxml with its elements in order and its texts; our relying-party descriptor is checked with xmllint --schema when opensaml-schemas ships the WS-Federation schema.
import glob
import os
import subprocess
import sys
import tempfile

from lxml import etree

tool = sys.argv[1]
failures = []
passed = [0]
work = tempfile.mkdtemp(prefix="peer_delegation_")

MD = "urn:oasis:names:tc:SAML:2.0:metadata"
FED = "http://docs.oasis-open.org/wsfed/federation/200706"
AUTH = "http://docs.oasis-open.org/wsfed/authorization/200706"
WSA = "http://www.w3.org/2005/08/addressing"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
DS = "http://www.w3.org/2000/09/xmldsig#"


def check(condition, message):
    if condition:
        passed[0] += 1
    else:
        failures.append(message)


def run(*args):
    return subprocess.run(list(args), check=True, capture_output=True, text=True).stdout


def write(name, element):
    path = os.path.join(work, name)
    etree.ElementTree(element).write(path, xml_declaration=True, encoding="UTF-8")
    return path


def settings(protocol, version, path):
    return dict(l.split("\t", 1) for l in run(tool, "lire", protocol, str(version), path).splitlines())


def make_certificate(name):
    key, pem = os.path.join(work, name + ".key"), os.path.join(work, name + ".pem")
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", pem,
        "-days", "30", "-subj", "/CN=" + name)
    body = "".join(l for l in open(pem).read().splitlines() if not l.startswith("-----"))
    fingerprint = run("openssl", "x509", "-in", pem, "-noout", "-fingerprint", "-sha256").strip().split("=", 1)[1]
    return pem, body, fingerprint


def der_fingerprint(der):
    path = os.path.join(work, "cert.der")
    with open(path, "wb") as f:
        f.write(der)
    return run("openssl", "x509", "-inform", "DER", "-in", path, "-noout", "-fingerprint", "-sha256").strip().split("=", 1)[1]


# --- WS-Federation metadata of a token service

def sts_metadata(prefix, body, claims, type_prefix=None, extra=None):
    """prefix: the prefix bound to the federation namespace on the role descriptor (None: default namespace)."""
    entity = etree.Element("{%s}EntityDescriptor" % MD, nsmap={"md": MD, "xsi": XSI, "ds": DS}, entityID="https://sts.example")
    nsmap = {prefix: FED, "wsa": WSA, "auth": AUTH}
    nsmap.update(extra or {})
    role = etree.SubElement(entity, "{%s}RoleDescriptor" % MD, nsmap=nsmap, protocolSupportEnumeration=FED)
    shown = prefix if type_prefix is None else type_prefix
    role.set("{%s}type" % XSI, (shown + ":" if shown else "") + "SecurityTokenServiceType")
    key = etree.SubElement(role, "{%s}KeyDescriptor" % MD, use="signing")
    cert = etree.SubElement(etree.SubElement(etree.SubElement(key, "{%s}KeyInfo" % DS), "{%s}X509Data" % DS),
                            "{%s}X509Certificate" % DS)
    cert.text = "\n".join(body[i:i + 64] for i in range(0, len(body), 64))
    offered = etree.SubElement(role, "{%s}ClaimTypesOffered" % FED)
    for uri, description in claims:
        claim = etree.SubElement(offered, "{%s}ClaimType" % AUTH, Uri=uri, Optional="true")
        if description is not None:
            etree.SubElement(claim, "{%s}Description" % AUTH).text = description
    endpoint = etree.SubElement(etree.SubElement(role, "{%s}PassiveRequestorEndpoint" % FED), "{%s}EndpointReference" % WSA)
    etree.SubElement(endpoint, "{%s}Address" % WSA).text = "https://sts.example/sts/ls/"
    return entity


def read_metadata(path):
    lines = run(tool, "metadata", path).splitlines()
    status = int(lines[0].split()[1])
    login = lines[1][len("login "):]
    claims = [tuple(l[len("claim "):].split("\t")) for l in lines if l.startswith("claim ")]
    certs = [bytes.fromhex(l[len("cert "):]) for l in lines if l.startswith("cert ")]
    return status, login, claims, certs


pem, body, fingerprint = make_certificate("sts-signing")
claims = [("urn:essai:claims:upn", "UPN"),
          ("urn:essai:claims:role", "Role"),
          ("urn:essai:claims:group", "Group"),
          ("urn:sans-description", None),
          ("urn:accent", "Élève")]
expected_claims = sorted(((u, d or "") for u, d in claims), key=lambda c: c[1].encode("utf-16-be"))
for prefix in ("fed", "sts", None):
    path = write("sts-%s.xml" % prefix, sts_metadata(prefix, body, claims))
    status, login, read_claims, certs = read_metadata(path)
    check(status == 1, "metadata %s: status %d" % (prefix, status))
    check(login == "https://sts.example/sts/ls/", "metadata %s: login %r" % (prefix, login))
    check(read_claims == expected_claims, "metadata %s: claims %r" % (prefix, read_claims))
    check([der_fingerprint(c) for c in certs] == [fingerprint], "metadata %s: certificates" % prefix)
# the prefix written in xsi:type bound to another namespace: no token service there
bad = sts_metadata("f", body, claims, type_prefix="fed", extra={"fed": "urn:autre"})
status, login, read_claims, _ = read_metadata(write("sts-autre.xml", bad))
check(status == 1 and login == "" and read_claims == [], "metadata with a foreign prefix: %d %r" % (status, login))
# a claim type without Uri fails the reading
no_uri = sts_metadata("fed", body, claims)
del no_uri.find(".//{%s}ClaimType" % AUTH).attrib["Uri"]
status, login, _, _ = read_metadata(write("sts-sans-uri.xml", no_uri))
check(status == 3, "claim type without Uri: status %d" % status)

# --- CAS documents with elements left out


def cas_document(children, version_attrs=None):
    root = etree.Element("Delegation", Protocole="daCAS", Id="{7B1C2D3E-4F50-4162-9374-B5C6D7E8F9A0}", Nom="essai")
    for name, value in children:
        if isinstance(value, list):
            element = etree.SubElement(root, name)
            for child_name, text in value:
                etree.SubElement(element, child_name).text = text
        else:
            etree.SubElement(root, name).text = value
    return root


s = settings("cas", 3, write("cas-vide.xml", cas_document([])))
check(s["DirectToutLeTemps"] == "0" and s["ConfigStandard"] == "1", "empty CAS document: flags %r" % s)
check(s["NomsAttributs"] == "login|categories|nom|prenom|dateNaissance|codePostal|idScrivo", "default attribute names")
check(s["ErreursAEnvoyer"].split("|")[0] == "eCAS_AucunTrouve_IdCAS_sansSAML" and len(s["ErreursAEnvoyer"].split("|")) == 13,
      "absent error list gives the 13 defaults: %r" % s["ErreursAEnvoyer"])
check(s["ModePremiereConnexion"] == "mpcChercherParIdentite", "default mode")

s = settings("cas", 2, write("cas-partiel.xml", cas_document([
    ("UrlServeurCas", "https://cas.example/cas"),
    ("ModePremiereConnexion", "RefuserAcces"),
    ("NomAttributNom", "sn"),
    ("FiltresPersonnels", [("Valeur", "National_4")]),
    ("FiltresEleves", [("Valeur", "National_1"), ("Valeur", "National_1")]),
    ("ErreursAEnvoyer", []),
    ("ActiverAuth", "true"),
])))
check(s["UrlServeurCas"] == "https://cas.example/cas", "CAS server address")
check(s["ModePremiereConnexion"] == "mpcRefuserAcces", "mode read")
check(s["NomsAttributs"].split("|")[2] == "sn" and s["NomsAttributs"].split("|")[0] == "login", "attribute names")
check(s["pucPersonnelsAdministratifs"] == "National_4", "older administrative filter: %r" % s["pucPersonnelsAdministratifs"])
check(s["pucEleves"] == "National_1|National_1", "duplicates kept")
check(s["ErreursAEnvoyer"] == "", "an empty error list is kept empty")
check(s["Actif"] == "1", "version 2 takes ActiverAuth")

# --- EduConnect documents
edu = etree.Element("Delegation", Protocole="daEduConnect", Id="{7B1C2D3E-4F50-4162-9374-B5C6D7E8F9A0}", Nom="edu")
etree.SubElement(edu, "Pilote").text = "TRUE"
for url in ("https://a.example/1", "https://b.example/2?x=1&y=2", "https://c.example/é"):
    etree.SubElement(edu, "UrlServiceDeclaree").text = url
s = settings("educonnect", 3, write("edu.xml", edu))
check(s["Pilote"] == "1", "pilot read")
check(s["UrlsServiceDeclarees"] == "https://a.example/1|https://b.example/2?x=1&y=2|https://c.example/é", "declared addresses")

# --- WS-Federation delegation documents
wsfed = etree.Element("Delegation", Protocole="daWsFed", Id="{7B1C2D3E-4F50-4162-9374-B5C6D7E8F9A0}", Nom="sts")
for name, text in (("URLMetadataServeur", "https://sts.example/md"), ("EmpreinteSHA1", "AB12"), ("EntityId", "urn:rp"),
                   ("LoginDirect", "1"), ("LoginDirectToutLeTemps", "true")):
    etree.SubElement(wsfed, name).text = text
correspondances = etree.SubElement(wsfed, "Correspondances")
for kind, uri in (("5", "urn:groupe"), ("0", "urn:uid"), ("7", "urn:hors"), ("x", "urn:texte")):
    etree.SubElement(correspondances, "Attribut", Type=kind).text = uri
etree.SubElement(etree.SubElement(wsfed, "FiltresPersonnelsTechinques"), "Valeur").text = "Tech"
s = settings("wsfed", 3, write("wsfed.xml", wsfed))
check(s["NamespacesAttributs"] == "urn:uid|||||urn:groupe", "claim correspondences: %r" % s["NamespacesAttributs"])
check(s["Ignorees"] == "2", "out-of-range and non-decimal types skipped")
check(s["EmpreinteSHA1"] == "AB12" and s["EntityId"] == "urn:rp", "thumbprint and entity identifier read")
check(s["pucPersonnelsTechniques"] == "Tech", "technical staff filter under its written name")
check(s["LoginDirect"] == "1" and s["DirectToutLeTemps"] == "1", "flags")

# --- The XML we write, parsed by lxml
cas_order = ["IdSourceIdentifiant", "Version", "IDModeleConfig", "ModelePersonnalisee", "LoginDirect", "AccesInviteSansCAS",
             "LoginDirectToutLeTemps", "LoginDirectPasDeReponse", "ConfigStandard", "UrlServeurCas", "UrlLoginCas",
             "UrlValidationCas", "ModePremiereConnexion", "UtiliserAttributLogin", "NomAttributLogin",
             "NomAttributCategories", "NomAttributNom", "NomAttributPrenom", "NomAttributDateNaissance",
             "NomAttributCodePostal", "NomAttributIdProduit", "IdentifiantIntegrateur", "FiltresInconnu",
             "FiltresProfesseurs", "FiltresEleves", "FiltresParents", "FiltresMaitresDeStage", "FiltresInspecteurs",
             "FiltresPersonnelsAdministratifs", "FiltresPersonnelsTechinques", "ActiverEMail", "AdresseEMail",
             "ErreursAEnvoyer"]
path = os.path.join(work, "ecrit-cas.xml")
run(tool, "ecrire", "cas", path)
root = etree.parse(path).getroot()
check([c.tag for c in root] == cas_order, "CAS element order: %r" % [c.tag for c in root])
check(root.get("Protocole") == "daCAS" and root.get("Actif") == "true", "CAS attributes")
check(root.findtext("UrlLoginCas") == "https://cas.essai/login?a=1&b=2", "CAS text escaped and read back")
check(root.findtext("ModePremiereConnexion") == "DoubleAuth" and root.findtext("IdentifiantIntegrateur") == "Kosmos",
      "CAS enumerations as texts")
check([v.text for v in root.find("FiltresPersonnelsTechinques")] == ["National_8", "Agent é"], "technical staff values")
check([v.text for v in root.find("ErreursAEnvoyer")] == ["eCAS_TicketManquant", "eEduConnect_NonTrouve"], "errors by name in value order")
check(root.findtext("LoginDirectToutLeTemps") == "false" and root.findtext("ConfigStandard") == "false", "Booleans")
# and what we wrote reads back to the same settings
s = settings("cas", 3, path)
check(s["UrlValidationCas"] == "https://cas.essai/serviceValidate" and s["ErreursAEnvoyer"] == "eCAS_TicketManquant|eEduConnect_NonTrouve",
      "our CAS document reads back")

path = os.path.join(work, "ecrit-edu.xml")
run(tool, "ecrire", "educonnect", path)
root = etree.parse(path).getroot()
check([c.tag for c in root] == ["IdSourceIdentifiant", "Pilote", "UrlServiceDeclaree", "UrlServiceDeclaree"],
      "EduConnect element order: %r" % [c.tag for c in root])
check([c.text for c in root.findall("UrlServiceDeclaree")] == ["https://a.essai/1", "https://b.essai/2"], "EduConnect addresses")

path = os.path.join(work, "ecrit-wsfed.xml")
run(tool, "ecrire", "wsfed", path)
root = etree.parse(path).getroot()
check([c.tag for c in root] == ["IdSourceIdentifiant", "Version", "URLMetadataServeur", "RechercheParIdentite", "LoginDirect",
                                "AccesInvite", "LoginDirectToutLeTemps", "LoginDirectPasDeReponse", "Correspondances",
                                "FiltresEleves", "FiltresPersonnelsTechinques"],
      "WS-Federation element order: %r" % [c.tag for c in root])
check([(a.get("Type"), a.text) for a in root.find("Correspondances")] == [("0", "urn:uid"), ("5", "urn:groupe")],
      "claim correspondences written by kind")
check(root.find("UrlLogin") is None and root.find("Claim") is None, "no metadata values in the delegation element")

# --- Our relying-party descriptor
rp_pem, rp_body, _ = make_certificate("rp-encryption")
path = os.path.join(work, "rp.xml")
run(tool, "rp", path, rp_pem, "https://rp.example/a", "https://rp.example/b")
root = etree.parse(path).getroot()
role = root.find("{%s}RoleDescriptor" % MD)
check(role is not None, "relying-party descriptor present")
if role is not None:
    qname = role.get("{%s}type" % XSI)
    prefix, _, local = qname.partition(":")
    check(role.nsmap.get(prefix) == FED and local == "ApplicationServiceType", "xsi:type resolves to the federation type: %r" % qname)
    check(role.get("protocolSupportEnumeration") == FED, "protocolSupportEnumeration")
    check([etree.QName(c).localname for c in role] == ["KeyDescriptor", "ClaimTypesRequested", "PassiveRequestorEndpoint",
                                                        "PassiveRequestorEndpoint"], "descriptor children in schema order")
    # base64 broken over lines, as MIME has it
    check(["".join(t.split()) for t in role.xpath("md:KeyDescriptor[@use='encryption']/ds:KeyInfo/ds:X509Data/ds:X509Certificate/text()",
                                                   namespaces={"md": MD, "ds": DS})] == [rp_body],
          "encryption certificate is the PEM body")
    check(role.xpath("fed:PassiveRequestorEndpoint/wsa:EndpointReference/wsa:Address/text()", namespaces={"fed": FED, "wsa": WSA})
          == ["https://rp.example/a", "https://rp.example/b"], "passive requestor endpoints")
    check(role.xpath("fed:ClaimTypesRequested/auth:ClaimType[@Optional='true']/@Uri", namespaces={"fed": FED, "auth": AUTH})
          == ["urn:nom", "urn:groupe"], "claim types requested")
schemas = [p for p in glob.glob("/usr/share/xml/opensaml/*.xsd") if "fed" in os.path.basename(p).lower()]
if schemas:
    result = subprocess.run(["xmllint", "--nonet", "--noout", "--schema", schemas[0], path], capture_output=True, text=True)
    check(result.returncode == 0, "xmllint --schema %s: %s" % (schemas[0], result.stderr))
else:
    print("xmllint --schema skipped: opensaml-schemas ships no WS-Federation schema")

print("%d checks passed" % passed[0])
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
