/*
 * Builds and runs the tab that lists the users of a user base: a title bar, the list, an optional
 * recovery strip and an optional import bar. The constructor lays out the widgets; FormCreate then
 * creates the list, its table and its content, and declares the columns. Later changes to the
 * base, the families or the grouping go through ActualiserListe or Regrouper, which note the
 * chosen users, reconfigure the table, refill the list and choose the same users again. The table
 * held by the content carries the grouping state, and FListeFamilles records which families the
 * current columns stand for.
 */
#include "console/users/FicheListeUtilisateurs.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "console/users/FicheEditionFamillesBU.h"
#include "console/users/GestionASParametresAffichage.h"
#include "console/users/TableAffMD_Utilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include <functional>
#include "core/ResourceString.h"
#include "sessions/types/ColonnesUtilisateurs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(STitreUtilisateurs, "Utilisateurs MERIDAL");
VW_RESOURCESTRING(STitreUtilisateursOrdonnes, "Utilisateurs MERIDAL ordonnés par");
VW_RESOURCESTRING(SImportLDAP, "Import LDAP");
VW_RESOURCESTRING(SImportTexte, "Import texte");
VW_RESOURCESTRING(SImportClipBoard, "Import depuis Clip board");
VW_RESOURCESTRING(SPersonnaliserColonnes, "Personnaliser les colonnes de la liste");
VW_RESOURCESTRING(SRecupererConfiguration,
                  "Récupérer la configuration (utilisateurs, profils et planning) d'une version précédente");
VW_RESOURCESTRING(SMenuModifier, "Modifier");
VW_RESOURCESTRING(SMenuFamilles, "Familles");
VW_RESOURCESTRING(SMenuToutesFamilles, "Toutes les familles...");
VW_RESOURCESTRING(SMenuCodePostal, "Code postal");
VW_RESOURCESTRING(SMenuVille, "Ville");
VW_RESOURCESTRING(SMenuRegion, "Etat/Province/Région");
VW_RESOURCESTRING(SMenuPays, "Pays");
VW_RESOURCESTRING(SMenuIndicatif, "Indicatif téléphonique");
VW_RESOURCESTRING(SMenuFixe, "Fixe...");
VW_RESOURCESTRING(SMenuPortable, "Portable...");
// Declared without trailing dots: RemplirMenu appends them here and for SMenuReinitMdp and
// SMenuMdp, while SMenuToutesFamilles, SMenuFixe and SMenuPortable carry their own.
VW_RESOURCESTRING(SMenuStatut, "Statut de l'utilisateur");
VW_RESOURCESTRING(SMenuReinitMdp, "Réinitialiser le mot de passe");
VW_RESOURCESTRING(SMenuMdp, "Mot de passe");
VW_RESOURCESTRING(SMenuForcerChangement, "Forcer le changement de mot de passe");
VW_RESOURCESTRING(SMenuCodePIN, "Générer un nouveau code PIN");
VW_RESOURCESTRING(SMenuEffacerCAS, "Effacer les identifiants CAS");
VW_RESOURCESTRING(SMenuEffacerWsFed, "Effacer les identifiants Ws-Federation");
VW_RESOURCESTRING(SMenuEffacerSaml, "Effacer les identifiants SAML");
VW_RESOURCESTRING(SMenuSupprimer, "Supprimer la sélection");

using Col = TypeColonneUtilisateurs;

namespace {

// Column numbers handed to the list are the ordinals of the enumeration. Inside the lambdas of
// RemplirMenu the parameter C hides this function.
constexpr int32_t C(Col AColonne) { return Ordinal(AColonne); }

// The list asks nothing of its frame.
class TContainerListeUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IContainerListeSelec>
{
    VW_CLASS(TContainerListeUtilisateurs, TObjetInterfacable)
public:
    TContainerListeUtilisateurs() : inherited(true) {}
    // The bodies stay empty because the list reaches the frame through the callbacks set in
    // ConstruireListe: grouping button, popup menu and the content's refresh request.
    void SurResultatRemplissage(TListeSelec*, int32_t) override {}
    void SurChangementSelection(TListeSelec*) override {}
    void SurRedimensionnementListe(TListeSelec*, int32_t, int32_t) override {}
    void SurEtatEdition(TListeSelec*, bool) override {}
    void SurModificationContenu(TListeSelec*, int32_t, int32_t) override {}
};

// Relies on the order of the enumeration: one closed range for the telephone columns, then
// everything from ColUtilisateurAdresse1 on. A fixed column inserted after ColUtilisateurAdresse1
// is therefore hidden by default without any change here. Family columns do not pass through this
// test; DeclarerColonnes hides them itself.
bool EstCacheeParDefaut(int32_t ACol)
{
    return (ACol >= C(Col::ColUtilisateurIndicatifTelFixe) && ACol <= C(Col::ColUtilisateurTelPortable)) ||
           ACol >= C(Col::ColUtilisateurAdresse1);
}

} // namespace

