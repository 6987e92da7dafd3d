#include "application/ApplicationGraphique.h"

#include "application/ApplicationVelloriaVcl.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "core/Diagnostic.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/File.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <QKeyEvent>

VW_RESOURCESTRING(SDroitsEcritureDossier, "Vous devez avoir les droits en écriture sur le dossier \"%s\" pour continuer.");
VW_RESOURCESTRING(SCorrigerDroitsDossier, "Voulez-vous corriger les droits sur ce dossier en tant qu'administrateur Windows ?");
VW_RESOURCESTRING(SDroitsInsuffisantsDossier, "Droits insuffisants");
VW_RESOURCESTRING(STitreAttributionDroits, "Attribution des droits");

namespace {

TApplicationGraphique::TGestionnaireException& GestionnaireException()
{
    static TApplicationGraphique::TGestionnaireException g;
    return g;
}

} // namespace

TApplicationGraphique::TApplicationGraphique(int& AArgc, char** AArgv) : QApplication(AArgc, AArgv)
{
}

bool TApplicationGraphique::notify(QObject* ADestinataire, QEvent* AEvenement)
{
    return NotifierProtege(this, ADestinataire, AEvenement);
}

void TApplicationGraphique::SetOnException(TGestionnaireException AGestionnaire)
{
    GestionnaireException() = std::move(AGestionnaire);
}

TApplicationGraphique::TGestionnaireException TApplicationGraphique::OnException()
{
    return GestionnaireException();
}

bool TApplicationGraphique::AvecOnException()
{
    return bool(GestionnaireException());
}

bool TApplicationGraphique::NotifierProtege(QApplication* AApplication, QObject* ADestinataire, QEvent* AEvenement)
{
    try {
        return AApplication->QApplication::notify(ADestinataire, AEvenement);
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        TraiterExceptionApplication(ADestinataire, e);
        return false;
    } catch (...) {
        TraiterExceptionApplication(ADestinataire, Exception(QStringLiteral("Exception inconnue")));
        return false;
    }
}

void TApplicationGraphique::TraiterExceptionApplication(QObject* ASender, const std::exception& AException)
{
    if (dynamic_cast<const EAbort*>(&AException)) return;
    // a copy: the handler may be replaced while it runs (its object going away)
    const TGestionnaireException gestionnaire = GestionnaireException();
    try {
        if (gestionnaire) {
            gestionnaire(ASender, AException);
        } else {
            const QString message = TexteException(AException);
            if (!message.isEmpty()) AfficherMessageApplication(message);
        }
    } catch (const std::exception& e) {
        // the handler's own failure must not reach the event loop either
        SignalerExceptionIgnoree(QStringLiteral("OnException"), TexteException(e));
    } catch (...) {
        SignalerExceptionIgnoree(QStringLiteral("OnException"), QStringLiteral("Exception inconnue"));
    }
}

// ---- Entry points ------------------------------------------------------------------------------

namespace {

TFabriqueInstanciateurF11& FabriqueF11()
{
    static TFabriqueInstanciateurF11 f;
    return f;
}

TGestionAssertionsInteractive& GestionAssertions()
{
    static TGestionAssertionsInteractive g;
    return g;
}

TLanceurConfigAdminWindows& LanceurConfig()
{
    static TLanceurConfigAdminWindows l;
    return l;
}

} // namespace

void InitialiserParametresF11(TypeParametresF11& AParams)
{
    AParams.CheckBoxDebugState = {true, true, false, false, true};
    AParams.ShowEfficiency = true;
    AParams.ShowPictures = true;
    AParams.ShowInvisibles = true;
    AParams.DrawingType = TypeDrawingType::dtControls;
}

void DefinirFabriqueInstanciateurF11(TFabriqueInstanciateurF11 AFabrique)
{
    FabriqueF11() = std::move(AFabrique);
}

void DefinirGestionAssertionsInteractive(TGestionAssertionsInteractive AGestion)
{
    GestionAssertions() = std::move(AGestion);
}

void InstallerGestionAssertions()
{
    if (GestionAssertions().Installer) GestionAssertions().Installer();
}

void RetirerGestionAssertions()
{
    if (GestionAssertions().Retirer) GestionAssertions().Retirer();
}

void DefinirLanceurConfigAdminWindows(TLanceurConfigAdminWindows ALanceur)
{
    LanceurConfig() = std::move(ALanceur);
}

void LancerConfigAdminWindows(QWidget* AParent, const TypeParamConfigAdminWindows& AParam,
                              ISessionsClientsHttp* ASessions)
{
    // a copy: the launcher may be replaced while the mode runs
    const TLanceurConfigAdminWindows lanceur = LanceurConfig();
    if (lanceur) lanceur(AParent, AParam, ASessions);
}

// ---- The application object -------------------------------------------------------------------

TApplicationCommuneGraphique::TApplicationCommuneGraphique(IInformationApplication* AInformation,
                                                           IContexteExecution* AContexteExecution,
                                                           bool AOrdreStrictSuppressions)
    : inherited(AInformation, AContexteExecution, AOrdreStrictSuppressions)
{
}

