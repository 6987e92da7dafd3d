# Identity-provider metadata made with pysaml2 around openssl certificates must read back to its login address, claims and certificates (openssl's fingerprints), our service-provider metadata must load in pysaml2's metadata store and validate against the SAML 2.0 metadata schema with xmllint, and version-2 identifiers must be Python's MD5 of the name as a little-endian UUID.
import hashlib
import os
import subprocess
import sys
import tempfile
import uuid

import saml2
from saml2 import md, saml, samlp, xmldsig
from saml2.attribute_converter import ac_factory
from saml2.mdstore import MetadataStore

tool = sys.argv[1]
failures = []
passed = [0]
work = tempfile.mkdtemp(prefix="peer_saml_")


def check(condition, message):
    if condition:
        passed[0] += 1
    else:
        failures.append(message)


def run(*args, **kw):
    return subprocess.run(list(args), check=True, capture_output=True, text=True, **kw).stdout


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


def key_descriptor(use, body):
    return md.KeyDescriptor(use=use, key_info=xmldsig.KeyInfo(
        x509_data=[xmldsig.X509Data(x509_certificate=xmldsig.X509Certificate(text=body))]))


def idp_metadata(path, keys, claims):
    idp = md.IDPSSODescriptor(
        protocol_support_enumeration="urn:oasis:names:tc:SAML:1.1:protocol " + samlp.NAMESPACE,
        key_descriptor=keys,
        single_sign_on_service=[
            md.SingleSignOnService(binding=saml2.BINDING_HTTP_POST, location="https://idp.example/sso/post"),
            md.SingleSignOnService(binding=saml2.BINDING_HTTP_REDIRECT, location="https://idp.example/sso/redirect"),
        ],
        attribute=[saml.Attribute(name=n, friendly_name=f, name_format=saml.NAME_FORMAT_URI) for n, f in claims])
    entity = md.EntityDescriptor(entity_id="https://idp.example/metadata", idpsso_descriptor=[idp])
    with open(path, "w") as f:
        f.write(str(entity))


def read(path):
    lines = run(tool, "read", path).splitlines()
    status = int(lines[0].split()[1])
    login = lines[1][len("login "):]
    claims = [tuple(l[len("claim "):].split("\t")) for l in lines if l.startswith("claim ")]
    certs = [bytes.fromhex(l[len("cert "):]) for l in lines if l.startswith("cert ")]
    return status, login, claims, certs


pem1, body1, fp1 = make_certificate("idp-signing-1")
pem2, body2, fp2 = make_certificate("idp-signing-2")
pem3, body3, fp3 = make_certificate("idp-encryption")
claims = [("urn:oid:0.9.2342.19200300.100.1.3", "mail"), ("urn:oid:2.5.4.42", "givenName"),
          ("urn:oid:0.9.2342.19200300.100.1.1", "uid"), ("urn:oid:2.5.4.4", "Surname")]

# One signing certificate, then two beside an encryption one.
for name, keys, expected in [
        ("one", [key_descriptor("signing", body1)], [fp1]),
        ("two", [key_descriptor("encryption", body3), key_descriptor("signing", body2),
                 key_descriptor("signing", body1)], [fp2, fp1])]:
    path = os.path.join(work, "idp-%s.xml" % name)
    idp_metadata(path, keys, claims)
    status, login, got_claims, certs = read(path)
    check(status == 1, "%s: status %d" % (name, status))
    check(login == "https://idp.example/sso/redirect", "%s: login %r" % (name, login))
    check(got_claims == sorted(claims, key=lambda c: c[1].encode("utf-16-be")), "%s: claims %r" % (name, got_claims))
    check([der_fingerprint(c) for c in certs] == expected, "%s: certificates differ from openssl's" % name)

# Our service-provider metadata, with a certificate and two addresses.
sp = os.path.join(work, "sp.xml")
run(tool, "sp", sp, pem3, "https://sp.example/a", "https://sp.example/b")
schemas = "/usr/share/xml/opensaml"
w3c = os.path.join(os.path.dirname(saml2.__file__), "data", "schemas")
catalog = os.path.join(work, "catalog.xml")
with open(catalog, "w") as f:
    f.write('<?xml version="1.0"?>\n<catalog xmlns="urn:oasis:names:tc:entity:xmlns:xml:catalog">\n')
    for url, local in [
            ("http://www.w3.org/TR/2002/REC-xmldsig-core-20020212/xmldsig-core-schema.xsd", "xmldsig-core-schema.xsd"),
            ("http://www.w3.org/TR/2002/REC-xmlenc-core-20021210/xenc-schema.xsd", "xenc-schema.xsd"),
            ("http://www.w3.org/2001/xml.xsd", "xml.xsd")]:
        f.write('  <system systemId="%s" uri="file://%s"/>\n' % (url, os.path.join(w3c, local)))
    f.write("</catalog>\n")
env = dict(os.environ, XML_CATALOG_FILES=catalog)
lint = subprocess.run(["xmllint", "--nonet", "--noout", "--schema", os.path.join(schemas, "saml-schema-metadata-2.0.xsd"),
                       sp], capture_output=True, text=True, env=env)
check(lint.returncode == 0, "xmllint --schema: " + lint.stderr.strip())

store = MetadataStore(ac_factory(), None)
store.load("local", sp)
entity = "https://sp.essai/metadata"
services = store.assertion_consumer_service(entity, saml2.BINDING_HTTP_REDIRECT)
check([(s["location"], s["index"], s.get("is_default")) for s in services] ==
      [("https://sp.example/a", "0", "true"), ("https://sp.example/b", "2", "false")],
      "Redirect services: %r" % services)
services = store.assertion_consumer_service(entity, saml2.BINDING_HTTP_POST)
check([(s["location"], s["index"], s.get("is_default")) for s in services] ==
      [("https://sp.example/a", "1", "false"), ("https://sp.example/b", "3", "false")],
      "POST services: %r" % services)
check(["".join((c if isinstance(c, str) else c[1]).split()) for c in store.certs(entity, "spsso", use="encryption")] == [body3],
      "encryption certificate: %r" % store.certs(entity, "spsso", use="encryption"))
check(not store.certs(entity, "spsso", use="signing"), "a signing key was published")
descriptor = store[entity]["spsso_descriptor"][0]
check(descriptor["want_assertions_signed"] == "true", "WantAssertionsSigned")

# Version-2 identifiers.
for name in ["ENT", "Délégation académique", "", "名前"]:
    got = run(tool, "md5", name).strip()
    want = "{%s}" % str(uuid.UUID(bytes_le=hashlib.md5(name.encode("utf-8")).digest())).upper()
    check(got == want, "md5 of %r: %s, Python %s" % (name, got, want))

for f in failures:
    print("FAIL:", f)
print("%d passed, %d failed" % (passed[0], len(failures)))
sys.exit(1 if failures else 0)
