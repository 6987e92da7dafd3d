/*
 * Joins a grid, an optional grouping bar and a content object into one selection list that can sit
 * alone or inside a container. Construction sets neutral defaults; the options, columns and
 * content are set next, and InitialiserListe then turns them into grid settings in a fixed order,
 * ending with the sort and a call to the content. AjusterTaille, run there and after a grouping
 * change, refills the line count, works out the ideal size, hands it to the container or resizes
 * the list, then stretches the columns. Column widths live in two maps: requested ones, where a
 * positive value is a stretch weight and a negative one a fixed width, and applied ones.
 */
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "core/text/Comparaisons.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <cfenv>
#include <cmath>

VW_RESOURCESTRING(SRegrouperPar, "Regrouper par :");
VW_RESOURCESTRING(SLibelleNouveau, "Nouveau");

namespace {

const QString NomColonneCoche = QStringLiteral("Check");
constexpr int32_t LargeurColonneCoche = 18;
// The smallest normal single-precision value: a title-row factor below it keeps the row's height.
constexpr double PlusPetitReelSimple = 1.1754943508222875e-38;

// The input may come in any order and with repeats: [5, 2, 5] becomes the set {2, 5}.
TypeEnsemble<int32_t> VersEnsemble(const TypeLignesSelec& ALignes)
{
    TypeEnsemble<int32_t> e;
    e.AssignBySortAndDedup(std::span<const int32_t>(ALignes.constData(), size_t(ALignes.size())));
    return e;
}

}   // namespace

// ---------------------------------------------------------------- construction

TListeSelec::TListeSelec(QWidget* AOwner, IContainerListeSelec* AContainer, bool AIntegree)
    : inherited(AOwner), FContainer(AContainer)
{
    setObjectName(QStringLiteral("ListeSelec"));
    // The frame itself does not scroll: the bars belong to ListeChoix, which fills it, so two sets
    // of bars cannot appear.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::TabFocus);

    ListeChoix = new TVWSkinListe(Contenu());
    ListeChoix->setObjectName(QStringLiteral("ListeChoix"));
    ListeChoix->SetFixedCols(0);
    ListeChoix->SetFixedRows(0);
    ListeChoix->SetRowCount(6);
    ListeChoix->SetDefaultColWidth(150);
    ListeChoix->SetDefaultMinColWidth(0);
    ListeChoix->SetOkTOptions({});
    ListeChoix->SetScrollBars(TScrollStyle::ssVertical);
    ListeChoix->SetShowHintTitre(true);
    ListeChoix->SetAvecBouton(TypeBoutonInterne::bExport, false);
    ListeChoix->GetLibelleExtraction()->SetAlignment(TAlignment::taCenter);
    ListeChoix->GetLibelleSelection()->SetAlignment(TAlignment::taCenter);

    PanelTri = NewObject<TVWSkinPanel>(Contenu());
    PanelTri->setObjectName(QStringLiteral("PanelTri"));
    PanelTri->resize(PanelTri->width(), 21);
    LabelPar = new TVWLabel(PanelTri);
    LabelPar->setObjectName(QStringLiteral("LabelPar"));
    LabelPar->SetAutoSize(false);
    LabelPar->setGeometry(0, 0, 41, 13);
    LabelPar->SetLayout(TVerticalAlignment::taVerticalCenter);
    LabelPar->SetCaption(QStringLiteral("LabelPar"));
    ComboBoxTri = new TVWComboBox(PanelTri);
    ComboBoxTri->setObjectName(QStringLiteral("ComboBoxTri"));
    ComboBoxTri->setGeometry(51, 0, 60, ComboBoxTri->height());
    ComboBoxTri->OnChange = TNotifyEventCombo::De<&TListeSelec::SurComboBoxTriChange>(this);

    // The grid, the panel and the combo must exist by now, because a resize leads to Disposer,
    // which uses all three. ConstructionCommune also moves the label and combo. The list and
    // column events are hooked last, once the defaults are in place.
    resize(251, 304);
    ConstructionCommune(AIntegree);
    AccrocherEvenementsListe();
    AccrocherEvenementsColonnes();
}

