/*
 * Builds and runs the administration screen where user profiles are listed, created, renamed,
 * duplicated, deleted and switched between three kinds, with the rights of the selected ones shown
 * beside the list. A selection flows from the profile list to the set of selected profile numbers,
 * then to the category list, whose chosen line decides what the rights tree displays. The line
 * order computed from the sorted names is the sole link between a grid row and a profile, so it
 * has to be rebuilt and the row count reset whenever profiles come, go or change name. Changes go
 * through a service obtained from the user base, after checks that protect the last administrator
 * profile and profiles with assigned users. After a change the screen is filled again from the
 * base, not from what was typed.
 */
#include "console/users/FicheProfilsUtilisateurs.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/libelles/VWSplitter.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/AffectationUtilisateur.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "console/users/ContenuAutorisationUtilisateur.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/InfoColonneMDCategorieUtilisateur.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "servers/MiseEnServiceServeur.h"
#include "database/base/InterfacesSessionsBase.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMouseEvent>
#include <QVBoxLayout>

VW_RESOURCESTRING(SFPTitreProfils, " Profils d'utilisation");
VW_RESOURCESTRING(SFPTitreAutorisationsDefaut, " Autorisations de profil de modification");
VW_RESOURCESTRING(SFPAutorisationsDuProfil, "Autorisations du profil");
VW_RESOURCESTRING(SFPProfilsSelectionnes, "profils d'utilisation sélectionnés");
VW_RESOURCESTRING(SFPType, "Type");
VW_RESOURCESTRING(SFPGenreAdministrateur, "Administrateur");
VW_RESOURCESTRING(SFPGenreModifiant, "Modifiant");
VW_RESOURCESTRING(SFPGenreConsultant, "Consultant");
VW_RESOURCESTRING(SFPColNom, "Nom");
VW_RESOURCESTRING(SFPColAdm, "Adm.");
VW_RESOURCESTRING(SFPColMod, "Mod.");
VW_RESOURCESTRING(SFPColCons, "Cons.");
VW_RESOURCESTRING(SFPNouveauProfilCourt, "Nouveau");
VW_RESOURCESTRING(SFPNouveauProfilLong, "Créer un profil");
VW_RESOURCESTRING(SFPDeconnexionAutomatique, "Déconnexion automatique");
// This sentence is never formatted: FormCreate cuts it at "%d" and puts the delay field in the
// gap. A translation has to keep exactly "%d", with text that reads well on both sides.
VW_RESOURCESTRING(SFPDeconnecterProfil, "Déconnecter les utilisateurs de ce profil en cas d'inactivité supérieure à %d mn.");
VW_RESOURCESTRING(SFPRefusMultiselection,
                  "Les profils d'utilisation n'étant pas du même type, ils ne peuvent pas être modifiés en multisélection");
VW_RESOURCESTRING(SFPProfilExiste, "Création impossible\r\n\r\nCe profil d'autorisation existe déjà");
VW_RESOURCESTRING(SFPModificationImpossible, "Modification impossible !");
VW_RESOURCESTRING(SFPAuMoinsUnAdministration, "Il est obligatoire d'avoir au moins un profil \"Administration\".");
VW_RESOURCESTRING(SFPEnleverUtilisateurs, "Vous devez enlever les utilisateurs du profil avant de le transformer en \"Administration\"");
VW_RESOURCESTRING(SFPProfilAvecUtilisateurs,
                  "Impossible de modifier ou de supprimer un profil d'utilisation dans lequel sont affectés des utilisateurs pour au moins un planning !");
VW_RESOURCESTRING(SFPDernierAdministration, "Il est impossible de supprimer le dernier profil d'utilisation \"Administration\".");
VW_RESOURCESTRING(SFPTransformationImpossible, "Il doit toujours y avoir au moins un profil d'utilisation \"Administration\".");
VW_RESOURCESTRING(SFPConfirmerSuppression, "Confirmez-vous cette suppression ?");
VW_RESOURCESTRING(SFPUtilisateursDansLeProfil, "Des utilisateurs sont affectés dans le profil d'utilisation sélectionné.");
// %1 receives the number of profiles that have users and %2 the number about to be deleted, so two
// out of three reads "2/3".
VW_RESOURCESTRING(SFPUtilisateursDansProfils, "Des utilisateurs sont affectés dans %1/%2 profils d'utilisation sélectionnés.");
VW_RESOURCESTRING(SFPConfirmerDuplication, "Confirmez-vous la duplication de la sélection ?");
VW_RESOURCESTRING(SFPMenuToutSelectionner, "Tout sélectionner");
VW_RESOURCESTRING(SFPMenuDupliquer, "Dupliquer");
VW_RESOURCESTRING(SFPMenuTransformer, "Transformer ...");
VW_RESOURCESTRING(SFPMenuSupprimerSelection, "Supprimer la sélection");
VW_RESOURCESTRING(SFPTransformerEn, "Transformer en ...");
VW_RESOURCESTRING(SFPGenreAdministration, "Administration");
VW_RESOURCESTRING(SFPGenreModification, "Modification");
VW_RESOURCESTRING(SFPGenreConsultation, "Consultation");
VW_RESOURCESTRING(SFPGenreRestaure, "Le type précédent du profil \"%1\" a été rétabli.");

namespace {

using GA = TypeGenreAutorisation;
using TC = TypeCategorieProfils;

// A kind that is neither administrator nor modifier reads as consultant, the same fallback as in
// OrdreDe and in the switch of ListeCategorieSurSelection.
QString TexteGenre(GA AGenre)
{
    switch (AGenre) {
    case GA::GA_Admin: return LoadResString(SFPGenreAdministrateur);
    case GA::GA_Modif: return LoadResString(SFPGenreModifiant);
    default: return LoadResString(SFPGenreConsultant);
    }
}

} // namespace

// ---------------------------------------------------------------- the column

TInfoColonneListeProfilsUtilisateurs::TInfoColonneListeProfilsUtilisateurs(TFicheProfilsUtilisateurs* AFiche, TVWSkinListe* AListe,
                                                                           TypeColListeProfilsUtilisateurs AColonne, int32_t ALargeur,
                                                                           const QString& AHintTitre)
    : TInfoColonneMDCommun(ParNom{}, AListe, {}, QString::number(int32_t(AColonne)), ALargeur, AHintTitre), FFiche(AFiche),
      FColonne(AColonne)
{
    SetEditable(true);
    Autorisee = true;
}

void TInfoColonneListeProfilsUtilisateurs::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    // The title is found by the numeric value of the column enum, so the four entries must follow
    // the enum's order, starting from 0. A new column needs its entry here or the index runs past
    // the table.
    static const TResourceString* const titres[] = {&SFPColNom, &SFPColAdm, &SFPColMod, &SFPColCons};
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, LoadResString(*titres[int32_t(FColonne)]), QString());
}

void TInfoColonneListeProfilsUtilisateurs::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FFiche) return;
    const uint32_t p = FFiche->ProfilDeLigne(ARow - FFiche->NombreLignesFixes() + 1);
    TXiGroupeUtilisateurs* groupes = FFiche->TableProfils();
    TypeGroupeUtilisateurs g;
    QString texte;
    bool marque = false;
    // When there is no profile for the row, or it has left the base since the last sort, the cell
    // is still drawn, just empty.
    if (p != 0 && groupes && groupes->TryGetArticle(p, g)) {
        if (FColonne == TypeColListeProfilsUtilisateurs::c1_Liste) texte = g.Nom;
        else marque = FFiche->MarqueGenre(p, FColonne);
    }
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, texte, AState, TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                                  TVerticalAlignment::taVerticalCenter, -1);
    // The tick goes on after the standard cell so that the background does not cover it. It is
    // centred across the width: 15 pixels wide in a cell of 35, it starts (35 - 15) / 2 = 10
    // pixels from the left.
    const TGraphic* coche = FFiche->ImageCoche();
    if (marque && coche)
        Liste()->Dessin().GetCanvas().Draw(ARect.Left + (ARect.Right - ARect.Left - coche->Width()) / 2, ARect.Top + 1, *coche);
}

