#pragma once
// Data servers (one planning base each, with its publication parameters), their secondary
// servers, and the accounts that belong to one data server rather than to the user base.
#include "core/Guid.h"
#include "database/Xi.h"
#include "database/base/BaseXi.h"
#include "sessions/types/TypesBaseUtilisateurs.h"
#include "sessions/types/TypesDomaine.h"
#include <QString>

struct TypeServeurDonnees
{
    uint32_t Ident = 0;
    QString GUID;
    QString NomSysteme;
    QString NomPublie;   // may be empty
    QString FichierBase;
    TypeParametresPublication ParametresPublication;
    TypeEtatServeur Etat = TypeEtatServeur::ES_Arrete;
    TGUID UtilisePar;
    bool Synchronise = false;
};
VW_RECORD(TypeServeurDonnees, Ident, GUID, NomSysteme, NomPublie, FichierBase, ParametresPublication, Etat, UtilisePar,
          Synchronise)

struct TypeServeurSecondaire
{
    uint32_t Ident = 0;
    QString GUID;
    QString NomPublie;
    TypeGenreServeurSecondaire Genre = TypeGenreServeurSecondaire::GSS_ServeurHttp;
    uint32_t NumeroServeurDonnees = 0;
    TypeParametresPublication ParametresPublication;
    TypeEtatServeur Etat = TypeEtatServeur::ES_Arrete;
    TGUID UtilisePar;
    bool Synchronise = false;
};
VW_RECORD(TypeServeurSecondaire, Ident, GUID, NomPublie, Genre, NumeroServeurDonnees, ParametresPublication, Etat, UtilisePar,
          Synchronise)

struct TypeUtilisateurServeurDonnees
{
    uint32_t Ident = 0;
    TGUID Identifiant;
    QString Nom;
    uint32_t NumeroServeurDonnees = 0;
};
VW_RECORD(TypeUtilisateurServeurDonnees, Ident, Identifiant, Nom, NumeroServeurDonnees)

class TXiServeurDonnees_Base : public TXiClientServeur<TypeServeurDonnees>
{
    VW_CLASS(TXiServeurDonnees_Base, TXiClientServeur_)
public:
    TXiServeurDonnees_Base();

    // Published names are unique among the data servers that have one.
    virtual TypeModeIndexation ModeIndexNomPublie(const TypeServeurDonnees& AServeur) = 0;

protected:
    TIndexComparaison<TypeServeurDonnees>* FIndexGUID;
    TIndexComparaison<TypeServeurDonnees>* FIndexNomSysteme;
    TIndexComparaison<TypeServeurDonnees>* FIndexNomPublie;
};

class TXiServeurDonnees : public TXiServeurDonnees_Base
{
    VW_CLASS(TXiServeurDonnees, TXiServeurDonnees_Base)
public:
    void ValeursParDefaut(TypeServeurDonnees& AValeurs) override;
    bool PeutModifier(uint32_t ANumero) override;
    void Vider() override;
    TypeModeIndexation ModeIndexNomPublie(const TypeServeurDonnees& AServeur) override;

    // 0 when none.
    uint32_t TrouverParGUID(const QString& AGUID);
    uint32_t TrouverParNomSysteme(const QString& ANomSysteme);
    // The data server of a one-server installation, 0 until recorded.
    uint32_t GetNumeroMonoServeur() const { return FNumeroMonoServeur; }
    void SetNumeroMonoServeur(uint32_t ANumero) { FNumeroMonoServeur = ANumero; }
    // The data server that the base designates as its own (the base of that server), 0 when none.
    bool DesigneServeurDonneesPropre() const { return FNumeroServeurDonneesPropre != 0; }
    uint32_t GetNumeroServeurDonneesPropre() const { return FNumeroServeurDonneesPropre; }
    void SetNumeroServeurDonneesPropre(uint32_t ANumero) { FNumeroServeurDonneesPropre = ANumero; }

private:
    uint32_t FNumeroMonoServeur = 0;
    uint32_t FNumeroServeurDonneesPropre = 0;
};

class TXiServeurSecondaire_Base : public TXiClientServeur<TypeServeurSecondaire>
{
    VW_CLASS(TXiServeurSecondaire_Base, TXiClientServeur_)
public:
    explicit TXiServeurSecondaire_Base(TXiServeurDonnees* AServeursDonnees);
    void DeclarerReferences() override;

protected:
    TXiServeurDonnees* FServeursDonnees;
    TIndexComparaison<TypeServeurSecondaire>* FIndexGUID;
    TIndexComparaison<TypeServeurSecondaire>* FIndexServeurGenreNom;
};

class TXiServeurSecondaire : public TXiServeurSecondaire_Base
{
    VW_CLASS(TXiServeurSecondaire, TXiServeurSecondaire_Base)
public:
    using TXiServeurSecondaire_Base::TXiServeurSecondaire_Base;
    void ValeursParDefaut(TypeServeurSecondaire& AValeurs) override;
};

class TXiUtilisateurServeurDonnees_Base : public TXiClientServeur<TypeUtilisateurServeurDonnees>
{
    VW_CLASS(TXiUtilisateurServeurDonnees_Base, TXiClientServeur_)
public:
    explicit TXiUtilisateurServeurDonnees_Base(TXiServeurDonnees* AServeursDonnees);
    void DeclarerReferences() override;

protected:
    TXiServeurDonnees* FServeursDonnees;
    TIndexComparaison<TypeUtilisateurServeurDonnees>* FIndexIdentifiant;
    TIndexComparaison<TypeUtilisateurServeurDonnees>* FIndexServeurDonnees;
};

class TXiUtilisateurServeurDonnees : public TXiUtilisateurServeurDonnees_Base
{
    VW_CLASS(TXiUtilisateurServeurDonnees, TXiUtilisateurServeurDonnees_Base)
public:
    using TXiUtilisateurServeurDonnees_Base::TXiUtilisateurServeurDonnees_Base;
};

class TRequetesVisuServeurDonnees : public TRequetesXi
{
    VW_CLASS(TRequetesVisuServeurDonnees, TRequetesXi)
public:
    explicit TRequetesVisuServeurDonnees(TXiServeurDonnees* AServeursDonnees) : FServeursDonnees(AServeursDonnees) {}
    TXiServeurDonnees* FServeursDonnees;
};

class TRequetesVisuServeurSecondaire : public TRequetesXi
{
    VW_CLASS(TRequetesVisuServeurSecondaire, TRequetesXi)
public:
    TRequetesVisuServeurSecondaire(TXiServeurDonnees* AServeursDonnees, TXiServeurSecondaire* AServeursSecondaires)
        : FServeursDonnees(AServeursDonnees), FServeursSecondaires(AServeursSecondaires)
    {
    }
    TXiServeurDonnees* FServeursDonnees;
    TXiServeurSecondaire* FServeursSecondaires;
};
