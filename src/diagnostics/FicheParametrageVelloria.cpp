/*
 * Flattens sets of options into one display table and lets the user edit, reset, save or delete
 * them from a sortable list. The table holds a root, one head per set and one article per option;
 * each article points back to its TOptionsWrapper by index and carries copies of its texts. An
 * edit changes the wrapper first, then the copy is reread, stored in the table and the list
 * refreshed. The sets must be added before the first show, which fills the table once. A modeless
 * form validates changes at once and owns its wrappers; a modal one leaves both to its caller.
 */
#include "diagnostics/FicheParametrageVelloria.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/RegistreUtilisateur.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Comparaisons.h"
#include "diagnostics/FrameSaisieDiverse.h"
#include "serialisation/optionsets/FamillesOptions.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(SJeuxDeTests, "Jeux de tests");

namespace {

constexpr TypeCodeChar GlypheCocheVerte = 0xF00C;

// Returns -1, 0 or 1 by comparing rather than subtracting, so that distant values cannot overflow.
// The 64-bit parameters also take int32_t indexes and booleans without loss.
int32_t Signe(int64_t A, int64_t B) { return (A > B) - (A < B); }

int32_t ComparerSansCasse(const QString& A, const QString& B)
{
    int32_t r = 0;
    ComparerChainesSansCasse(A, B, r);
    return r;
}

struct TypeDescriptionColonne
{
    TypeColonneListe Type;
    // Doubles as the column's key: the sort handler matches it against the name given by the list,
    // and the literals "colProp" and "colId" used further down must stay equal to it.
    const char* Nom;
    const char* Titre;
    int32_t MaxChar;
};

// TInfoColonneOption indexes this table with the enum value, so the rows must follow the order of
// TypeColonneListe without a gap. The form also adds its columns in this order.
constexpr TypeDescriptionColonne DescriptionsColonnes[] = {
    {TypeColonneListe::colId, "colId", "", 5},
    {TypeColonneListe::colProp, "colProp", "Identifiant", 250},
    {TypeColonneListe::colDesc, "colDesc", "Description", 500},
    {TypeColonneListe::colType, "colType", "Type", 15},
    {TypeColonneListe::colVal, "colVal", "Valeur", 100},
    {TypeColonneListe::colDefault, "colDefault", "Défaut", 10},
};

// The slot is the enum value of the column. RemplirInfos fills no slot for colId and colDefault,
// which are worked out from FIdxWrapper and FDefault instead.
QString& Info(TypeOption& AOption, TypeColonneListe AColonne) { return AOption.FInfos[size_t(AColonne)]; }
const QString& Info(const TypeOption& AOption, TypeColonneListe AColonne) { return AOption.FInfos[size_t(AColonne)]; }

} // namespace

// ---- The display table --------------------------------------------------------------------------

TTableAffOptions::TTableAffOptions()
    : TTableAff<TypeOption>(QStringLiteral("FChampTri"), QStringLiteral("FAffiche"), QStringLiteral("FNumeroPere"),
                            QString(), QStringLiteral("FEstDeploye"), QStringList{QStringLiteral("FPereBackup")})
{
}

// The index is only meaningful for the list given to the latest Remplir. An index outside that
// list gives null, which callers have to test.
TOptionsWrapper* TTableAffOptions::Wrapper(const TypeOption& AOption) const
{
    return AOption.FWrapper >= 0 && AOption.FWrapper < FOptions.size() ? FOptions[AOption.FWrapper] : nullptr;
}