void TInfoColonneListeProfilsUtilisateurs::AppliquerProcedureEdition(int32_t, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                                     bool& AContinuerEdition)
{
    // Both answers are set before the test on FFiche, so the caller gets them on every path. The
    // whole edit happens inside the call to the frame, and nothing is left for the grid to carry
    // on with.
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    AContinuerEdition = false;
    if (!FFiche) return;
    // The name column opens a text entry, while a click in a kind column is itself the choice: it
    // asks for that kind at once.
    if (FColonne == TypeColListeProfilsUtilisateurs::c1_Liste) FFiche->EditerNom(ARow);
    else FFiche->ChangerGenre(ARow, FColonne);
}

// ---------------------------------------------------------------- the frame

TFicheProfilsUtilisateurs::TFicheProfilsUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* ABase, IGestionDroitsFonctionnelsAdmin* ADroits,
                                                     IInformationApplication* AInformation)
    : inherited(AOwner), FBase(ABase), FDroits(ADroits), FInformation(AInformation)
{
    setObjectName(QStringLiteral("FicheProfilsUtilisateurs"));
    // Comes after the members are initialised, because FormCreate already reads the base, through
    // SuperAdministrateur and the final Actualiser.
    FormCreate();
}

TFicheProfilsUtilisateurs::~TFicheProfilsUtilisateurs()
{
    // An entry still open in a cell or in the delay field works on widgets of this frame, so it is
    // ended before any of them is destroyed.
    TSingletonGestionSaisies::SortirSiEnSaisie(true);
    // the list before the content it shows
    delete FListeDroits;
    FListeDroits = nullptr;
    FreeObject(FContenuDroits);
    FContenuDroits = nullptr;
}