void TListeSelec::ConstructionCommune(bool AIntegree)
{
    FOptions = {};
    // While this is false EtirerColonnes returns at once; SetOptions raises it.
    FOptionsDefinies = false;
    FListeInitialisee = false;
    FInfosColonnes.ColonnesTotal.Clear();
    FInfosColonnes.NombreLignesTotal = 0;
    FAlign = TAlign::alNone;
    FLargeurPanelTri = 0;
    // Zero means not yet known: the first GetHauteurIdeale works it out from FNbLignesMin. The two
    // INT_MAX limits below mean no upper bound.
    FHauteurMin = 0;
    FLargeurMax = INT_MAX;
    FHauteurMax = INT_MAX;
    FNombreNiveaux = 2;
    FInfosCumuls.ColonnesCumulables.clear();
    FInfosCumuls.NombreCumulMax = 0;
    FInfosCumuls.AutoriserSansCumul = true;

    LabelPar->SetAutoSize(true);
    LabelPar->move(LabelPar->x(), 3);
    ComboBoxTri->move(ComboBoxTri->x(), 0);
    // Called after the label has become self-sizing, since the combo is placed from the label's
    // resulting width.
    SetLibelleRegroupement(LoadResString(SRegrouperPar));

    FNbLignes = 0;
    FEtatsCocheInitiaux.clear();
    FNbEtatsCocheInitiaux = 0;
    FLignesCochesCalculees.Clear();
    FLignesAjoutees.Clear();
    FLignesRetirees.Clear();
    FNbLignesMin = 2;
    FLargeurColonneMin = 10;
    FContenu = nullptr;

    InitialiserColonnesParDefaut();

    FRechercheTriee = true;
    FLigneDebutRecherche = 0;
    FColonneRecherche = -1;
    FColonnesEditables.clear();
    FColonnesEditablesNouveau.clear();
    FColonnesEditionUnClic.clear();
    FEtatCreation = 0;
    FBoutonDeploiementEnfonce = false;
    FColonneCourante = -1;

    // An empty combo is what hides the grouping bar: AvecRegroupement tests its item count and
    // nothing else.
    RemplirRegroupement({}, 0, nullptr);

    // Minus one means no sort column; InitialiserListe then drops the separator option tied to the
    // sort and does not ask the content to sort.
    FColonneTri1 = -1;
    FColonneTri2 = -1;
    FLibelleCreationCourt = LoadResString(SLibelleNouveau);
    FLibelleCreationLong = LoadResString(SLibelleNouveau);
    FTimerScroll = new QTimer(this);
    FTimerScroll->setObjectName(QStringLiteral("TimerScroll"));
    FCocheEnCours = false;

    SetAvecBoutonExportCSV(false);
    // Replaces the vertical-only setting of the constructor. A list made by Create keeps both
    // bars, while the integrated branch below goes back to the vertical one.
    ListeChoix->SetScrollBars(TScrollStyle::ssBoth);

    if (AIntegree) {
        // INT_MAX means no cut: the ideal height then counts every row instead of stopping after a
        // given number of lines.
        FInfosColonnes.NbLignesAfficheesMax = INT_MAX;
        setMinimumWidth(0);
        SetAvecBoutonExportCSV(true);
        ListeChoix->MettreAJourMenuExport();
        ListeChoix->SetScrollBars(TScrollStyle::ssVertical);
    } else {
        ListeChoix->AppliquerTailleLignes(0);
    }
    Disposer();
}

TListeSelec* TListeSelec::Create(QWidget* AOwner, IContainerListeSelec* AContainer)
{
    return NewObject<TListeSelec>(AOwner, AContainer, false);
}

TListeSelec* TListeSelec::CreateIntegree(QWidget* AOwner, IContainerListeSelec* AContainer)
{
    return NewObject<TListeSelec>(AOwner, AContainer, true);
}

TListeSelec::~TListeSelec()
{
    FEnDestruction = true;
    // The content holds pointers to the lists attached to it. Without this removal it would keep
    // the address of a destroyed list and could call it at its next change.
    if (FContenu) FContenu->FListesAttachees.removeAll(this);
    FContenu = nullptr;
    // The panel's events call back into the frame: none may reach it from here on.
    ListeChoix->SurTrierColonnes = nullptr;
    DecrocherEvenementsListe();
    DecrocherEvenementsColonnes();
    ComboBoxTri->OnChange = {};
    FContainer = nullptr;
}

void TListeSelec::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    Disposer();
}

// The grouping bar on top when it shows, the list in the rest.
void TListeSelec::Disposer()
{
    QWidget* c = Contenu();
    const int32_t l = viewport()->width(), h = viewport()->height();
    c->resize(l, h);
    int32_t haut = 0;
    const bool barre = AvecRegroupement();
    PanelTri->setVisible(barre);
    if (barre) {
        PanelTri->setGeometry(0, 0, l, PanelTri->height());
        haut = PanelTri->height();
    }
    // The height is floored at zero: a viewport 15 high under a bar 21 high gives 0, not -6.
    ListeChoix->setGeometry(0, haut, l, std::max(h - haut, 0));
}

void TListeSelec::SetLibellesCreation(const QString& ACourt, const QString& ALong)
{
    FLibelleCreationCourt = ACourt;
    FLibelleCreationLong = ALong;
}

// ---------------------------------------------------------------- options

void TListeSelec::SetOptions(TypeOptionsListeSelec AOptions)
{
    using O = TypeOptionListeSelec;
    FOptions = AOptions;
    // Checks and line selection live together only when the check option comes with editing,
    // deletion, read-only or arrow options, which need target lines. Checks plus the pencil give
    // true; checks alone give false.
    FCocheAvecSelection = AOptions.Contient(O::cSelecAvecCheck) &&
                          (AOptions.Contient(O::cSelecEditableDoubleClic) || AOptions.Contient(O::cSelecEditableCrayon) ||
                           AOptions.Contient(O::cSelecSupprPoubelle) || AOptions.Contient(O::cSelecSupprAvecInfoFantome) ||
                           AOptions.Contient(O::cSelecSupprSansInfoFantome) || AOptions.Contient(O::cSelecLectureSeule) ||
                           AOptions.Contient(O::cSelecAvecBoutonsFleches));
    if (AOptions.Contient(O::cSelecAvecCheck) && !FCocheAvecSelection) {
        // Here the check alone carries the choice, so the selection loses its colour and is
        // limited to one line. FOptions can therefore differ from the AOptions received; later
        // tests must read FOptions.
        FOptions.Inclure(O::cSelecSansColorierSelection);
        FOptions.Exclure(O::cSelecAvecMultiSelection);
    }
    FOptionsDefinies = true;
}