// Rebuilds the table from nothing, so earlier article numbers must not be kept across a call. Two
// sets of 3 and 2 options give 8 articles: the root, 2 heads and 5 options.
void TTableAffOptions::Remplir(const QList<TOptionsWrapper*>& AOptions)
{
    FOptions = AOptions;
    Xi()->Vider();
    TypeOption racine;
    // Must be true: in flat mode the options hang directly from the root, and CalculerVisibilite
    // hides an option whose parent is not deployed.
    racine.FEstDeploye = true;
    racine.FRootCumul = true;
    FNumeroRacine = Xi()->CreerArticle(racine);
    for (qsizetype w = 0; w < AOptions.size(); ++w) {
        TOptionsWrapper* set = AOptions[w];
        // Runs before the name, the number of options and their texts are read from the set.
        set->Initialiser();
        TypeOption tete;
        tete.FEstDeploye = true;
        tete.FVisible = FModeArborescence;
        tete.FWrapper = int32_t(w);
        Info(tete, TypeColonneListe::colDesc) = set->FNomOptions;
        const uint32_t numeroTete = Xi()->CreerArticle(tete);
        for (int32_t i = 0; i < set->NombreOptions(); ++i) {
            TypeOption o;
            // Remembers the head in both modes, whereas FNumeroPere changes with the mode. Without
            // it SetModeArborescence could not put the options back under their own set.
            o.FPereBackup = numeroTete;
            o.FNumeroPere = FModeArborescence ? numeroTete : FNumeroRacine;
            o.FVisible = true;
            o.FIdxWrapper = i;
            o.FWrapper = int32_t(w);
            RemplirInfos(o);
            Xi()->CreerArticle(o);
        }
    }
    Rafraichir();
}

// Changes only the structure it is given; the caller still has to store it with CreerArticle or
// ModifierArticle. FWrapper and FIdxWrapper must be set beforehand, and nothing is changed when no
// wrapper matches.
void TTableAffOptions::RemplirInfos(TypeOption& AOption) const
{
    TOptionsWrapper* set = Wrapper(AOption);
    if (!set) return;
    const int32_t i = AOption.FIdxWrapper;
    Info(AOption, TypeColonneListe::colDesc) = set->GetStrDescription(i);
    Info(AOption, TypeColonneListe::colProp) = set->GetStrIdentifiant(i);
    Info(AOption, TypeColonneListe::colType) = set->GetStrType(i);
    Info(AOption, TypeColonneListe::colVal) = set->GetStrValeur(i);
    AOption.FDefault = set->GetEstValeurParDefaut(i);
}

// Refuses unknown numbers, the root and the heads by returning false, so callers can pass
// displayed lines without sorting them out. It neither validates the set nor refreshes the list:
// the form does both once, after its loop.
bool TTableAffOptions::AffecterValeurParDefaut(uint32_t ANumero)
{
    TypeOption o;
    if (!Xi()->LireArticle(ANumero, o) || o.EstRacine() || o.FRootCumul) return false;
    TOptionsWrapper* set = Wrapper(o);
    if (!set) return false;
    set->AffecterValeurParDefautAOptionNumero(o.FIdxWrapper);
    // Rereads the wrapper, so that the displayed value and FDefault both follow the reset.
    RemplirInfos(o);
    Xi()->ModifierArticle(ANumero, o);
    return true;
}

QList<uint32_t> TTableAffOptions::NumerosSets() const
{
    QList<uint32_t> r;
    for (uint32_t n : Xi()->GetNumerosArticles()) {
        const TypeOption o = Xi()->GetContenu(n);
        if (o.EstRacine()) r.append(n);
    }
    return r;
}

// Switches layout without rereading the wrappers: only parents, visibility and deployment change.
// In flat mode the heads are hidden and ADeploye is ignored; in tree mode it folds or unfolds all
// sets together.
void TTableAffOptions::SetModeArborescence(bool AArborescence, bool ADeploye)
{
    FModeArborescence = AArborescence;
    for (uint32_t n : Xi()->GetNumerosArticles()) {
        TypeOption o = Xi()->GetContenu(n);
        if (o.FRootCumul) continue;
        if (o.EstRacine()) {
            o.FEstDeploye = AArborescence ? ADeploye : true;
            o.FVisible = AArborescence;
        } else {
            o.FNumeroPere = AArborescence ? o.FPereBackup : FNumeroRacine;
            o.FVisible = true;
        }
        Xi()->ModifierArticle(n, o);
    }
    Rafraichir();
}

// Counts displayed lines rather than options: in tree mode the heads are included, so one unfolded
// set of 3 options counts 4. Gives 0 while there is no sort index.
int32_t TTableAffOptions::NombreOptions() const
{
    // the list shows what the visibility kept
    return IndexTri() ? IndexTri()->Nombre() : 0;
}

void TTableAffOptions::SetColonneTri(TypeColonneListe AColonne)
{
    // Must be set before MajTri, since ComparerPourTri reads it to choose what to compare.
    FColonneTri = AColonne;
    MajTri();
}

