#pragma once
// The authorisation items of the teachers' and the students' domains of the user-authorisation
// screen: for users in modification mode and for administrators (who have no password-reset
// items), their labels and the flag each leaf item reads and writes. Items whose name has a
// double underscore are headings without a flag.
#include "core/EnumSet.h"
#include <QString>

VW_ENUM(TypeUA_Modif_Ens, uint8_t, TUAMEns__Ens_Enseignant, TUAMEns_Ens_Creer, TUAMEns_Ens_Modif, TUAMEns_Ens_Suppr,
        TUAMEns_Ens_Raz_mdp, TUAMEns_Ens_ApportDepassable, TUAMEns__Ens_Personnel, TUAMEns_Ens_VoirGererPersonnel);
VW_ENUM(TypeUA_Admin_Ens, uint8_t, TUAAEns__Ens_Enseignant, TUAAEns_Ens_Creer, TUAAEns_Ens_Modif, TUAAEns_Ens_Suppr,
        TUAAEns_Ens_ApportDepassable, TUAAEns__Ens_Personnel, TUAAEns_Ens_VoirGererPersonnel);
VW_ENUM(TypeUA_Modif_Etu, uint8_t, TUAMEtu__Etu, TUAMEtu_Etu_Creer, TUAMEtu_Etu_Modif, TUAMEtu_Etu_Suppr,
        TUAMEtu_Etu_Raz_mdp, TUAMEtu__Org, TUAMEtu_Fin_Consulter, TUAMEtu_Fin_Editer, TUAMEtu__Par, TUAMEtu_Par_Creer,
        TUAMEtu_Par_Modif, TUAMEtu_Par_Suppr, TUAMEtu_Par_Raz_mdp);
VW_ENUM(TypeUA_Admin_Etu, uint8_t, TUAAEtu__Etu, TUAAEtu_Etu_Creer, TUAAEtu_Etu_Modif, TUAAEtu_Etu_Suppr, TUAAEtu__Org,
        TUAAEtu_Fin_Consulter, TUAAEtu_Fin_Editer, TUAAEtu__Par, TUAAEtu_Par_Creer, TUAAEtu_Par_Modif,
        TUAAEtu_Par_Suppr);

// The flags of the two domains in the user's authorisation record, by group and in the
// record's order.
struct TypeAutorisationsEnsEtu
{
    // teachers
    bool EnsCreer = false;
    bool EnsSupprimer = false;
    bool EnsModifier = false;
    bool EnsRazMotDePasse = false;
    bool EnsApportDepassable = false;
    bool EnsVoirGererPersonnel = false;
    // students
    bool EtuCreer = false;
    bool EtuSupprimer = false;
    bool EtuModifier = false;
    bool EtuRazMotDePasse = false;
    // parents
    bool ParCreer = false;
    bool ParSupprimer = false;
    bool ParModifier = false;
    bool ParRazMotDePasse = false;
    // bodies and fundings
    bool FinConsulter = false;
    bool FinEditer = false;
};

// The modification item an administrator item stands for.
TypeUA_Modif_Ens VersModif(TypeUA_Admin_Ens AItem);
TypeUA_Modif_Etu VersModif(TypeUA_Admin_Etu AItem);

QString Libelle(TypeUA_Modif_Ens AItem);
QString Libelle(TypeUA_Admin_Ens AItem);
QString Libelle(TypeUA_Modif_Etu AItem);
QString Libelle(TypeUA_Admin_Etu AItem);

// A heading leaves AValeur as it is.
void LireAutorisation(TypeUA_Modif_Ens AItem, bool& AValeur, const TypeAutorisationsEnsEtu& AAutorisations);
void LireAutorisation(TypeUA_Admin_Ens AItem, bool& AValeur, const TypeAutorisationsEnsEtu& AAutorisations);
void LireAutorisation(TypeUA_Modif_Etu AItem, bool& AValeur, const TypeAutorisationsEnsEtu& AAutorisations);
void LireAutorisation(TypeUA_Admin_Etu AItem, bool& AValeur, const TypeAutorisationsEnsEtu& AAutorisations);

// A heading changes nothing. Allowing the editing of bodies and fundings also allows consulting
// them.
void EcrireAutorisation(TypeUA_Modif_Ens AItem, TypeAutorisationsEnsEtu& AAutorisations, bool AValeur);
void EcrireAutorisation(TypeUA_Admin_Ens AItem, TypeAutorisationsEnsEtu& AAutorisations, bool AValeur);
void EcrireAutorisation(TypeUA_Modif_Etu AItem, TypeAutorisationsEnsEtu& AAutorisations, bool AValeur);
void EcrireAutorisation(TypeUA_Admin_Etu AItem, TypeAutorisationsEnsEtu& AAutorisations, bool AValeur);