// ARecuperation, AImport and APersistance may be null: the recovery strip, the import bar or the
// saved columns are then left out. ARecuperation is kept as a bare pointer and used on every
// refresh, so it has to outlive the frame.
TFicheListeUtilisateurs::TFicheListeUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* ABase,
                                                 IGestionParamsAffListeUtilisateurs* AParametres, uint32_t ANumeroServeurDonnees,
                                                 TTraitementRecuperationUtilisateurs* ARecuperation, IGestionImportUtilisateurs* AImport,
                                                 IPersistanceColonnes* APersistance, TObject* AExtra)
    : inherited(AOwner), FPersistance(APersistance), FExtra(AExtra), FBase(ABase), FParametres(AParametres),
      FRecuperation(ARecuperation), FNumeroServeurDonnees(ANumeroServeurDonnees), FImport(AImport)
{
    setObjectName(QStringLiteral("FicheListeUtilisateurs"));
    // "Nouveau" of the families popup opens the families editor; the list then follows its changes
    if (!TContenuAffUtilisateur::EditerFamillesBU)
        TContenuAffUtilisateur::EditerFamillesBU = [](IGestionBaseUtilisateurs* AGestion) {
            ::EditerFamillesBU(AGestion);
            // The answer is the same whatever was done in the editor. The lambda captures nothing,
            // so the shared hook stays valid after the frame that installed it is destroyed.
            return true;
        };
    // The member may stay null when nothing is registered; RemplirMenu tests it before asking for
    // the kind of application. It is looked up once, so a later registration does not reach this
    // frame.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(FInformationApplication);
    // FormCreate is only hooked here, not called: it dereferences the panels, buttons and combos
    // created further down.
    OnCreate = TFrameEvent::De<&TFicheListeUtilisateurs::FormCreate>(this);
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    PanelTitre = new TVWPanelTitre(Contenu());
    PanelTitre->setObjectName(QStringLiteral("PanelTitre"));
    disposition->addWidget(PanelTitre);
    CBOrdonnerRubriques = new TVWComboBox(PanelTitre);
    CBOrdonnerRubriques->setObjectName(QStringLiteral("CBOrdonnerRubriques"));
    // QComboBox emits activated for a user's choice only, not for setCurrentIndex.
    // RemplirComboFamilles can therefore refill the combo and set its index during a refresh
    // without starting another regrouping.
    QObject::connect(CBOrdonnerRubriques, &QComboBox::activated, this, [this](int) { CBOrdonnerRubriquesChange(); });
    PanelListe = new TVWSkinPanel(Contenu());
    PanelListe->setObjectName(QStringLiteral("PanelListe"));
    // The only stretched item of the column: the list takes the height left by the other panels,
    // including that of a hidden strip or bar.
    disposition->addWidget(PanelListe, 1);
    PanelRecupererUtilisateurs = new TVWSkinPanel(Contenu());
    PanelRecupererUtilisateurs->setObjectName(QStringLiteral("PanelRecupererUtilisateurs"));
    auto* recuperer = new QHBoxLayout(PanelRecupererUtilisateurs);
    recuperer->setContentsMargins(4, 2, 4, 2);
    LabelRecupererUtilisateurs = new TVWLabel(PanelRecupererUtilisateurs);
    LabelRecupererUtilisateurs->SetCaption(LoadResString(SRecupererConfiguration));
    recuperer->addWidget(LabelRecupererUtilisateurs, 1);
    CBVersions = new TVWComboBox(PanelRecupererUtilisateurs);
    recuperer->addWidget(CBVersions);
    BtnValider = new TVWButton(PanelRecupererUtilisateurs);
    BtnValider->setText(QStringLiteral("OK"));
    BtnValider->OnClick = TNotifyEvent::De<&TFicheListeUtilisateurs::BtnValiderClick>(this);
    recuperer->addWidget(BtnValider);
    disposition->addWidget(PanelRecupererUtilisateurs);
    PanelBottom = new TVWSkinPanel(Contenu());
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* bas = new QHBoxLayout(PanelBottom);
    bas->setContentsMargins(4, 2, 4, 2);
    BtnImportAscii = new TVWButton(PanelBottom);
    BtnImportAscii->setObjectName(QStringLiteral("BtnImportAscii"));
    // A provisional text: FormCreate replaces it by the resource string when there is an import
    // service, and hides the button when there is none.
    BtnImportAscii->setText(QStringLiteral("Import ASCII"));
    BtnImportAscii->OnClick = TNotifyEvent::De<&TFicheListeUtilisateurs::BtnImportAsciiClick>(this);
    BtnImporter = new TVWButton(PanelBottom);
    BtnImporter->setObjectName(QStringLiteral("BtnImporter"));
    BtnImporter->setText(QStringLiteral("Import LDAP"));
    BtnImporter->OnClick = TNotifyEvent::De<&TFicheListeUtilisateurs::BtnImporterClick>(this);
    bas->addWidget(BtnImportAscii);
    bas->addWidget(BtnImporter);
    bas->addStretch(1);
    disposition->addWidget(PanelBottom);
    ActionImportClipBoard = new QAction(LoadResString(SImportClipBoard), this);
    ActionImportClipBoard->setShortcut(QKeySequence::Paste);
    // Ctrl+V reacts only while the focus is in this frame or one of its children, so a paste
    // elsewhere in the window is not taken over.
    ActionImportClipBoard->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(ActionImportClipBoard, &QAction::triggered, this, [this] {
        ActionImportClipBoardUpdate();
        if (ActionImportClipBoard->isEnabled()) ActionImportClipBoardExecute();
    });
    // A QAction's shortcut works only once the action belongs to a widget; the frame shows no
    // button for it.
    addAction(ActionImportClipBoard);
}