// Visibility comes first because the display index is then recalculated from what it kept.
void TTableAffOptions::Rafraichir()
{
    MajVisibilite();
    if (IChampTri* c = Xi()->GetIndexAffichage()) c->Recalculer();
}

// The root is never shown, a head follows its own FVisible, and an option follows the deployment
// of its current parent. Folding a head therefore hides its options without touching their
// articles; an option whose parent cannot be read is hidden too.
bool TTableAffOptions::CalculerVisibilite(uint32_t ANumero)
{
    TypeOption o;
    if (!Xi()->LireArticle(ANumero, o) || o.FRootCumul) return false;
    if (o.EstRacine()) return o.FVisible;
    TypeOption pere;
    return Xi()->LireArticle(o.FNumeroPere, pere) && pere.FEstDeploye;
}

int32_t TTableAffOptions::ComparerPourTri(const TypeOption& A, const TypeOption& B)
{
    // Two heads are ordered by name whatever the sort column or direction, so reversing a sort
    // only reorders options inside their sets.
    if (A.EstRacine() && B.EstRacine())
        return ComparerSansCasse(Info(A, TypeColonneListe::colDesc), Info(B, TypeColonneListe::colDesc));
    int32_t r = 0;
    switch (FColonneTri) {
    case TypeColonneListe::colId: r = Signe(A.FIdxWrapper, B.FIdxWrapper); break;
    // As false ranks below true, the ascending order puts changed options before those at their
    // default.
    case TypeColonneListe::colDefault: r = Signe(A.FDefault, B.FDefault); break;
    default: r = ComparerSansCasse(Info(A, FColonneTri), Info(B, FColonneTri)); break;
    }
    const int8_t sens = Xi()->LireIndicateurListe(1);
    // Only the column's result is reversed. Ties below keep ascending order in both directions:
    // options 2 and 5 of one set with the same type give Signe(2, 5) = -1 even in a descending
    // sort.
    if (r != 0) return sens < 0 ? -r : r;
    // equal values keep the sets' order, then the options'
    if (A.FWrapper != B.FWrapper) return Signe(A.FWrapper, B.FWrapper);
    return Signe(A.FIdxWrapper, B.FIdxWrapper);
}

bool TTableAffOptions::EstDeployable(uint32_t, const TypeOption& AContenu)
{
    return FModeArborescence && AContenu.EstRacine();
}

bool TTableAffOptions::GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos)
{
    if (!TTableAff<TypeOption>::GetInfosCumul(ANumero, AInfos)) return false;
    // a set's head reads its name
    AInfos.Texte = Info(Xi()->GetContenu(ANumero), TypeColonneListe::colDesc);
    return true;
}

void TTableAffOptions::FormatCumulStd(uint32_t, const TypeOption& AContenu, TypeOptionsAffichageCumul& AOptions)
{
    // Outside tree mode, and for options, AOptions is left as it was received.
    if (FModeArborescence && AContenu.EstRacine()) AOptions.InitCumulLigne(AContenu.FEstDeploye, false, 1, 1);
}

// ---- The columns --------------------------------------------------------------------------------

TInfoColonneOption::TInfoColonneOption(TypeColonneListe AType, TTableAffOptions* ATable, TVWFicheParametrageVelloria* AFiche)
    : TInfoColonne(QString::fromUtf8(DescriptionsColonnes[size_t(AType)].Nom), 25, QString()), FType(AType),
      FTableAffOptions(ATable), FFiche(AFiche)
{
    TitreLong = TitreCourt = QString::fromUtf8(DescriptionsColonnes[size_t(AType)].Titre);
    NombreMaxChar = DescriptionsColonnes[size_t(AType)].MaxChar;
    Autorisee = true;
    SetEditable(true);
}

