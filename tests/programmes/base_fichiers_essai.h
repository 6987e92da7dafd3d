#pragma once
// The test data server's base: its file, identity card, operations and import reports, the
// recent bases it remembers, and the hosting files it generates, as the base-file screens ask
// them. Every call goes to the journal first (scripted: a script's error wins); then the answers
// below.
//   bases=<folder>   where the loaded base "lycee.mrl" lies and hosting files may be written;
//                    nothing outside it is written
//   eleves=non       a base without students (no students, parents, marks, attendance)
//   taille=<n>       the base file's size in bytes (2048)
//   date=<d>         its modification date, days since 1899-12-30 (45291.5); 0 for none
//   recentes=<a;b>   the recent bases, most recent first; visibles=<n> how many the menus show (5)
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_SERVICE_SCRIPTE(IServiceASFichierBase)
VW_SERVICE_SCRIPTE(IServiceASGestionHebergement)
VW_SERVICE_SCRIPTE(IServiceASRapportImport)

class TServiceFichierBaseEssai : public TServiceScripte_IServiceASFichierBase
{
    VW_CLASS(TServiceFichierBaseEssai, TServiceScripte_IServiceASFichierBase)
public:
    using inherited::inherited;

    void GetInfos(TSortie<TypeInfosBaseChargee> AInfos, TSortie<TypeInfosDernieresBasesOuvertesAS> ARecentes) override;
    void InfosFichierBase(TSortie<QString> ANomBase, TSortie<int64_t> ATaille, TSortie<TDateTime> ADate,
                          TSortie<TypeVersion> AVersion) override;
    QString NomBase(bool AComplet) override;
    TypeIdentite GetIdentiteBase() override;
    QList<uint32_t> NumerosInfosBase() override;
    TypeAffOperationBase GetAffOperationBase(uint32_t ANumero) override;
    void GetDateOperationCreationBase(TSortie<TDateTime> ADate) override;
    void SetMaxDernieresBasesOuvertesVisibles(int32_t AMax) override;

    // One of the options above: true when it is one.
    static bool LireOption(const QString& AOption);
};

class TServiceRapportImportEssai : public TServiceScripte_IServiceASRapportImport
{
    VW_CLASS(TServiceRapportImportEssai, TServiceScripte_IServiceASRapportImport)
public:
    using inherited::inherited;
    QList<uint32_t> ListeDerniersRapportImports() override;
    bool GetRapportDImportNumero(uint32_t ANumero, TSortie<TypeRapportImportImpacteBase> ARapport) override;
};

// Writes the five files "<base>.H..." in the folder; existing ones are replaced only when asked.
class TServiceHebergementEssai : public TServiceScripte_IServiceASGestionHebergement
{
    VW_CLASS(TServiceHebergementEssai, TServiceScripte_IServiceASGestionHebergement)
public:
    using inherited::inherited;
    TypeStatutRetourGeneration GenererFichiers(const QString& AChemin, const QString& ANumero, bool AEcrase,
                                               TSortie<TArrayDetailFichierGenereH> ADetails) override;
};