// Builds the widgets first, then the two lists, the rights tree and the input functions, and fills
// the screen last. Actualiser touches both lists, the title and the details panel, so it can't
// move up before they exist.
void TFicheProfilsUtilisateurs::FormCreate()
{
    FImageCoche = ChargerPngRessource(QStringLiteral("CocheVerte"));
    auto* principal = new QVBoxLayout(Contenu());
    principal->setContentsMargins(0, 0, 0, 0);
    PanelPrincipal = new TVWSkinPanel(Contenu());
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    principal->addWidget(PanelPrincipal);
    auto* moities = new QHBoxLayout(PanelPrincipal);
    moities->setContentsMargins(0, 0, 0, 0);
    Splitter = new TVWPanneauxSplitter(Qt::Horizontal, PanelPrincipal);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    moities->addWidget(Splitter);

    PanelGauche = new TVWSkinPanel(Splitter);
    PanelGauche->setObjectName(QStringLiteral("PanelGauche"));
    // the kind columns and a short name stay readable however far the splitter goes
    PanelGauche->setMinimumWidth(180);
    auto* gauche = new QVBoxLayout(PanelGauche);
    gauche->setContentsMargins(0, 0, 0, 0);
    TitreListeProfils = new TVWPanelTitre(PanelGauche);
    TitreListeProfils->setObjectName(QStringLiteral("TitreListeProfils"));
    TitreListeProfils->SetCaption(LoadResString(SFPTitreProfils));
    TitreListeProfils->SetIdentifiantAide(QStringLiteral("MFicheProfilsUtilisation"));
    TitreListeProfils->setFixedHeight(24);
    gauche->addWidget(TitreListeProfils);
    ListeProfilsUtilisateurs = new TVWSkinListe(PanelGauche);
    ListeProfilsUtilisateurs->setObjectName(QStringLiteral("ListeProfilsUtilisateurs"));
    gauche->addWidget(ListeProfilsUtilisateurs, 1);
    Splitter->addWidget(PanelGauche);

    PanelDroit = new TVWSkinPanel(Splitter);
    PanelDroit->setObjectName(QStringLiteral("PanelDroit"));
    auto* droite = new QVBoxLayout(PanelDroit);
    droite->setContentsMargins(0, 0, 0, 0);
    PanelTitreAutorisations = new TVWPanelTitre(PanelDroit);
    PanelTitreAutorisations->setObjectName(QStringLiteral("PanelTitreAutorisations"));
    PanelTitreAutorisations->SetIdentifiantAide(QStringLiteral("MFicheProfil"));
    PanelTitreAutorisations->setFixedHeight(24);
    droite->addWidget(PanelTitreAutorisations);
    // Created without a parent: adding it to the layout of corps below gives it one, and with it
    // an owner. The explicit hide keeps it out of sight when the frame is shown, until a selection
    // mixes kinds.
    LabelRefus = new TVWLabel(nullptr);
    LabelRefus->setObjectName(QStringLiteral("LabelRefus"));
    LabelRefus->SetAlignment(TAlignment::taCenter);
    LabelRefus->SetCaption(LoadResString(SFPRefusMultiselection));
    LabelRefus->SetWordWrap(true);
    LabelRefus->hide();
    // the title stays on top whether the details, the refusal or nothing is shown under it
    auto* corps = new QWidget(PanelDroit);
    auto* sous = new QVBoxLayout(corps);
    sous->setContentsMargins(0, 0, 0, 0);
    sous->addWidget(LabelRefus);
    PanelDetailsAutorisations = new TVWSkinPanel(corps);
    PanelDetailsAutorisations->setObjectName(QStringLiteral("PanelDetailsAutorisations"));
    sous->addWidget(PanelDetailsAutorisations, 1);
    // While the details panel is visible its stretch of 1 takes the height. Once it is hidden this
    // spacer absorbs the space instead, which keeps the refusal text at the top.
    sous->addStretch(0);
    droite->addWidget(corps, 1);
    PanelDroit->setMinimumWidth(320);
    Splitter->addWidget(PanelDroit);
    // When the window grows, the right pane takes the extra width and the profile list keeps its
    // own. The sizes below are just the starting split.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({260, 1000});

    auto* details = new QVBoxLayout(PanelDetailsAutorisations);
    details->setContentsMargins(0, 4, 0, 0);
    GBDeconnexionAutomatique = new TVWGroupBox(PanelDetailsAutorisations);
    GBDeconnexionAutomatique->setObjectName(QStringLiteral("GBDeconnexionAutomatique"));
    GBDeconnexionAutomatique->SetCaption(LoadResString(SFPDeconnexionAutomatique));
    // the box's own margins hold its caption: its height is what its line needs below them
    GBDeconnexionAutomatique->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* boite = new QHBoxLayout(GBDeconnexionAutomatique);
    boite->setContentsMargins(8, 6, 8, 6);
    // the sentence around the delay, cut at its "%d"
    const QString phrase = LoadResString(SFPDeconnecterProfil);
    // Everything before this position becomes the check box caption, and what follows the two
    // characters of "%d" becomes the closing label, here "mn.".
    const int32_t marque = int32_t(phrase.indexOf(QStringLiteral("%d")));
    CBDeconnexionAutomatique = new TVWCheckBox(GBDeconnexionAutomatique);
    CBDeconnexionAutomatique->setObjectName(QStringLiteral("CBDeconnexionAutomatique"));
    CBDeconnexionAutomatique->SetCaption(phrase.left(marque).trimmed());
    CBDeconnexionAutomatique->SetAllowGrayed(false);
    // The text is measured in the box's own font, with 28 pixels added for the box itself and its
    // gap, so the sentence is not cut before the delay.
    CBDeconnexionAutomatique->setMinimumWidth(CBDeconnexionAutomatique->fontMetrics().horizontalAdvance(CBDeconnexionAutomatique->Caption()) + 28);
    CBDeconnexionAutomatique->setFixedHeight(20);
    boite->addWidget(CBDeconnexionAutomatique);
    EditDelaiDeconnexion = new TVWPanelEdit(GBDeconnexionAutomatique);
    EditDelaiDeconnexion->setObjectName(QStringLiteral("EditDelaiDeconnexion"));
    EditDelaiDeconnexion->setFixedSize(44, 20);
    EditDelaiDeconnexion->SetAlignment(TAlignment::taCenter);
    EditDelaiDeconnexion->setCursor(Qt::PointingHandCursor);
    // The field shows a caption and has no entry of its own at rest. The click caught in
    // eventFilter is what opens the input.
    EditDelaiDeconnexion->installEventFilter(this);
    boite->addWidget(EditDelaiDeconnexion);
    LabelFinDeconnexionAutomatique = new TVWLabel(GBDeconnexionAutomatique);
    LabelFinDeconnexionAutomatique->setObjectName(QStringLiteral("LabelFinDeconnexionAutomatique"));
    LabelFinDeconnexionAutomatique->SetCaption(phrase.mid(marque + 2).trimmed());
    // Clicks on the end of the sentence are caught too, so that they toggle the box as a click on
    // its caption would.
    LabelFinDeconnexionAutomatique->installEventFilter(this);
    LabelFinDeconnexionAutomatique->SetLayout(TVerticalAlignment::taVerticalCenter);
    LabelFinDeconnexionAutomatique->setFixedHeight(20);
    LabelFinDeconnexionAutomatique->setMinimumWidth(LabelFinDeconnexionAutomatique->fontMetrics().horizontalAdvance(
                                                        LabelFinDeconnexionAutomatique->Caption()) + 8);
    boite->addWidget(LabelFinDeconnexionAutomatique);
    boite->addStretch(1);
    details->addWidget(GBDeconnexionAutomatique);
    auto* bas = new QHBoxLayout;
    bas->setContentsMargins(0, 0, 0, 0);
    ListeCategorie = new TVWSkinListe(PanelDetailsAutorisations);
    ListeCategorie->setObjectName(QStringLiteral("ListeCategorie"));
    ListeCategorie->setFixedWidth(160);
    bas->addWidget(ListeCategorie);
    PanelAutorisation = new TVWSkinPanel(PanelDetailsAutorisations);
    PanelAutorisation->setObjectName(QStringLiteral("PanelAutorisation"));
    bas->addWidget(PanelAutorisation, 1);
    details->addLayout(bas, 1);

    // the profiles list
    ListeProfilsUtilisateurs->SetOkTOptions({TOkTOption::AvecMultiSelec, TOkTOption::AvecCreation, TOkTOption::AvecSuppression,
                                             TOkTOption::AvecModification});
    ListeProfilsUtilisateurs->SetLibelleCreationCourt(LoadResString(SFPNouveauProfilCourt));
    ListeProfilsUtilisateurs->SetLibelleCreationLong(LoadResString(SFPNouveauProfilLong));
    ListeProfilsUtilisateurs->ViderColonnes();
    // Without fixed columns the name is cell 0 of the grid, the index that SaisirNom passes when
    // it opens the entry.
    ListeProfilsUtilisateurs->SetFixedCols(0);
    ListeProfilsUtilisateurs->SetShowHintTitre(true);
    using K = TypeColListeProfilsUtilisateurs;
    // Each column receives the list in its constructor, so the pointers are not kept here. The
    // name must come first: SaisirNom addresses it as cell 0 and ElargirColonneNom as column 1.
    new TInfoColonneListeProfilsUtilisateurs(this, ListeProfilsUtilisateurs, K::c1_Liste, 150, QString());
    new TInfoColonneListeProfilsUtilisateurs(this, ListeProfilsUtilisateurs, K::c2_Liste, 35, LoadResString(SFPGenreAdministrateur));
    new TInfoColonneListeProfilsUtilisateurs(this, ListeProfilsUtilisateurs, K::c3_Liste, 35, LoadResString(SFPGenreModifiant));
    new TInfoColonneListeProfilsUtilisateurs(this, ListeProfilsUtilisateurs, K::c4_Liste, 35, LoadResString(SFPGenreConsultant));
    ListeProfilsUtilisateurs->AppliquerColonnes();
    ListeProfilsUtilisateurs->SetOrdreSaisieCreation(1, 1);
    // The last fixed row is the creation row: with 2, row 1 creates a profile and row 2 holds the
    // first one. The conversions read the count back through NombreLignesFixes, so they follow a
    // change of this value.
    ListeProfilsUtilisateurs->SetFixedRows(2);
    ListeProfilsUtilisateurs->installEventFilter(this);
    ListeProfilsUtilisateurs->SurSelection = [this](QObject* S) { ListeProfilsUtilisateursSurSelection(S); };
    ListeProfilsUtilisateurs->SurRequeteModification = [this](QObject* S, TListCoord C) {
        return ListeProfilsUtilisateursSurRequeteModification(S, C);
    };
    ListeProfilsUtilisateurs->SurRequeteSuppression = [this](QObject* S, TListCoord C) {
        return ListeProfilsUtilisateursSurRequeteSuppression(S, C);
    };
    ListeProfilsUtilisateurs->SurSuppression = [this](QObject* S) { ListeProfilsUtilisateursSurSuppression(S); };
    ListeProfilsUtilisateurs->OnDragTitle = [this](QObject* S, int32_t C, int32_t R) { return ListeProfilsUtilisateursSurAccederInfoFantome(S, C, R); };
    FMenu = new TVWPopupMenu(ListeProfilsUtilisateurs);
    // The menu is filled again each time it is about to open, because its content depends on
    // whether an entry is in progress.
    FMenu->OnInitBeforePopup = TNotifyEvent::De<&TFicheProfilsUtilisateurs::MenuAvantAffichage>(this);
    ListeProfilsUtilisateurs->SetPopupMenu(FMenu);

    // the category list
    ListeCategorie->ViderColonnes();
    ListeCategorie->SetFixedCols(0);
    ListeCategorie->AjouterColonne(new TInfoColonneMDCategorieUtilisateur(132));
    ListeCategorie->AppliquerColonnes();
    ListeCategorie->SetFixedRows(1);
    // No multiple selection here: ListeCategorieSurSelection reads the first selected line and
    // shows a single category at a time.
    ListeCategorie->SetOkTOptions({});
    ListeCategorie->SurSelection = [this](QObject* S) { ListeCategorieSurSelection(S); };

    // the rights tree
    FContenuDroits = NewObject<TContenuAutorisationUtilisateur>(FInformation.Get(), SuperAdministrateur());
    // the resources' nearest to the information and warning pictures; the secretariat's is the web server's badge
    FContenuDroits->DefinirImages(ImageDuCache(QStringLiteral("Information")), ImageDuCache(QStringLiteral("EvenementAvertissement")),
                                  ImageDuCache(QStringLiteral("IdentificationApplicationServeurHttpMD")));
    FListeDroits = TListeSelec::CreateIntegree(PanelAutorisation, nullptr);
    FListeDroits->setObjectName(QStringLiteral("FFrame"));
    // filling its panel: otherwise each refill shrinks it to the height of its rows
    FListeDroits->SetAlign(TAlign::alClient);
    auto* arbre = new QVBoxLayout(PanelAutorisation);
    arbre->setContentsMargins(0, 0, 0, 0);
    arbre->addWidget(FListeDroits);
    FListeDroits->DefinirColonnes({0}, {200}, {}, {});
    FListeDroits->DefinirLignesTitre({0});
    using O = TypeOptionListeSelec;
    // The list displays the content but does not own it: the destructor frees the content itself,
    // after the list.
    FListeDroits->SetContenu(FContenuDroits, {O::cSelecAvecMultiSelection, O::cSelecAvecCheck});

    CBDeconnexionAutomatique->OnClick = TNotifyEvent::De<&TFicheProfilsUtilisateurs::CBDeconnexionAutomatiqueClick>(this);

    FOrdreAdminModif = {TC::GroupeTravail, TC::Admin,         TC::Import,   TC::Matieres,  TC::Enseignants,
                        TC::Promotions,    TC::Etudiants,     TC::Salles,   TC::Cours,     TC::AutresDonnees,
                        TC::Horaire,       TC::Notation,      TC::Competence, TC::Absence, TC::Communication};
    FOrdreConsult = {TC::GroupeTravail, TC::Import,   TC::Enseignants, TC::Etudiants,  TC::Salles,
                     TC::Cours,         TC::Horaire,  TC::Notation,    TC::Competence, TC::Communication};

    // The three inputs below are held in members, and their callers test them before use:
    // replacing one changes how the value is asked without touching the checks that follow. This
    // one takes a grid row, fixed rows included, not a line number.
    SaisirNom = [this](int32_t ARow, QString& ANom) {
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
        return ListeProfilsUtilisateurs->Liste()->SaisirDansCellule(0, ARow, LongueurMaxNom, true, false, &ValiderParEntree, fin, ANom);
    };
    // Works in minutes from 0 to 9999, whereas the base holds seconds; EditDelaiDeconnexionEdit
    // converts both ways.
    SaisirDelai = [this](int32_t& AMinutes) {
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
        return SaisirEntierSurControle(EditDelaiDeconnexion, false, 0, 9999, true, false, &ValiderParEntree, fin, AMinutes, QString(),
                                       QString());
    };
    // Answers no value when the dialog is cancelled, which Transformer takes as giving up. The
    // list opens on its second entry, Modification.
    ChoisirGenre = [this]() -> std::optional<GA> {
        const QStringList genres{LoadResString(SFPGenreAdministration), LoadResString(SFPGenreModification), LoadResString(SFPGenreConsultation)};
        bool ok = false;
        const QString choix = QInputDialog::getItem(this, LoadResString(SFPMenuTransformer), LoadResString(SFPTransformerEn), genres, 1, false, &ok);
        if (!ok) return std::nullopt;
        // Runs parallel to the texts in genres: entry n of one is entry n of the other, so both
        // must be reordered together. The dialog does not allow free text, so the choice is one of
        // the three.
        static const GA valeurs[] = {GA::GA_Admin, GA::GA_Modif, GA::GA_Consult};
        return valeurs[std::max<qsizetype>(genres.indexOf(choix), 0)];
    };
    Actualiser();
}

