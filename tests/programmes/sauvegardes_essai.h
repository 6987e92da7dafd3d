#pragma once
// The test data server's backups and archives: settings kept between calls, the folders checked
// on this machine, and a list of backups and archives (option sauvegardes=<n>, 6 unless told)
// of which one can be put into service in place of the base. Each call is journaled and may be
// scripted first (ServeurScripteEssai.h); a scripted error leaves the state as it was.
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_SERVICE_SCRIPTE(IServiceASArchivageEtSauvegarde)

class TServiceSauvegardesEssai : public TServiceScripte_IServiceASArchivageEtSauvegarde
{
    VW_CLASS(TServiceSauvegardesEssai, TServiceScripte_IServiceASArchivageEtSauvegarde)
public:
    explicit TServiceSauvegardesEssai(TListeProxiesServicesInvocables* AListe);

    void GetInfos(TSortie<TypeParametresArchivage> AParametresArchivage, TSortie<TypeParametresSauvegarde> AParametresSauvegarde,
                  TSortie<bool> AContexteVORBaseClient) override;
    TArrayOfTypeAffichageListeArchi GetListe() override;
    TypeAffichageListeArchi GetArticleBaseCourante() override;
    void MettreEnServiceBase(const QString& ACheminComplet, TypeFormatFichierArchive AFormat, TypeEnumereTypeArchi ATypeArchi,
                             TDateTime ADateArchi, const TypeContexteDesactivation& AContexte) override;
    QString VerifierRepertoireArchivage() override;
    QString VerifierRepertoireSauvegarde() override;
    bool RepertoireArchivageOK() override;
    bool RepertoireSauvegardeOK() override;
    void Initialiser(bool ARAJDateArchivage) override;
    void InitialiserArchivage(bool ARAJDateArchivage) override;
    void InitialiserSauvegarde() override;
    void ModifierParametresArchivage(const TypeParametresArchivage& AParametres) override;
    void ModifierParametresSauvegarde(const TypeParametresSauvegarde& AParametres) override;

    // "sauvegardes=<n>": true when it is that option.
    static bool LireOption(const QString& AOption);
    // The default folders, under the program's folder (made when missing).
    static void DefinirDossier(const QString& ADossier);

private:
    TypeParametresArchivage FArchivage;
    TypeParametresSauvegarde FSauvegarde;
    TArrayOfTypeAffichageListeArchi FListe;
    TypeAffichageListeArchi FBaseCourante;
};
