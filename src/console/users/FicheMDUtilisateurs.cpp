/*
 * Builds a page of four tabs over a user base and refreshes just the tab in view. The constructor
 * makes the widgets with their tabs hidden; AfterConstruction then creates the frames that the bit
 * mask asks for, shows their tabs and runs the first refresh. Later refreshes come from a tab
 * change or from Actualiser, and both end in ActualiserOngletActif. The derived frame takes its
 * settings from an administrable entity, registers there for refreshes, and on destruction deletes
 * its sub-frames before it saves those settings.
 */
#include "console/users/FicheMDUtilisateurs.h"

#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "console/users/FicheListeUtilisateurs.h"
#include "console/users/GestionASParametresAffichage.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "servers/EntiteAdministrable.h"

#include <QVBoxLayout>

VW_RESOURCESTRING(SConnexionControleurNecessaire, "Vous devez être connecté au contrôleur pour accéder à ces informations.");
VW_RESOURCESTRING(SOngletListe, "Liste des utilisateurs");
VW_RESOURCESTRING(SOngletProfils, "Profils d'utilisation");
VW_RESOURCESTRING(SOngletAffectations, "Affectation dans les profils");
VW_RESOURCESTRING(SOngletUtilisateursBase, "Utilisateurs utilisés dans la base");

// The table is a static local, so it exists from the first call on, whatever the initialisation
// order of the code that registers a factory. Both functions start empty, and ConstruireOnglets
// tests each one before it calls it.
TypeFabriquesOngletsUtilisateurs& FabriquesOngletsUtilisateurs()
{
    static TypeFabriquesOngletsUtilisateurs fabriques;
    return fabriques;
}

// Creates no sub-frame: CreerFicheListe and CreerFicheUtilisateursBase are virtual, and a call
// from this constructor would reach the versions of this class instead of the overrides.
// AfterConstruction does that work.
TFicheMDUtilisateurs::TFicheMDUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* ABase, IGestionDroitsFonctionnelsAdmin* ADroits,
                                           IGestionParamsAffListeUtilisateurs* AParametres, int32_t AOnglets,
                                           uint32_t ANumeroServeurDonnees, IGestionImportUtilisateurs* AImport,
                                           IPersistanceColonnes* APersistance, TObject* AExtra)
    : inherited(AOwner), FBase(ABase), FDroits(ADroits), FParametres(AParametres), FPersistance(APersistance), FImport(AImport),
      FExtra(AExtra), FOnglets(AOnglets), FNumeroServeurDonnees(ANumeroServeurDonnees)
{
    setObjectName(QStringLiteral("FicheMDUtilisateurs"));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(FInformationApplication);
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(0, 0, 0, 0);
    LblMessage = new TVWLabel(Contenu());
    LblMessage->setObjectName(QStringLiteral("LblMessage"));
    disposition->addWidget(LblMessage);
    PageControlUtilisateurs = new TVWPageControl(Contenu());
    PageControlUtilisateurs->setObjectName(QStringLiteral("PageControlUtilisateurs"));
    disposition->addWidget(PageControlUtilisateurs, 1);
    // Tabs are appended in call order, and that order is the index used in the rest of the class:
    // 0 list, 1 profiles, 2 assignments, 3 users in the base. Each page needs its layout here
    // because Placer adds the frame to it.
    const auto onglet = [this](const char* ANom) {
        auto* w = new QWidget();
        w->setObjectName(QString::fromLatin1(ANom));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        PageControlUtilisateurs->addTab(w, QString());
        return w;
    };
    TabSheetListe = onglet("TabSheetListe");
    TabSheetProfils = onglet("TabSheetProfils");
    TabSheetAffectations = onglet("TabSheetAffectations");
    TabSheetUtilisateursBase = onglet("TabSheetUtilisateursBase");
    for (int i = 0; i < 4; ++i) PageControlUtilisateurs->setTabVisible(i, false);
    // Qt can also emit currentChanged when code shows or selects a tab. FConstruit holds those
    // signals back until the sub-frames exist.
    QObject::connect(PageControlUtilisateurs, &QTabWidget::currentChanged, this, [this](int) {
        if (FConstruit) PageControlUtilisateursChange();
    });
}

TFicheMDUtilisateurs::~TFicheMDUtilisateurs()
{
    // Left to Qt, the child widgets would go in the QWidget destructor, after the reference
    // members of this class have been released.
    DetruireFiches();
}

