# Python's integers are the oracle: the kind masks, the defaults, every row's bits, and the decoding and keeping write of the profiles' 256-member rights sets (member b is bit b mod 8 of byte b div 8).
import random
import subprocess
import sys

outil = sys.argv[1]


def plages(*p):
    return {m for a, b in p for m in range(a, b + 1)}


def octets(membres):
    return sum(1 << m for m in membres).to_bytes(32, "little").hex()


def membres(hexa):
    v = int.from_bytes(bytes.fromhex(hexa), "little")
    return {m for m in range(256) if v >> m & 1}


MASQUES = {
    "GA_Admin": plages((1, 87), (150, 192), (220, 220)),
    "GA_Modif": plages((1, 87), (150, 192)),
    "GA_ModifRestreinte": plages((50, 58), (60, 87), (100, 104), (185, 185)),
    "GA_Consult": plages((50, 58), (60, 87), (100, 104), (185, 185)),
}
DEFAUTS = {
    "GA_Admin": plages((1, 87), (150, 192)),
    "GA_Modif": plages((1, 33), (38, 40), (42, 65), (67, 71), (73, 73), (75, 87), (150, 153), (155, 161), (164, 172),
                       (175, 178), (180, 180), (183, 183), (190, 192)),
    "GA_ModifRestreinte": plages((50, 55), (62, 65), (67, 71), (75, 87), (100, 104), (185, 185)),
    "GA_Consult": plages((50, 55), (62, 65), (67, 71), (75, 87), (100, 104), (185, 185)),
}
# enumeration: (name, kind, bits of its Booleans)
LIGNES = {
    "TypeUA_GTr": [
        ("TUAGT_Acces_Planning", "droit", [62]),
        ("TUAGT_Acces_EtatsRecap", "droit", [63]),
        ("TUAGT_Acces_Enseignements", "droit", [80]),
        ("TUAGT_Acces_Notation", "droit", [69]),
        ("TUAGT_Acces_Competences", "droit", [85]),
        ("TUAGT_Acces_Absences", "droit", [61]),
        ("TUAGT_Acces_Stages", "droit", [65]),
        ("TUAGT_Acces_CourrierSMS", "droit", [64]),
    ],
    "TypeUA_Admin_Adm": [
        ("TUAAAdm_UE", "droit", [1]),
        ("TUAAAdm_UE_§_PA", "sous-droit", [27]),
        ("TUAAAdm_UE_§_RC", "sous-droit", [33]),
        ("TUAAAdm_SW", "droit", [28]),
        ("TUAAAdm_Cloture", "droit", [162]),
        ("TUAAAdm_Mdp", "droit", [220]),
        ("TUAAAdm_ConsultAutreBase", "droit", [179]),
    ],
    "TypeUA_Modif_Adm": [
        ("TUAMAdm_UE", "droit", [1]),
        ("TUAMAdm_UE_§_PA", "sous-droit", [27]),
        ("TUAMAdm_UE_§_RC", "sous-droit", [33]),
        ("TUAMAdm_SW", "droit", [28]),
        ("TUAMAdm_Cloture", "droit", [162]),
        ("TUAMAdm_ConsultAutreBase", "droit", [179]),
    ],
    "TypeUA_Modif_Imp": [
        ("TUAMImp_Copie", "droit", [42]),
        ("TUAMImp_Import", "droit", [152]),
        ("TUAMImp_Export", "droit", [73]),
        ("TUAMImp_ICAL", "droit", [58]),
    ],
    "TypeUA_Modif_Mat": [
        ("TUAMMat_Mat_Creer", "droit", [6]),
        ("TUAMMat_Mat_Modif", "droit", [8]),
        ("TUAMMat_Mat_Suppr", "droit", [7]),
    ],
    "TypeUA_Modif_Ens": [
        ("TUAMEns__Ens_Enseignant", "titre", []),
        ("TUAMEns_Ens_Creer", "droit", [9]),
        ("TUAMEns_Ens_Modif", "droit", [11]),
        ("TUAMEns_Ens_Suppr", "droit", [10]),
        ("TUAMEns_Ens_Raz_mdp", "droit", [192]),
        ("TUAMEns_Ens_ApportDepassable", "droit", [182]),
        ("TUAMEns__Ens_Personnel", "titre", []),
        ("TUAMEns_Ens_VoirGererPersonnel", "droit", [181]),
    ],
    "TypeUA_Admin_Ens": [
        ("TUAAEns__Ens_Enseignant", "titre", []),
        ("TUAAEns_Ens_Creer", "droit", [9]),
        ("TUAAEns_Ens_Modif", "droit", [11]),
        ("TUAAEns_Ens_Suppr", "droit", [10]),
        ("TUAAEns_Ens_ApportDepassable", "droit", [182]),
        ("TUAAEns__Ens_Personnel", "titre", []),
        ("TUAAEns_Ens_VoirGererPersonnel", "droit", [181]),
    ],
    "TypeUA_Modif_Prm": [
        ("TUAMPrm__Prm", "titre", []),
        ("TUAMPrm_Prm_Creer", "droit", [12]),
        ("TUAMPrm_Prm_Modif", "droit", [14]),
        ("TUAMPrm_Prm_Modif_§_Affect", "sous-droit", [169]),
        ("TUAMPrm_Prm_Suppr", "droit", [13]),
        ("TUAMPrm__TDs", "titre", []),
        ("TUAMPrm_TDs_Creer", "droit", [15]),
        ("TUAMPrm_TDs_Modif", "droit", [17]),
        ("TUAMPrm_TDs_Modif_§_Affect", "sous-droit", [170]),
        ("TUAMPrm_TDs_Suppr", "droit", [16]),
        ("TUAMPrm__Rgp", "titre", []),
        ("TUAMPrm_Rgp_Creer", "droit", [159]),
        ("TUAMPrm_Rgp_Modif", "droit", [161]),
        ("TUAMPrm_Rgp_Suppr", "droit", [160]),
    ],
    "TypeUA_Modif_Etu": [
        ("TUAMEtu__Etu", "titre", []),
        ("TUAMEtu_Etu_Creer", "droit", [18]),
        ("TUAMEtu_Etu_Modif", "droit", [20]),
        ("TUAMEtu_Etu_Suppr", "droit", [19]),
        ("TUAMEtu_Etu_Raz_mdp", "droit", [190]),
        ("TUAMEtu__Org", "titre", []),
        ("TUAMEtu_Fin_Consulter", "droit", [81]),
        ("TUAMEtu_Fin_Editer", "droit", [167]),
        ("TUAMEtu__Par", "titre", []),
        ("TUAMEtu_Par_Creer", "droit", [38]),
        ("TUAMEtu_Par_Modif", "droit", [40]),
        ("TUAMEtu_Par_Suppr", "droit", [39]),
        ("TUAMEtu_Par_Raz_mdp", "droit", [191]),
    ],
    "TypeUA_Admin_Etu": [
        ("TUAAEtu__Etu", "titre", []),
        ("TUAAEtu_Etu_Creer", "droit", [18]),
        ("TUAAEtu_Etu_Modif", "droit", [20]),
        ("TUAAEtu_Etu_Suppr", "droit", [19]),
        ("TUAAEtu__Org", "titre", []),
        ("TUAAEtu_Fin_Consulter", "droit", [81]),
        ("TUAAEtu_Fin_Editer", "droit", [167]),
        ("TUAAEtu__Par", "titre", []),
        ("TUAAEtu_Par_Creer", "droit", [38]),
        ("TUAAEtu_Par_Modif", "droit", [40]),
        ("TUAAEtu_Par_Suppr", "droit", [39]),
    ],
    "TypeUA_Modif_Sal": [
        ("TUAMSal__Sal", "titre", []),
        ("TUAMSal_Sal_Creer", "droit", [21]),
        ("TUAMSal_Sal_Modif", "droit", [23]),
        ("TUAMSal_Sal_Suppr", "droit", [22]),
        ("TUAMSal__Salle", "titre", []),
        ("TUAMSal_Sal_Gerer", "droit", [5]),
        ("TUAMSal_Sal_Reche", "droit", [4]),
        ("TUAMSal_Sal_Reser", "droit", [3]),
        ("TUAMSal_Sal_Deman", "droit", [36]),
        ("TUAMSal_Sal_Deman_§_Occup", "sous-droit", [37]),
    ],
    "TypeUA_Modif_Crs": [
        ("TUAMCou__Cours", "titre", []),
        ("TUAMCou_Cours_Creer", "droit", [24]),
        ("TUAMCou_Cours_Modif", "droit", [26]),
        ("TUAMCou_Cours_Modif_§_Verro", "sous-droit", [155]),
        ("TUAMCou_Cours_Annul", "droit", [156]),
        ("TUAMCou_Cours_Suppr", "droit", [25]),
        ("TUAMCou__Salle", "titre", []),
        ("TUAMCou_Salle_Gerer", "droit", [5]),
        ("TUAMCou_Salle_Reche", "droit", [4]),
        ("TUAMCou_Salle_Reser", "droit", [3]),
        ("TUAMCou_Salle_Deman", "droit", [36]),
        ("TUAMCou_Salle_Deman_§_Occup", "sous-droit", [37]),
        ("TUAMCou__ServicesEns", "titre", []),
        ("TUAMCou_ServicesEns_Gerer", "droit", [175]),
    ],
    "TypeUA_Modif_Don": [
        ("TUAMDon__Cursus", "titre", []),
        ("TUAMDon_Cursus_Creer", "droit", [30]),
        ("TUAMDon_Cursus_Modif", "droit", [32]),
        ("TUAMDon_Cursus_Suppr", "droit", [31]),
        ("TUAMDon__Calend", "titre", []),
        ("TUAMDon_Calend_Creer", "droit", [67]),
        ("TUAMDon_Calend_Modif", "droit", [60]),
        ("TUAMDon_Calend_Suppr", "droit", [68]),
        ("TUAMDon__Famille", "titre", []),
        ("TUAMDon_Famille_Gerer", "droit", [165]),
        ("TUAMDon_Famille_Affecter", "droit", [166]),
        ("TUAMDon__ModeleCours", "titre", []),
        ("TUAMDon_ModeleCours_Gerer", "droit", [168]),
        ("TUAMDon__TypologieCours", "titre", []),
        ("TUAMDon_EditerTypologieCours", "droit", [164]),
        ("TUAMDon__EvaluationsParLesEtudiants", "titre", []),
        ("TUAMDon_EvalEtu_Creation", "droit", [177]),
        ("TUAMDon_EvalEtu_Affectation", "droit", [178]),
        ("TUAMDon_EvalEtu_ConsulterResultats", "droit", [84]),
    ],
    "TypeUA_Modif_Hor": [
        ("TUAMHor__DH", "titre", []),
        ("TUAMHor_DH_Mat", "droit", [50]),
        ("TUAMHor_DH_Ens", "droit", [51]),
        ("TUAMHor_DH_Pro", "droit", [52]),
        ("TUAMHor_DH_Sal", "droit", [53]),
        ("TUAMHor__CH", "titre", []),
        ("TUAMHor_CH_Gerer", "droit", [173]),
        ("TUAMHor_CH_Ens", "droit", [66, 41]),
        ("TUAMHor_CH_Sal", "droit", [74, 154]),
        ("TUAMHor__RC", "titre", []),
        ("TUAMHor_RC_Mat", "droit", [75]),
        ("TUAMHor_RC_Ens", "droit", [76]),
        ("TUAMHor_RC_Pro", "droit", [77]),
        ("TUAMHor_RC_Sal", "droit", [78]),
        ("TUAMHor_RC_Etu", "droit", [79]),
        ("TUAMHor__Pond", "titre", []),
        ("TUAMHor_Pond_Cours", "droit", [82]),
    ],
    "TypeUA_Modif_Not": [
        ("TUAMNot_CalendNot_Gerer", "droit", [43]),
        ("TUAMNot_ModuleNot_Gerer", "droit", [44]),
        ("TUAMNot_SousServ_Gerer", "droit", [45]),
        ("TUAMNot_ParamMoy_Modif", "droit", [47]),
        ("TUAMNot_Devoir_Gerer", "droit", [46]),
        ("TUAMNot_Note_Gerer", "droit", [153]),
        ("TUAMNot_RBulletin_Consulter", "droit", [70]),
        ("TUAMNot_Maquettes_Gerer", "droit", [48]),
        ("TUAMNot_SaisirAppreciation", "droit", [49]),
        ("TUAMNot_VoirResultat", "droit", [71]),
    ],
    "TypeUA_Modif_Cpt": [
        ("TUAMCpt_GereCalendPerioEval", "droit", [43]),
        ("TUAMCpt_GereReferentiels", "droit", [184]),
        ("TUAMCpt_ConsultRelCompetences", "droit", [185]),
        ("TUAMCpt_RemplirRelCompetences", "droit", [187]),
        ("TUAMCpt_RemplirRelCompetences_§_YComprisPourEnseignants", "sous-droit", [188]),
        ("TUAMCpt_RemplirRelCompetences_§_YComprisMaitresTuteurs", "sous-droit", [189]),
        ("TUAMCpt_GereMaqRelCompetences", "droit", [186]),
    ],
    "TypeUA_Modif_Abs": [
        ("TUAMAbs_Absen_Modif", "droit", [157]),
        ("TUAMAbs_Retard_Modif", "droit", [171]),
        ("TUAMAbs_Motif_Modif", "droit", [158]),
        ("TUAMAbs_Dispense_Modif", "droit", [172]),
    ],
    "TypeUA_Modif_Com": [
        ("TUAMCom__SMSCourrierMail", "titre", []),
        ("TUAMCom_EditLettreSMS", "droit", [59]),
        ("TUAMCom_EnvoiSMS", "droit", [34]),
        ("TUAMCom_EnvoiMDP", "droit", [72]),
        ("TUAMCom_EnvoiEMail", "droit", [55]),
        ("TUAMCom_EnvoiMaileva", "droit", [163]),
        ("TUAMCom__ImpressionPDF", "titre", []),
        ("TUAMCom_GenerHTML", "droit", [35]),
        ("TUAMCom_Impression", "droit", [56]),
        ("TUAMCom_GenerPDF", "droit", [57]),
        ("TUAMCom__PanLum", "titre", []),
        ("TUAMCom_PanLum_Gerer", "droit", [151]),
        ("TUAMCom__Identite", "titre", []),
        ("TUAMCom_Identite_GererRappIdentite", "droit", [174]),
        ("TUAMCom__Messagerie", "titre", []),
        ("TUAMCom_InfosSondages", "droit", [83]),
        ("TUAMCom_InfosSondages_§_Modif", "sous-droit", [176]),
        ("TUAMCom__CasierNumerique", "titre", []),
        ("TUAMCom_CasierNumerique_Collecte", "droit", [86]),
        ("TUAMCom_CasierNumerique_Diffusion", "droit", [87]),
    ],
    "TypeUA_Consult_Imp": [
        ("TUACImp_Export", "droit", [73]),
        ("TUACImp_ICAL", "droit", [58]),
    ],
    "TypeUA_Consult_Ens": [
        ("TUACRes_Ens_Consult", "droit", [100]),
        ("TUACRes_Ens_Consult_§_Occup", "sous-droit", [102]),
    ],
    "TypeUA_Consult_Etu": [
        ("TUACEtu_Fin_Consulter", "droit", [81]),
    ],
    "TypeUA_Consult_Sal": [
        ("TUACRes_Sal_Simul", "droit", [103]),
    ],
    "TypeUA_Consult_Crs": [
        ("TUACCrs_Consulter_Crs", "droit", [101]),
    ],
    "TypeUA_Consult_Hor": [
        ("TUACHor__DH", "titre", []),
        ("TUACHor_DH_Mat", "droit", [50]),
        ("TUACHor_DH_Ens", "droit", [51]),
        ("TUACHor_DH_Pro", "droit", [52]),
        ("TUACHor_DH_Sal", "droit", [53]),
        ("TUACHor__CH", "titre", []),
        ("TUACHor_CH_Ens", "droit", [66]),
        ("TUACHor_CH_Sal", "droit", [74]),
        ("TUACHor__RC", "titre", []),
        ("TUACHor_RC_Mat", "droit", [75]),
        ("TUACHor_RC_Ens", "droit", [76]),
        ("TUACHor_RC_Pro", "droit", [77]),
        ("TUACHor_RC_Sal", "droit", [78]),
        ("TUACHor_RC_Etu", "droit", [79]),
        ("TUACHor__Pond", "titre", []),
        ("TUACHor_Pond_Cours", "droit", [82]),
    ],
    "TypeUA_Consult_Not": [
        ("TUACNot_RBulletin_Consulter", "droit", [70]),
        ("TUACNot_VoirResultat", "droit", [71]),
    ],
    "TypeUA_Consult_Cpt": [
        ("TUACCpt_ConsultRelCompetences", "droit", [185]),
    ],
    "TypeUA_Consult_Com": [
        ("TUACCom_EnvoiMDP", "droit", [72]),
        ("TUACCom_SWConsult", "droit", [104]),
        ("TUACCom_EnvoiEMail", "droit", [55]),
        ("TUACCom_Impression", "droit", [56]),
        ("TUACCom_GenerPDF", "droit", [57]),
        ("TUACCom_InfosSondages", "droit", [83]),
    ],
}
# Booleans without a member, and the member of each other one, as the rows give them
SANS_MEMBRE = {2, 29, 54, 150, 180, 183}