// Column settings are saved while the list still exists, then list, content and container go in
// that order. The pointers are set to null because ActualiserListe and the menu entries test them
// before acting.
TFicheListeUtilisateurs::~TFicheListeUtilisateurs()
{
    // the list first: it lets go of the content it shows
    if (FListe && FPersistance) FListe->SauverColonnes();
    if (FListe) {
        FListe->setParent(nullptr);
        delete FListe;
        FListe = nullptr;
    }
    if (FContenu) {
        FreeObject(FContenu);
        FContenu = nullptr;
    }
    // Released after the list, which was created with the bare pointer to this container.
    FContainer = nullptr;
}

// Second stage of construction, once the widgets exist. The list has to be created before
// ConstruireListe, which declares columns on it and gives it its content.
void TFicheListeUtilisateurs::FormCreate()
{
    PanelTitre->SetCaption(LoadResString(STitreUtilisateurs));
    PanelTitre->SetIdentifiantAide(QStringLiteral("MFicheUtilisateurs"));
    FContainer = RefPtr<IContainerListeSelec>(NewObject<TContainerListeUtilisateurs>());
    FListe = TListeSelec::CreateIntegree(PanelListe, FContainer.Get());
    FListe->setObjectName(QStringLiteral("ListeUtilisateurs"));
    auto* dansListe = new QVBoxLayout(PanelListe);
    dansListe->setContentsMargins(0, 0, 0, 0);
    dansListe->addWidget(FListe);
    if (FRecuperation) {
        PanelRecupererUtilisateurs->setVisible(true);
        CBVersions->clear();
        for (int32_t i = 0; i < 4; ++i) CBVersions->addItem(FRecuperation->TexteVersion(i));
        // The second of the four versions is proposed. BtnValiderClick passes on the text shown,
        // not the index, so the order of the entries matters only for this default.
        CBVersions->setCurrentIndex(1);
    } else PanelRecupererUtilisateurs->setVisible(false);
    if (FImport) {
        BtnImporter->setText(LoadResString(SImportLDAP));
        BtnImportAscii->setText(LoadResString(SImportTexte));
    } else {
        // Without an import service the whole bottom bar goes, and PanelListe gets its height.
        BtnImporter->setVisible(false);
        BtnImportAscii->setVisible(false);
        PanelBottom->setVisible(false);
    }
    ConstruireListe();
    PanelTitre->AjouterControle(CBOrdonnerRubriques, 0, 5);
}

