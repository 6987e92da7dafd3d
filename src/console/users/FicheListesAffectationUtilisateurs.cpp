/*
 * Shows which users are assigned to the profiles of a planning: a list of plannings on the left, a
 * title, model buttons and an assignment tree on the right. The planning list's content orders and
 * filters its rows by the session user's rights, and a selection there sets the planning number
 * that the tree's content and both model buttons then work from. A planning number given at
 * construction and found in the table replaces the left list altogether. The contents are created
 * while the frame is built, so the base must be reachable by then; otherwise a connection message
 * takes the place of both sides.
 */
#include "console/users/FicheListesAffectationUtilisateurs.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "console/users/ContenuMD_AffectationsUtilisateurs.h"
#include "console/users/ContenuSelecModeleUtilisateur.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/FicheTexteSkin.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

// These texts carry no leading space; the space that precedes the panel titles is added where the
// caption is set.
VW_RESOURCESTRING(SFLATitreAffectations, "Affectation des utilisateurs dans les profils");
VW_RESOURCESTRING(SFLAPlannings, "Plannings");
VW_RESOURCESTRING(SFLAAppliquerModele, "Appliquer un modèle d'affectations");
VW_RESOURCESTRING(SFLACreerModele, "Enregistrer ces affectations dans un modèle");
VW_RESOURCESTRING(SFLARetirerDuProfil, "Retirer du profil");
VW_RESOURCESTRING(SFLAConnecteControleur, "Vous devez être connecté au contrôleur pour accéder à ces informations.");
VW_RESOURCESTRING(SFLASelectionnezPlanning, "Sélectionnez un planning");
VW_RESOURCESTRING(SFLARemplacement,
                  "Les affectations existantes seront remplacées par les affectations du modèle. Confirmez-vous cette modification ?");
VW_RESOURCESTRING(SFLAImpossibleAppliquer, "Impossible d'appliquer ce modèle.");
VW_RESOURCESTRING(SFLACreationImpossible, "Création impossible !");
VW_RESOURCESTRING(SFLACreerUnModele, "Créer un modèle");
VW_RESOURCESTRING(SFLANom, "Nom :");
VW_RESOURCESTRING(SFLAModele, "Modèle");
VW_RESOURCESTRING(SFLAModeleExiste, "Un modèle de ce nom existe déjà");
VW_RESOURCESTRING(SFLAColNom, "Nom");

namespace {

constexpr TypeCodeChar FLAGlypheMonsieurFiche = 61736;
// One key serves both the hint of the button and the sheet it opens, so the two cannot drift
// apart.
const QString FLAFicheModeleAffectation = QStringLiteral("MFicheModeleAffectation");

// The parent passed in owns the panel through Qt, so callers never delete it. The name goes
// through fromLatin1, so it must stay within Latin-1.
TVWSkinPanel* FLANouveauPanel(QWidget* AParent, const char* ANom)
{
    auto* p = new TVWSkinPanel(AParent);
    p->setObjectName(QString::fromLatin1(ANom));
    return p;
}

} // namespace

// ---------------------------------------------------------------- the plannings

TContenuSelecServeurDonnees::TContenuSelecServeurDonnees(IGestionBaseUtilisateurs* AGestionBase, const QList<uint32_t>& AChoisis)
    : inherited(AGestionBase && AGestionBase->GetBaseXi() ? AGestionBase->GetBaseXi()->XiServeurDonnees() : nullptr, nullptr,
                QList<uint32_t>{}, AChoisis),
      FGestionBase(AGestionBase)
{
    // The filter is set in the body because it captures this and goes through EstVisible, which
    // reads FGestionBase, a member initialised after the inherited part.
    SetFiltre([this](uint32_t ANumero) { return EstVisible(ANumero); });
}

// Asked again at each use rather than stored, so callers must test for null each time.
TBaseXiUTI* TContenuSelecServeurDonnees::Base() const
{
    return FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
}