echecs = []

# the sets to decode: defaults with right 0 and members no row stands for, random ones
entrees = []
alea = random.Random(184)
for d in DEFAUTS.values():
    entrees.append((d | {0, 240, 255}, 11))
for _ in range(40):
    entrees.append(({m for m in range(256) if alea.random() < 0.5}, alea.choice([c for c in range(132) if c not in (122, 123)])))
texte = "".join(f"{octets(e)} {c}\n" for e, c in entrees)
r = subprocess.run([outil], input=texte.encode(), capture_output=True, timeout=60)
if r.returncode != 0:
    print(r.stderr.decode("utf-8", "replace"))
    sys.exit(1)
sortie = r.stdout.decode("utf-8").splitlines()

for genre in MASQUES:
    for cle, table in (("masque", MASQUES), ("defaut", DEFAUTS)):
        ligne = f"{cle} {genre} {octets(table[genre])}"
        if ligne not in sortie:
            echecs.append(f"attendu : {ligne}")

lignes = {}
for l in sortie:
    if l.startswith("ligne "):
        _, enum, valeur, nom, genre, *bits = l.split(" ")
        lignes.setdefault(enum, []).append((nom, genre, [int(b) for b in (bits[0].split(",") if bits and bits[0] else [])]))
for enum, attendu in LIGNES.items():
    obtenu = lignes.get(enum)
    if obtenu != attendu:
        echecs.append(f"{enum} : obtenu {obtenu}, attendu {attendu}")