// Reads the base afresh at each call and gives an empty list without a base. The position in the
// result has a meaning: it is the offset of the family's column in DeclarerColonnes and the index
// of its entry in the combo, so callers must keep this order.
std::vector<uint32_t> TFicheListeUtilisateurs::FamillesUtilisateurs() const
{
    TBaseXiUTI* base = FBase ? FBase->GetBaseXi() : nullptr;
    return base ? base->XiFamilleBU()->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur) : std::vector<uint32_t>{};
}

// The order of the steps matters. DeclarerColonnes needs the table, so the content comes first;
// the grouping button reads FListeFamilles, which DeclarerColonnes fills, so it comes after.
void TFicheListeUtilisateurs::ConstruireListe()
{
    auto* table = NewObject<TTableAffUtilisateur>(FBase.Get(), FParametres.Get(), C(Col::ColUtilisateurIdentifiantConnexion));
    // The callbacks below are held by other objects; the guarded pointer turns them into no-ops
    // once the frame is gone.
    const QPointer<TFicheListeUtilisateurs> moi(this);
    // Goes straight to ActualiserListe: a refresh asked for by the content is not held back by the
    // editing test that Actualiser makes.
    FContenu = NewObject<TContenuAffUtilisateur>(table, FBase.Get(), FInformationApplication.Get(), FNumeroServeurDonnees, [moi] {
        if (moi) moi->ActualiserListe();
    });
    table->Configurer(table->FAffichageParCumul, table->FNumFamilleCumul, table->FNumFamilleCourante);
    FListe->DefinirLignesTitre({0});
    FListe->Placer(PanelListe, 0, 0);
    DeclarerColonnes();
    FListe->SetBoutonCumulEnListe(table->FAffichageParCumul, !FListeFamilles.empty(),
                                  [moi](TListeSelec*, bool ADown) {
                                      if (moi) moi->Regrouper(ADown);
                                  });
    if (FPersistance) FListe->SetPersistanceColonnes(FPersistance.Get(), true, LoadResString(SPersonnaliserColonnes), 0);
    FListe->SetProcPopupMenu([moi](TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes) {
        if (moi) moi->RemplirMenu(AMenu, AListe, ALignes);
    });
    using O = TypeOptionListeSelec;
    // the sort column before the content: tens of thousands of rows sorted and filled once, not twice
    FListe->DefinirTri(C(Col::ColUtilisateurIdentifiantConnexion), 1, -1, 0);
    FListe->SetContenu(FContenu, {O::cSelecAvecMultiSelection, O::cSelecAvecLigneNouveau, O::cSelecEditableDoubleClic,
                                  O::cSelecSupprAvecInfoFantome, O::cSelecItererCreation, O::cSansAjusterLargeurAuto,
                                  O::cSelecAvecColonnesManuelles, O::cSelecParseurSurColonneDeTri});
    // The counterpart of SauverColonnes in the destructor. It needs the columns and their keys to
    // be declared already.
    if (FPersistance) FListe->ChargerColonnes();
    FListe->show();
    MettreAJourTitre();
}