// A super administrator sees every planning, another user only those he administers. When no user
// can be found for the base the answer is false, so the row is hidden rather than shown by
// default.
bool TContenuSelecServeurDonnees::EstVisible(uint32_t AServeurDonnees)
{
    // Declared ahead of qui and alive until the return, so a session reference placed in it lasts
    // as long as the pointer is used.
    RefPtr<ISessionUtilisateur> garde;
    TQuiUTI* qui = QuiUTIDeLaBase(Base(), garde);
    return qui && (qui->EstSuperAdministrateur() || qui->EstAdministrateurServeurDonnees(AServeurDonnees));
}

QString TContenuSelecServeurDonnees::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    return AColonne == 1 ? LoadResString(SFLAColNom) : QString();
}

void TContenuSelecServeurDonnees::GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t AColonne)
{
    // Cleared first, so another column, an absent base or a number no longer in the table gives an
    // empty cell and not the text left by a previous call.
    ATexte.clear();
    TBaseXiUTI* b = Base();
    TypeServeurDonnees s;
    if (AColonne == 1 && b && b->XiServeurDonnees()->TryGetArticle(ANumero, s)) ATexte = s.NomSysteme;
}

bool TContenuSelecServeurDonnees::GetOptionsAffichageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                                                   TypeOptionsAffichageCellule& AOptions)
{
    // The inherited answer is returned untouched; the only change made here is to force editing
    // off outside column 1.
    const bool r = inherited::GetOptionsAffichageCelluleNumero(AListe, ANumero, AColonne, AOptions);
    if (AColonne != 1) AOptions.EstEditable = false;
    return r;
}

void TContenuSelecServeurDonnees::GetNumerosTries(TArray<uint32_t>& ANumeros)
{
    // what the table holds at each fill, in system-name order
    std::vector<uint32_t> v;
    std::vector<QString> noms;
    if (TBaseXiUTI* b = Base()) {
        TXiServeurDonnees* t = b->XiServeurDonnees();
        for (const uint32_t n : t->GetNumerosArticles()) v.push_back(n);
        // The names are read once per planning before the sort, so the comparison needs no table
        // access. Every number in v gets an entry, so the lookups made while sorting never meet a
        // missing key.
        QHash<uint32_t, QString> cles;
        for (const uint32_t n : v) {
            TypeServeurDonnees s;
            t->TryGetArticle(n, s);
            cles.insert(n, s.NomSysteme);
        }
        // The comparison uses the user's collation rather than character codes. Being stable, the
        // sort leaves plannings with equal names in the order the table gave them, so they do not
        // swap places between two refills.
        std::stable_sort(v.begin(), v.end(),
                         [&cles](uint32_t A, uint32_t B) { return ComparerChainesUtilisateur(cles[A], cles[B]) < 0; });
    }
    // The array is sized exactly before it is filled: three plannings give length 3 and indexes 0
    // to 2. Without a base v is empty and the list receives length 0, which also discards any
    // earlier content.
    ANumeros.SetLength(int32_t(v.size()));
    for (size_t i = 0; i < v.size(); ++i) ANumeros[int32_t(i)] = v[i];
}

// Turns selected lines into planning numbers, in the order of the selection. A line that has no
// number is skipped and a repeated number is kept once: lines giving 7, 7 and 4 return 7, 4. A
// null content or list gives an empty result.
QList<uint32_t> TContenuSelecServeurDonnees::GetNumerosChoisis(TContenuSelecServeurDonnees* AContenu, TListeSelec* AListe)
{
    QList<uint32_t> r;
    if (!AContenu || !AListe) return r;
    for (const int32_t l : AListe->GetLignesChoisies()) {
        uint32_t n = 0;
        if (AContenu->LigneEnNumero(l, n) && !r.contains(n)) r << n;
    }
    return r;
}

// ---------------------------------------------------------------- the frame

TFicheListesAffectationUtilisateurs::TFicheListesAffectationUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* AGestionBase,
                                                                         IInformationApplication* AInformation,
                                                                         uint32_t ANumeroServeurDonnees)
    : inherited(AOwner), FGestionBase(AGestionBase), FInformationApplication(AInformation), FNumeroServeurDonnees(ANumeroServeurDonnees)
{
    setObjectName(QStringLiteral("FicheListesAffectationUtilisateurs"));
    // Must be set before FormCreate, which ends with Actualiser, and Actualiser returns at once
    // while this flag is true.
    FGele = false;
    FormCreate();
}

