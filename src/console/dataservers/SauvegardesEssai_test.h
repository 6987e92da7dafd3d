/*
 * Answers the backups calls from public fields, so a test sets those fields to choose what is
 * returned or refused, then reads Appels and the stored settings to see what was asked. Methods
 * that write to Appels do so before anything can throw: a refused call still appears there while
 * the stored state stays as it was. The folder checks and GetArticleBaseCourante answer without
 * leaving a line.
 */
#pragma once
// What the backups screens' tests share: a data server's backups service in memory.
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <functional>

namespace EssaiSauvegardesEtArchives {

// A data server's backups service that keeps its settings and writes each call down.
class TServiceSauvegardesEssai : public TAvecInterfaces<TObjetInterfacable, IServiceASArchivageEtSauvegarde>
{
    VW_CLASS(TServiceSauvegardesEssai, TObjetInterfacable)
public:
    TServiceSauvegardesEssai() : inherited(true) {}
    // With SansBase set it throws before filling any of the three outputs, so the caller gets
    // nothing from a failed call.
    void GetInfos(TSortie<TypeParametresArchivage> A, TSortie<TypeParametresSauvegarde> S, TSortie<bool> C) override
    {
        Appels << QStringLiteral("GetInfos");
        if (SansBase) throw ExceptionNecessiteBaseChargee(QStringLiteral("Aucune base chargée."));
        A = Archivage;
        S = Sauvegarde;
        C = ContexteVOR;
    }
    // PendantListe runs before the error is thrown, so a test can look at the screen during a load
    // that is about to fail as well as during one that succeeds.
    TArrayOfTypeAffichageListeArchi GetListe() override
    {
        Appels << QStringLiteral("GetListe");
        if (PendantListe) PendantListe();
        if (!ErreurListe.isEmpty()) throw Exception(ErreurListe);
        return Liste;
    }
    TypeAffichageListeArchi GetArticleBaseCourante() override
    {
        TypeAffichageListeArchi r;
        r.TypeArchi = TypeEnumereTypeArchi::ETA_BaseCourante;
        r.Identite.NbProfs = 1234;
        return r;
    }
    // The flag is logged as 1 or 0, so a test can tell the checked call from the forced one.
    // Connected users stop only a call that asks for the check, and BaseEnService is then left
    // unchanged.
    void MettreEnServiceBase(const QString& AChemin, TypeFormatFichierArchive, TypeEnumereTypeArchi, TDateTime,
                             const TypeContexteDesactivation& AContexte) override
    {
        Appels << QStringLiteral("MettreEnServiceBase %1 %2").arg(AChemin).arg(AContexte.VerifierClients);
        if (AContexte.VerifierClients && ClientsConnectes)
            throw EErreurArretMiseEnServiceClientsConnectesServeurMD(QStringLiteral("3 utilisateurs sont connectés."),
                                                                    QStringLiteral("Utilisateurs connectés"));
        BaseEnService = AChemin;
    }
    QString VerifierRepertoireArchivage() override { return Archivage.RepertoireArchivage; }
    QString VerifierRepertoireSauvegarde() override { return Sauvegarde.RepertoireSauvegarde; }
    bool RepertoireArchivageOK() override { return ArchivageOK; }
    bool RepertoireSauvegardeOK() override { return SauvegardeOK; }
    void Initialiser(bool) override { Appels << QStringLiteral("Initialiser"); }
    void InitialiserArchivage(bool) override { Appels << QStringLiteral("InitialiserArchivage"); }
    void InitialiserSauvegarde() override { Appels << QStringLiteral("InitialiserSauvegarde"); }
    // A refusal leaves Archivage as it was, though the attempt is logged.
    void ModifierParametresArchivage(const TypeParametresArchivage& A) override
    {
        Appels << QStringLiteral("ModifierParametresArchivage");
        if (!Refus.isEmpty()) throw Exception(Refus);
        Archivage = A;
    }
    void ModifierParametresSauvegarde(const TypeParametresSauvegarde& S) override
    {
        Appels << QStringLiteral("ModifierParametresSauvegarde %1 %2").arg(S.FrequenceSauvegarde).arg(S.RepertoireSauvegarde);
        if (!Refus.isEmpty()) throw Exception(Refus);
        Sauvegarde = S;
    }
    void SauvegarderManuellement() override { Appels << QStringLiteral("SauvegarderManuellement"); }
    void ArchiverManuellement() override { Appels << QStringLiteral("ArchiverManuellement"); }
    void LancerArchivageSpecial() override { Appels << QStringLiteral("LancerArchivageSpecial"); }

    TypeParametresArchivage Archivage;
    TypeParametresSauvegarde Sauvegarde;
    bool ContexteVOR = false;
    bool ArchivageOK = true;
    bool SauvegardeOK = true;
    bool ClientsConnectes = false;
    bool SansBase = false;
    // Empty means accepted; any text makes both settings calls throw with it as their message.
    QString Refus;
    QString ErreurListe;
    QString BaseEnService;
    TArrayOfTypeAffichageListeArchi Liste;
    std::function<void()> PendantListe;   // what a test looks at while the list is asked for
    QStringList Appels;
};

} // namespace EssaiSauvegardesEtArchives
