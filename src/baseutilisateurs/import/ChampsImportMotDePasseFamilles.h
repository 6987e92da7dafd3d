#pragma once
// Two field kinds of the user import: the password, checked against the user base's policy, and
// the families, whose items name families and sub-families that are found or created and linked
// to the imported user.
#include "baseutilisateurs/FamilleBU.h"
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include <QStringList>

class TBaseXiUTI;

class TChampImportMotDePasseMD : public TChampImportString
{
    VW_CLASS(TChampImportMotDePasseMD, TChampImportString)
public:
    TChampImportMotDePasseMD(const QString& ANom, bool AObligatoire);

    // At the start of every run: the base's policy.
    void InitialiserOptions(TBaseXiUTI* ABaseUti);
    bool GetAvecMotsInterdits() const { return true; }
    // A password that fails the policy leaves the field empty; nothing is raised, but the
    // refusal is kept (MessageRefus) so that the import can report it.
    void SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection) override;
    void InitialiserValeur() override;
    // What the value fails, empty when it satisfies the policy; a failing value is dropped.
    QString ValiderMotDePasse();
    // The value as read, checked again (the forbidden strings may have changed since).
    QString RevaliderMotDePasse();
    // The value as read from the source, before the policy check.
    const QString& ValeurSaisie() const { return FValeurSaisie; }
    // Why the value read was dropped; empty when it was kept or none was read.
    const QString& MessageRefus() const { return FMessageRefus; }
    void ViderMotsInterdits() { FMotsInterdits.clear(); }

    // Kept sorted, without duplicates.
    void AjouterMotInterdit(const QString& AMot);
    const QStringList& MotsInterdits() const { return FMotsInterdits; }
    void SetOptions(int32_t ALongueurMin, TypeOptionsGenerationMotDePasse AOptions)
    {
        FLongueurMin = ALongueurMin;
        FOptions = AOptions;
    }

private:
    TypeOptionsGenerationMotDePasse FOptions;
    QStringList FMotsInterdits;
    QString FValeurSaisie;
    QString FMessageRefus;
};

class TChampImportFamillesUTI : public TChampImportFamille
{
    VW_CLASS(TChampImportFamillesUTI, TChampImportFamille)
public:
    // Family and sub-family names of at most 30 characters.
    TChampImportFamillesUTI(const QString& ANom, bool AObligatoire, TypeGenreFamilleBU AGenre);

    void SetBase(TBaseXiUTI* ABase, bool ADroitAffecterFamille);
    void CreerEtAssocierUneFamille(const QString& AValeur, int32_t ARessource) override;

    // Numbers; 0 on failure.
    uint32_t ChercherOuCreerUneFamille(const QString& ANom, TypeGenreFamilleBU AGenre, bool& AEstCree);
    uint32_t ChercherOuCreerUneSousFamille(const QString& ANom, uint32_t ANumeroFamille, TypeGenreFamilleBU AGenre,
                                           bool& AEstCree);
    uint32_t ChercherOuCreerUneRelationFamilleRessource(uint32_t ANumeroFamille, uint32_t ANumeroSousFamille,
                                                        uint32_t ARessource, TypeGenreFamilleBU AGenre, bool& AEstCree);

    int32_t NbCreationFamille() const { return FNbCreationFamille; }
    int32_t NbCreationSousFamille() const { return FNbCreationSousFamille; }
    int32_t NbCreationRelationFamille() const { return FNbCreationRelationFamille; }
    void RemettreCompteursAZero() { FNbCreationFamille = FNbCreationSousFamille = FNbCreationRelationFamille = 0; }

private:
    TypeGenreFamilleBU FGenre;
    TBaseXiUTI* FBaseXiUTI = nullptr;
    bool FDroitAffecterFamille = false;
};