TFicheListesAffectationUtilisateurs::~TFicheListesAffectationUtilisateurs()
{
    // the lists before the contents they show
    delete FListeAffectations;
    // Deleting the widget by hand also detaches it from its Qt parent, so the parent does not
    // delete it a second time. Each pointer is nulled as soon as its object is gone.
    FListeAffectations = nullptr;
    FreeObject(FContenuAffectations);
    FContenuAffectations = nullptr;
    delete FListePlannings;
    FListePlannings = nullptr;
    FreeObject(FContenuPlannings);
    FContenuPlannings = nullptr;
}

TBaseXiUTI* TFicheListesAffectationUtilisateurs::Base() const
{
    return FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
}

// Number 0 stands for no fixed planning. The record is looked up at each call, so a nonzero number
// counts only while its planning is in the table.
bool TFicheListesAffectationUtilisateurs::PlanningFixeExiste() const
{
    TBaseXiUTI* b = Base();
    return b && FNumeroServeurDonnees != 0 && b->XiServeurDonnees()->ArticleExiste(FNumeroServeurDonnees);
}

// Builds the widgets first, then the contents, then places the two sides and fills them. The order
// matters: the placing depends on whether the left panel was hidden, and the filling depends on
// which contents exist.
void TFicheListesAffectationUtilisateurs::FormCreate()
{
    auto* cadre = new QVBoxLayout(Contenu());
    cadre->setContentsMargins(0, 0, 0, 0);
    PanelPrincipal = FLANouveauPanel(Contenu(), "PanelPrincipal");
    cadre->addWidget(PanelPrincipal);
    // The two sides sit in PanelPrincipal without a layout, so its resize events are the signal to
    // place them again.
    PanelPrincipal->installEventFilter(this);

    // Without application information the frame behaves as for GAV_AdminServeurDonnees, so the
    // help button and the model buttons are all present.
    const TypeGenreApplicationVelloria genre =
        FInformationApplication ? FInformationApplication->GetGenre() : TypeGenreApplicationVelloria::GAV_AdminServeurDonnees;

    // the left side: the plannings
    PanelGauche = FLANouveauPanel(PanelPrincipal, "PanelGauche");
    TitreListeProfils = new TVWPanelTitre(PanelGauche);
    TitreListeProfils->setObjectName(QStringLiteral("TitreListeProfils"));
    TitreListeProfils->SetCaption(QStringLiteral(" ") + LoadResString(SFLAPlannings));
    TitreListeProfils->setGeometry(0, 0, 250, 24);

    // the right side: the title, the buttons and the tree
    PanelDroit = FLANouveauPanel(PanelPrincipal, "PanelDroit");
    auto* droite = new QVBoxLayout(PanelDroit);
    droite->setContentsMargins(0, 0, 0, 0);
    droite->setSpacing(4);
    PanelTitreUtilisateurs = new TVWPanelTitre(PanelDroit);
    PanelTitreUtilisateurs->setObjectName(QStringLiteral("PanelTitreUtilisateurs"));
    PanelTitreUtilisateurs->SetCaption(QStringLiteral(" ") + LoadResString(SFLATitreAffectations));
    PanelTitreUtilisateurs->setFixedHeight(24);
    if (genre != TypeGenreApplicationVelloria::GAV_Monoposte) {
        PanelTitreUtilisateurs->SetBoutonAide(true);
        PanelTitreUtilisateurs->SetIdentifiantAide(QStringLiteral("MFicheAffectationUtilisateurs"));
    }
    droite->addWidget(PanelTitreUtilisateurs);
    PanelBoutons = FLANouveauPanel(PanelDroit, "PanelBoutons");
    PanelBoutons->setFixedHeight(30);
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(0, 2, 0, 2);
    boutons->setSpacing(6);
    ibtnAppliquerModele = new TVWButton(PanelBoutons);
    ibtnAppliquerModele->setObjectName(QStringLiteral("ibtnAppliquerModele"));
    ibtnAppliquerModele->SetCaption(LoadResString(SFLAAppliquerModele));
    ibtnAppliquerModele->OnClick = TNotifyEvent::De<&TFicheListesAffectationUtilisateurs::ibtnAppliquerModeleClick>(this);
    ibtnCreerModele = new TVWButton(PanelBoutons);
    ibtnCreerModele->setObjectName(QStringLiteral("ibtnCreerModele"));
    ibtnCreerModele->SetCaption(LoadResString(SFLACreerModele));
    ibtnCreerModele->OnClick = TNotifyEvent::De<&TFicheListesAffectationUtilisateurs::ibtnCreerModeleClick>(this);
    BtnMonsieurFiche = new TVWFlatBoutonImage(PanelBoutons);
    BtnMonsieurFiche->setObjectName(QStringLiteral("BtnMonsieurFiche"));
    BtnMonsieurFiche->SetGlyphe(FLAGlypheMonsieurFiche, clNone);
    BtnMonsieurFiche->setFixedSize(24, 24);
    BtnMonsieurFiche->OnClick = TNotifyEvent::De<&TFicheListesAffectationUtilisateurs::BtnMonsieurFicheClick>(this);
    boutons->addWidget(ibtnAppliquerModele);
    boutons->addWidget(ibtnCreerModele);
    boutons->addWidget(BtnMonsieurFiche);
    boutons->addStretch(1);
    droite->addWidget(PanelBoutons);
    // Stricter than the help test above: GAV_Client gets the help button but no model buttons, and
    // GAV_Monoposte gets neither.
    const bool avecModeles = genre != TypeGenreApplicationVelloria::GAV_Monoposte && genre != TypeGenreApplicationVelloria::GAV_Client;
    ibtnCreerModele->setVisible(avecModeles);
    ibtnAppliquerModele->setVisible(avecModeles);
    BtnMonsieurFiche->setVisible(avecModeles);
    // an absent sheet gives no hint rather than an error
    RefPtr<IMonsieurFiche> fiches;
    if (avecModeles && TryGetMonsieurFiche(fiches)) {
        try {
            BtnMonsieurFiche->SetHint(fiches->GetTitreFiche(FLAFicheModeleAffectation));
        } catch (const std::exception&) {
        }
    }
    PanelListe = FLANouveauPanel(PanelDroit, "PanelListe");
    droite->addWidget(PanelListe, 1);
    // the title and the buttons stay on top while the tree is hidden
    droite->addStretch(0);

    // the plannings list
    FListePlannings = TListeSelec::CreateIntegree(PanelGauche, this);
    FListePlannings->setObjectName(QStringLiteral("ListePlannings"));
    // Column 1 is the one number for which TContenuSelecServeurDonnees returns a title and a text,
    // so the two must change together.
    FListePlannings->DefinirColonnes({1}, {200}, {}, {});
    FListePlannings->DefinirLignesTitre({1.0});
    FListePlannings->SetAvecBoutonExportCSV(false);
    // Only the vertical position matters here: with a title 24 high it is 29, and
    // PanelPrincipalPostResize reads it back as the top of the list.
    FListePlannings->move(0, TitreListeProfils->height() + 5);

    // the assignment list
    FListeAffectations = TListeSelec::CreateIntegree(PanelListe, this);
    // No content is attached to this list yet; ActualiserListeAffectations does it the first time
    // exactly one planning is chosen.
    FListeAffectations->setObjectName(QStringLiteral("ListeAffectations"));
    FListeAffectations->SetAlign(TAlign::alClient);
    auto* liste = new QVBoxLayout(PanelListe);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->addWidget(FListeAffectations);
    FListeAffectations->DefinirLignesTitre({1.0});
    FListeAffectations->DefinirTri(1, 1, -1, 0);
    FListeAffectations->DefinirColonnes({0, 1}, {150, 150}, {}, {});
    FListeAffectations->SetProcPopupMenu(
        [this](TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes) { RemplirMenu(AMenu, AListe, ALignes); });

    // Without a base both contents stay null, and the call to Actualiser at the end then shows the
    // connection message.
    if (Base()) {
        FContenuAffectations = NewObject<TContenuMD_AffectationsUtilisateurs>(FGestionBase.Get());
        // With a fixed planning the left list gets no content, since PlanningsChoisis answers with
        // the fixed number and never looks at it.
        if (PlanningFixeExiste()) {
            PanelGauche->hide();
        } else {
            PanelGauche->show();
            RefPtr<ISessionUtilisateur> garde;
            TQuiUTI* qui = QuiUTIDeLaBase(Base(), garde);
            // This test decides whether the list is filled at all, while EstVisible then decides
            // row by row. A user who fails it sees an empty list, no planning can be chosen, and
            // the right side keeps asking for one.
            if (qui && (qui->EstSuperAdministrateur() || qui->EstAdminBasePotentiel())) {
                FContenuPlannings = NewObject<TContenuSelecServeurDonnees>(FGestionBase.Get(), QList<uint32_t>{});
                FListePlannings->SetContenu(FContenuPlannings, {});
            }
        }
    }
    // Comes after the hide or show above, because hiding the left panel does not resize
    // PanelPrincipal and so would not trigger the placing by itself.
    PanelPrincipalPostResize();
    Actualiser();
}

