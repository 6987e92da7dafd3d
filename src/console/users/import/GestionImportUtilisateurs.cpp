/*
 * Opens the import dialogs for users and fills the combo of recoverable versions. A service object
 * holds the user base, the rights and the server information, asks its virtual methods for file
 * choosers, and hands the lot to a launcher function. The launcher makes one dialog, shows it to
 * an observer if one is set, runs it modally and frees it on return. The two observers live in
 * statics shared by the whole program, so whoever sets one must put the previous one back. The
 * last two functions turn major version numbers into year texts and a chosen text back into its
 * number.
 */
#include "console/users/import/GestionImportUtilisateurs.h"
#include "console/users/import/FicheImportAsciiUtilisateurMD.h"
#include "console/users/import/FicheImportUtilisateurMD.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/FichePrincipale.h"
#include "application/identite/InformationApplication.h"
#include "console/files/VWDialogueSystemeFichiers.h"
#include "core/ResourceString.h"

#include <QComboBox>
#include <memory>

namespace {

// Built on first use, so setting an observer does not depend on the order in which statics of
// other units are initialised. An empty function means that nobody watches.
TObservateurFicheImportTexte& ObservateurFiche()
{
    static TObservateurFicheImportTexte o;
    return o;
}

TObservateurFicheImportLDAP& ObservateurFicheLDAP()
{
    static TObservateurFicheImportLDAP o;
    return o;
}

constexpr uint32_t OptionLectureSeule = 1u << 0;

} // namespace

TObservateurFicheImportTexte DefinirObservateurFicheImportTexte(TObservateurFicheImportTexte AObservateur)
{
    // AObservateur is a copy, so after the swap it holds the previous observer. Returning it lets
    // the caller restore it later.
    std::swap(ObservateurFiche(), AObservateur);
    return AObservateur;
}

TObservateurFicheImportLDAP DefinirObservateurFicheImportLDAP(TObservateurFicheImportLDAP AObservateur)
{
    std::swap(ObservateurFicheLDAP(), AObservateur);
    return AObservateur;
}

TGestionImportUtilisateurs::TGestionImportUtilisateurs(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                                       IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                                                       IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours)
    : inherited(true), FGestionBaseUtilisateurs(AGestionBaseUtilisateurs),
      FGestionDroitsFonctionnelsAdmin(AGestionDroitsFonctionnelsAdmin), FInfosServeurDonneesEnCours(AInfosServeurDonneesEnCours)
{
}

TGestionImportUtilisateurs::~TGestionImportUtilisateurs() = default;

RefPtr<IGUIChoixFichier> TGestionImportUtilisateurs::GetChoixFichierFormats()
{
    using namespace OptionsDialogueFichiers;
    return RefPtr<IGUIChoixFichier>(NewObject<TGUIChoixFichierLocal>(MasquerLectureSeule | RedimensionnementPermis));
}

RefPtr<IGUIChoixFichier> TGestionImportUtilisateurs::CreerChoixFichierSource()
{
    using namespace OptionsDialogueFichiers;
    return RefPtr<IGUIChoixFichier>(NewObject<TGUIChoixFichierLocal>(MasquerLectureSeule | RedimensionnementPermis));
}

// The launcher takes plain pointers. The local reference keeps the chooser alive until the modal
// run has ended.
void TGestionImportUtilisateurs::ImporterLDAP(IActualisable* AAppelant)
{
    const RefPtr<IGUIChoixFichier> formats = GetChoixFichierFormats();
    ExecuterImportLDAP(AAppelant, FGestionBaseUtilisateurs.Get(), FGestionDroitsFonctionnelsAdmin.Get(),
                       FInfosServeurDonneesEnCours.Get(), formats.Get());
}

void TGestionImportUtilisateurs::ImporterTexte(IActualisable* AAppelant, bool ADepuisPressePapiers)
{
    // A null source is what tells the launcher to read the clipboard, so no source chooser is made
    // in that case.
    const RefPtr<IGUIChoixFichier> source = ADepuisPressePapiers ? RefPtr<IGUIChoixFichier>() : CreerChoixFichierSource();
    const RefPtr<IGUIChoixFichier> formats = GetChoixFichierFormats();
    ExecuterImportTexte(AAppelant, FGestionBaseUtilisateurs.Get(), FGestionDroitsFonctionnelsAdmin.Get(),
                        FInfosServeurDonneesEnCours.Get(), formats.Get(), source.Get());
}

