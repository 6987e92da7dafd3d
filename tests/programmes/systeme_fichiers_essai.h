#pragma once
// The test data server's file system: the remote requests of the consoles' explorers answered
// from a folder of the test's (option fichiers=<folder>), as a server answers them: later, by
// calling the answer of the same call identifier on the consoles. Nothing outside that folder
// is reachable. Its drives are "Données" (the folder) and "Lecteur vide" (no path); a file or
// folder whose owner may not write or enter it is refused as a real server refuses it, whoever
// runs the program. Without the option the service is only scripted.
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_SERVICE_SCRIPTE(IServiceNotifSystemeFichierADistance)

class TServiceSystemeFichiersEssai : public TServiceScripte_IServiceNotifSystemeFichierADistance
{
    VW_CLASS(TServiceSystemeFichiersEssai, TServiceScripte_IServiceNotifSystemeFichierADistance)
public:
    using inherited::inherited;

    void GetInfosServeurAsync(const QString& ACible, const TGUID& AId) override;
    void GetPartageMemorisesAsync(const QString& ACible, const TGUID& AId) override;
    void EstUnCheminAccessibleAsync(const QString& ACible, const TGUID& AId, const QString& AChemin, bool AFichier,
                                    bool AEcriture) override;
    void TesterDroitEcritureFichierAsync(const QString& ACible, const TGUID& AId, const QString& AChemin) override;
    void GetRepertoiresFilsAsync(const QString& ACible, const TGUID& AId, const QString& APere, bool ACaches) override;
    void GetRepertoiresEtFichiersAsync(const QString& ACible, const TGUID& AId, const QString& APere,
                                       const TTableauOuvert<QString>& AFiltres, bool ACaches) override;
    void CreerDossierAsync(const QString& ACible, const TGUID& AId, const QString& APere, const QString& ANom) override;
    void RenommerDossierAsync(const QString& ACible, const TGUID& AId, const QString& APere, const QString& AAncien,
                              const QString& ANouveau) override;
    void DeclarerPartageAsync(const QString& ACible, const TGUID& AId, const QString& APartage) override;
    void SupprimerDeclarationPartageAsync(const QString& ACible, const TGUID& AId, const QString& APartage) override;
    void RecupererContenuFichierAsync(const QString& ACible, const TGUID& AId, const QString& AChemin) override;
    void EnregistrerContenuFichierAsync(const QString& ACible, const TGUID& AId, const QString& AChemin,
                                        const QByteArray& AContenu) override;

    // "fichiers=<folder>": true when it is that option.
    static bool LireOption(const QString& AOption);
    // The answers' notification on the server's interlocutor, before it serves.
    static void Declarer(IInterlocuteur* AServeur);
};