// Returns false when the number matches no article. Otherwise the cell is built from the article's
// copies, without asking the wrapper.
bool TInfoColonneOption::GetInfosCell(uint32_t ANumero, TListOkTDrawState& AState, TypeInfosCell& AInfosCell)
{
    TypeOption o;
    if (!FTableAffOptions->Xi()->LireArticle(ANumero, o)) return false;
    const int32_t ici = FTableAffOptions->NumeroEnLigne(ANumero);
    const int32_t pere = FTableAffOptions->NumeroEnLigne(o.FNumeroPere);
    AState.Inclure((ici - pere) % 2 != 0 ? TOkTDrawState::gdAlternate2 : TOkTDrawState::gdAlternate1);
    AInfosCell.FDrawCell = TypeDrawCell::dwTexte;
    switch (FType) {
    // The index starts at 0 within its set, the displayed number at 1.
    case TypeColonneListe::colId: AInfosCell.FTexte = QString::number(o.FIdxWrapper + 1); break;
    case TypeColonneListe::colDefault:
        // the green tick of an option at its default
        if (o.FDefault)
            AInfosCell = TypeInfosCell::CreateOrnaFontInfos(
                TypeInfoChar::CreateBasic(GlypheCocheVerte, clGreen, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal),
                TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, QString(), TAlignment::taLeftJustify);
        break;
    default:
        AInfosCell.FTexte = Info(o, FType);
        // Bold marks a value that differs from its default.
        if (!o.FDefault) AInfosCell.FFontStyle.Inclure(TFontStyle::fsBold);
        break;
    }
    return true;
}

// The value and default columns react to a single click; the others need a double click, which
// leaves the single click free for selecting the line.
TypeActionEdition TInfoColonneOption::GetActionEdition(uint32_t, int32_t)
{
    return FType == TypeColonneListe::colVal || FType == TypeColonneListe::colDefault ? TypeActionEdition::aeClick
                                                                                     : TypeActionEdition::aeDblClick;
}

void TInfoColonneOption::AppliquerProcedureEdition(int32_t, int32_t ARow, TypeToucheDeValidation&, bool& AContinuer)
{
    // The edit is carried out by the form's EditerOption, so the list is told not to continue with
    // its own.
    AContinuer = false;
    TVelloriaListe* grille = Liste();
    const uint32_t numero = FTableAffOptions->LigneEnNumero(ARow - (grille ? grille->FixedRows() : 1));
    if (numero != 0) FFiche->EditerOption(FType, numero);
}

// ---- The form -----------------------------------------------------------------------------------