TGestionImportUtilisateursAS::TGestionImportUtilisateursAS(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                                           TGestionServeurAdministre* AEntite,
                                                           IGestionDroitsFonctionnelsAdmin* AGestionDroitsFonctionnelsAdmin,
                                                           IInfosServeurDonneesEnCours* AInfosServeurDonneesEnCours)
    : inherited(AGestionBaseUtilisateurs, AGestionDroitsFonctionnelsAdmin, AInfosServeurDonneesEnCours), FEntite(AEntite)
{
}

// Both import calls of the base class reach this override through the virtual call. The chooser of
// the file to import stays the inherited one.
RefPtr<IGUIChoixFichier> TGestionImportUtilisateursAS::GetChoixFichierFormats()
{
    using namespace OptionsDialogueFichiers;
    return RefPtr<IGUIChoixFichier>(
        NewObject<TGUIChoixFichierLocal>(OptionLectureSeule | PasDeChangementRepertoire | CheminDoitExister | FichierDoitExister));
}

void ExecuterImportTexte(IActualisable* AActualisable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                         IGestionDroitsFonctionnelsAdmin* ADroits, IInfosServeurDonneesEnCours* AInfos,
                         IGUIChoixFichier* AChoixFichierFormats, IGUIChoixFichier* AChoixFichierSource)
{
    std::unique_ptr<TFicheImportAsciiUtilisateurMD> fiche(CreerFiche<TFicheImportAsciiUtilisateurMD>(
        FichePrincipale(), AActualisable, AGestionBaseUtilisateurs, ADroits, AInfos, AChoixFichierFormats, AChoixFichierSource,
        AChoixFichierSource == nullptr));
    // The observer runs before the file is asked for, so it also sees a dialog that is freed
    // unshown because the user cancelled the choice.
    if (ObservateurFiche()) ObservateurFiche()(fiche.get());
    if (!AChoixFichierSource || fiche->ChoisirFichierSource()) fiche->exec();
}

void ExecuterImportLDAP(IActualisable* AActualisable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                        IGestionDroitsFonctionnelsAdmin* ADroits, IInfosServeurDonneesEnCours* AInfos,
                        IGUIChoixFichier* AChoixFichierFormats)
{
    std::unique_ptr<TFicheImportUtilisateurMD> fiche(CreerFiche<TFicheImportUtilisateurMD>(
        FichePrincipale(), AActualisable, AGestionBaseUtilisateurs, AChoixFichierFormats, ADroits, AInfos));
    // The views are initialised before the observer is called, so it receives a dialog that is
    // already filled.
    fiche->InitialiserVues();
    if (ObservateurFicheLDAP()) ObservateurFicheLDAP()(fiche.get());
    fiche->exec();
}

// Without application information the combo is left empty, not with its former items.
void RemplirVersionsRecuperation(IInformationApplication* AInformation, QComboBox* ACombo)
{
    if (!ACombo) return;
    ACombo->clear();
    if (!AInformation) return;
    const TypeVersion version = AInformation->GetVersion();
    const uint32_t majeur = version.Numeros.isEmpty() ? 0 : version.Numeros.first();
    // The test on majeur keeps the unsigned subtraction from wrapping: major 2 gives 2, 1 and 0,
    // then stops. Major 2024 gives 2024 down to 2021.
    for (uint32_t i = 0; i < 4 && majeur >= i; ++i) ACombo->addItem(AInformation->AnneeVersionEnChaine(majeur - i));
    if (ACombo->count() > 1) ACombo->setCurrentIndex(1);
}

uint32_t ChoisirVersionRecuperation(IInformationApplication* AInformation, const QString& AAnnee)
{
    // 0 stands for no match, which cannot be confused with a result because the search stops at
    // 10. A program whose major version is below 10 gets 0 without a single comparison.
    if (!AInformation) return 0;
    const TypeVersion version = AInformation->GetVersion();
    if (version.Numeros.isEmpty()) return 0;
    // the versions went from 16 straight to 2017
    for (uint32_t n = version.Numeros.first(); n >= 10; n = n == 2017 ? 16 : n - 1)
        if (AInformation->AnneeVersionEnChaine(n) == AAnnee) return n;
    return 0;
}