void TListeSelec::EnregistrerEtatsCocheInitiaux()
{
    FEtatsCocheInitiaux.clear();
    FNbEtatsCocheInitiaux = 0;
    FLignesNonDecocheesInitiales.Clear();
    FLignesCochesCalculees.Clear();
    if (!FContenu || !EstListeAvecCoche()) return;
    FEtatsCocheInitiaux.assign(size_t(std::max(FNbLignes, 0)), EtatNonEnregistre);
    TypeLignesSelec nonDecochees, calculees;
    for (int32_t i = 0; i < FNbLignes; ++i)
        if (FContenu->AvecCoche(i)) {
            // Counted before the computed case leaves the loop turn, so computed checks are part
            // of the total.
            ++FNbEtatsCocheInitiaux;
            if (FContenu->EstCocheCalculee(i)) {
                // asked at every read: its state (a walk of the group's lines) is not computed here
                FEtatsCocheInitiaux[size_t(i)] = EtatCalcule;
                calculees.append(i);
                continue;
            }
            const TypeEtatCoche e = FContenu->GetEtatCocheInitial(this, i);
            FEtatsCocheInitiaux[size_t(i)] = uint8_t(e);
            // Mixed and pseudo states go in as well: the test is "not unchecked", not "checked".
            if (e != TypeEtatCoche::cEtatDecoche) nonDecochees.append(i);
        }
    FLignesNonDecocheesInitiales = VersEnsemble(nonDecochees);
    FLignesCochesCalculees = VersEnsemble(calculees);
}

// Needs the options, the columns, the title row sizes and the sort columns to be set beforehand,
// since it reads them all. The order of the steps matters: the check column comes before any grid
// position is worked out, and the scroll bars before the first sizing.
void TListeSelec::InitialiserListe()
{
    using O = TypeOptionListeSelec;
    const bool avecCoche = EstListeAvecCoche();
    // 1
    if (avecCoche) {
        CreerColonneCoche();
        EnregistrerEtatsCocheInitiaux();
    }
    // 2
    if (FColonneTri1 < 0) FOptions.Exclure(O::cSelecParseurSurColonneDeTri);
    // 3
    int32_t colonneTotal = 0;
    // Chooses the grid column that bears the title of the total rows: the first visible column
    // that has a total, else the first data column, which is 1 when the checks occupy column 0.
    if (FInfosColonnes.NombreLignesTotal > 0) {
        colonneTotal = avecCoche ? 1 : 0;
        for (int32_t p = 0; p < FInfosColonnes.RangsColonnesVisibles.size(); ++p)
            if (FInfosColonnes.ColonnesTotal.Contains(FInfosColonnes.RangsColonnesVisibles[p])) {
                colonneTotal = PositionEnColonneListe(p);
                break;
            }
    }
    ListeChoix->SetColonneTitreFixedBottomRows(colonneTotal);
    // 4
    const bool fleches = FOptions.Contient(O::cSelecAvecBoutonsFleches);
    ListeChoix->SetAvecBouton(TypeBoutonInterne::bFlecheHaut, fleches);
    if (!fleches) {
        // Without the arrows the two callbacks are cleared, so a handler set earlier is not kept
        // for buttons that are off.
        ListeChoix->OnBoutonFlecheClick = nullptr;
        ListeChoix->SurUpdateEtatBoutonsFleches = nullptr;
    }
    // 6
    if (!FOptions.Contient(O::cSelecSansBoutonRecherche)) ListeChoix->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    // 7
    TOkTOptions ok = ListeChoix->GetOkTOptions().Contient(TOkTOption::AvecSelectionFixedCol)
                         ? TOkTOptions{TOkTOption::AvecSelectionFixedCol}
                         : TOkTOptions{};
    // The set is rebuilt from nothing, except AvecSelectionFixedCol, which is kept if the grid had
    // it. It is given to the grid once, further down, after the creation line has had its say.
    if (FOptions.Contient(O::cSelecAvecMultiSelection)) ok.Inclure(TOkTOption::AvecMultiSelec);
    // 9
    if (FOptions.Contient(O::cSelecEditableDoubleClic) && !avecCoche) ok.Inclure(TOkTOption::AvecModification);
    if (FOptions.Contient(O::cSelecSupprAvecInfoFantome)) ok.Inclure(TOkTOption::AvecSuppression);
    if (FOptions.Contient(O::cSelecDropAvecInfoFantome)) ok.Inclure(TOkTOption::AvecDragDrop);
    // 8
    if (FOptions.Contient(O::cSelecSelectionCellule)) {
        TListOptions go = ListeChoix->GetOptions();
        go.Inclure(TListOption::goCellSelect);
        ListeChoix->SetOptions(go);
    }
    // 10
    ListeChoix->AffecterNombreLignes(0, 2, 0);
    // 11
    const int32_t titres = int32_t(FInfosColonnes.TaillesLignesTitre.size());
    if (FOptions.Contient(O::cSelecAvecLigneNouveau)) {
        ListeChoix->SetLibelleCreationCourt(FLibelleCreationCourt);
        ListeChoix->SetLibelleCreationLong(FLibelleCreationLong);
        ok.Inclure(TOkTOption::AvecCreation);
        // The creation line counts as a fixed row: two title rows and a creation line make three.
        // GetHauteurIdeale relies on this when it adds FixedRows to the line limit.
        ListeChoix->SetFixedRows(titres + 1);
    } else {
        ListeChoix->SetFixedRows(titres);
    }
    ListeChoix->SetOkTOptions(ok);
    // 12
    ListeChoix->SetAvecColonneCoche(avecCoche);
    // 13
    ListeChoix->SetAvecBouton(TypeBoutonInterne::bCrayon, FOptions.Contient(O::cSelecEditableCrayon));
    ListeChoix->SetAvecBouton(TypeBoutonInterne::bPoubelle, FOptions.Contient(O::cSelecSupprPoubelle));
    // 14
    // a list that keeps the widths its user gave scrolls across when they pass its own
    if (FOptions.Contient(O::cSansAjusterLargeurAuto) || FOptions.Contient(O::cSelecAvecColonnesManuelles))
        ListeChoix->SetScrollBars(TScrollStyle::ssBoth);
    ListeChoix->SetShowHintTitre(true);
    // Tested last so that it wins over the two-bar setting above. It must also precede
    // AjusterTaille, whose minimum height leaves room for a horizontal bar if there is one.
    if (FOptions.Contient(O::cSelecSansScrollBars)) ListeChoix->SetScrollBars(TScrollStyle::ssNone);
    // 15
    AjusterTaille();
    if (!FOptions.Contient(O::cSelecSansColorierSelection)) ListeChoix->RendreSelectionVisible();
    // 17
    TListOptions go = ListeChoix->GetOptions();
    // The user may resize columns in this mode, but may move them only when the key button is
    // shown too.
    if (FOptions.Contient(O::cSelecAvecColonnesManuelles)) {
        if (ListeChoix->GetAvecBouton(TypeBoutonInterne::bCle)) go.Inclure(TListOption::goColMoving);
        go.Inclure(TListOption::goColSizing);
    }
    ListeChoix->SetOptions(go);
    // 18
    const bool charge = FPersistanceColonnes && !FPersistanceColonnes->EstVide();
    // The requested widths are applied below only if nothing was saved, so they do not overwrite
    // loaded ones, and only when automatic stretching is off. The absolute value is needed because
    // fixed columns are stored negative: -60 gives 60 before scaling.
    ChargerColonnes();
    if (!charge && FOptions.Contient(O::cSansAjusterLargeurAuto))
        for (const int32_t c : FInfosColonnes.RangsColonnes)
            ListeChoix->SetLargeurColonne(GetNomColonne(c),
                                          ScaleSelonDPI(std::abs(FInfosColonnes.LargeursInitialesColonnes.value(c))));
    // 19
    if (FPersistanceColonnes) AjusterTaille();
    // 20
    if (!FColonnesEditablesNouveau.isEmpty()) {
        // Ranks start at 1 and follow the order of the list. If the two columns sit at grid
        // positions 1 and 3, the calls are (2, 1), (4, 2), then (0, 3) to close the order.
        int32_t rang = 1;
        for (const int32_t c : FColonnesEditablesNouveau)
            // the grid numbers its columns from 1 (0 ends the order)
            ListeChoix->SetOrdreSaisieCreation(ColonneContenuEnColonneListe(c) + 1, rang++);
        ListeChoix->SetOrdreSaisieCreation(0, rang);
    }
    // 21
    ListeChoix->GetLibelleSelection()->SetAutosize(true);
    ListeChoix->GetLibelleExtraction()->SetAutosize(true);
    MettreAJourBoutons();
    // Raised once the grid, columns and buttons are set, so the row heights, the sort and the
    // content's SurListeInitialisee call all run with it true.
    FListeInitialisee = true;
    AdapterHauteursLignes();
    // 22, 23
    if (FContenu && FColonneTri1 >= 0) FContenu->Trier(this, FColonneTri1, FColonneTri2);
    if (FContenu) FContenu->SurListeInitialisee(this);
}