bool TFicheListesAffectationUtilisateurs::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // The event is only observed: it still goes to the inherited filter, whose answer is returned,
    // so the panel handles its own resize normally.
    if (AObjet == PanelPrincipal && AEvenement->type() == QEvent::Resize) PanelPrincipalPostResize();
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFicheListesAffectationUtilisateurs::PanelPrincipalPostResize()
{
    // The event filter is installed before the two sides are built, so a resize may come too early
    // to place anything.
    if (!PanelPrincipal || !PanelGauche || !PanelDroit) return;
    const int32_t hauteur = PanelPrincipal->height();
    PanelGauche->setGeometry(0, 0, 250, hauteur);
    TitreListeProfils->setGeometry(0, 0, 250, TitreListeProfils->height());
    // The list fills what is left below its own top, less a margin of 6: a height of 600 and a top
    // of 29 give 565. The lower bound of 0 covers a panel shorter than that.
    if (FListePlannings) FListePlannings->setGeometry(0, FListePlannings->y(), 250, std::max(0, hauteur - FListePlannings->y() - 6));
    // isVisibleTo ignores whether the window itself is on screen. The first call comes from the
    // constructor, when isVisible would still be false and the left panel would be taken for
    // hidden.
    const int32_t visible = PanelGauche->isVisibleTo(PanelPrincipal) ? 1 : 0;
    // With the left panel shown this gives 1 * (0 + 250 + 10) = 260, so a main panel 900 wide
    // leaves 640 to the right side. With it hidden the product is 0 and the right side takes the
    // whole 900.
    const int32_t gauche = visible * (PanelGauche->x() + PanelGauche->width() + 10);
    PanelDroit->setGeometry(gauche, 0, std::max(0, PanelPrincipal->width() - gauche), hauteur);
}

