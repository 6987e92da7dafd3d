/*
 * Links a data server's base to the console's dialogs, passing their requests on to the server's
 * services. The entity's screens first call Deverrouiller, then build a small counted object and
 * give it to the dialog, which calls back through its interface. These objects hold the entity as
 * a plain pointer, so it has to outlive them. Opening a found file is the exception to direct
 * calls: it is queued and carried out once no modal window remains. Paths are split on both slash
 * and backslash, since the server's system may differ from the console's.
 */
#include "console/dataservers/GestionASAProposBaseMD.h"

#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionOuvertureBasesExemples.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/files/AttenteSystemeFichierADistance.h"
#include "console/files/ChoixFichierADistance.h"
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"

#include <QAction>
#include <QApplication>

// --- the about-base source

QString TGestionASAProposBaseMD::NomBase(bool AComplet)
{
    // The service is looked up at each call and nothing is kept, so the answer is the server's
    // present one. FEntite is not tested: the object must be built with a real entity.
    return FEntite->GetService<IServiceASFichierBase>()->NomBase(AComplet);
}

void TGestionASAProposBaseMD::InfosFichierBase(QString& ANomBase, int64_t& ATailleFichier, TDateTime& ADateDerniereModification,
                                               TypeVersion& AVersion)
{
    FEntite->GetService<IServiceASFichierBase>()->InfosFichierBase(ANomBase, ATailleFichier, ADateDerniereModification, AVersion);
}

TypeIdentite TGestionASAProposBaseMD::GetIdentiteBase()
{
    return FEntite->GetService<IServiceASFichierBase>()->GetIdentiteBase();
}

// Import reports come from a service other than the base file's. The numbers returned are the ones
// to pass to GetRapportDImportNumero.
QList<uint32_t> TGestionASAProposBaseMD::ListeDerniersRapportImports()
{
    return FEntite->GetService<IServiceASRapportImport>()->ListeDerniersRapportImports();
}

bool TGestionASAProposBaseMD::GetRapportDImportNumero(uint32_t ANumeroRapport, TypeRapportImportImpacteBase& ARapportImport)
{
    return FEntite->GetService<IServiceASRapportImport>()->GetRapportDImportNumero(ANumeroRapport, ARapportImport);
}

// Gives only numbers; the detail of each operation is then fetched by GetAffOperationBase, one
// remote call per number.
QList<uint32_t> TGestionASAProposBaseMD::NumerosInfosBase()
{
    return FEntite->GetService<IServiceASFichierBase>()->NumerosInfosBase();
}

TypeAffOperationBase TGestionASAProposBaseMD::GetAffOperationBase(uint32_t ANumero)
{
    return FEntite->GetService<IServiceASFichierBase>()->GetAffOperationBase(ANumero);
}

void TGestionASAProposBaseMD::GetDateOperationCreationBase(TDateTime& ADate)
{
    FEntite->GetService<IServiceASFichierBase>()->GetDateOperationCreationBase(ADate);
}

// --- a found file

bool TGestionOuvertureFichierTrouveAdminServeur::OuvrirFichierTrouve(const QString& AChemin)
{
    // True does not mean that the base is open: it is returned when the opening has been queued,
    // and also when there is no entity or no queue to take it.
    if (!FEntite || !FEntite->GetGestionTraitementDiffere()) return true;
    FEntite->GetGestionTraitementDiffere()->Ajouter(
        RefPtr<ITraitementDiffere>(NewObject<TTraitementOuvertureBase>(FEntite, AChemin)).Get(), true);
    return true;
}

// Tells the queue what to do with the opening. Shutdown or a vanished entity is tested first, so
// that an opening nobody can carry out is dropped and does not wait for a window to close.
TypeEtatTraitementDiffere TTraitementOuvertureBase::GetEtat(bool AArretApplication)
{
    if (AArretApplication || !Entite()) return TypeEtatTraitementDiffere::etdAbandonner;
    // once the search window has closed
    return QApplication::activeModalWidget() ? TypeEtatTraitementDiffere::etdAttendre : TypeEtatTraitementDiffere::etdPret;
}

bool TTraitementOuvertureBase::Executer()
{
    // The inherited part goes first, and its refusal stops the opening.
    if (!inherited::Executer()) return false;
    auto* fichiers = Entite()->GetObjet<TGestionASFichierBase>();
    if (!fichiers) return false;
    // The path decides the route: an archive has to be recovered into a base, any other file is
    // opened as it is.
    return TGestionASFichierBase::EstUneArchive(FChemin) ? fichiers->RecupererBaseCompactee(FChemin)
                                                         : fichiers->OuvrirFichierBase(FChemin);
}

// --- the hosting files

TypeStatutRetourGeneration TTraitementGenerationFichiersHebergementAS::GenererFichiers(const QString& AChemin,
                                                                                      const QString& ANumeroHebergement,
                                                                                      bool AEcraseFichiersExistants, IProgression*,
                                                                                      TArrayDetailFichierGenereH& ADetails)
{
    // Generation is a single remote call, so the progress object is left unused and the path is
    // one the server must be able to reach. FNomBase is not sent: it serves GetNomBase.
    return FEntite->GetService<IServiceASGestionHebergement>()->GenererFichiers(AChemin, ANumeroHebergement,
                                                                               AEcraseFichiersExistants, ADetails);
}

// --- the entity's base screens

