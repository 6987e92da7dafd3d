/*
 * Puts a data server's backup and archive settings on a console page and opens, from a button, a
 * modal list from which an archive can go back into service. The page takes the backup extension
 * from the entity, refreshes it once, hands it to the inherited controls and registers both the
 * extension and itself for refreshes; its destructor withdraws both. The list window keeps plain
 * pointers to the extension and the display settings, and lives no longer than the click that
 * opens it.
 */
#include "console/dataservers/FrameMDGestionArchivageSauvegardeAS.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/users/GestionASParametresAffichage.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include <QApplication>
#include <QGuiApplication>

VW_RESOURCESTRING(SPageSauvArchVoirListe, "Voir les sauvegardes et les archives");
VW_RESOURCESTRING(SPageSauvArchChargement, "Chargement en cours...");

// --- the list window

TFicheListeSauvegardesEtArchivesAS::TFicheListeSauvegardesEtArchivesAS(QObject* AOwner, TGestionASArchivageEtSauvegarde* AGestion,
                                                                       TGestionASParametresAffichage* AParametresAffichage)
    : inherited(AOwner), FGestion(AGestion), FParametresAffichage(AParametresAffichage)
{
    AffecterMode(ModeMiseEnService);
}

void TFicheListeSauvegardesEtArchivesAS::MettreEnServiceArchive(const QString& AChemin, TypeFormatFichierArchive AFormat,
                                                                TypeEnumereTypeArchi AType, TDateTime ADate)
{
    if (FGestion) FGestion->MettreEnServiceBase(AChemin, AFormat, AType, ADate);
}

TypeAffichageListeArchi TFicheListeSauvegardesEtArchivesAS::LireArticleBaseCourante()
{
    return FGestion ? FGestion->ArticleBaseCourante : TypeAffichageListeArchi{};
}

TArrayOfTypeAffichageListeArchi TFicheListeSauvegardesEtArchivesAS::LireListe()
{
    // Cleared on entry along with the free zone, so that a successful reload leaves no trace of an
    // earlier failure.
    ErreurChargement.clear();
    ListeArchives->SetZoneLibre(false, QString());
    if (!FGestion) return {};
    // a server with many backups takes a while to list them
    RefPtr<IProgression> attente;
    // The waiting window is a comfort only: if it cannot be made or shown, attente becomes null
    // and the listing goes on without it.
    try {
        attente = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, LoadResString(SPageSauvArchChargement));
        if (attente) attente->Afficher();
    } catch (const std::exception&) {
        attente = nullptr;
    }
    TArrayOfTypeAffichageListeArchi liste;
    try {
        liste = FGestion->GetListe();
    } catch (const std::exception& e) {
        ErreurChargement = TexteException(e);
    }
    // Reached after a failure too, since the exception was caught above; otherwise the endless
    // progress would stay on screen over the error text.
    if (attente) attente->Masquer();
    if (!ErreurChargement.isEmpty()) ListeArchives->SetZoneLibre(true, ErreurChargement);
    return liste;
}

IPersistanceColonnes* TFicheListeSauvegardesEtArchivesAS::GetPersonnalisationListe(const QString& AGuid)
{
    return FParametresAffichage ? FParametresAffichage->PersistanceListe(AGuid) : nullptr;
}

// --- the page

TFrameMDGestionArchivageSauvegardeAS::TFrameMDGestionArchivageSauvegardeAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite)
    : inherited(AOwner), FEntite(AEntite)
{
    setObjectName(QStringLiteral("FrameMDGestionArchivageSauvegardeAS"));
    FGestion = FEntite ? FEntite->GetObjet<TGestionASArchivageEtSauvegarde>() : nullptr;
    if (FGestion) {
        // A non-null extension implies a non-null entity, hence no test of FEntite here.
        FEntite->AjouterActualisable(FGestion.Get(), true);
        try {
            FGestion->ActualiserInfos();
        } catch (const std::exception&) {
            // the next refresh tries again
        }
        AffecterGestion(FGestion.Get());
    }
    if (FEntite) FEntite->AjouterActualisable(this, false);
    BtnRestaurerBase->SetCaption(LoadResString(SPageSauvArchVoirListe));
    BtnRestaurerBase->OnClick = TNotifyEvent::De<&TFrameMDGestionArchivageSauvegardeAS::BtnRestaurerBaseClick>(this);
    AffecterActivationDansTitres(true);
    if (FEntite) AffecterChoixRepertoire(FEntite->GetChoixRepertoire(false, true).Get());
}

TFrameMDGestionArchivageSauvegardeAS::~TFrameMDGestionArchivageSauvegardeAS()
{
    // Withdraws with the same flags as the registrations in the constructor, so the entity does
    // not go on refreshing a destroyed page.
    if (FEntite) {
        FEntite->RetirerActualisable(this, false);
        if (FGestion) FEntite->RetirerActualisable(FGestion.Get(), true);
    }
}

void TFrameMDGestionArchivageSauvegardeAS::BtnRestaurerBaseClick(QObject*)
{
    if (!FEntite || !FGestion) return;
    auto* affichage = FEntite->GetObjet<TGestionASParametresAffichage>();
    std::unique_ptr<TFicheListeSauvegardesEtArchivesAS> fiche(CreerFiche<TFicheListeSauvegardesEtArchivesAS>(window(), FGestion.Get(), affichage));
    try {
        // A failed load is told but does not stop the window from opening.
        if (affichage) affichage->ChargerSiNecessaire();
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
    }
    fiche->ParametresArchivage = FGestion->ParametresArchivage;
    fiche->ParametresSauvegarde = FGestion->ParametresSauvegarde;
    if (MontrerListe) MontrerListe(fiche.get());
    else fiche->exec();
    // The window is destroyed before the save, so whatever it puts in the display settings while
    // closing is saved as well. The refresh comes last because an archive may have gone back into
    // service meanwhile.
    fiche.reset();
    if (affichage) affichage->Enregistrer();
    Actualiser();
}

QWidget* TInstanciateurFrameMDGestionArchivageEtSauvegarde::CreerFrame(QWidget* AOwner)
{
    // An entity of another kind gives null here; the page then builds itself without extension and
    // its button does nothing.
    return new TFrameMDGestionArchivageSauvegardeAS(AOwner, dynamic_cast<TGestionServeurAdministreServeurMD*>(FEntite));
}

void DeclarerPageSauvegardesEtArchives()
{
    EnregistrerInstanciateurPageServeurMD(QString::fromLatin1(PageSauvegardeEtArchivage), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameMDGestionArchivageEtSauvegarde>(AEntite));
    });
}