// The single source for the current choice: the buttons, the title and the tree all ask here. A
// fixed planning wins over the list, and an empty result means that nothing is chosen or that the
// list has no content.
QList<uint32_t> TFicheListesAffectationUtilisateurs::PlanningsChoisis()
{
    if (PlanningFixeExiste()) return {FNumeroServeurDonnees};
    if (FContenuPlannings) return TContenuSelecServeurDonnees::GetNumerosChoisis(FContenuPlannings, FListePlannings);
    return {};
}

void TFicheListesAffectationUtilisateurs::EtatBoutons()
{
    // A fixed planning counts as one, so it enables both buttons without any selection in the left
    // list.
    const qsizetype n = PlanningsChoisis().size();
    ibtnAppliquerModele->setEnabled(n > 0);
    ibtnCreerModele->setEnabled(n == 1);
}

void TFicheListesAffectationUtilisateurs::Actualiser()
{
    if (FGele) return;
    TBaseXiUTI* b = Base();
    // Both tests are needed: the base may be gone after the contents were created, or may have
    // been absent when the frame was built.
    if (!b || !FContenuAffectations) {
        PanelGauche->hide();
        PanelDroit->hide();
        PanelPrincipal->SetCaption(LoadResString(SFLAConnecteControleur));
        PanelPrincipal->SetShowCaption(true);
        return;
    }
    PanelDroit->show();
    PanelPrincipal->SetCaption(QString());
    PanelPrincipal->SetShowCaption(false);
    EtatBoutons();
    // the list's own refill tells of its selection: the tree follows from there once
    FEnActualisation = true;
    // The refill can change the selection, and SurChangementSelection ignores it while
    // FEnActualisation is set. The title and tree must therefore be refreshed explicitly once the
    // flag is cleared, even if the selection stayed the same.
    if (FListePlannings && FContenuPlannings) FListePlannings->Actualiser(true);
    FEnActualisation = false;
    ActualiserTitre();
    ActualiserListeAffectations();
}