TVWFicheParametrageVelloria::TVWFicheParametrageVelloria(QObject* AOwner)
    : TAvecInterfaces<TVWSkinForm, IOptionSaisiesDiverses>(AOwner, 1), FTable(NewObject<TTableAffOptions>())
{
    setObjectName(QStringLiteral("FicheParametrageVelloria"));
    setWindowTitle(QStringLiteral("Configuration"));
    SetResizeable(true);
    SetPosition(TPosition::poMainFormCenter);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->setSpacing(4);

    FPanelValeursParDefaut = new TVWSkinPanel(Contenu());
    FPanelValeursParDefaut->setObjectName(QStringLiteral("PanelValeursParDefaut"));
    auto* hautBoutons = new QHBoxLayout(FPanelValeursParDefaut);
    hautBoutons->setContentsMargins(0, 0, 0, 0);
    auto bouton = [](QWidget* AParent, const char* ANom, const QString& ATexte, int32_t ALargeur) {
        auto* b = new TVWButton(AParent);
        b->setObjectName(QString::fromUtf8(ANom));
        b->SetCaption(ATexte);
        b->setMinimumSize(ALargeur, 24);
        return b;
    };
    FBtnValeursParDefaut = bouton(FPanelValeursParDefaut, "BtnValeursParDefaut",
                                  QStringLiteral("Réinitialiser les valeurs par defaut [DEPLOYES]"), 280);
    FBtnSave = bouton(FPanelValeursParDefaut, "BtnSave", QStringLiteral("Sauvegarder"), 100);
    FBtnSave->setToolTip(QStringLiteral("Sauvegarder les options"));
    FBtnDelete = bouton(FPanelValeursParDefaut, "BtnDelete", QStringLiteral("Supprimer sauvegarde"), 140);
    FBtnDelete->setToolTip(QStringLiteral("Sauvegarder les options"));
    hautBoutons->addWidget(FBtnValeursParDefaut);
    hautBoutons->addStretch(1);
    hautBoutons->addWidget(FBtnSave);
    hautBoutons->addWidget(FBtnDelete);
    colonne->addWidget(FPanelValeursParDefaut);

    FListeParam = new TVWSkinListe(Contenu());
    FListeParam->setObjectName(QStringLiteral("ListeParam"));
    FListeParam->SetNombreTris(1);
    FListeParam->SetNombreNiveaux(1);
    FListeParam->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    FListeParam->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
    TOkTOptions options = FListeParam->GetOkTOptions();
    options.Inclure(TOkTOption::AvecModification).Inclure(TOkTOption::AvecMultiSelec);
    FListeParam->SetOkTOptions(options);
    colonne->addWidget(FListeParam, 1);
    // Each column receives the table and this form, because its cells read the first and its edits
    // call the second.
    for (const TypeDescriptionColonne& d : DescriptionsColonnes) FListeParam->AjouterColonne(new TInfoColonneOption(d.Type, FTable.get(), this));
    FListeParam->AppliquerColonnes();
    FListeParam->SetInterfaceurListe(FTable->GetInterfaceurListe());
    // The starting sort is given twice, to the list by column name and to the table by type; the
    // two must agree for the list to announce the order really applied.
    SetNomColonneTri(FListeParam, 1, QStringLiteral("colProp"));
    FTable->SetColonnesTri({}, false);
    FTable->SetColonneTri(TypeColonneListe::colProp);
    FListeParam->OnBoutonNiveauClick = [this](QObject*) { BasculerMode(); };
    // Translates the column name chosen in the list into the type the table sorts by. A name found
    // in no description keeps the previous column, but the list is still refreshed.
    FListeParam->SurTrierColonnes = [this](QObject*, const QList<int32_t>&) {
        const QString nom = FListeParam->GetNomColonneTri(1);
        for (const TypeDescriptionColonne& d : DescriptionsColonnes)
            if (nom == QString::fromUtf8(d.Nom)) {
                FTable->SetColonneTri(d.Type);
                break;
            }
        RafraichirListe();
    };
    // Accepts options only: heads and rows without an article cannot be selected.
    FListeParam->SurRequeteSelection = [this](QObject*, TListCoord ACellule) {
        const uint32_t n = FTable->LigneEnNumero(ACellule.Y - FListeParam->GetFixedRows());
        TypeOption o;
        return FTable->Xi()->LireArticle(n, o) && !o.EstRacine();
    };
    FListeParam->SurAccederHint = [this](QObject*, int32_t, int32_t ALigne, const QString&, int32_t&) {
        TypeOption o;
        return FTable->Xi()->LireArticle(FTable->LigneEnNumero(ALigne - FListeParam->GetFixedRows()), o)
                   ? Info(o, TypeColonneListe::colDesc)
                   : QString();
    };
    FListeParam->SurAfficherInfos = [this](QObject*) { AfficherInfos(); };
    FPopUpListe = FListeParam->GetMenuPopup();
    FCmdValeurParDefaut = FPopUpListe->addAction(QStringLiteral("Valeur par défaut"));
    QObject::connect(FCmdValeurParDefaut, &QAction::triggered, this, [this] { ValeursParDefautSelection(); });

    FPanelBouton = new TVWSkinPanel(Contenu());
    FPanelBouton->setObjectName(QStringLiteral("PanelBouton"));
    auto* basBoutons = new QHBoxLayout(FPanelBouton);
    basBoutons->setContentsMargins(0, 0, 0, 0);
    FBtnDemo = bouton(FPanelBouton, "BtnDemo", QStringLiteral("Exemple"), 75);
    FBtnFermer = bouton(FPanelBouton, "BtnFermer", QStringLiteral("Ok"), 75);
    FBtnAnnuler = bouton(FPanelBouton, "BtnAnnuler", QStringLiteral("Annuler"), 75);
    basBoutons->addWidget(FBtnDemo);
    basBoutons->addStretch(1);
    basBoutons->addWidget(FBtnFermer);
    basBoutons->addWidget(FBtnAnnuler);
    colonne->addWidget(FPanelBouton);

    QObject::connect(FBtnValeursParDefaut, &QPushButton::clicked, this, [this] { ValeursParDefautVisibles(); });
    QObject::connect(FBtnSave, &QPushButton::clicked, this, [this] { Sauvegarder(); });
    QObject::connect(FBtnDelete, &QPushButton::clicked, this, [this] { Supprimer(); });
    QObject::connect(FBtnDemo, &QPushButton::clicked, this, [this] { ExempleClick(); });
    QObject::connect(FBtnFermer, &QPushButton::clicked, this, [this] {
        // A modeless form has no exec waiting for a result, and close leads to closeEvent, which
        // schedules its destruction. A modal form must end with mrOk for its caller to accept the
        // changes.
        if (FModeless) close();
        else done(mrOk);
    });
    QObject::connect(FBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(900, 560);
}

TVWFicheParametrageVelloria::~TVWFicheParametrageVelloria()
{
    // The link back to the form is dropped first, since the wrappers may outlive it. Freeing them
    // is reserved for modeless forms; after a modal session they still belong to the caller.
    for (TOptionsWrapper* w : FOptions) {
        w->FOptionSaisiesDiverses = nullptr;
        if (FModeless) FreeObject(w);
    }
    FOptions.clear();
}

// Called through the interface that AjouterOptions places in each wrapper. The widget passed in is
// ignored and this form is used instead.
bool TVWFicheParametrageVelloria::SaisirValeurOption(TProprietes::TypeValeurProp& AValeur, const QString& ACaption,
                                                     QWidget*, const TypeListe<QString>& ANomsValeurs, int32_t AOrdinalMin)
{
    return SaisirValeurPropriete(AValeur, ACaption, this, ANomsValeurs, AOrdinalMin);
}

// Call it before the first show: a set added later would be validated and saved with the others
// but would not appear in the table.
void TVWFicheParametrageVelloria::AjouterOptions(TOptionsWrapper* AOptions)
{
    AOptions->FOptionSaisiesDiverses = RefPtr<IOptionSaisiesDiverses>(static_cast<IOptionSaisiesDiverses*>(this));
    FOptions.append(AOptions);
}

void TVWFicheParametrageVelloria::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    // A form can be shown several times; placement and filling belong to the first one, and
    // refilling would discard the current articles.
    if (FRempli) return;
    FRempli = true;
    // where the user left the editor of that title
    RestaurerPlacementFiche(this, {QStringLiteral("Diagnostics")}, windowTitle(), 1);
    // the form base places it again at the point it remembers
    MemoriserPosition(pos());
    FTable->Remplir(FOptions);
    // Remplir creates the heads unfolded, so the button starts pressed to match.
    if (TVWSkinListeBoutonImage* b = FListeParam->GetBouton(TypeBoutonInterne::bDeploiement)) b->SetDown(true);
    RafraichirListe();
}