// Returns a picture the caller must not free: it belongs either to the cache or to FImagesPropres,
// which keeps it for as long as the frame lives. A null answer and an exception from the cache
// lead to the same fallback.
TGraphic* TFicheProfilsUtilisateurs::ImageDuCache(const QString& ANom)
{
    try {
        if (TVWPngImage* image = GetImageCache(ANom)) return image;
    } catch (const std::exception&) {
    }
    // no cache registered (a screen built alone): the resource itself, kept here
    FImagesPropres.push_back(ChargerPngRessource(ANom));
    return FImagesPropres.back().get();
}

TBaseXiUTI* TFicheProfilsUtilisateurs::Base() const
{
    return FBase ? FBase->GetBaseXi() : nullptr;
}

// Null while there is no base. The callers test it and leave the screen as it is, since a read
// without a connection is not treated as an error.
TXiGroupeUtilisateurs* TFicheProfilsUtilisateurs::Groupes() const
{
    TBaseXiUTI* b = Base();
    return b ? b->XiGroupeUtilisateurs() : nullptr;
}

// Unlike Groupes, this raises when there is no base, because a change that can't be made has to be
// reported. Call it under Appeler or inside a try, as is done throughout, so that the message
// reaches the user.
RefPtr<IServiceGroupeUtilisateurs> TFicheProfilsUtilisateurs::Service() const
{
    TBaseXiUTI* b = Base();
    if (!b) throw Exception(QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
    return b->ServiceGroupeUtilisateurs();
}

// Walks from the base to its session, then to the user of that session, and answers false as soon
// as a link is missing, the user is of another type or a call raises. Failure thus leads to the
// stricter rules. FournisseurSuperAdministrateur, when set, replaces the whole search.
bool TFicheProfilsUtilisateurs::SuperAdministrateur()
{
    if (FournisseurSuperAdministrateur) return FournisseurSuperAdministrateur();
    TBaseXiUTI* base = Base();
    if (!base) return false;
    try {
        if (const auto sessions = Interroger<IGestionSessionsUtilisateurs>(base->FournisseurSession()))
            if (const auto accesseur = sessions->GetAccesseurSessionCourante())
                if (const auto session = accesseur->GetSessionCourante())
                    if (auto* uti = dynamic_cast<TQuiUTI*>(session->GetQui())) return uti->EstSuperAdministrateur();
    } catch (const std::exception&) {
    }
    return false;
}

// True when the assignments know at least one user for the profile; the call asks the opposite
// question, hence the negation. Without a base the answer is false.
bool TFicheProfilsUtilisateurs::Affecte(uint32_t AProfil) const
{
    TBaseXiUTI* b = Base();
    return b && !b->XiAffectationUtilisateur()->EstGroupeNonAffecte(AProfil);
}

// True when the profile exists, is an administrator and is alone in that kind. With two
// administrator profiles it is false for both.
bool TFicheProfilsUtilisateurs::SeulAdministrateur(uint32_t AProfil) const
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g || !g->ArticleExiste(AProfil) || !g->EstGroupeAdministrateur(AProfil)) return false;
    return g->GetGroupesParAutorisation(GA::GA_Admin).size() == 1;
}

// Gives the reason to refuse a change or a deletion, or an empty text when it may go ahead. A
// deletion passes no new kind and sets ASuppression. A profile that is not in the base gets no
// refusal, so callers that need it to exist must check for themselves.
QString TFicheProfilsUtilisateurs::RefusModification(uint32_t AProfil, std::optional<GA> ANouveauGenre, bool ASuppression, QString& ATitre)
{
    ATitre = LoadResString(SFPModificationImpossible);
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g || !g->ArticleExiste(AProfil)) return {};
    const bool seulAdmin = SeulAdministrateur(AProfil);
    // The order of the tests matters: the two rules on the last administrator, and the one on
    // turning a profile with users into an administrator, hold for super administrators too. Only
    // the final test lets them through.
    if (ASuppression && seulAdmin) {
        ATitre.clear();
        return LoadResString(SFPDernierAdministration);
    }
    if (ANouveauGenre && *ANouveauGenre != GA::GA_Admin && seulAdmin) return LoadResString(SFPAuMoinsUnAdministration);
    if (ANouveauGenre && *ANouveauGenre == GA::GA_Admin && Affecte(AProfil)) return LoadResString(SFPEnleverUtilisateurs);
    // For example, a modifier profile with users asked to become a consultant gets past the tests
    // above. It is then refused here to an ordinary administrator and accepted for a super
    // administrator.
    if (!SuperAdministrateur() && Affecte(AProfil)) return LoadResString(SFPProfilAvecUtilisateurs);
    return {};
}

// Only the client application has to check that the controller is active; the others, and a frame
// built without application information, go straight on.
bool TFicheProfilsUtilisateurs::GardeModification()
{
    if (FInformation && FInformation->GetGenre() == TypeGenreApplicationVelloria::GAV_Client) return VerifierControleurActif();
    return true;
}