// Declares the fixed columns 0 to 24, then one column per family from 25 on. With Classes and
// Options, these get 25 and 26; if Langues is added between them, Options moves to 27 but keeps
// its key. It replaces the whole declaration, so it serves for the first build and for every
// change of families.
void TFicheListeUtilisateurs::DeclarerColonnes()
{
    // Lets a caller see whether a refresh rebuilt the columns or left them alone.
    ++FNombreConstructionsColonnes;
    QList<int32_t> colonnes, largeurs, cachees;
    QStringList cles;
    for (int32_t c = 0; c < NombreColonnesFixes; ++c) {
        colonnes << c;
        largeurs << LargeurDefautColonneUtilisateurs(IndiceVersColonneUtilisateurs(c));
        cles << CleColonneUtilisateurs(IndiceVersColonneUtilisateurs(c));
        if (EstCacheeParDefaut(c)) cachees << c;
    }
    // Kept as the state the columns were built from; ActualiserListe compares it with the base to
    // decide whether to come back here.
    FListeFamilles = FamillesUtilisateurs();
    TTableAffUtilisateur* table = FContenu->Table();
    // The map goes from column number to family number. An entry left from the former families
    // would attach a column to the wrong family.
    table->FNumeroFamilleColonne.clear();
    // Without a base the list of families is empty too, so the loop never dereferences a null
    // pointer.
    TBaseXiUTI* base = FBase ? FBase->GetBaseXi() : nullptr;
    for (size_t k = 0; k < FListeFamilles.size(); ++k) {
        const int32_t c = NombreColonnesFixes + int32_t(k);
        colonnes << c;
        largeurs << LargeurColonneFamille;
        cachees << c;
        // The key comes from the family's identifier, not from its column number, which shifts
        // when a family is added before it or removed.
        cles << CleColonneFamille(int32_t(base->XiFamilleBU()->IdentDeNumero(FListeFamilles[k])));
        table->FNumeroFamilleColonne.insert(c, FListeFamilles[k]);
    }
    FClesColonnes = cles;
    FColonnesDeclarees = colonnes;
    FListe->DefinirColonnes(colonnes, largeurs, cachees, cles);
    QList<int32_t> editables = colonnes;
    // The LDAP identifier is shown but not typed in; the other columns, families included, are
    // offered for editing.
    editables.removeAll(C(Col::ColUtilisateurIdentLDAP));
    // These three serve twice: they are the fields of the line that creates a user, and they
    // cannot be hidden, since that line would otherwise lose an input.
    const QList<int32_t> essentielles{C(Col::ColUtilisateurIdentifiantConnexion), C(Col::ColUtilisateurNom), C(Col::ColUtilisateurPrenom)};
    FListe->DefinirColonnesEditables(editables, essentielles);
    FListe->SetColonnesToujoursVisibles(essentielles);
    // the password column shows initial passwords: it never leaves the list
    FListe->DefinirColonnesHorsExport({C(Col::ColUtilisateurMotDePasse)});
}

// Brings the title bar in line with the table's grouping state, so it has to run after Configurer.
// The combo is refilled only when grouped; otherwise it keeps its old entries but is hidden.
void TFicheListeUtilisateurs::MettreAJourTitre()
{
    const bool groupe = FContenu && FContenu->Table()->FAffichageParCumul;
    PanelTitre->SetCaption(LoadResString(groupe ? STitreUtilisateursOrdonnes : STitreUtilisateurs));
    CBOrdonnerRubriques->setVisible(groupe);
    if (groupe) RemplirComboFamilles();
    // The caption, the combo's visibility and its width may all have changed, so the bar has to
    // place its controls again.
    PanelTitre->DemanderPositionnement();
}

// Refills the combo from the base and selects the family the table groups by. With Classes and
// Options, grouping by Options gives index 1. A number that is no longer in the list falls back to
// index 0, and the settings object, if present, receives that first family. Without any family the
// index is -1.
void TFicheListeUtilisateurs::RemplirComboFamilles()
{
    CBOrdonnerRubriques->clear();
    TBaseXiUTI* base = FBase ? FBase->GetBaseXi() : nullptr;
    if (!base) return;
    const std::vector<uint32_t> familles = FamillesUtilisateurs();
    int32_t choisie = -1;
    for (size_t i = 0; i < familles.size(); ++i) {
        CBOrdonnerRubriques->addItem(base->RequetesVisuFamilleBU()->NomFamille(familles[i]));
        if (familles[i] == FContenu->Table()->FNumFamilleCumul) choisie = int32_t(i);
    }
    if (choisie < 0) {
        choisie = 0;
        if (FParametres && !familles.empty()) FParametres->SetNumeroFamilleUtiCumul(familles.front());
    }
    CBOrdonnerRubriques->setCurrentIndex(familles.empty() ? -1 : choisie);
    // The width follows the longest name plus 40 pixels, with a floor of 60: a text of 100 pixels
    // gives 140, one of 15 pixels stays at 60.
    int32_t largeur = 60;
    const QFontMetrics m(CBOrdonnerRubriques->font());
    for (int32_t i = 0; i < CBOrdonnerRubriques->count(); ++i) largeur = std::max(largeur, m.horizontalAdvance(CBOrdonnerRubriques->itemText(i)) + 40);
    CBOrdonnerRubriques->setFixedWidth(largeur);
}