// Counts the lines whose check can be edited, whether checked or not. It asks the content about
// each line at every call, so the cost grows with the line count; without a content the answer is
// 0.
int32_t TListeSelec::GetNbChoix()
{
    if (!FContenu) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < FNbLignes; ++i)
        if (FContenu->EstCocheEditable(i)) ++n;
    return n;
}

void TListeSelec::DessinerTitre(int32_t ANiveau, int32_t AColonne, TCanvas* ACanvas, const TRect& ARect)
{
    if (FContenu) FContenu->DessinerTitre(this, ANiveau, AColonne, ACanvas, ARect);
}

QString TListeSelec::GetLibelleSelectionAvecCheck()
{
    // Recounted over all the lines at each call, with no stored total to keep up to date.
    int32_t n = 0;
    for (int32_t i = 0; i < FNbLignes; ++i)
        if (EstCocheeDUneFacon(i)) ++n;
    return QString::number(n);
}

// ---------------------------------------------------------------- sizing

void TListeSelec::AjusterTaille() { AjusterTailleAvecHauteur(0); }

// An AHauteur of 0 or less means the ideal height; a positive one replaces it but is still held
// within the limits. The grid must have its lines before the size is computed, and the list its
// size before the columns are stretched.
void TListeSelec::AjusterTailleAvecHauteur(int32_t AHauteur)
{
    using O = TypeOptionListeSelec;
    // 1
    Disposer();
    // Its destructor runs on every way out, exceptions included, so the flag cannot stay raised
    // and block later stretches. It runs after the resize and the stretch, when the selection can
    // be brought into view at the final size.
    struct TFin
    {
        TListeSelec* L;
        ~TFin()
        {
            L->FEnAjustement = false;
            L->ListeChoix->RendreSelectionVisible();
        }
    } fin{this};
    // The resizes below would make DoPostResize stretch the columns too; the flag leaves that to
    // the single call at the end.
    FEnAjustement = true;
    // The result tells whether this call opened the update. EndUpdate is called only in that case,
    // and in the catch too, or the grid would stay blocked after an exception.
    const bool crochet = ListeChoix->BeginUpdate();
    try {
        // 2
        if (FOptions.Contient(O::cSelecAvecLigneNouveau)) {
            ListeChoix->SetLibelleCreationCourt(FLibelleCreationCourt);
            ListeChoix->SetLibelleCreationLong(FLibelleCreationLong);
        }
        // 3
        ListeChoix->AffecterNombreLignes(FNbLignes, 2, 0);
        // 4
        const bool sansCoche = !EstListeAvecCoche();
        // Without checks the grid selection is the choice, and refilling the lines can disturb it.
        // The chosen lines are turned into ranks, a selection that differs is cleared, and the
        // ranks are put back at the end of the update. An empty choice is simply left cleared.
        const TypeEnsemble<uint32_t> rangs = sansCoche ? RangsLignesAjoutees(FNbLignes) : TypeEnsemble<uint32_t>{};
        if (sansCoche && !GrilleMontreRangs(rangs)) ListeChoix->ViderSelection();
        // 5
        for (int32_t i = 0; i < FInfosColonnes.TaillesLignesTitre.size(); ++i) {
            // Each factor multiplies the default row height, rounded down: 20 with 1.5 gives 30,
            // 17 with 1.5 gives 25. A factor of 0 leaves the row as it is.
            const double f = FInfosColonnes.TaillesLignesTitre[i];
            if (f >= PlusPetitReelSimple)
                ListeChoix->SetRowHeights(i, int32_t(std::floor(ListeChoix->GetDefaultRowHeight() * f + PlusPetitReelSimple)));
        }
        // 6
        TListOptions go = ListeChoix->GetOptions();
        if (FOptions.Contient(O::cSelecSansSeparateurColonne)) {
            go.Exclure(TListOption::goFixedVertLine);
            go.Exclure(TListOption::goVertLine);
        } else {
            // Put back explicitly, so the lines return if the option was removed since the last
            // sizing.
            go.Inclure(TListOption::goFixedVertLine);
            go.Inclure(TListOption::goVertLine);
        }
        ListeChoix->SetOptions(go);
        if (sansCoche && !FLignesAjoutees.IsEmpty()) AffecterRangsGrille(rangs);
    } catch (...) {
        if (crochet) ListeChoix->EndUpdate();
        throw;
    }
    if (crochet) ListeChoix->EndUpdate();
    // 7
    int32_t largeur, hauteur;
    // Read only after the update is closed, since it depends on the row heights and on whether the
    // vertical bar shows.
    GetTailleIdeale(largeur, hauteur);
    if (AHauteur > 0) hauteur = AHauteur;
    // The maximum is applied last and wins if the limits cross: a minimum of 700 with a maximum of
    // 600 gives 600.
    hauteur = std::min(FHauteurMax, std::max(FHauteurMin, hauteur));
    largeur = std::min(FLargeurMax, largeur);
    // 8
    if (FContainer) {
        // With a container the list only announces its size and does not resize itself. Without
        // one, alLeft changes the width alone and alClient changes nothing.
        FContainer->SurRedimensionnementListe(this, largeur, hauteur);
    } else if (FAlign == TAlign::alLeft) {
        resize(largeur, height());
    } else if (FAlign != TAlign::alClient) {
        resize(largeur, hauteur);
    }
    // The first layout used the old size; the bar and the grid must follow the new one before the
    // columns are stretched.
    Disposer();
    // 9
    if (!FOptions.Contient(O::cSansAjusterLargeurAuto)) EtirerColonnes(width(), false, 0);
}