// Runs a service call and shows its exception as a message. The answer tells a loop over several
// profiles whether to go on, so that one failure doesn't bring up the same message for each
// profile.
bool TFicheProfilsUtilisateurs::Appeler(const std::function<void()>& AAppel)
{
    try {
        AAppel();
        return true;
    } catch (const std::exception& E) {
        MessageInformationSansTitre(TexteException(E));
        return false;
    }
}

void TFicheProfilsUtilisateurs::SignalerRefus(IResultat* AResultat)
{
    // the calls on several profiles go on past an error and answer it: said as a raised one is
    if (!AResultat) return;
    // An operation that continues after errors may hold them in its sub-results while the main
    // result is not marked as an error, so both levels are looked at. A null result, left by a
    // cancelled or raised call, was dealt with above.
    bool erreur = AResultat->EstErreur();
    for (const RefPtr<IResultat>& s : AResultat->GetTousSousResultats()) erreur = erreur || s->EstErreur();
    if (erreur) MessageInformationSansTitre(MessageResultatAvecDetail(AResultat));
}

// Changes the kind, then replaces the rights by the defaults of the new kind. These are two
// separate calls to the service, so a failure of the second has to be undone by hand. Errors come
// out as exceptions, which the callers show or collect.
void TFicheProfilsUtilisateurs::AppliquerGenre(uint32_t AProfil, GA AGenre)
{
    TXiGroupeUtilisateurs* g = Groupes();
    // Read before the first change: it supplies the former kind to go back to, and the name for
    // the message.
    TypeGroupeUtilisateurs avant;
    if (!g || !g->TryGetArticle(AProfil, avant)) return;
    const RefPtr<IServiceGroupeUtilisateurs> service = Service();
    service->ModifierAutorisation(AProfil, AGenre);
    TypeDroitsGenreClientMetier droits;
    droits[size_t(TypeGenreClientMetier::GCM_OKT)] = DroitsEnOctets(DroitsFonctionnelsAdminParDefaut(uint8_t(AGenre)));
    try {
        service->ModifierDroitsTousGenresClientMetier(AProfil, droits);
    } catch (const std::exception& E) {
        // a profile of the new kind with the old kind's rights: the former kind comes back
        QString message = TexteException(E);
        try {
            service->ModifierAutorisation(AProfil, avant.Autorisations);
            message += QStringLiteral("\r\n") + LoadResString(SFPGenreRestaure).arg(avant.Nom);
        } catch (const std::exception& E2) {
            message += QStringLiteral("\r\n") + TexteException(E2);
        }
        // Raised in both cases, with the first error at the head. The text after it says either
        // that the former kind is back or why restoring it failed too, in which case the profile
        // keeps the new kind.
        throw Exception(message);
    }
}

void TFicheProfilsUtilisateurs::TrierProfils()
{
    FOrdre.clear();
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g) return;
    QCollator ordre;
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QString, uint32_t>> noms;
    for (uint32_t n : g->GetNumerosArticles()) noms.emplace_back(g->GetArticle(n).Nom, n);
    std::stable_sort(noms.begin(), noms.end(), [&](const auto& A, const auto& B) { return ordre.compare(A.first, B.first) < 0; });
    for (const auto& [nom, n] : noms) FOrdre.push_back(n);
}

// The three kind columns compare the same field, so a profile has at most one tick; the name
// column and a missing profile have none.
bool TFicheProfilsUtilisateurs::MarqueGenre(uint32_t AProfil, TypeColListeProfilsUtilisateurs AColonne) const
{
    TXiGroupeUtilisateurs* g = Groupes();
    TypeGroupeUtilisateurs v;
    if (!g || !g->TryGetArticle(AProfil, v)) return false;
    switch (AColonne) {
    case TypeColListeProfilsUtilisateurs::c2_Liste: return v.Autorisations == GA::GA_Admin;
    case TypeColListeProfilsUtilisateurs::c3_Liste: return v.Autorisations == GA::GA_Modif;
    case TypeColListeProfilsUtilisateurs::c4_Liste: return v.Autorisations == GA::GA_Consult;
    default: return false;
    }
}

// Lines count from 1. Anything outside the list gives 0, which the callers read as no profile, so
// 0 can't be used as a profile number.
uint32_t TFicheProfilsUtilisateurs::ProfilDeLigne(int32_t ALigne) const
{
    return ALigne >= 1 && size_t(ALigne) <= FOrdre.size() ? FOrdre[size_t(ALigne - 1)] : 0;
}

// The reverse of ProfilDeLigne, with -1 when the profile is not in the current order, for instance
// one created since the last sort.
int32_t TFicheProfilsUtilisateurs::LigneDeProfil(uint32_t AProfil) const
{
    const auto i = std::find(FOrdre.begin(), FOrdre.end(), AProfil);
    return i == FOrdre.end() ? -1 : int32_t(i - FOrdre.begin()) + 1;
}

int32_t TFicheProfilsUtilisateurs::NombreLignesFixes() const
{
    return ListeProfilsUtilisateurs->Liste()->FixedRows();
}

// Returns one of the frame's own lists, so callers may hold the reference while they work.
const QList<TypeCategorieProfils>& TFicheProfilsUtilisateurs::OrdreDe(GA AGenre) const
{
    return AGenre == GA::GA_Admin || AGenre == GA::GA_Modif ? FOrdreAdminModif : FOrdreConsult;
}

QList<uint32_t> TFicheProfilsUtilisateurs::ProfilsDesLignesSelectionnees() const
{
    QList<uint32_t> r;
    for (uint32_t l : ListeProfilsUtilisateurs->GetLignesSelectionnees())
        if (const uint32_t p = ProfilDeLigne(int32_t(l))) r << p;
    return r;
}

// Fills the screen again from the base: profile order, row count, title, categories and automatic
// disconnection. It does not refill the rights tree; that is done by ListeCategorieSurSelection,
// which calls this method, so calling back from here would loop.
void TFicheProfilsUtilisateurs::Actualiser()
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g) return;
    TrierProfils();
    ListeProfilsUtilisateurs->AffecterNombreLignes(int32_t(FOrdre.size()), 0, 0);
    ElargirColonneNom();
    ListeProfilsUtilisateurs->Invalidate();
    // The selection is kept as profile numbers, so it survives a new sort. Numbers that have left
    // the base are dropped here, because the GetArticle calls further down expect each one to
    // exist.
    TypeEnsemble<uint32_t> existants;
    for (uint32_t p : FProfilsSelectionnes)
        if (g->ArticleExiste(p)) existants.Add(p);
    FProfilsSelectionnes = existants;
    PanelDetailsAutorisations->setVisible(FProfilsSelectionnes.Count() > 0);
    if (FProfilsSelectionnes.Count() == 0) {
        PanelTitreAutorisations->SetCaption(LoadResString(SFPTitreAutorisationsDefaut));
        return;
    }
    // The first profile speaks for the whole selection: ListeProfilsUtilisateursSurSelection
    // rejects a selection of mixed kinds.
    const TypeGroupeUtilisateurs premier = g->GetArticle(FProfilsSelectionnes[0]);
    const QString genre = TexteGenre(premier.Autorisations);
    // Both calls to the column class are static, so the kind is a setting of the class and not of
    // this list. It has to be set before the number of rows is asked for.
    TInfoColonneMDCategorieUtilisateur::SetCategorie(CategorieDeAutorisation(premier.Autorisations));
    ListeCategorie->AffecterNombreLignes(TInfoColonneMDCategorieUtilisateur::GetNbElement(), 0, 0);
    ListeCategorie->Invalidate();
    // One profile gives a title such as: Autorisations du profil "X" - Type Modifiant. Three give:
    // Autorisations du profil - 3 profils d'utilisation sélectionnés - Type Modifiant. In the
    // first form the texts are passed in a single call to arg, so a profile name containing "%1"
    // is not taken for a placeholder.
    if (FProfilsSelectionnes.Count() == 1)
        PanelTitreAutorisations->SetCaption(QStringLiteral(" %1 \"%2\" - %3 %4").arg(LoadResString(SFPAutorisationsDuProfil), premier.Nom,
                                                                                    LoadResString(SFPType), genre));
    else
        PanelTitreAutorisations->SetCaption(QStringLiteral(" %1 - %2 %3 - %4 %5")
                                                .arg(LoadResString(SFPAutorisationsDuProfil))
                                                .arg(FProfilsSelectionnes.Count())
                                                .arg(LoadResString(SFPProfilsSelectionnes), LoadResString(SFPType), genre));
    RemplirDeconnexion();
}