void TApplicationCommuneGraphique::DefinirInstanciateur(TypeInstanciateurPartage AGenre, const TGUID& AInterface,
                                                        std::function<RefPtr<IInterface>()> ACreer)
{
    FPieces.Instanciateurs[size_t(AGenre)] = {AInterface, std::move(ACreer)};
}

void TApplicationCommuneGraphique::Initialiser()
{
    // the icon font: loaded by the windowed modes' Initialiser, before any form
    InitialiserParametresF11(FParams);
    if (FPieces.CreerServiceMessages) {
        const RefPtr<IGestionMessageSimple> service = FPieces.CreerServiceMessages();
        const RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(service.Get()));
        AjouterExtension(IPileGestionMessageSimple::IID, pile.Get());
    }
    // the skin manager and the hint manager come with the windowed modes' Initialiser
    inherited::Initialiser();
    const RefPtr<IGestionCacheImages> images(NewObject<TGestionCacheImages>(0, false));
    AjouterExtension(IGestionCacheImages::IID, images.Get());
    for (int32_t i = 0; i < TraitsEnum<TypeInstanciateurPartage>::Nombre; ++i) {
        const auto genre = TypeInstanciateurPartage(i);
        // the spelling inputs may check once their dialog and the windows before it exist
        if (genre == TypeInstanciateurPartage::ipVisuTableAff && FPieces.AutoriserCorrection) FPieces.AutoriserCorrection();
        const TPiecesGraphiques::TInstanciateur& instanciateur = FPieces.Instanciateurs[size_t(i)];
        if (!instanciateur.Creer) continue;
        const RefPtr<IInterface> objet = instanciateur.Creer();
        AjouterExtension(instanciateur.Interface, objet.Get());
        FInstanciateursEnregistres.append(instanciateur.Interface);
    }
    InstallerGestionAssertions();
    if (THintManager* bulles = GestionnaireBulles()) bulles->SetPauseMasquage(PauseMasquageBulles);
    VerifierDroitsDossierDonnees();
}

void TApplicationCommuneGraphique::Finaliser()
{
    // the hints go with the windowed modes' Finaliser, after the image cache
    while (!FInstanciateursEnregistres.isEmpty()) SupprimerExtension(FInstanciateursEnregistres.takeLast());
    SupprimerExtension(IGestionCacheImages::IID);
    inherited::Finaliser();
    SupprimerExtension(IPileGestionMessageSimple::IID);
    RetirerGestionAssertions();
}

QString TApplicationCommuneGraphique::DossierDonneesProduit()
{
    return GetDossierSpecial()->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                           TypeNiveauDossierSpecial::NDS_Produit, 0, QString());
}

void TApplicationCommuneGraphique::VerifierDroitsDossierDonnees()
{
    // No silent widening of the folder's rights: the user is asked, and the elevated mode only
    // gives the folder its documented owner group and mode.
    const QString dossier = DossierDonneesProduit();
    if (TFile::DroitReelDEcrireDansRepertoire(dossier)) return;
    const QString question = Format(LoadResString(SDroitsEcritureDossier), {dossier}) + QStringLiteral("\r\n")
                             + LoadResString(SCorrigerDroitsDossier);
    if (MessageConfirmation(question, QString()) == mrYes) {
        TypeParamConfigAdminWindows requete;
        requete.Titre = LoadResString(STitreAttributionDroits);
        requete.DossierConfig = dossier;
        LancerConfigAdminWindows(nullptr, requete, nullptr);   // no main form nor sessions yet
    }
    if (!TFile::DroitReelDEcrireDansRepertoire(dossier)) throw Exception(LoadResString(SDroitsInsuffisantsDossier));
}

void TApplicationCommuneGraphique::SurMessageApplication(QObject* ADestinataire, QEvent* AEvenement, bool& ATraite)
{
    inherited::SurMessageApplication(ADestinataire, AEvenement, ATraite);
    if (AEvenement->type() != QEvent::KeyRelease || !GOptionsLibrairies.EspionStructureVelloria || FInstanciateurF11)
        return;
    const auto* touche = static_cast<const QKeyEvent*>(AEvenement);
    if (touche->key() != Qt::Key_F11 || touche->isAutoRepeat()) return;
    const TFabriqueInstanciateurF11 fabrique = FabriqueF11();
    if (!fabrique) return;
    FInstanciateurF11 = fabrique(FParams);
    if (!FInstanciateurF11) return;
    // the parameters come back even when the spy fails, and the factory goes in every case
    struct TFinEspion
    {
        TApplicationCommuneGraphique* Application;
        ~TFinEspion()
        {
            Application->FParams = Application->FInstanciateurF11->Params;
            Application->FInstanciateurF11.reset();
        }
    } fin{this};
    ATraite = true;
    FInstanciateurF11->ShowInfos();
}
