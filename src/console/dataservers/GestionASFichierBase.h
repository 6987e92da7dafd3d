#pragma once
// The base file of a data server as the console sees it: the loaded base and the recently
// opened bases as last read from the server, and every operation an administrator makes on a
// base file (open, create with its grid, convert, save, copy, archive here or on the server,
// prepare the next year, recover, decipher, sample bases). The console never opens a base
// itself: it asks the server, and chooses the files on the machine where they will be read or
// written. Files written on this machine go through a temporary file renamed over the old one,
// so a failed write never loses the previous file.
#include "application/AfficheurTrace.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/dataservers/GestionOuvertureBasesExemples.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "database/base/InterfacesSessionsBase.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "sessions/types/ConstantesBases.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <functional>

class TAction;

class TGestionASFichierBase : public TAvecInterfaces<TObjetInterfacable, IGestionOuvertureFichierBaseExemple, IGestionDernieresBasesOuvertes, IActualisable>
{
    VW_CLASS(TGestionASFichierBase, TObjetInterfacable)
public:
    // Registered in the entity's objects under its class; the entity frees it.
    TGestionASFichierBase(TGestionServeurAdministreSignale* AServeur, IFournisseurInfosFichier* AFournisseurInfosFichier);
    bool BeforeDestruction() override;

    // The operations; a missing service ("Service non recensé") leaves them for the caller, every
    // other failure is shown.
    void OuvrirBase();
    // The server loads that file; true when it did without traces.
    bool OuvrirFichierBase(const QString& ANomFichier);
    void CreerBase();
    void FermerBase();
    void EnregistrerBase();
    void EnregistrerBaseSous();
    void ConvertirBase();
    void CreerCopieBase();
    // ACompressee: a compressed archive, else an enciphered one.
    void FabriquerArchive(bool ACompressee);
    void PreparerAnneeSuivante();
    void OuvrirSauvegardeOuArchive();
    // Empty: the archive is chosen. Decompressed under a chosen name, then opened.
    bool RecupererBaseCompactee(const QString& ANomArchive);
    void DechiffrerArchive();
    // The server loads the sample and works on a copy chosen here; an archived sample raises.
    void OuvrirBaseExemple(const TypeBaseExemple& ABaseExemple) override;
    // Reads the loaded base and the recent bases while the entity is shown.
    void Actualiser() override;
    // Reads them now, shown or not (a screen about to use the loaded base's name); false
    // without the service.
    bool LireInfos();

    // An archive that the server decompresses before opening (compressed or enciphered).
    static bool EstUneArchive(const QString& ANomFichier);
    // The base proposed for an archive's content: "C:\Bases\Lycee.sauv.zip" → "C:\Bases\Lycee_Archive.mrl".
    static QString NomBaseDecompactee(const QString& ANomArchive);
    // The next year's file of a base: "Lycee.2024.mrl" → "Lycee.2024_PréparerLAnneeSuivante.zip".
    static QString NomFichierPreparerAnneeSuivante(const QString& ANomBase);
    // The whole file, through a temporary file renamed over the old one; raises on failure.
    static void EcrireFichierLocal(const QString& ANomFichier, const QByteArray& AOctets);

    // The recent bases.
    int32_t GetNombreBases() override;
    QString GetCheminBase(int32_t APosition) override;
    int32_t GetMaxBasesOuvertesVisibles() override { return FMaxBasesOuvertesVisibles; }
    void SetMaxBasesOuvertesVisibles(int32_t AMax) override;
    int32_t GetMaxBasesOuvertesMemorisees() override { return FMaxBasesOuvertesMemorisees; }

    // The entity's actions on its base file, by object name ("ActionOuvrirBase"...); owned.
    const QList<TAction*>& Actions() const { return FActions; }
    TAction* Action(const QString& ANom) const;

    TypeInfosBaseChargee FInfosBaseChargee;
    TGestionServeurAdministreSignale* Serveur() const { return FServeur; }

    // What the operations read at their moment, replaceable by tests: the Shift key, and this
    // machine's save dialog with a box per annex file.
    std::function<bool()> ToucheMajEnfoncee;
    std::function<bool(QString& ANomFichier, TypeFichiersAnnexesArchives AProposes, TypeFichiersAnnexesArchives& AChoisis,
                       const TypeDefinitionsFiltre& AFiltres, const QString& AExtension, const QString& ADossier)>
        ChoisirArchiveLocale;

private:
    RefPtr<IServiceASFichierBase> Service();
    bool ChoisirBaseAOuvrir(QString& ANomFichier, bool ASansFiltre);
    bool ConfirmerCheminReseau(const QString& ANomFichier);
    bool ChoisirFichierAEnregistrer(bool AForcerLocal, QString& ANomFichier, TypeDefinitionsFiltre AFiltres, const QString& AExtension,
                                    const QString& ADossier, const QString& ATitre);
    bool ProposerFichierAEnregistrer(bool AForcerLocal, const QString& ANomPropose, const QString& ATitre,
                                     const TypeDefinitionsFiltre& AFiltres, const QString& AExtension, QString& ANomChoisi);
    bool ChoisirFichierAOuvrir(QString& ANomFichier, const QString& ATitre, const QString& ADossier, const QString& AExtension,
                               const TypeDefinitionsFiltre& AFiltres);
    bool ChargerFichierBase(const QString& ANomFichier, const QString& ANomEnregistrerSous, bool AContexteBaseExemple);
    bool DecompacterArchive(const QString& ANomArchive, QString& ANomBase);
    // 0 a local server, 1 on the server's machine, 2 on this machine; -1 cancelled.
    int32_t ChoisirEmplacement(const QString& ATitre, TypeFichiersAnnexesArchives AProposes, TypeFichiersAnnexesArchives& AChoisis);
    void SurEvenementServeur(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement);
    void CreerActions();
    void ForcerActualisation();

    TGestionServeurAdministreSignale* FServeur;   // not counted
    RefPtr<IFournisseurInfosFichier> FFournisseurInfosFichier;
    // the trace window of a load's errors, titled with the server's application name; made at the
    // first trace shown
    RefPtr<IAfficheurTrace> FTraces;
    int32_t FMaxBasesOuvertesMemorisees = 0;
    int32_t FMaxBasesOuvertesVisibles = 0;
    QStringList FDernieresBasesOuvertes;
    QList<TAction*> FActions;
};