QString TFicheProfilsUtilisateurs::TexteDelai() const
{
    return EditDelaiDeconnexion->Caption();
}

// Sums up the selected profiles in one box and one delay. With 2 active out of 3 the box is grey
// and the delay can't be edited; delays that differ show as "xxx". Otherwise the stored seconds
// are shown as whole minutes: 900 gives 15.
void TFicheProfilsUtilisateurs::RemplirDeconnexion()
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g || FProfilsSelectionnes.Count() == 0) return;
    // While this is set, CBDeconnexionAutomatiqueClick returns at once, so displaying a state
    // can't be taken for a user's click and written back to the profiles.
    FMiseAJour = true;
    int32_t actifs = 0;
    std::optional<uint32_t> delai;
    bool delaisDifferents = false;
    for (uint32_t p : FProfilsSelectionnes) {
        const TypeGroupeUtilisateurs v = g->GetArticle(p);
        actifs += v.DeconnexionAuto ? 1 : 0;
        // Comparing each delay with the previous one is enough: if no neighbours differ, they are
        // all equal.
        if (delai && *delai != v.DelaiDeconnexion) delaisDifferents = true;
        delai = v.DelaiDeconnexion;
    }
    const int32_t n = FProfilsSelectionnes.Count();
    // The grey state is allowed only while the profiles disagree. With a uniform selection, a
    // click moves between checked and unchecked alone.
    CBDeconnexionAutomatique->SetAllowGrayed(actifs != 0 && actifs != n);
    TVWCustomRadioCheck::SetCheckedSansClick(CBDeconnexionAutomatique, actifs == n);
    if (actifs != 0 && actifs != n) CBDeconnexionAutomatique->SetState(TCheckBoxState::cbGrayed);
    EditDelaiDeconnexion->setEnabled(actifs == n);
    EditDelaiDeconnexion->SetCaption(delaisDifferents ? QStringLiteral("xxx") : QString::number(delai.value_or(0) / 60));
    FMiseAJour = false;
}

// Rebuilds the selected profiles from the selected lines, then passes the selection on to the
// category list and the rights tree. Two different kinds empty the set and show the refusal, since
// the kinds do not share the same categories or rights.
void TFicheProfilsUtilisateurs::ListeProfilsUtilisateursSurSelection(QObject*)
{
    FProfilsSelectionnes = {};
    LabelRefus->hide();
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g) return;
    std::optional<GA> genre;
    for (uint32_t p : ProfilsDesLignesSelectionnees()) {
        const GA a = g->GetArticle(p).Autorisations;
        if (genre && *genre != a) {
            FProfilsSelectionnes = {};
            LabelRefus->show();
            break;
        }
        genre = a;
        FProfilsSelectionnes.Add(p);
    }
    // Covers both an empty selection and a refused one: Actualiser then hides the details and puts
    // back the general title. Past this point genre holds a value.
    if (FProfilsSelectionnes.Count() == 0) {
        Actualiser();
        return;
    }
    ListeCategorie->ViderSelection();
    // Has to run before a line is selected, because it gives the category list the number of rows
    // that suits the kind.
    Actualiser();
    const QList<TC>& ordre = OrdreDe(*genre);
    qsizetype i = ordre.indexOf(FCategorieCourante);
    if (i < 0) {
        FCategorieCourante = TC::GroupeTravail;
        i = 0;
    }
    ListeCategorie->SelectionnerLigne(int32_t(i) + 1);
    // The handler is called directly, so the tree is filled without depending on whether a
    // selection made by code triggers SurSelection.
    ListeCategorieSurSelection();
}

// AEntree counts from 0, like the order lists, while the lines count from 1.
void TFicheProfilsUtilisateurs::ChoisirCategorie(int32_t AEntree)
{
    ListeCategorie->ViderSelection();
    ListeCategorie->SelectionnerLigne(AEntree + 1);
    ListeCategorieSurSelection();
}

// Shows the rights of the selected profiles for the chosen category. It leaves the tree untouched
// when no existing profile or no line is selected.
void TFicheProfilsUtilisateurs::ListeCategorieSurSelection(QObject*)
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g || FProfilsSelectionnes.Count() == 0 || !g->ArticleExiste(FProfilsSelectionnes[0])) return;
    const TypeEnsemble<uint32_t> lignes = ListeCategorie->GetLignesSelectionnees();
    if (lignes.Count() == 0) return;
    const GA genre = g->GetArticle(FProfilsSelectionnes[0]).Autorisations;
    const QList<TC>& ordre = OrdreDe(genre);
    const int32_t entree = int32_t(lignes[0]) - 1;
    if (entree < 0 || entree >= ordre.size()) return;
    FCategorieCourante = ordre[entree];
    Actualiser();
    std::vector<uint32_t> profils;
    for (uint32_t p : FProfilsSelectionnes) profils.push_back(p);
    // The profiles are handed over before the category is displayed, since the content works on
    // them, and the list is refreshed last, once the content has changed.
    FContenuDroits->DefinirProfils(FBase.Get(), FDroits.Get(), profils, SuperAdministrateur());
    switch (genre) {
    case GA::GA_Admin: FContenuDroits->AfficherCategorieAdmin(entree); break;
    case GA::GA_Modif: FContenuDroits->AfficherCategorieModif(entree); break;
    default: FContenuDroits->AfficherCategorieConsult(entree); break;
    }
    FListeDroits->Actualiser(false);
}

// Takes profile numbers and ignores those without a line, so FOrdre must be up to date before the
// call. The final call stands in for a user's selection and refreshes the right side.
void TFicheProfilsUtilisateurs::SelectionnerProfils(const QList<uint32_t>& AProfils)
{
    ListeProfilsUtilisateurs->ViderSelection();
    for (uint32_t p : AProfils)
        if (const int32_t l = LigneDeProfil(p); l > 0) ListeProfilsUtilisateurs->SelectionnerLigne(l);
    ListeProfilsUtilisateurs->Invalidate();
    ListeProfilsUtilisateursSurSelection();
}

bool TFicheProfilsUtilisateurs::ListeProfilsUtilisateursSurRequeteModification(QObject*, TListCoord ACellule)
{
    const uint32_t p = ProfilDeLigne(ACellule.Y - NombreLignesFixes() + 1);
    // The creation row has no profile behind it and must stay editable, otherwise no profile could
    // be added.
    if (p == 0) return true;
    // Stops the edit before it opens, for the name as well as for the kind. The finer rules on a
    // new kind are checked later, in ChangerGenre.
    if (!SuperAdministrateur() && Affecte(p)) {
        MessageInformation(LoadResString(SFPProfilAvecUtilisateurs), LoadResString(SFPModificationImpossible));
        return false;
    }
    return true;
}

bool TFicheProfilsUtilisateurs::ListeProfilsUtilisateursSurRequeteSuppression(QObject*, TListCoord ACellule)
{
    const uint32_t p = ProfilDeLigne(ACellule.Y - NombreLignesFixes() + 1);
    if (p == 0) return true;
    QString titre;
    // Shares its rules with the menu's deletion, which goes through RefusModification as well, so
    // the two ways to delete can't drift apart.
    const QString refus = RefusModification(p, std::nullopt, true, titre);
    if (refus.isEmpty()) return true;
    MessageInformation(refus, titre);
    return false;
}

