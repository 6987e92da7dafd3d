/*
 * Plays the server's side of the remote file requests inside the test's own process. Each request
 * method sends its answer, with the identifier it was given, through the subscriptions object,
 * before the request itself returns. That answer passes through one accessor, which first runs the
 * test's hook, so a test can change the world between a request and its answer. The contents are
 * fixed: creating, renaming or saving reports success and changes nothing in later answers. The
 * answer methods of the interface are empty here, since this object only sends answers and does
 * not receive them.
 */
#pragma once
// A Windows server's file system for the tests that need no server process: its drives C:, D:
// and E: (no path), the share \\nas\bases, the folders of D:\Bases; every request answered at
// once to the console's subscribers. AvantReponse, when set, runs before each answer (an
// entity freed during a wait, for instance).
#include "console/files/AttenteSystemeFichierADistance.h"

#include <functional>

// A Windows server's disks, answered at once to the console's subscribers.
class TDisquesEssai : public TAvecInterfaces<TObjetInterfacable, IServiceNotifSystemeFichierADistance>
{
    VW_CLASS(TDisquesEssai, TObjetInterfacable)
public:
    // Keeps the pointer without owning it, so the subscriptions must outlive this object. The
    // tests' contexts ensure it by declaring Abonnements before Disques.
    explicit TDisquesEssai(TAbonnementsSystemeFichiers* A) : inherited(true), FA(A) {}
    std::function<void()> AvantReponse;
    // The answers all go through here. The hook has finished before the caller gets the pointer it
    // answers on, so what the hook frees is gone when the subscribers are called. A request added
    // to this class must use it too, or AvantReponse would not run for it.
    IServiceNotifSystemeFichierADistance* C()
    {
        if (AvantReponse) AvantReponse();
        return FA->Invoquer().Get();
    }
    // Each entry is a label and its path. E: has an empty path, which lets a test see how a drive
    // without one is treated. The last list holds the shares.
    void GetInfosServeurAsync(const QString&, const TGUID& I) override
    {
        C()->SurReponseInfosServeurAsync(I, QStringLiteral("planning"), QStringLiteral("LYCEE"), QStringLiteral("SRV-PLANNING"),
                                         {{QStringLiteral("Système (C:)"), QStringLiteral("C:\\")},
                                          {QStringLiteral("Données (D:)"), QStringLiteral("D:\\")},
                                          {QStringLiteral("Lecteur DVD (E:)"), QString()}},
                                         {{QStringLiteral("\\\\nas\\bases"), QStringLiteral("\\\\nas\\bases")}});
    }
    // The interface carries requests and answers together, so the answer half has to be defined
    // for the class to be complete; it does nothing on this side.
    void SurReponseInfosServeurAsync(const TGUID&, const QString&, const QString&, const QString&, const TDisqueOuPartageDynArray&,
                                     const TDisqueOuPartageDynArray&) override {}
    // Gives the same share as the server's information, so the two lists agree.
    void GetPartageMemorisesAsync(const QString&, const TGUID& I) override
    {
        C()->SurReponsePartageMemorisesAsync(I, {{QStringLiteral("\\\\nas\\bases"), QStringLiteral("\\\\nas\\bases")}});
    }
    void SurReponsePartageMemorisesAsync(const TGUID&, const TDisqueOuPartageDynArray&) override {}
    void EstUnCheminAccessibleAsync(const QString&, const TGUID& I, const QString& AChemin, bool AFichier, bool) override
    {
        C()->SurReponseEstUnCheminAccessibleAsync(I, AFichier ? AChemin.endsWith(QStringLiteral(".xml")) : AChemin.startsWith(u'D'));
    }
    void SurReponseEstUnCheminAccessibleAsync(const TGUID&, bool) override {}
    // Writing is granted for every path, with an empty message.
    void TesterDroitEcritureFichierAsync(const QString&, const TGUID& I, const QString&) override
    {
        C()->SurReponseTestDroitEcritureFichierAsync(I, true, QString());
    }
    void SurReponseTestDroitEcritureFichierAsync(const TGUID&, bool, const QString&) override {}
    void GetRepertoiresFilsAsync(const QString&, const TGUID& I, const QString& APere, bool) override
    {
        QList<QString> r;
        if (APere == QStringLiteral("D:\\")) r = {QStringLiteral("D:\\Bases"), QStringLiteral("D:\\Sauvegardes")};
        else if (APere == QStringLiteral("D:\\Bases")) r = {QStringLiteral("D:\\Bases\\2025"), QStringLiteral("D:\\Bases\\2026")};
        else if (APere == QStringLiteral("C:\\")) r = {QStringLiteral("C:\\Programmes")};
        C()->SurReponseRepertoiresFilsAsync(I, r);
    }
    void SurReponseRepertoiresFilsAsync(const TGUID&, const QList<QString>&) override {}
    // The folder and the filters are ignored, so the same five entries come back for any request.
    // The first field is true for a file and false for a folder. The list comes with folders first
    // and names ascending.
    void GetRepertoiresEtFichiersAsync(const QString&, const TGUID& I, const QString&, const TTableauOuvert<QString>&, bool) override
    {
        C()->SurReponseRepertoiresEtFichiersAsync(I, {{false, QStringLiteral("2025"), 0, 46000},
                                                      {false, QStringLiteral("2026"), 0, 46300},
                                                      {true, QStringLiteral("college.xml"), 48213, 46301.5},
                                                      {true, QStringLiteral("lycee.xml"), 1250000, 46305.25},
                                                      {true, QStringLiteral("notes.txt"), 920, 46200}});
    }
    void SurReponseRepertoiresEtFichiersAsync(const TGUID&, const TFichierOuRepertoireDynArray&) override {}
    // Reports success but adds no folder: a later request for the children gives the same list as
    // before.
    void CreerDossierAsync(const QString&, const TGUID& I, const QString&, const QString&) override { C()->SurReponseCreerDossierAsync(I); }
    void SurReponseCreerDossierAsync(const TGUID&) override {}
    void RenommerDossierAsync(const QString&, const TGUID& I, const QString&, const QString&, const QString&) override
    {
        C()->SurReponseRenommerDossierAsync(I);
    }
    void SurReponseRenommerDossierAsync(const TGUID&) override {}
    void DeclarerPartageAsync(const QString&, const TGUID& I, const QString&) override { C()->SurReponseDeclarerPartageAsync(I); }
    void SurReponseDeclarerPartageAsync(const TGUID&) override {}
    void SupprimerDeclarationPartageAsync(const QString&, const TGUID& I, const QString&) override
    {
        C()->SurReponseSupprimerDeclarationPartageAsync(I);
    }
    void SurReponseSupprimerDeclarationPartageAsync(const TGUID&) override {}
    // The content is always empty, whatever the file.
    void RecupererContenuFichierAsync(const QString&, const TGUID& I, const QString&) override
    {
        C()->SurReponseRecupererContenuFichierAsync(I, {});
    }
    void SurReponseRecupererContenuFichierAsync(const TGUID&, const QByteArray&) override {}
    // The bytes are dropped and the save is reported as done.
    void EnregistrerContenuFichierAsync(const QString&, const TGUID& I, const QString&, const QByteArray&) override
    {
        C()->SurReponseEnregistrerContenuFichierAsync(I, true);
    }
    void SurReponseEnregistrerContenuFichierAsync(const TGUID&, bool) override {}
    void SurException(const TGUID&, const QString&) override {}

private:
    // Not owned; see the constructor.
    TAbonnementsSystemeFichiers* FA;
};