void TGestionServeurAdministreServeurMD::RechercherUneBase()
{
    // the walk runs on this machine: a remote server's paths are not here
    if (!EstLocal || !Deverrouiller()) return;
    // Held here for the whole search, as the search receives a plain pointer. The file found comes
    // back through OuvrirFichierTrouve.
    const RefPtr<IActionFichierTrouve> action(NewObject<TGestionOuvertureFichierTrouveAdminServeur>(this));
    TRechercheFichiers::RechercherFichiers(ExtensionsRechercheBases(), action.Get(), Verrouillage.Get(),
                                           GetChoixRepertoire(true, false).Get(), QString());
}

void TGestionServeurAdministreServeurMD::OuvrirBaseExemple(const QString& ADossier)
{
    if (!Deverrouiller()) return;
    // Without a base file object in the entity, the request is dropped silently.
    if (auto* fichiers = GetObjet<TGestionASFichierBase>()) TGestionOuvertureBasesExemples::Ouvrir(fichiers, ADossier);
}

void TGestionServeurAdministreServeurMD::AfficherAProposDeLaBase()
{
    if (!Deverrouiller()) return;
    // The reference keeps the source alive until the window call returns.
    const RefPtr<IGestionAProposBaseMD> gestion(NewObject<TGestionASAProposBaseMD>(this));
    AfficherAProposBase(gestion.Get(), GetInformationConsole());
}

void TGestionServeurAdministreServeurMD::GenererFichiersHebergementBase()
{
    if (!Deverrouiller()) return;
    auto* fichiers = GetObjet<TGestionASFichierBase>();
    if (!fichiers) return;
    // Read again first, so that the name below is that of the base loaded now and not at the last
    // refresh.
    fichiers->LireInfos();
    const QString base = fichiers->FInfosBaseChargee.NomFichier;
    // Keeps what follows the last separator of either kind. With no separator both searches give
    // -1, and mid(0) returns the whole name.
    QString nom = base.mid(std::max(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\')) + 1);
    // Only the last extension goes: "ecole.v2.ext" becomes "ecole.v2". The test is p > 0 so that a
    // name starting with its only dot is not reduced to nothing.
    if (const qsizetype p = nom.lastIndexOf(u'.'); p > 0) nom.truncate(p);
    // The treatment gets the full path, while the shortened name only serves to suggest the output
    // folder.
    const RefPtr<ITraitementGenerationFichiersHebergement> traitement(
        NewObject<TTraitementGenerationFichiersHebergementAS>(this, base));
    // a remote server's folders are chosen, and made, on the server
    GenererFichiersHebergement(traitement.Get(), GetChoixRepertoire(false, true).Get(), nom + QStringLiteral(".HMRL"), true, true,
                               EstLocal);
}

// Says whether the base can be reached from its server, with its date when that is known.
bool TGestionServeurAdministreServeurMD::VerifierFichierBase(const QString& AChemin, TDateTime& ADate)
{
    // Cleared at once, so that a failure, or a file absent from the listing, leaves 0 and not the
    // caller's earlier value.
    ADate = 0;
    if (EstLocal) return VerifierFichierBaseLocal(AChemin, ADate);
    TRequetesSystemeFichierADistance requetes = RequetesSystemeFichiers(this, QString());
    // No file service counts as an unreachable file.
    if (!requetes.Service() || !requetes.EstUnCheminAccessible(AChemin, true, false)) return false;
    // its date from its folder's listing, as the server sees it
    const qsizetype s = std::max(AChemin.lastIndexOf(u'/'), AChemin.lastIndexOf(u'\\'));
    // For "/srv/bases/a.ext", s is 10: the name is "a.ext" and the folder listed is "/srv/bases/",
    // separator included.
    const QString nom = AChemin.mid(s + 1);
    // The name serves as the listing's filter, yet it is compared again, exactly, so that a folder
    // or a near match does not supply the date. If nothing matches, the result is still true with
    // a date of 0.
    for (const TypeFichierOuRepertoire& f : requetes.GetRepertoiresEtFichiers(AChemin.left(s + 1), {nom}, false))
        if (f.EstUnFichier && f.Nom == nom) ADate = f.DateModification;
    return true;
}

// Returns null when the entity has no base file object, so callers must test the result. The two
// callbacks keep plain pointers to that object and to the entity: the menu must not be used after
// either is gone.
std::unique_ptr<TGestionMenuDernieresBasesOuvertes> TGestionServeurAdministreServeurMD::CreerMenuDernieresBases(
    const QList<QMenu*>& AMenusReouvrir, const QList<QMenu*>& AMenusContextuels)
{
    auto* fichiers = GetObjet<TGestionASFichierBase>();
    if (!fichiers) return nullptr;
    auto* menu = new TGestionMenuDernieresBasesOuvertes(
        fichiers, AMenusReouvrir, AMenusContextuels, {},
        [fichiers](QAction* AEntree) {
            // The entry carries a number, turned into a path only at the click. An empty path
            // opens nothing.
            const QString chemin = fichiers->GetCheminBase(AEntree->data().toInt());
            if (!chemin.isEmpty()) fichiers->OuvrirFichierBase(chemin);
        },
        [this](const QString& AChemin, TDateTime& ADate) { return VerifierFichierBase(AChemin, ADate); });
    std::unique_ptr<TGestionMenuDernieresBasesOuvertes> r(menu);
    return r;
}