if set(lignes) != set(LIGNES):
    echecs.append(f"énumérations en trop ou manquantes : {set(lignes) ^ set(LIGNES)}")

# every member a row stands for, once per Boolean; the decoding keeps only those
portes = sorted({b for rs in LIGNES.values() for _, _, bs in rs for b in bs})
if len(portes) != 130:
    echecs.append(f"{len(portes)} membres portés par les lignes, 130 attendus")
if SANS_MEMBRE & set(portes) or 0 in portes:
    echecs.append("un membre sans booléen est porté par une ligne")
for m in SANS_MEMBRE:
    if m not in DEFAUTS["GA_Admin"]:
        echecs.append(f"{m} hors des défauts")
# the Boolean to member table, read back from the rows' bits in field order is the tool's; here
# the member a toggled Boolean stands for is found as the one member that changes
recodes = [l.split(" ")[1] for l in sortie if l.startswith("recode ")]
ecrits = [l.split(" ")[1] for l in sortie if l.startswith("ecrit ")]
if len(recodes) != len(entrees) or len(ecrits) != len(entrees):
    echecs.append("réponses manquantes")
else:
    for (e, c), rec, ecr in zip(entrees, recodes, ecrits):
        if membres(rec) != e & set(portes):
            echecs.append(f"recodage de {octets(e)} : {rec}")
        diff = membres(ecr) ^ e
        if len(diff) != 1 or not diff <= set(portes):
            echecs.append(f"écriture de {octets(e)} (booléen {c}) : {len(diff)} membres changés")

if echecs:
    print("\n".join(echecs[:30]))
    sys.exit(1)
print(f"{sum(len(v) for v in LIGNES.values())} lignes, {len(entrees)} ensembles : conformes")