// May run twice: each pointer is set to null after its delete, and deleting null does nothing. The
// derived destructor calls it first, then the base destructor calls it again.
void TFicheMDUtilisateurs::DetruireFiches()
{
    // the sub-frames before the references they use
    delete FFicheListe;
    FFicheListe = nullptr;
    delete FFicheProfils;
    FFicheProfils = nullptr;
    delete FFicheAffectations;
    FFicheAffectations = nullptr;
    delete FFicheUtilisateursBase;
    FFicheUtilisateursBase = nullptr;
}

void TFicheMDUtilisateurs::AfterConstruction()
{
    inherited::AfterConstruction();
    ConstruireOnglets();
}

// A null frame is accepted and leaves the page empty.
void TFicheMDUtilisateurs::Placer(QWidget* AOnglet, QWidget* AFiche)
{
    if (!AFiche) return;
    AFiche->setParent(AOnglet);
    AOnglet->layout()->addWidget(AFiche);
}

// The mask decides which tabs show, and a loaded base decides whether they get a frame. Mask 5 (1
// + 4) shows tabs 0 and 2. Tab 0 stays hidden without a base; the other three are marked visible
// even then, but AfficherContenu hides the whole control.
void TFicheMDUtilisateurs::ConstruireOnglets()
{
    const bool base = FBase && FBase->GetBaseXi();
    if (base && (FOnglets & OngletListeUtilisateurs)) {
        FFicheListe = CreerFicheListe(FImport.Get());
        Placer(TabSheetListe, FFicheListe);
        PageControlUtilisateurs->setTabVisible(0, true);
    }
    if (FOnglets & OngletProfilsUtilisateurs) {
        if (base && FabriquesOngletsUtilisateurs().Profils)
            FFicheProfils = FabriquesOngletsUtilisateurs().Profils(TabSheetProfils, FBase.Get(), FDroits.Get(), FInformationApplication.Get());
        Placer(TabSheetProfils, FFicheProfils);
        PageControlUtilisateurs->setTabVisible(1, true);
    }
    if (FOnglets & OngletAffectationsUtilisateurs) {
        if (base && FabriquesOngletsUtilisateurs().Affectations)
            FFicheAffectations = FabriquesOngletsUtilisateurs().Affectations(TabSheetAffectations, FBase.Get(), FInformationApplication.Get(),
                                                                            FNumeroServeurDonnees);
        Placer(TabSheetAffectations, FFicheAffectations);
        PageControlUtilisateurs->setTabVisible(2, true);
    }
    if (FOnglets & OngletUtilisateursBase) {
        FFicheUtilisateursBase = CreerFicheUtilisateursBase();
        Placer(TabSheetUtilisateursBase, FFicheUtilisateursBase);
        PageControlUtilisateurs->setTabVisible(3, true);
    }
    // Runs while FConstruit is still false, so the first refresh comes from this call alone and
    // not from currentChanged as well.
    AfficherContenu();
    FConstruit = true;
}

TFicheListeUtilisateurs* TFicheMDUtilisateurs::CreerFicheListe(IGestionImportUtilisateurs* AImport)
{
    return NewObject<TFicheListeUtilisateurs>(TabSheetListe, FBase.Get(), FParametres.Get(), FNumeroServeurDonnees, nullptr, AImport,
                                              FPersistance.Get(), FExtra);
}

void TFicheMDUtilisateurs::AfficherContenu()
{
    if (!FBase || !FBase->GetBaseXi()) {
        PageControlUtilisateurs->setVisible(false);
        LblMessage->setVisible(true);
        LblMessage->SetCaption(LoadResString(SConnexionControleurNecessaire));
        return;
    }
    PageControlUtilisateurs->setVisible(true);
    LblMessage->SetCaption(QString());
    LblMessage->setVisible(false);
    PageControlUtilisateurs->setTabText(0, LoadResString(SOngletListe));
    PageControlUtilisateurs->setTabText(1, LoadResString(SOngletProfils));
    PageControlUtilisateurs->setTabText(2, LoadResString(SOngletAffectations));
    PageControlUtilisateurs->setTabText(3, LoadResString(SOngletUtilisateursBase));
    // Selects the first visible tab and stops: mask 12 (4 + 8) shows tabs 2 and 3, so index 2
    // becomes current.
    for (int i = 0; i < 4; ++i)
        if (PageControlUtilisateurs->isTabVisible(i)) {
            // The earlier value is put back rather than true, because it is still false while
            // ConstruireOnglets runs.
            const bool avant = FConstruit;
            FConstruit = false;   // the refresh below is the only one
            PageControlUtilisateurs->setCurrentIndex(i);
            FConstruit = avant;
            break;
        }
    ActualiserOngletActif();
}

