/*
 * Adapts the directory import dialog to the user base by overriding the steps its base class
 * leaves open. The constructor just stores the services; the overrides later hand them to the view
 * and to the format manager they create. SurImportTermine passes the end of an import on to the
 * caller.
 */
#include "console/users/import/FicheImportUtilisateurMD.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "baseutilisateurs/import/OptionsFormatImportMD.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SLDAPEnregistrerAvantDeQuitter, "Avant de quitter, voulez-vous enregistrer ce format d'import ?");

TFicheImportUtilisateurMD::TFicheImportUtilisateurMD(QObject* AOwner, IActualisable* AActualisable,
                                                     IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                                     IGUIChoixFichier* AChoixFichierFormats, IGestionDroitsFonctionnelsAdmin* ADroits,
                                                     IInfosServeurDonneesEnCours* AInfos)
    : inherited(AOwner), FActualisable(AActualisable), FGestionBaseUtilisateurs(AGestionBaseUtilisateurs),
      FChoixFichierFormats(AChoixFichierFormats), FGestionDroitsFonctionnelsAdmin(ADroits), FInfosServeurDonneesEnCours(AInfos)
{
}

// Inside a destructor a virtual call resolves to this class's own version, not to that of a class
// derived from it.
TFicheImportUtilisateurMD::~TFicheImportUtilisateurMD()
{
    LibererViewBase();
}

void TFicheImportUtilisateurMD::InitialiserViewBase()
{
    // The view is built from the stored services, and reset replaces any view held before.
    FViewBase.reset(NewObject<TViewImportBaseUtilisateurs>(FGestionBaseUtilisateurs.Get(), FGestionDroitsFonctionnelsAdmin.Get(),
                                                           FInfosServeurDonneesEnCours.Get()));
}

void TFicheImportUtilisateurMD::LibererViewBase()
{
    // the view holds the base's services itself and goes with the dialog, after its frame
}

RefPtr<IGestionFormatImportExport> TFicheImportUtilisateurMD::CreerGestionFormats(const QString& AChemin)
{
    return RefPtr<IGestionFormatImportExport>(NewObject<TGestionFormatImportExportDesUtilisateurs>(FChoixFichierFormats.Get(), AChemin));
}

bool TFicheImportUtilisateurMD::DemanderEnregistrementFormat()
{
    // Any answer other than Yes, closing the box included, counts as a refusal.
    return MessageConfirmation(LoadResString(SLDAPEnregistrerAvantDeQuitter), QString()) == mrYes;
}

void TFicheImportUtilisateurMD::SurImportTermine()
{
    // AActualisable may be null, in which case nothing is refreshed.
    if (FActualisable) FActualisable->Actualiser();
}

std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter> TFicheImportUtilisateurMD::CreerOptionsFormat()
{
    return std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter>(NewObject<TOptionsFormatImportMD>(0u));
}