void TFicheListesAffectationUtilisateurs::ActualiserTitre()
{
    TBaseXiUTI* b = Base();
    const QList<uint32_t> choisis = PlanningsChoisis();
    TypeServeurDonnees s;
    // The general title is used for a fixed planning too. Otherwise the name of the first chosen
    // planning is put in front: a planning named Nord gives "Nord : Affectation des utilisateurs
    // dans les profils". If its record cannot be read, the caption is left as it was.
    if (choisis.isEmpty() || PlanningFixeExiste())
        PanelTitreUtilisateurs->SetCaption(QStringLiteral(" ") + LoadResString(SFLATitreAffectations));
    else if (b && b->XiServeurDonnees()->TryGetArticle(choisis.first(), s))
        PanelTitreUtilisateurs->SetCaption(QStringLiteral(" ") + s.NomSysteme + QStringLiteral(" : ") + LoadResString(SFLATitreAffectations));
}

void TFicheListesAffectationUtilisateurs::ActualiserListeAffectations()
{
    if (FGele || !FContenuAffectations) return;
    EtatBoutons();
    const QList<uint32_t> choisis = PlanningsChoisis();
    if (choisis.size() == 1) {
        // Must be set before the list is attached or refreshed, so that the content is filled for
        // the new planning. Both model buttons read this same field later.
        FContenuAffectations->FNumeroServeurDonnees = choisis.first();
        FListeAffectations->ListeChoix->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
        FListeAffectations->SetBoutonDeploiementEnfonce(true);
        using O = TypeOptionListeSelec;
        // The content is attached once with its selection options; after that, changing planning
        // only needs a refresh of the same content.
        if (FListeAffectations->GetContenu() != FContenuAffectations)
            FListeAffectations->SetContenu(FContenuAffectations,
                                           {O::cSelecAvecMultiSelection, O::cSelecSupprAvecInfoFantome, O::cSelecDropAvecInfoFantome});
        else
            FListeAffectations->Actualiser(true);
        FListeAffectations->show();
        PanelDroit->SetCaption(QString());
        PanelDroit->SetShowCaption(false);
        PanelListe->show();
    } else {
        // Zero marks that no single planning is shown, and both model button handlers return on
        // it. The list stays attached to its content and is merely hidden.
        FContenuAffectations->FNumeroServeurDonnees = 0;
        PanelDroit->SetCaption(LoadResString(SFLASelectionnezPlanning));
        PanelDroit->SetShowCaption(true);
        FListeAffectations->hide();
        PanelListe->hide();
    }
}

void TFicheListesAffectationUtilisateurs::SurChangementSelection(TListeSelec* AListe)
{
    // Selections made in the assignment tree end here, since they change neither the title nor the
    // planning shown.
    if (AListe != FListePlannings || FEnActualisation) return;
    ActualiserTitre();
    ActualiserListeAffectations();
}