// Turns the chosen rows into user numbers. These survive a regrouping, whereas rows and article
// numbers are worked out again by the table.
QList<uint32_t> TFicheListeUtilisateurs::UtilisateursChoisis()
{
    QList<uint32_t> r;
    if (!FListe || !FContenu) return r;
    for (int32_t l : FListe->GetLignesSelectionnees()) {
        uint32_t n = 0;
        // The order counts: LigneEnNumero fills the number, and the article's existence is checked
        // before its values are read through a bare pointer.
        if (!FContenu->LigneEnNumero(l, n) || !FContenu->GetXiAff()->ArticleExiste(n)) continue;
        const auto* c = static_cast<const TypeAffUtilisateur*>(FContenu->GetXiAff()->ValeursDe(n));
        // Lines without a user carry 0 and are skipped. When grouped, one user may have several
        // lines: lines for users 7, 0 and 7 give just 7.
        if (c->NumeroUtilisateur != 0 && !r.contains(c->NumeroUtilisateur)) r.append(c->NumeroUtilisateur);
    }
    return r;
}

// Goes the other way from UtilisateursChoisis: each user gives all the article numbers that stand
// for him in the table as it is now. Callers must therefore have reconfigured the table first.
// FListe and FContenu must not be null.
void TFicheListeUtilisateurs::ReselectionnerEtDeployer(const QList<uint32_t>& AUtilisateurs)
{
    TTableAffUtilisateur* table = FContenu->Table();
    QList<uint32_t> numeros;
    for (uint32_t u : AUtilisateurs) numeros << table->NumerosArticlesDUtilisateurNumero(u);
    // The rows are refilled before the choice is made, since the choice applies to the new rows.
    FListe->Actualiser(true);
    if (!numeros.isEmpty()) FContenu->ChoisirNumeros(FListe, numeros);
    // Opens the headings that hold the chosen users; in a grouped list they could otherwise be
    // chosen but folded away.
    FContenu->DeployerRubriquesChoisies(FListe);
}

// Rebuilds what is shown from the base while keeping the chosen users. It does not check for an
// edit in progress; Actualiser does that.
void TFicheListeUtilisateurs::ActualiserListe()
{
    if (!FListe || !FContenu) return;
    // Read first: the steps below change the columns and the table that translate rows into users.
    const QList<uint32_t> choisis = UtilisateursChoisis();
    // Compares numbers and order, so an added or removed family rebuilds the columns, as does a
    // change in the order; with the same families the declared columns stay as they are.
    if (FamillesUtilisateurs() != FListeFamilles) {
        // Painting is suspended so that the list is not drawn with its columns half declared.
        FListe->setUpdatesEnabled(false);
        DeclarerColonnes();
        FListe->setUpdatesEnabled(true);
    }
    TTableAffUtilisateur* table = FContenu->Table();
    table->Configurer(table->FAffichageParCumul, table->FNumFamilleCumul, table->FNumFamilleCourante);
    MettreAJourTitre();
    // The button was given its state when the list was built. This line enables it once a first
    // family exists and greys it when the last one goes.
    FListe->SetBoutonCumulEnListeActif(!FListeFamilles.empty());
    table->MajVisibilitesEtTri();
    ReselectionnerEtDeployer(choisis);
}

void TFicheListeUtilisateurs::Actualiser()
{
    // Two separate guards: the content's own flag for a cell being edited, and the shared register
    // of open inputs.
    if (FContenu && !FContenu->FEditionEnCours && !TSingletonGestionSaisies::EstEnSaisie()) ActualiserListe();
    // Outside the test above on purpose of order: the recovery controls follow PeutExecuter even
    // when the list itself was left alone.
    if (FRecuperation) {
        const bool possible = FRecuperation->PeutExecuter();
        BtnValider->setEnabled(possible);
        CBVersions->setEnabled(possible);
    }
}