// Creates or renames a profile, depending on the row. Giving up, an empty name or a name already
// taken ends it without a call to the service.
void TFicheProfilsUtilisateurs::EditerNom(int32_t ARow)
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g) return;
    const int32_t fixes = NombreLignesFixes();
    // With two fixed rows, row 1 is the creation row. Row 0 is neither that nor a profile, and is
    // stopped by the test on p.
    const bool creation = ARow == fixes - 1;
    const uint32_t p = creation ? 0 : ProfilDeLigne(ARow - fixes + 1);
    if (!creation && p == 0) return;
    QString nom = creation ? QString() : g->GetArticle(p).Nom;
    if (!SaisirNom || !SaisirNom(ARow, nom)) return;
    // The cut comes before the trim, so spaces left at the end by the cut go too. A name made of
    // spaces becomes empty and is ignored.
    nom = nom.left(LongueurMaxNom).trimmed();
    if (nom.isEmpty()) return;
    const uint32_t existant = g->TrouverParNom(nom);
    // Finding the profile itself is accepted, which lets a rename go ahead when the search by name
    // still answers the same profile. On creation p is 0, so any profile found is a refusal.
    if (existant != 0 && existant != p) {
        MessageInformationSansTitre(LoadResString(SFPProfilExiste));
        return;
    }
    if (creation) {
        Appeler([&] {
            // A new profile starts as a modifier, with the default rights of that kind, and may
            // connect through GCM_OKT alone; the empty braces leave the other client kinds at
            // false.
            TypeConnexionAutoriseeGenreClientMetier connexions{};
            connexions[size_t(TypeGenreClientMetier::GCM_OKT)] = true;
            TypeDroitsGenreClientMetier droits;
            droits[size_t(TypeGenreClientMetier::GCM_OKT)] = DroitsEnOctets(DroitsFonctionnelsAdminParDefaut(uint8_t(GA::GA_Modif)));
            uint32_t cree = 0;
            Service()->Creer(GA::GA_Modif, nom, connexions, droits, TSortie<uint32_t>(cree));
        });
    } else if (nom != g->GetArticle(p).Nom) {
        Appeler([&] { Service()->ModifierNom(p, nom); });
    }
    // Runs even after a failed call: a new or changed name moves the profile in the sort, and a
    // failure has to bring the stored name back on screen.
    Actualiser();
}

// Answers a click in one of the kind columns. The refusals are the same as in Transformer, but
// shown at once since a single profile is concerned.
void TFicheProfilsUtilisateurs::ChangerGenre(int32_t ARow, TypeColListeProfilsUtilisateurs AColonne)
{
    TXiGroupeUtilisateurs* g = Groupes();
    const uint32_t p = ProfilDeLigne(ARow - NombreLignesFixes() + 1);
    if (!g || p == 0 || AColonne == TypeColListeProfilsUtilisateurs::c1_Liste) return;
    const GA genre = AColonne == TypeColListeProfilsUtilisateurs::c2_Liste   ? GA::GA_Admin
                     : AColonne == TypeColListeProfilsUtilisateurs::c3_Liste ? GA::GA_Modif
                                                                              : GA::GA_Consult;
    if (!GardeModification()) return;
    // A click on the kind already ticked does nothing. Going on would reset the profile's rights
    // to the defaults, because AppliquerGenre replaces them.
    if (g->GetArticle(p).Autorisations == genre) return;
    QString titre;
    const QString refus = RefusModification(p, genre, false, titre);
    if (!refus.isEmpty()) {
        MessageInformation(refus, titre);
        return;
    }
    Appeler([&] { AppliquerGenre(p, genre); });
    // The category list takes the rows of the new kind first; its first line can then be selected,
    // which reloads the tree with the rights just replaced.
    Actualiser();
    ChoisirCategorie(0);
    Actualiser();
}

void TFicheProfilsUtilisateurs::CBDeconnexionAutomatiqueClick(QObject*)
{
    if (FMiseAJour) return;
    if (!GardeModification()) {
        // The box has already changed on screen by the time this runs, so a refusal has to put
        // back the stored state.
        RemplirDeconnexion();
        return;
    }
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g) return;
    const bool actif = CBDeconnexionAutomatique->State() == TCheckBoxState::cbChecked;
    // Only the active flag is common to the selection: each profile is sent its own delay again,
    // in seconds, so different delays are kept. The first failure stops the loop, and the refill
    // below shows what was really stored.
    for (uint32_t p : FProfilsSelectionnes) {
        TypeGroupeUtilisateurs v;
        if (!g->TryGetArticle(p, v)) continue;
        if (!Appeler([&] { Service()->ModifierOptionsDeconnexionAutomatique(p, actif, int32_t(v.DelaiDeconnexion)); })) break;
    }
    RemplirDeconnexion();
}

// Asks for one delay, starting from that of the first profile, and gives it to the whole
// selection, even where the delays differed.
void TFicheProfilsUtilisateurs::EditDelaiDeconnexionEdit()
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g || FProfilsSelectionnes.Count() == 0 || !EditDelaiDeconnexion->isEnabled()) return;
    TypeGroupeUtilisateurs premier;
    if (!g->TryGetArticle(FProfilsSelectionnes[0], premier)) return;
    int32_t minutes = int32_t(premier.DelaiDeconnexion / 60);
    if (!SaisirDelai || !SaisirDelai(minutes)) return;
    // Keeps the range whatever function stands in SaisirDelai. The largest value, 9999 * 60 =
    // 599940 seconds, fits well within 32 bits.
    minutes = std::clamp(minutes, 0, 9999);
    // The first profile's active flag can be sent for the others: the field is enabled only when
    // they are all active. An entry of 15 minutes is stored as 900 seconds.
    for (uint32_t p : FProfilsSelectionnes)
        if (!Appeler([&] { Service()->ModifierOptionsDeconnexionAutomatique(p, premier.DeconnexionAuto, minutes * 60); })) break;
    RemplirDeconnexion();
}

// Gives the name column the width left by the others, but never less than 60, so names remain
// readable in a narrow pane. It runs on each resize of the list and each refresh.
void TFicheProfilsUtilisateurs::ElargirColonneNom()
{
    // columns are numbered from 1
    ListeProfilsUtilisateurs->SetLargeurColonneParNumero(1, std::max(60, ListeProfilsUtilisateurs->GetLargeurRemplissage(1)));
}