void TListeSelec::GetTailleIdeale(int32_t& ALargeur, int32_t& AHauteur)
{
    ALargeur = GetLargeurIdeale();
    AHauteur = GetHauteurIdeale();
}

// Adds up all that is not column width: a separator per shown column, the vertical bar plus 3 or
// else 2, and the check column with its own separator. Four columns, separators of 1, no bar and a
// check column of 18 give 4 + 2 + 18 + 1 = 25.
int32_t TListeSelec::GetLargeurHorsColonnes()
{
    int32_t n = 0;
    for (const int32_t c : FInfosColonnes.RangsColonnesVisibles)
        if (!FInfosColonnes.ColonnesCachees.Contains(c)) ++n;
    const int32_t lw = ListeChoix->GetListLineWidth();
    int32_t r = n * lw;
    if (ListeChoix->AscenseurVVisible())
        r += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 3;
    else
        r += 2;
    if (FOptions.Contient(TypeOptionListeSelec::cSelecSansSeparateurColonne)) r -= 1;
    if (EstListeAvecCoche()) r += std::max(ListeChoix->GetLargeurColonne(NomColonneCoche), 0) + lw;
    return r;
}

int32_t TListeSelec::GetLargeurColonnes(bool ADemandees)
{
    const auto& largeurs = ADemandees ? FInfosColonnes.LargeursInitialesColonnes : FInfosColonnes.LargeursColonnes;
    int32_t s = 0;
    // Hidden columns are passed over, and fixed widths count by their absolute value: 100 and -40
    // make 140.
    for (const int32_t c : FInfosColonnes.RangsColonnesVisibles)
        if (!FInfosColonnes.ColonnesCachees.Contains(c)) s += std::abs(largeurs.value(c, 0));
    return s;
}

int32_t TListeSelec::GetLargeurIdeale()
{
    int32_t r = GetLargeurHorsColonnes() + GetLargeurColonnes(false);
    if (AvecRegroupement()) {
        // The bar can impose the width: a combo at 80 that is 120 wide needs 200, even if the
        // columns need only 150. The field is refreshed as a side effect of this read.
        FLargeurPanelTri = ComboBoxTri->x() + ComboBoxTri->width();
        r = std::max(r, FLargeurPanelTri);
    } else {
        FLargeurPanelTri = 0;
    }
    return r;
}