// The table is refreshed before its lines are counted. The number column only appears in tree
// mode, as numbers restart in each set and would repeat in a flat list. Passing the current top
// row keeps the scroll position.
void TVWFicheParametrageVelloria::RafraichirListe()
{
    FTable->Rafraichir();
    FListeParam->SetColonneAffichee(QStringLiteral("colId"), FTable->ModeArborescence());
    FListeParam->AffecterNombreLignes(FTable->NombreOptions(), 0, FListeParam->GetTopRow());
    FListeParam->Invalidate();
    AfficherInfos();
}

void TVWFicheParametrageVelloria::AfficherInfos()
{
    // Reads for instance "2 / 37" for 2 selected lines out of 37 displayed, heads included in tree
    // mode.
    if (TInfosLibelle* s = FListeParam->GetLibelleSelection())
        s->SetCaption(QStringLiteral("%1 / %2").arg(FListeParam->GetNombreLignesSelectionnees()).arg(FTable->NombreOptions()));
}

// A modeless form has no final confirmation, so changes take effect as they are made. In modal use
// nothing happens here and the caller decides after exec.
void TVWFicheParametrageVelloria::Appliquer()
{
    if (!FModeless) return;
    for (TOptionsWrapper* w : FOptions) w->Valider();
}

// A click in the default column resets the option, and does nothing if it is already at its
// default; any other column opens the wrapper's editor. The list is refreshed in each case, since
// a new value can move the line in the sort.
void TVWFicheParametrageVelloria::EditerOption(TypeColonneListe AColonne, uint32_t ANumero)
{
    TypeOption o;
    if (!FTable->Xi()->LireArticle(ANumero, o) || o.EstRacine() || o.FRootCumul) return;
    TOptionsWrapper* set = FTable->Wrapper(o);
    if (!set) return;
    if (AColonne == TypeColonneListe::colDefault) {
        if (!o.FDefault) {
            // This call stores the updated article itself. The local copy o is now out of date and
            // must not be written back on this path.
            FTable->AffecterValeurParDefaut(ANumero);
            Appliquer();
        }
    } else if (set->EditerOptionNumero(o.FIdxWrapper, this)) {
        // Only the edited set is validated, before its texts are reread, so the list shows the
        // values as they stand after validation.
        if (FModeless) set->Valider();
        FTable->RemplirInfos(o);
        FTable->Xi()->ModifierArticle(ANumero, o);
    }
    RafraichirListe();
}

