#pragma once
// The small objects that tie a data server's base to its dialogs: the source of the about-base
// window, the opening of a file the search found, and the generation of the hosting files. Each
// is bound to one entity (not counted) and reads the server's remote services.
#include "application/TraitementDiffere.h"
#include "console/dataservers/AProposBase.h"
#include "console/dataservers/FicheGenerationFichiersHebergement.h"
#include "console/dataservers/RechercheFichiers.h"
#include "servers/EntiteAdministrable.h"
#include "servers/GestionServeurAdministreSignale.h"

class TGestionASAProposBaseMD : public TAvecInterfaces<TObjetInterfacable, IGestionAProposBaseMD>
{
    VW_CLASS(TGestionASAProposBaseMD, TObjetInterfacable)
public:
    explicit TGestionASAProposBaseMD(TGestionServeurAdministre* AEntite) : inherited(true), FEntite(AEntite) {}

    QString NomBase(bool AComplet) override;
    void InfosFichierBase(QString& ANomBase, int64_t& ATailleFichier, TDateTime& ADateDerniereModification,
                          TypeVersion& AVersion) override;
    TypeIdentite GetIdentiteBase() override;
    QList<uint32_t> ListeDerniersRapportImports() override;
    bool GetRapportDImportNumero(uint32_t ANumeroRapport, TypeRapportImportImpacteBase& ARapportImport) override;
    QList<uint32_t> NumerosInfosBase() override;
    TypeAffOperationBase GetAffOperationBase(uint32_t ANumero) override;
    void GetDateOperationCreationBase(TDateTime& ADate) override;

private:
    TGestionServeurAdministre* FEntite;
};

// Opens the found file as the entity's base, from the main loop once the dialogs are closed.
class TGestionOuvertureFichierTrouveAdminServeur : public TAvecInterfaces<TObjetInterfacable, IActionFichierTrouve>
{
    VW_CLASS(TGestionOuvertureFichierTrouveAdminServeur, TObjetInterfacable)
public:
    explicit TGestionOuvertureFichierTrouveAdminServeur(TGestionServeurAdministreSignale* AEntite)
        : inherited(true), FEntite(AEntite) {}
    bool OuvrirFichierTrouve(const QString& AChemin) override;

private:
    TGestionServeurAdministreSignale* FEntite;
};

class TTraitementOuvertureBase : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementOuvertureBase, TTraitementDiffereAbonneEntiteAdministrable)
public:
    TTraitementOuvertureBase(TEntiteAdministrable* AEntite, const QString& AChemin) : inherited(AEntite), FChemin(AChemin) {}
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool Executer() override;

private:
    QString FChemin;
};

class TTraitementGenerationFichiersHebergementAS
    : public TAvecInterfaces<TObjetInterfacable, ITraitementGenerationFichiersHebergement>
{
    VW_CLASS(TTraitementGenerationFichiersHebergementAS, TObjetInterfacable)
public:
    // ANomBase: the base file's full path on the server.
    TTraitementGenerationFichiersHebergementAS(TGestionServeurAdministre* AEntite, const QString& ANomBase)
        : inherited(true), FEntite(AEntite), FNomBase(ANomBase) {}
    QString GetNomBase() override { return FNomBase; }
    TypeStatutRetourGeneration GenererFichiers(const QString& AChemin, const QString& ANumeroHebergement,
                                               bool AEcraseFichiersExistants, IProgression* AAttente,
                                               TArrayDetailFichierGenereH& ADetails) override;

private:
    TGestionServeurAdministre* FEntite;
    QString FNomBase;
};