void TFicheListesAffectationUtilisateurs::RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    if (!AMenu) return;
    // Emptied first, so the entry is not added again if the same menu object is filled twice.
    AMenu->clear();
    QAction* retirer = AMenu->addAction(LoadResString(SFLARetirerDuProfil));
    // The lines are captured by value, so the action removes those given when the menu was filled,
    // even if the caller's list has changed since. Passing this as context ends the connection
    // when the frame is destroyed.
    QObject::connect(retirer, &QAction::triggered, this, [this, AListe, ALignes] {
        if (!FContenuAffectations || !AListe) return;
        FContenuAffectations->Supprimer(AListe, ALignes);
        AListe->Actualiser(true);
    });
}

void TFicheListesAffectationUtilisateurs::ibtnAppliquerModeleClick(QObject*)
{
    TBaseXiUTI* b = Base();
    if (!b || !FContenuAffectations || FContenuAffectations->FNumeroServeurDonnees == 0) return;
    uint32_t modele = 0;
    // A refused choice and a model number of 0 are treated alike: nothing is asked and nothing
    // changes.
    if (!ChoisirModeleAffectation(modele, b) || modele == 0) return;
    // Applying replaces the existing assignments, so any answer other than mrYes leaves before the
    // service is called.
    if (MessageConfirmation(LoadResString(SFLARemplacement), QString()) != mrYes) return;
    try {
        b->ServiceServeurDonnees()->AppliquerUnModele(FContenuAffectations->FNumeroServeurDonnees, modele);
    } catch (const std::exception&) {
        MessageInformation(LoadResString(SFLAImpossibleAppliquer), LoadResString(SFLACreationImpossible));
    }
    // Placed after the catch so that it runs on success and on failure alike, and the tree is read
    // again in both cases.
    FListeAffectations->Actualiser(true);
}

void TFicheListesAffectationUtilisateurs::ibtnCreerModeleClick(QObject*)
{
    TBaseXiUTI* b = Base();
    if (!b || !FContenuAffectations) return;
    const uint32_t planning = FContenuAffectations->FNumeroServeurDonnees;
    TypeServeurDonnees s;
    // The record is read again at the click because its name is needed below; a planning no longer
    // in the table ends the action quietly.
    if (planning == 0 || !b->XiServeurDonnees()->TryGetArticle(planning, s)) return;
    // This is the name proposed in the input box: a planning named Nord gives "Modèle Nord". The
    // same variable is then handed to the service.
    QString nom = LoadResString(SFLAModele) + QStringLiteral(" ") + s.NomSysteme;
    if (!SaisirTexteSkin(LoadResString(SFLACreerUnModele), 255, LoadResString(SFLANom), false, nom, true)) return;
    try {
        uint32_t cree = 0;
        b->Service<IServiceModeleServeurDonnees>()->CreerDepuisServeurDonneesEtNom(planning, nom, cree);
    } catch (const std::exception&) {
        MessageInformation(LoadResString(SFLAModeleExiste), LoadResString(SFLACreationImpossible));
    }
}

void TFicheListesAffectationUtilisateurs::BtnMonsieurFicheClick(QObject*)
{
    RefPtr<IMonsieurFiche> fiches;
    // The sheet service is looked up at each click rather than kept from FormCreate; if it is
    // absent the click does nothing.
    if (TryGetMonsieurFiche(fiches)) fiches->AfficherFiche(FLAFicheModeleAffectation);
}

// Registers the factory through which this tab is created, so it must run before the tab is
// requested. The lambda captures nothing and depends only on its arguments, and the widget it
// returns has AOwner as its parent.
void DeclarerFicheListesAffectationUtilisateurs()
{
    FabriquesOngletsUtilisateurs().Affectations = [](QWidget* AOwner, IGestionBaseUtilisateurs* ABase, IInformationApplication* AInformation,
                                                     uint32_t ANumeroServeurDonnees) -> QWidget* {
        return NewObject<TFicheListesAffectationUtilisateurs>(AOwner, ABase, AInformation, ANumeroServeurDonnees);
    };
}