// Works on displayed lines only: options under a folded head keep their values. Heads met on the
// way are refused by AffecterValeurParDefaut.
void TVWFicheParametrageVelloria::ValeursParDefautVisibles()
{
    for (int32_t l = 0; l < FTable->NombreOptions(); ++l) FTable->AffecterValeurParDefaut(FTable->LigneEnNumero(l));
    Appliquer();
    RafraichirListe();
}

void TVWFicheParametrageVelloria::ValeursParDefautSelection()
{
    const TypeEnsemble<uint32_t> lignes = FListeParam->GetLignesSelectionnees();
    QList<uint32_t> numeros;
    for (int32_t i = 0; i < lignes.Count(); ++i) numeros.append(FTable->LigneEnNumero(int32_t(lignes[i]) - 1));
    for (uint32_t n : numeros) FTable->AffecterValeurParDefaut(n);
    Appliquer();
    RafraichirListe();
}

// In list mode only the set names are noted, for EditerOptionsServeur to hand over; otherwise the
// files are written at once, and cancelling the form afterwards does not undo that.
void TVWFicheParametrageVelloria::Sauvegarder()
{
    for (TOptionsWrapper* w : FOptions) {
        if (FModeListe) {
            // A name stays in one list at most, so the last click wins: saving then deleting a set
            // leaves it in FSuppressions alone.
            FSuppressions.removeAll(w->FNomOptions);
            if (!FSauvegardes.contains(w->FNomOptions)) FSauvegardes.append(w->FNomOptions);
        } else {
            w->ToFile();
        }
    }
}

void TVWFicheParametrageVelloria::Supprimer()
{
    for (TOptionsWrapper* w : FOptions) {
        if (FModeListe) {
            FSauvegardes.removeAll(w->FNomOptions);
            if (!FSuppressions.contains(w->FNomOptions)) FSuppressions.append(w->FNomOptions);
        } else {
            w->DeleteFile();
        }
    }
}

void TVWFicheParametrageVelloria::BasculerMode()
{
    const bool m = !FTable->ModeArborescence();
    if (TInfosLibelle* e = FListeParam->GetLibelleExtraction()) e->SetVisible(m);
    TVWSkinListeBoutonImage* b = FListeParam->GetBouton(TypeBoutonInterne::bDeploiement);
    // The deployment button decides whether the sets come back folded or unfolded; without a
    // button they are unfolded.
    FTable->SetModeArborescence(m, b ? b->Down() : true);
    RafraichirListe();
}

// Gives the lines in display order, a head as its name in square brackets and an option as its
// identifier.
QStringList TVWFicheParametrageVelloria::LignesAffichees() const
{
    QStringList r;
    for (int32_t l = 0; l < FTable->NombreOptions(); ++l) {
        const TypeOption o = FTable->Xi()->GetContenu(FTable->LigneEnNumero(l));
        r.append(o.EstRacine() ? QStringLiteral("[%1]").arg(Info(o, TypeColonneListe::colDesc)) : Info(o, TypeColonneListe::colProp));
    }
    return r;
}

void TVWFicheParametrageVelloria::ExempleClick()
{
    // The example set belongs to this function: the form opened below is modal and does not free
    // it.
    std::unique_ptr<TOptionsWrapper, FreeObjectDeleter> test(NewObject<TOptionsWrapperTest>());
    test->FNomOptions = QStringLiteral("Test");
    test->Initialiser();
    // The nested form gets no example button, so examples cannot open one another. The set is
    // validated only when the user accepts.
    if (EditerOptionsTest(test.get(), LoadResString(SJeuxDeTests), nullptr, false) == mrOk) test->Valider();
}