int32_t TListeSelec::GetHauteurIdeale()
{
    const int32_t panneau = AvecRegroupement() ? PanelTri->height() : 0;
    // Computed in 64 bits because many rows could pass the int range; the result is brought back
    // between 0 and INT_MAX at the end.
    int64_t h = int64_t(ListeChoix->GetHauteurIdeale()) + panneau;
    TVelloriaListe* g = ListeChoix->Liste();
    const int32_t lw = ListeChoix->GetListLineWidth();
    // INT_MAX is ruled out first, as adding the fixed rows to it would overflow. With a limit of
    // 10, two fixed rows and 30 rows in all, the rows from 12 on are taken off the height.
    if (FInfosColonnes.NbLignesAfficheesMax != INT_MAX) {
        const int32_t debut = std::max(FInfosColonnes.NbLignesAfficheesMax + g->FixedRows(), 0);
        if (debut < g->RowCount()) h -= g->RowHeightsArray().Somme(debut, g->RowCount(), lw, g->DefaultRowHeight());
    }
    // Computed once and then kept, until SetHauteurMin gives another value; setting 0 makes it be
    // computed again. With a bar of 21, fixed rows ending at 40, rows of 20, separators of 1 and
    // two lines, it is 21 + 40 + 42 = 103.
    if (FHauteurMin == 0) {
        const TScrollStyle sb = ListeChoix->GetScrollBars();
        TInfoDessinListe info;
        ListeChoix->CalcDrawInfo(info);
        FHauteurMin = panneau +
                      (sb == TScrollStyle::ssHorizontal || sb == TScrollStyle::ssBoth ? ListeChoix->GetHauteurAscenseurH() : 0) +
                      info.LimiteFixeY + (g->DefaultRowHeight() + lw) * FNbLignesMin;
    }
    return int32_t(std::clamp<int64_t>(std::max<int64_t>(h, FHauteurMin), 0, INT_MAX));
}

// Goes from the present height to a number of whole lines, never under 2, then stores it as both
// the minimum and the maximum count. For a height of 304, fixed rows ending at 40, a step of 21
// and no horizontal bar, 264 / 21 gives 12.
int32_t TListeSelec::CalculerNbLignesMin()
{
    TInfoDessinListe info;
    ListeChoix->CalcDrawInfo(info);
    const TScrollStyle sb = ListeChoix->GetScrollBars();
    const int32_t barre =
        sb == TScrollStyle::ssHorizontal || sb == TScrollStyle::ssBoth ? ListeChoix->GetHauteurAscenseurH() - 1 : 0;
    // The floor of 1 prevents a division by zero if the row height and separator are both 0.
    const int32_t pas = std::max(ListeChoix->GetDefaultRowHeight() + ListeChoix->GetListLineWidth(), 1);
    const int32_t n = std::max(2, (ListeChoix->height() - info.LimiteFixeY - barre) / pas);
    FInfosColonnes.NbLignesAfficheesMax = n;
    FNbLignesMin = n;
    return n;
}

void TListeSelec::SetHauteurMin(int32_t AValeur)
{
    FHauteurMin = AValeur;
    // Enlarges the list at once when it is too low; a smaller minimum does not shrink it.
    if (height() < AValeur) resize(width(), AValeur);
}

// Shares the room left by fixed columns among the others by weight. For a width of 500 with 20
// outside the columns and requested widths 100, 200 and -80 at scale 1, P is 300, F is 80 and D is
// 400, so the first two get 133 and 267.
void TListeSelec::EtirerColonnes(int32_t ALargeur, bool ALargeurSansBordures, int32_t ALargeurMin)
{
    if (!FOptionsDefinies) return;
    const bool manuelles = FOptions.Contient(TypeOptionListeSelec::cSelecAvecColonnesManuelles);
    auto& demandees = FInfosColonnes.LargeursInitialesColonnes;
    auto& appliquees = FInfosColonnes.LargeursColonnes;
    // 1
    int64_t P = 0, F = 0;
    for (const int32_t c : FInfosColonnes.RangsColonnesVisibles) {
        if (!demandees.contains(c)) continue;
        // In manual mode the weights are the applied widths, already in pixels, so fixed ones are
        // not scaled again. Otherwise the requested widths serve, and the fixed ones are scaled
        // for the screen.
        const int32_t w = manuelles ? appliquees.value(c) : demandees.value(c);
        if (w > 0) P += w;
        else F += manuelles ? std::abs(w) : ScaleSelonDPI(std::abs(w));
    }
    // 2
    const int32_t hors = GetLargeurHorsColonnes();
    int64_t D = ALargeurSansBordures ? ALargeur : ALargeur - hors;
    // A list asked to be narrower than its minimum is laid out for that minimum. The next line
    // keeps D at least equal to F, so the room left to share cannot be negative.
    D = std::max<int64_t>(D, std::max(ALargeurMin, minimumWidth()) - hors);
    D = std::max(D, F);
    D -= F;
    // With only fixed columns there is nothing to share, and P is the divisor further down.
    if (P <= 0) return;
    // Columns the user left wider than the list keep their widths: the list scrolls across instead
    // of cutting every other column down to a letter.
    if (manuelles && P > D) return;
    // The widths the user left are the weights of the next stretch: a frame too narrow for one of their
    // shares (not laid out yet) would stretch the columns before it only, and their proportions be lost.
    if (manuelles)
        for (const int32_t c : FInfosColonnes.RangsColonnesVisibles)
            if (demandees.value(c) > 0 && std::nearbyint(double(D) * double(appliquees.value(c)) / double(P)) < FLargeurColonneMin)
                return;
    // 3
    int64_t total = 0;
    int32_t derniere = -1;
    int64_t sommeEtirees = 0;
    for (const int32_t c : FInfosColonnes.RangsColonnesVisibles) {
        if (demandees.value(c) <= 0) continue;
        const int32_t poids = manuelles ? appliquees.value(c) : demandees.value(c);
        int64_t w = int64_t(std::nearbyint(double(D) * double(poids) / double(P)));
        // At the first share that is too small the loop ends, and that column and the following
        // ones keep their current widths.
        if (w < FLargeurColonneMin) break;
        // Rounding can hand out more than there is, so the column that passes the limit takes what
        // remains. With D at 403 and two equal weights, each share rounds from 201.5 to 202, and
        // the second is cut to 201.
        if (total + w > D) {
            w = D - total;
            total = D;
        } else {
            total += w;
        }
        ListeChoix->SetLargeurColonne(GetNomColonne(c), int32_t(w));
        appliquees[c] = int32_t(w);
        derniere = c;
        sommeEtirees += w;
    }
    // 4
    if (derniere >= 0 && sommeEtirees != D) appliquees[derniere] += int32_t(D - sommeEtirees);
}

