# Python's phonenumbers finds the same country code and keeps the same number as the mobile phone field of our user import, for the overseas mobile prefixes and for French numbers written in the usual ways.
import json
import subprocess
import sys

import phonenumbers
from phonenumbers import PhoneNumberType

outil = sys.argv[1]
erreurs = []


def nos_telephones(paires):
    entree = "".join(f"{numero}\t{indicatif}\n" for numero, indicatif in paires).encode("utf-8")
    sortie = subprocess.run([outil], input=entree, capture_output=True, check=True).stdout.decode("utf-8")
    return [json.loads(l) for l in sortie.splitlines()]


# 1. Overseas mobiles written as in France (code 33, or none): each gets the code of its region,
# for every region whose mobile numbers start with a prefix that the field corrects.
regions = {}
for code in (590, 594, 596, 262):
    for region in phonenumbers.region_codes_for_country_code(code):
        exemple = phonenumbers.example_number_for_type(region, PhoneNumberType.MOBILE)
        if exemple is not None:
            regions[region] = exemple
paires, attendus, ignores = [], [], []
for region, exemple in sorted(regions.items()):
    national = "0" + str(exemple.national_number)
    for indicatif in ("33", "", "+33"):
        paires.append((national, indicatif))
        attendus.append((region, exemple))
resultats = nos_telephones(paires)
corriges = set()
for (numero, indicatif), (region, exemple), r in zip(paires, attendus, resultats):
    if r.get("indicatif") != str(exemple.country_code):
        # a region whose prefix the field does not know keeps the code it was given
        ignores.append(f"{region} {numero}")
        continue
    corriges.add(region)
    analyse = phonenumbers.parse(r["sms"], None)
    if r["numero"] != numero or not phonenumbers.is_valid_number(analyse) \
            or phonenumbers.region_code_for_number(analyse) not in phonenumbers.region_codes_for_country_code(exemple.country_code) \
            or phonenumbers.number_type(analyse) != PhoneNumberType.MOBILE:
        erreurs.append(f"{region} {numero!r} (code {indicatif!r}) : {r}")
# every prefix of the field's table is a mobile prefix of the region of the code it gives
# (a number of the prefix that phonenumbers holds for a mobile of that code)
for prefixe, code in (("0690", 590), ("0694", 594), ("0696", 596), ("0692", 262), ("0693", 262)):
    suffixes = (f"{n:06d}" for n in range(0, 1000000, 1013))
    numero = next((prefixe + s for s in suffixes
                   if phonenumbers.number_type(phonenumbers.parse(f"+{code}{prefixe[1:]}{s}", None)) == PhoneNumberType.MOBILE),
                  None)
    if numero is None:
        erreurs.append(f"préfixe {prefixe} : aucun portable de l'indicatif {code} selon phonenumbers")
        continue
    r = nos_telephones([(numero, "33")])[0]
    if r.get("indicatif") != str(code) or r.get("numero") != numero or r.get("sms") != f"+{code}{numero[1:]}":
        erreurs.append(f"préfixe {prefixe} : {r}")
for region in ("GP", "GF", "MQ", "RE"):
    if region not in corriges:
        erreurs.append(f"{region} : code non corrigé")

# 2. French numbers written in the usual ways, the code in its own column.
ecritures = ["06 12 34 56 78", "06.12.34.56.78", "06-12-34-56-78", "0612345678", " 06 12 34 56 78 ",
             "07 81 23 45 67", "01 23 45 67 89", "09.87.65.43.21"]
indicatifs = ["33", "+33", "+ 33", ""]
paires = [(e, i) for e in ecritures for i in indicatifs]
for (ecrit, indicatif), r in zip(paires, nos_telephones(paires)):
    attendu = phonenumbers.parse(ecrit, "FR")
    if "erreur" in r or r["indicatif"] != str(attendu.country_code) \
            or r["numero"] != "0" + str(attendu.national_number) \
            or r["sms"] != phonenumbers.format_number(attendu, phonenumbers.PhoneNumberFormat.E164):
        erreurs.append(f"{ecrit!r} (code {indicatif!r}) : {r}, selon phonenumbers "
                       f"{phonenumbers.format_number(attendu, phonenumbers.PhoneNumberFormat.E164)}")

print(f"régions d'outre-mer corrigées : {sorted(corriges)} ; gardant le code donné (préfixe hors table) : {ignores} ; "
      f"{len(paires)} écritures françaises comparées")
if erreurs:
    print("\n".join(erreurs[:40]))
    sys.exit(1)