// Groups by the family at the combo's index. The families are read again from the base, and the
// range test covers a list that has become shorter since the combo was filled.
void TFicheListeUtilisateurs::CBOrdonnerRubriquesChange()
{
    const int32_t i = CBOrdonnerRubriques->currentIndex();
    const std::vector<uint32_t> familles = FamillesUtilisateurs();
    if (i < 0 || size_t(i) >= familles.size() || !FContenu) return;
    const uint32_t famille = familles[size_t(i)];
    TTableAffUtilisateur* table = FContenu->Table();
    if (FParametres) FParametres->SetNumeroFamilleUtiCumul(famille);
    else table->FNumFamilleCumul = famille;
    if (TBaseXiUTI* base = FBase ? FBase->GetBaseXi() : nullptr) {
        // Marks the headings of the chosen users in the new family as unfolded, so that these
        // users remain in view after the regrouping.
        for (uint32_t u : UtilisateursChoisis()) {
            const std::vector<uint32_t> r =
                base->XiRelationFamilleBU()->GetSousFamillesDeLElement(famille, u, TypeGenreFamilleBU::GFBU_Utilisateur);
            // A user without a heading in this family counts under heading 0, so that one is
            // unfolded instead.
            if (r.empty()) table->FRubriquesDeployees.Add(0u);
            for (uint32_t h : r) table->FRubriquesDeployees.Add(h);
        }
    }
    // Through Actualiser rather than ActualiserListe: if an edit is open, the list is rebuilt at a
    // later refresh.
    Actualiser();
}

// Turns the grouping on or off, from the list's own button. The choice is written to the settings
// object if there is one; the columns are not touched, since grouping does not change the
// families.
void TFicheListeUtilisateurs::Regrouper(bool AGroupe)
{
    if (!FContenu) return;
    if (FParametres) FParametres->SetFamilleAvecCumul(AGroupe);
    TTableAffUtilisateur* table = FContenu->Table();
    // Taken before Configurer, because the same user has other lines once the grouping has
    // changed.
    const QList<uint32_t> choisis = UtilisateursChoisis();
    table->Configurer(AGroupe, table->FNumFamilleCumul, table->FNumFamilleCourante);
    MettreAJourTitre();
    table->MajVisibilitesEtTri();
    ReselectionnerEtDeployer(choisis);
    FListe->AjusterTaille();
}

void TFicheListeUtilisateurs::BtnValiderClick(QObject*)
{
    if (!FRecuperation) return;
    FRecuperation->SetVersionChoisie(CBVersions->currentText());
    FRecuperation->Executer();
    // The recovery may have replaced users and may no longer be possible, so both the list and the
    // recovery controls are refreshed.
    Actualiser();
}

void TFicheListeUtilisateurs::BtnImporterClick(QObject*)
{
    // The frame passes itself as the object to refresh, so the import can bring the list up to
    // date.
    if (FImport) FImport->ImporterLDAP(this);
}

void TFicheListeUtilisateurs::BtnImportAsciiClick(QObject*)
{
    // The flag picks the source: false for a text import, true for the clipboard as in
    // ActionImportClipBoardExecute.
    if (FImport) FImport->ImporterTexte(this, false);
}

void TFicheListeUtilisateurs::ActionImportClipBoardExecute()
{
    if (FImport) FImport->ImporterTexte(this, true);
}

void TFicheListeUtilisateurs::ActionImportClipBoardUpdate()
{
    bool visible = isVisible();
    for (QWidget* w = parentWidget(); visible && w; w = w->parentWidget()) visible = w->isVisible();
    ActionImportClipBoard->setEnabled(FImport && BtnImportAscii->isVisible() && !TSingletonGestionSaisies::EstEnSaisie() && visible);
}