// Hidden or unselected tabs are not refreshed; they catch up when they are selected. A call made
// during an in-place input is neither counted nor queued, so the tab waits for the next call.
void TFicheMDUtilisateurs::ActualiserOngletActif()
{
    if (TSingletonGestionSaisies::EstEnSaisie()) return;
    const int i = PageControlUtilisateurs->currentIndex();
    if (i < 0 || !PageControlUtilisateurs->isTabVisible(i)) return;
    // Counts the attempt even when the tab has no frame.
    ++FActualisations[i & 3];
    switch (i) {
    case 0:
        if (FFicheListe) FFicheListe->Actualiser();
        break;
    case 1:
        // The factories return a plain QWidget, so the refresh interface is looked up at run time.
        // A null frame, or one without IActualisable, gives null and is skipped.
        if (auto* a = dynamic_cast<IActualisable*>(FFicheProfils)) a->Actualiser();
        break;
    case 2:
        if (auto* a = dynamic_cast<IActualisable*>(FFicheAffectations)) a->Actualiser();
        break;
    default: ActualiserUtilisateursBase(); break;
    }
}

void TFicheMDUtilisateurs::PageControlUtilisateursChange()
{
    ActualiserOngletActif();
}

void TFicheMDUtilisateurs::Actualiser()
{
    if (!FBase || !FBase->GetBaseXi()) return;
    ActualiserOngletActif();
}

// ---------------------------------------------------------------- TFrameASUtilisateursPlanning

TGestionASParametresAffichage* TFrameASUtilisateursPlanning::ParametresDe(TEntiteAdministrable* AEntite)
{
    // Static, because the constructor calls it in its initialiser list before the base class
    // exists. The settings are loaded before anything reads them; a null entity, or one without
    // this object, gives null, and the base class then receives null settings and null
    // persistence.
    auto* p = AEntite ? AEntite->GetObjet<TGestionASParametresAffichage>() : nullptr;
    if (p) p->ChargerSiNecessaire();
    return p;
}

TFrameASUtilisateursPlanning::TFrameASUtilisateursPlanning(QWidget* AOwner, TEntiteAdministrable* AEntite, IGestionBaseUtilisateurs* ABase,
                                                           IGestionDroitsFonctionnelsAdmin* ADroits, int32_t AOnglets,
                                                           TTraitementRecuperationUtilisateurs* ARecuperation,
                                                           IGestionImportUtilisateurs* AImport, TObject* AExtra,
                                                           uint32_t ANumeroServeurDonnees)
    : inherited(AOwner, ABase, ADroits, ParametresDe(AEntite) ? ParametresDe(AEntite)->ParametresListe() : nullptr, AOnglets,
                ANumeroServeurDonnees, AImport,
                ParametresDe(AEntite) ? ParametresDe(AEntite)->PersistanceListe(QLatin1String(CleListeUtilisateurs)) : nullptr, AExtra),
      FEntite(AEntite), FRecuperation(ARecuperation)
{
    setObjectName(QStringLiteral("FrameASUtilisateursPlanning"));
}

void TFrameASUtilisateursPlanning::AfterConstruction()
{
    inherited::AfterConstruction();
    // Registered only once the tabs are built, so that a refresh coming from the entity cannot
    // reach a half-built page.
    if (FEntite) FEntite->AjouterActualisable(this, false);
}

TFrameASUtilisateursPlanning::~TFrameASUtilisateursPlanning()
{
    // The order matters: first leave the entity's refresh list, so that it no longer calls a page
    // being destroyed, then delete the frames, then save. Saving earlier would miss the layout
    // handed over by the list. The entity is not owned and has to outlive this page.
    if (FEntite) FEntite->RetirerActualisable(this, false);
    // the list gives its column layout to the settings as it goes
    DetruireFiches();
    if (auto* p = FEntite ? FEntite->GetObjet<TGestionASParametresAffichage>() : nullptr) {
        // An exception that left a destructor would end the program, so a failed save stops here.
        try {
            p->Enregistrer();
        } catch (const std::exception&) {
            // a settings file that cannot be written loses this layout, not the page
        }
    }
}

// Differs from the base version only in passing FRecuperation where that one passes null. The
// member is already set, since this runs from AfterConstruction.
TFicheListeUtilisateurs* TFrameASUtilisateursPlanning::CreerFicheListe(IGestionImportUtilisateurs* AImport)
{
    return NewObject<TFicheListeUtilisateurs>(TabSheetListe, FBase.Get(), FParametres.Get(), FNumeroServeurDonnees, FRecuperation, AImport,
                                              FPersistance.Get(), FExtra);
}