void TListeSelec::DoPostResize()
{
    // Also waits until the list is visible and leaves the widths alone when automatic stretching
    // is off.
    if (!FEnAjustement && isVisible() && !FOptions.Contient(TypeOptionListeSelec::cSansAjusterLargeurAuto))
        EtirerColonnes(width(), false, 0);
    inherited::DoPostResize();
}

void TListeSelec::Placer(QWidget* AParent, int32_t ALeft, int32_t ATop)
{
    // a list already in that parent stays where it is: taken out and put back, it would leave the
    // parent's layout and keep the size of its columns instead of the panel's
    if (parentWidget() != AParent) {
        setParent(nullptr);
        move(ALeft, ATop);
        setParent(AParent);
    } else {
        move(ALeft, ATop);
    }
    // Qt hides a widget when its parent changes, so it has to be shown again. With no parent it is
    // not shown here, as it would open as a window of its own.
    if (AParent) show();
}

int32_t TListeSelec::GetLargeurIdealeColonne(int32_t AColonne)
{
    const int32_t g = ColonneContenuEnColonneListe(AColonne);
    // A column that has no place in the grid gets width 0, without its margin.
    if (g < 0) return 0;
    int32_t marge = 0;
    // The cast gives null for another kind of column, or for none, and the margin then stays 0.
    if (auto* c = dynamic_cast<TInfoColonneListeSelec*>(ListeChoix->GetInfoColonneOrdonneeParNom(GetNomColonne(AColonne))))
        marge = c->FMargeLargeurMaxCol;
    return ListeChoix->Liste()->CalculerLargeurAuto(g, false) + marge;
}

// ---------------------------------------------------------------- grouping bar and buttons

bool TListeSelec::AvecRegroupement() const { return ComboBoxTri->count() > 0; }

// A position out of range falls back to the first item: 5 among three items gives 0, and an empty
// list gives -1. AProc is only stored here, so the caller must put the lines in the matching
// order. The final Disposer shows or hides the bar.
void TListeSelec::RemplirRegroupement(const QStringList& AItems, int32_t APosition, TProcChangementTri AProc)
{
    FProcChangementTri = std::move(AProc);
    {
        // Keeps the combo's signals silent while it is refilled, so that filling it does not pass
        // for a choice made by the user.
        const QSignalBlocker bloque(ComboBoxTri);
        ComboBoxTri->clear();
        ComboBoxTri->addItems(AItems);
        ComboBoxTri->setCurrentIndex(APosition >= 0 && APosition < AItems.size() ? APosition : (AItems.isEmpty() ? -1 : 0));
    }
    ComboBoxTri->resize(ComboBoxTri->GetLargeurIdeale(), ComboBoxTri->height());
    Disposer();
}

void TListeSelec::SetLibelleRegroupement(const QString& ACaption)
{
    LabelPar->SetCaption(ACaption);
    // The combo follows the label's width, and its left edge then counts in the ideal width of the
    // list.
    ComboBoxTri->move(LabelPar->x() + LabelPar->width() + ScaleSelonDPI(3), ComboBoxTri->y());
}

// The content is told before and after the change, around the stored procedure that does the
// regrouping. The size is redone last, because regrouping can change the number of lines.
void TListeSelec::ComboBoxTriChange()
{
    if (FContenu) FContenu->AvantChangementTri(this);
    if (FProcChangementTri) FProcChangementTri(this, ComboBoxTri->currentIndex());
    if (FContenu) FContenu->ApresChangementTri(this);
    // Applies to lists that have both checks and a selection: selected ranks could stand for other
    // lines in the new order. The checks themselves are not touched here.
    if (EstListeAvecCoche() && FCocheAvecSelection && ListeChoix->GetNombreLignesSelectionnees() > 0)
        ListeChoix->ViderSelection();
    AjusterTaille();
    ListeChoix->setFocus();
}