bool TFicheProfilsUtilisateurs::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // The resize is not consumed: it goes on to the inherited filter, and the list handles it as
    // usual.
    if (AObjet == ListeProfilsUtilisateurs && AEvenement->type() == QEvent::Resize) ElargirColonneNom();
    // The event type is tested before the cast, as only a mouse event may be read as one.
    if (AEvenement->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton) {
        if (AObjet == EditDelaiDeconnexion && EditDelaiDeconnexion->isEnabled()) {
            EditDelaiDeconnexionEdit();
            return true;
        }
        if (AObjet == LabelFinDeconnexionAutomatique && CBDeconnexionAutomatique->isEnabled()) {
            // SetChecked is used here rather than the SetCheckedSansClick of RemplirDeconnexion,
            // because this change comes from the user and has to reach the click handler to be
            // stored.
            CBDeconnexionAutomatique->SetChecked(!CBDeconnexionAutomatique->EstCoche());
            return true;
        }
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFicheProfilsUtilisateurs::MenuAvantAffichage(QObject*)
{
    RemplirMenu(FMenu);
}

void TFicheProfilsUtilisateurs::RemplirMenu(QMenu* AMenu)
{
    // Clearing first deletes the actions of the previous opening, which the menu owns; otherwise
    // each opening would add another set.
    AMenu->clear();
    // When an entry was in progress the menu stays empty, so no command can run on the profiles in
    // the middle of it.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return;
    AMenu->addAction(LoadResString(SFPMenuToutSelectionner), this, [this] { ToutSelectionner(); });
    AMenu->addAction(LoadResString(SFPMenuDupliquer), this, [this] { Dupliquer(); });
    AMenu->addSeparator();
    AMenu->addAction(LoadResString(SFPMenuTransformer), this, [this] { Transformer(); });
    AMenu->addSeparator();
    AMenu->addAction(LoadResString(SFPMenuSupprimerSelection), this, [this] { ListeProfilsUtilisateursSurSuppression(); });
}

// Lines count from 1 to the number of profiles. With several kinds in the base the selection is
// mixed: the right side shows the refusal, but the lines remain selected for the menu commands.
void TFicheProfilsUtilisateurs::ToutSelectionner()
{
    ListeProfilsUtilisateurs->ViderSelection();
    for (int32_t l = 1; l <= int32_t(FOrdre.size()); ++l) ListeProfilsUtilisateurs->SelectionnerLigne(l);
    ListeProfilsUtilisateurs->Invalidate();
    ListeProfilsUtilisateursSurSelection();
}

void TFicheProfilsUtilisateurs::Dupliquer()
{
    const QList<uint32_t> profils = ProfilsDesLignesSelectionnees();
    if (profils.isEmpty() || !GardeModification()) return;
    QList<uint32_t> copies;
    RefPtr<IResultat> resultat;
    if (MessageConfirmation(LoadResString(SFPConfirmerDuplication), QString()) == mrYes)
        Appeler([&] {
            // One profile that can't be copied does not stop the others: the copies made come back
            // in copies and the errors in resultat, which SignalerRefus shows.
            resultat = Service()->DupliquerTableau(profils, TSortie<QList<uint32_t>>(copies), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        });
    SignalerRefus(resultat.Get());
    // The copies have no line until the order is rebuilt and the row count raised, and
    // SelectionnerProfils would skip them.
    TrierProfils();
    ListeProfilsUtilisateurs->AffecterNombreLignes(int32_t(FOrdre.size()), 0, 0);
    SelectionnerProfils(copies);
    Actualiser();
}

// Gives one kind to the selected profiles. The sole administrator is set aside from the start, and
// the other refusals and errors are gathered into one message, so that a problem with one profile
// does not hold up the rest.
void TFicheProfilsUtilisateurs::Transformer()
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g) return;
    QList<uint32_t> profils;
    for (uint32_t p : ProfilsDesLignesSelectionnees())
        if (!SeulAdministrateur(p)) profils << p;
    if (!GardeModification()) return;
    if (profils.isEmpty()) {
        MessageInformation(LoadResString(SFPTransformationImpossible), LoadResString(SFPModificationImpossible));
        return;
    }
    const std::optional<GA> genre = ChoisirGenre ? ChoisirGenre() : std::nullopt;
    if (!genre) return;
    QString messages;
    for (uint32_t p : profils) {
        TypeGroupeUtilisateurs v;
        // Profiles already of the chosen kind are skipped without a word, which also keeps their
        // rights from being reset to the defaults.
        if (!g->TryGetArticle(p, v) || v.Autorisations == *genre) continue;
        // the same refusals as a click in a kind column
        QString titre;
        // Checked inside the loop, just before each change, so it reads the base as it then
        // stands. With two administrators to be made modifiers, the first passes; once that change
        // shows in the base, the second is the last one and is refused.
        const QString refus = RefusModification(p, *genre, false, titre);
        if (!refus.isEmpty()) {
            messages += QStringLiteral("%1 : %2\r\n").arg(v.Nom, refus);
            continue;
        }
        try {
            // Called in a try of its own and not through Appeler, which would open a message for
            // each failure.
            AppliquerGenre(p, *genre);
        } catch (const std::exception& E) {
            messages += TexteException(E) + QStringLiteral("\r\n");
        }
    }
    if (!messages.isEmpty()) MessageInformationSansTitre(messages.trimmed());
    Actualiser();
    ChoisirCategorie(0);
    Actualiser();
}

// Sorts the selection into profiles that can be deleted and reasons for refusing the others, then
// asks for one confirmation that covers both.
void TFicheProfilsUtilisateurs::ListeProfilsUtilisateursSurSuppression(QObject*)
{
    TXiGroupeUtilisateurs* g = Groupes();
    if (!g) return;
    QList<uint32_t> pris;
    QStringList notes;
    int32_t avecUtilisateurs = 0;
    for (uint32_t p : ProfilsDesLignesSelectionnees()) {
        QString titre;
        const QString refus = RefusModification(p, std::nullopt, true, titre);
        if (!refus.isEmpty()) {
            // Several profiles refused for the same reason give that reason once.
            if (!notes.contains(refus)) notes << refus;
            continue;
        }
        pris << p;
        // Not zero for a super administrator alone: for anyone else RefusModification has already
        // set aside the profiles with users.
        if (Affecte(p)) ++avecUtilisateurs;
    }
    if (pris.isEmpty()) {
        MessageInformationSansTitre(notes.isEmpty() ? LoadResString(SFPDernierAdministration) : notes.join(QStringLiteral("\r\n")));
        return;
    }
    QString texte;
    // The reasons come before the question, so the user knows that part of the selection will stay
    // before confirming.
    for (const QString& n : notes) texte += n + QStringLiteral("\r\n");
    if (avecUtilisateurs == 0) texte += LoadResString(SFPConfirmerSuppression);
    else {
        texte += pris.size() == 1 ? LoadResString(SFPUtilisateursDansLeProfil)
                                  : LoadResString(SFPUtilisateursDansProfils).arg(avecUtilisateurs).arg(pris.size());
        texte += QStringLiteral("\r\n") + LoadResString(SFPConfirmerSuppression);
    }
    if (MessageConfirmation(texte, QString()) != mrYes) return;
    RefPtr<IResultat> resultat;
    Appeler([&] { resultat = Service()->SupprimerTableau(pris, TypeOptionOperationTableau::OOT_ContinuerSiErreur); });
    SignalerRefus(resultat.Get());
    // The lines selected before the deletion may now hold other profiles, so the selection is
    // emptied rather than left to point at them.
    ListeProfilsUtilisateurs->ViderSelection();
    FProfilsSelectionnes = {};
    // nothing is selected any more: a refusal of the deleted rows' mixed kinds no longer holds
    LabelRefus->hide();
    Actualiser();
}

// Answers the full name whatever the column, which helps when the name cell is too narrow. The
// fixed rows map to no profile and give an empty text.
QString TFicheProfilsUtilisateurs::ListeProfilsUtilisateursSurAccederInfoFantome(QObject*, int32_t, int32_t ARow)
{
    TXiGroupeUtilisateurs* g = Groupes();
    const uint32_t p = ProfilDeLigne(ARow - NombreLignesFixes() + 1);
    TypeGroupeUtilisateurs v;
    return g && p && g->TryGetArticle(p, v) ? v.Nom : QString();
}

// Puts the function that builds this frame into the Profils slot, so the code that opens the tab
// can create it without knowing the class. It has to be called before that tab is built. The frame
// gets AOwner as its parent widget.
void DeclarerFicheProfilsUtilisateurs()
{
    FabriquesOngletsUtilisateurs().Profils = [](QWidget* AOwner, IGestionBaseUtilisateurs* ABase, IGestionDroitsFonctionnelsAdmin* ADroits,
                                                IInformationApplication* AInformation) -> QWidget* {
        return NewObject<TFicheProfilsUtilisateurs>(AOwner, ABase, ADroits, AInformation);
    };
}