// Rebuilds the menu from nothing at each opening, so entries follow the current families, rows and
// application kind. Each operation returns true when the list has to be refilled here and false
// when it looks after that itself.
void TFicheListeUtilisateurs::RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    if (!AMenu) return;
    AMenu->clear();
    TBaseXiUTI* base = FBase ? FBase->GetBaseXi() : nullptr;
    const QPointer<TListeSelec> liste(AListe);
    const QPointer<TFicheListeUtilisateurs> moi(this);
    // A copy, because the entries run after this method has returned and the parameter is only a
    // reference.
    const TypeLignesSelec lignes = ALignes;
    // each entry acts on the rows chosen when the menu opened; "refill" refills the list keeping
    // the choice, the operations that read the base again refresh it themselves
    const auto action = [&](QMenu* AParent, const QString& ATexte, std::function<bool(TContenuAffUtilisateur*, TListeSelec*)> AOperation) {
        return AParent->addAction(ATexte, this, [moi, liste, AOperation] {
            if (!moi || !liste || !moi->FContenu) return;
            // The list is tested a second time because the operation may open a dialog, during
            // which the list can be destroyed.
            if (AOperation(moi->FContenu, liste) && liste) liste->Actualiser(true);
        });
    };
    const bool avecLignes = !ALignes.isEmpty();
    QMenu* modifier = AMenu->addMenu(LoadResString(SMenuModifier));
    modifier->setEnabled(avecLignes);
    QMenu* familles = modifier->addMenu(LoadResString(SMenuFamilles));
    action(familles, LoadResString(SMenuToutesFamilles), [](TContenuAffUtilisateur* C, TListeSelec* L) {
        C->AffecterFamilles(L, 0);
        return false;
    });
    // Without a base only the entry for all families remains. Each entry captures its family
    // number by value and also carries it as the action's data.
    if (base)
        for (uint32_t f : FamillesUtilisateurs())
            action(familles, base->RequetesVisuFamilleBU()->NomFamille(f), [f](TContenuAffUtilisateur* C, TListeSelec* L) {
                C->AffecterFamilles(L, f);
                return false;
            })->setData(f);
    action(modifier, LoadResString(SMenuCodePostal), [](TContenuAffUtilisateur* C, TListeSelec* L) {
        C->AffecterCodePostal(L);
        return false;
    });
    action(modifier, LoadResString(SMenuVille), [](TContenuAffUtilisateur* C, TListeSelec* L) {
        C->AffecterVille(L);
        return false;
    });
    action(modifier, LoadResString(SMenuRegion), [](TContenuAffUtilisateur* C, TListeSelec* L) {
        C->AffecterRegion(L);
        return false;
    });
    action(modifier, LoadResString(SMenuPays), [](TContenuAffUtilisateur* C, TListeSelec* L) {
        C->AffecterPays(L);
        return false;
    });
    QMenu* indicatif = modifier->addMenu(LoadResString(SMenuIndicatif));
    action(indicatif, LoadResString(SMenuFixe), [](TContenuAffUtilisateur* C, TListeSelec* L) {
        C->AffecterIndicatifTelFixe(L);
        return false;
    });
    action(indicatif, LoadResString(SMenuPortable), [](TContenuAffUtilisateur* C, TListeSelec* L) {
        C->AffecterIndicatifTelPortable(L);
        return false;
    });
    action(modifier, LoadResString(SMenuStatut) + QStringLiteral("..."),
           [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->ModifierStatutSelection(L, lignes); });
    // Worked out once for the two password entries: one row whose password can be edited is enough
    // to enable both.
    const bool mdp = FContenu && FContenu->UneLigneAvecMotDePasseEditable(ALignes);
    action(modifier, LoadResString(SMenuReinitMdp) + QStringLiteral("..."),
           [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->GenererMotsDePasse(L, lignes); })
        ->setEnabled(mdp);
    action(modifier, LoadResString(SMenuMdp) + QStringLiteral("..."),
           [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->AffecterMotDePasseSelection(L, lignes); })
        ->setEnabled(mdp);
    // Without information about the application this is false, so the entries below are offered.
    const bool monoposte = FInformationApplication && FInformationApplication->GetGenre() == TypeGenreApplicationVelloria::GAV_Monoposte;
    if (!monoposte) {
        action(modifier, LoadResString(SMenuForcerChangement),
               [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->ForcerChangementMotDePasse(L, lignes); })
            ->setEnabled(FContenu && FContenu->PeutForcerChangementMotDePasse(AListe, ALignes));
        // hidden while no screen gives the PIN reset
        RefPtr<IReinitialisationCodePIN> pin;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(pin) && pin)
            action(modifier, LoadResString(SMenuCodePIN),
                   [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->GenererCodePIN(L, lignes); });
    }
    action(modifier, LoadResString(SMenuEffacerCAS),
           [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->EffacerIdentifiantsCAS(L, lignes); });
    action(modifier, LoadResString(SMenuEffacerWsFed),
           [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->EffacerIdentifiantsWsFed(L, lignes); });
    action(modifier, LoadResString(SMenuEffacerSaml),
           [lignes](TContenuAffUtilisateur* C, TListeSelec* L) { return C->EffacerIdentifiantsSaml(L, lignes); });
    // the list's own deletion: its question first, its refusal, its refill
    QAction* supprimer = AMenu->addAction(LoadResString(SMenuSupprimer), this, [moi, liste] {
        if (moi && liste && moi->FContenu) liste->SupprimerSelection();
    });
    // Without a row the entry is greyed rather than removed, like the Modifier submenu, so the
    // menu keeps its shape.
    supprimer->setEnabled(avecLignes);
}