void TListeSelec::MettreAJourBoutons()
{
    using O = TypeOptionListeSelec;
    const bool poubelle = FOptions.Contient(O::cSelecSupprPoubelle) && ListeChoix->GetAvecBouton(TypeBoutonInterne::bPoubelle);
    const bool crayon = FOptions.Contient(O::cSelecEditableCrayon);
    if (poubelle || crayon) {
        // Asked once for both buttons, and only if one of them is in use.
        const TypeLignesSelec T = GetLignesCiblees();
        if (poubelle) ListeChoix->GetBouton(TypeBoutonInterne::bPoubelle)->setEnabled(!T.isEmpty());
        if (crayon) {
            bool editable = false;
            if (!T.isEmpty() && FContenu && !FOptions.Contient(O::cSelecLectureSeule))
                for (const int32_t l : T) {
                    // One visible, editable cell that is not read-only, in any target line, is
                    // enough to enable the pencil, so both loops stop at the first one found.
                    for (const int32_t c : FInfosColonnes.RangsColonnesVisibles)
                        if (FColonnesEditables.contains(c) && !FContenu->EstLectureSeule(this, c, l)) {
                            editable = true;
                            break;
                        }
                    if (editable) break;
                }
            if (auto* b = ListeChoix->GetBouton(TypeBoutonInterne::bCrayon)) b->setEnabled(editable);
        }
    }
    // The combo is cut to the room on its right: a list 200 wide with the combo at 90 leaves 110,
    // even if its ideal width is 150. If the list does not reach the combo, the width is left
    // alone, as the room would be zero or negative.
    if (ListeChoix->width() > ComboBoxTri->x())
        ComboBoxTri->resize(std::min(ListeChoix->width() - ComboBoxTri->x(), ComboBoxTri->GetLargeurIdeale()),
                            ComboBoxTri->height());
}

void TListeSelec::SetBoutonDeploiementEnfonce(bool ADown)
{
    // The state is kept in the field even when the button does not exist.
    FBoutonDeploiementEnfonce = ADown;
    if (auto* b = ListeChoix->GetBouton(TypeBoutonInterne::bDeploiement)) b->SetDownSansEvenement(ADown);
}

void TListeSelec::SetAvecBoutonExportCSV(bool AVisible) { ListeChoix->SetAvecBouton(TypeBoutonInterne::bExport, AVisible); }

void TListeSelec::SetProcPopupMenu(TProcPopupMenu AProc)
{
    // Storing the procedure does not run it. The context menu's hook leads to SurMenuConstruit
    // after each build, and OuvrirPopupMenu passes the lines targeted at that moment.
    FProcPopupMenu = std::move(AProc);
    ListeChoix->GetMenuContextuel()->SurApresConstruction =
        TMethode<void(TVWPopupMenu*)>::De<&TListeSelec::SurMenuConstruit>(this);
}

void TListeSelec::OuvrirPopupMenu()
{
    if (FProcPopupMenu) FProcPopupMenu(ListeChoix->GetMenuPopup(), this, GetLignesCiblees());
}

void TListeSelec::SetPersistanceColonnes(IPersistanceColonnes* APersistance, bool AAvecBoutonCle, const QString& AHint,
                                         int32_t AValeur)
{
    // To be set before InitialiserListe, which loads the saved columns and sizes the list a second
    // time when this is present.
    FPersistanceColonnes = APersistance;
    if (AAvecBoutonCle) SetBoutonCle(nullptr, AHint, AValeur != 0);
}

void TListeSelec::SetColonnesToujoursVisibles(const QList<int32_t>& AColonnes)
{
    FInfosColonnes.ColonnesToujoursVisibles = VersEnsemble(AColonnes);
}

int32_t TListeSelec::LargeurTexte(const QString& ATexte)
{
    return ListeChoix->GetCanvas().TextWidth(ATexte);
}

TRect TListeSelec::GetRectLigne(int32_t ALigne)
{
    const int32_t rang = LigneContenuEnLigneListe(ALigne);
    // The rectangle runs from the first data column to the last one; the check column, at 0 when
    // there is one, is left out.
    const TRect a = ListeChoix->CellRect(EstListeAvecCoche() ? 1 : 0, rang);
    const TRect b = ListeChoix->CellRect(ListeChoix->GetColCount() - 1, rang);
    return TRect{a.Left, a.Top, b.Right, b.Bottom};
}

TRect TListeSelec::GetRectCellule(int32_t ALigne, int32_t AColonne)
{
    return ListeChoix->CellRect(ColonneContenuEnColonneListe(AColonne), LigneContenuEnLigneListe(ALigne));
}

void TListeSelec::DessinerCadreCellule(const TRect& ARect, TypeEtatCoche AEtat, bool ALigne, bool AInactive, bool ATitre)
{
    using C = TypeCocheSelec;
    // Stays in force for a state the switch does not list, so no check is drawn for it. Pseudo
    // states look the same as the plain checked and mixed ones.
    C genre = C::csPasDeCoche;
    switch (AEtat) {
    case TypeEtatCoche::cEtatDecoche: genre = AInactive ? C::csCocheVideInactiveAvecCadre : C::csCocheVideAvecCadre; break;
    case TypeEtatCoche::cEtatCoche:
    case TypeEtatCoche::cEtatPseudoCoche:
        genre = AInactive ? C::csCocheVerteInactiveAvecCadre : C::csCocheVerteAvecCadre;
        break;
    case TypeEtatCoche::cEtatMixte:
    case TypeEtatCoche::cEtatPseudoMixte:
        genre = AInactive ? C::csCocheGriseInactiveAvecCadre : C::csCocheGriseAvecCadre;
        break;
    }
    TVelloriaListe* g = ListeChoix->Liste();
    TRect r{};
    // ALigne matters only for ordinary cells; title cells have their own drawing call, which does
    // not receive it.
    if (ATitre) g->Dessin().DrawStdCocheTitle(r, ARect, genre);
    else g->Dessin().DrawStdCoche(r, ARect, genre, ALigne);
}