void TVWFicheParametrageVelloria::closeEvent(QCloseEvent* AEvent)
{
    inherited::closeEvent(AEvent);
    // Deletion is deferred because the form is still handling its own event. The destructor then
    // frees the wrappers as well. A refused close leaves everything in place.
    if (AEvent->isAccepted() && FModeless) deleteLater();
}

// The placement is stored under the window title, the same key showEvent restores from, so each
// title keeps its own and changing it in between would separate the two.
void TVWFicheParametrageVelloria::hideEvent(QHideEvent* AEvent)
{
    // closed or ended by its buttons: the placement is kept for the next opening
    EnregistrerPlacementFiche(this, {QStringLiteral("Diagnostics")}, windowTitle());
    inherited::hideEvent(AEvent);
}

void TVWFicheParametrageVelloria::DoPostResize()
{
    inherited::DoPostResize();
    FListeParam->AjusterLargeursColonnes();
}

// ---- Entry points -------------------------------------------------------------------------------

namespace {

TVWFicheParametrageVelloria* CreerFicheParametrage(const QString& ATitre, TVWSkinData* ASkin, bool AAvecExemple,
                                                   bool AModeListe)
{
    auto* fiche = CreerFiche<TVWFicheParametrageVelloria>(nullptr);
    if (ASkin) fiche->SetVWSkinData(ASkin);
    fiche->FModeListe = AModeListe;
    // To be set before the form is shown, as showEvent looks up the stored placement by title.
    fiche->setWindowTitle(ATitre);
    fiche->BtnDemo()->setVisible(AAvecExemple);
    return fiche;
}

} // namespace

// Takes over the wrappers, which are freed with the form, so the caller must not free them. The
// returned pointer is valid only until the form, once closed, deletes itself.
TVWFicheParametrageVelloria* AfficherOptionsDynamiques(const QList<TOptionsWrapper*>& AOptions, const QString& ATitre,
                                                       TVWSkinData* ASkin, bool AAvecExemple)
{
    TVWFicheParametrageVelloria* fiche = CreerFicheParametrage(ATitre, ASkin, AAvecExemple, false);
    // Set ahead of show, and of any edit, because validation, closing and ownership of the
    // wrappers all depend on it.
    fiche->FModeless = true;
    for (TOptionsWrapper* w : AOptions) fiche->AjouterOptions(w);
    // Changes are already validated as they are made, so there would be nothing left to cancel.
    fiche->BtnAnnuler()->hide();
    fiche->BtnFermer()->SetCaption(QStringLiteral("Fermer"));
    fiche->setModal(false);
    fiche->show();
    return fiche;
}

// The two name lists are replaced only when the user accepts; on a refusal they keep their
// content. The wrappers remain the caller's, and they are not validated here.
bool EditerOptionsServeur(const QList<TOptionsWrapper*>& AOptions, const QString& ATitre, QStringList& ASauvegardes,
                          QStringList& ASuppressions)
{
    std::unique_ptr<TVWFicheParametrageVelloria> fiche(CreerFicheParametrage(ATitre, nullptr, false, true));
    for (TOptionsWrapper* w : AOptions) fiche->AjouterOptions(w);
    if (fiche->exec() != mrOk) return false;
    ASauvegardes = fiche->Sauvegardes();
    ASuppressions = fiche->Suppressions();
    return true;
}

// Returns the modal result without validating the set: that is left to the caller, as ExempleClick
// does on mrOk.
int32_t EditerOptionsTest(TOptionsWrapper* ATest, const QString& ATitre, TVWSkinData* ASkin, bool AAvecExemple)
{
    std::unique_ptr<TVWFicheParametrageVelloria> fiche(CreerFicheParametrage(ATitre, ASkin, AAvecExemple, false));
    fiche->AjouterOptions(ATest);
    ATest->FromFile();
    return fiche->exec();
}

// Creates new objects on each call, and the caller has to see to their release. Passing the list
// to AfficherOptionsDynamiques transfers that duty to the form.
QList<TOptionsWrapper*> CreerOptionsLocales()
{
    return {NewObject<TOptionsWrapperAdminServeur>(), NewObject<TOptionsWrapperCommunProduits>(),
            NewObject<TOptionsWrapperLibrairies>()};
}
