/*
 * Shows the temporary accesses in a sortable list and lets several be marked as deleted, without
 * touching the manager until the caller asks for it. On display the form fills its table from the
 * manager, and the table builds an index of the visible rows in sorted order. Columns, selection
 * and deletion all work through that index, so a position on screen is never a position in the
 * table. Each sort or deletion ends in ActualiserListe, which rebuilds the index and refreshes the
 * list. Appliquer finally hands over the whole table, deleted rows included.
 */
#include "mail/assistance/FicheListeTokenVOR.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/ResourceString.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(SFltTitre, "Accès temporaires en cours donnés au services d'assistance d'VELLORIA WORKS");
VW_RESOURCESTRING(SFltValider, "&Valider");
VW_RESOURCESTRING(SFltAnnuler, "&Annuler");
VW_RESOURCESTRING(SFltGenre, "Genre");
VW_RESOURCESTRING(SFltNom, "Nom");
VW_RESOURCESTRING(SFltPrenom, "Prénom");
VW_RESOURCESTRING(SFltValidite, "Validité");

namespace {

// The place of a name here is also the column's number in the titles, in GetInfosCell and in the
// switch of Trier, so the four must keep the same order.
const char* const NomsColonnes[] = {"colGenre", "colNom", "colPrenom", "colValidite"};

} // namespace

// Rebuilds the index from nothing at each call: rows hidden since the last one drop out, and those
// left are put in order.
void TTableAffTokenVOR::Trier()
{
    FIndex.clear();
    for (int32_t i = 0; i < int32_t(FTable.size()); ++i)
        if (FTable[size_t(i)].Visible) FIndex.append(i);
    auto comparer = [this](int32_t A, int32_t B) {
        const TypeTokenVOR& a = FTable[size_t(A)];
        const TypeTokenVOR& b = FTable[size_t(B)];
        int c = 0;
        switch (ColonneTri) {
        case 0: c = QString::localeAwareCompare(a.GenreRessource, b.GenreRessource); break;
        case 1: c = QString::localeAwareCompare(a.Nom, b.Nom); break;
        case 2: c = QString::localeAwareCompare(a.Prenom, b.Prenom); break;
        default: c = a.DateFinValidite < b.DateFinValidite ? -1 : (b.DateFinValidite < a.DateFinValidite ? 1 : 0); break;
        }
        // A direction of -1 reverses the comparison. Equal rows give 0, hence false both ways, as
        // the sort requires of a strict order.
        return c * SensTri < 0;
    };
    // Stable, so rows with equal keys keep the table's order in both directions.
    std::stable_sort(FIndex.begin(), FIndex.end(), comparer);
    // Each visible row notes its rank; hidden ones keep the rank they last had.
    for (int32_t p = 0; p < FIndex.size(); ++p) FTable[size_t(FIndex[p])].ChampTri = p;
}

// Marks rows instead of erasing them, so article numbers stay valid. The index is left as it was
// until the next Trier.
void TTableAffTokenVOR::SupprimerTokens(const QList<int32_t>& APositions)
{
    // every position becomes its article before any row leaves the index
    QList<int32_t> articles;
    for (int32_t p : APositions)
        if (p >= 0 && p < FIndex.size()) articles.append(FIndex[p]);
    for (int32_t a : articles) {
        TypeTokenVOR& t = FTable[size_t(a)];
        // A position given twice is counted once, as the first pass has already hidden the row.
        if (!t.Visible) continue;
        t.Statut = TypeTokenVOR::TypeStatut::supprime;
        t.Visible = false;
        ++NombreSupprimes;
    }
}

// The column keeps its form to read the table at drawing time, so it holds no copy of the rows.
TInfoColonneToken::TInfoColonneToken(TFicheListeTokenVOR* AFiche, TVWSkinListe* AListe, int32_t ANumero, const QString& ANom,
                                     const QString& ATitre)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {}, ANom, 125, QString()), FFiche(AFiche), FNumero(ANumero), FTitre(ATitre)
{
    Autorisee = true;
}

// ARow counts from 0 without the title row. Outside the index the answer is false and ATexte is
// left as it was.
bool TInfoColonneToken::GetInfosCell(int32_t ARow, QString& ATexte) const
{
    const TTableAffTokenVOR& table = FFiche->TableAff();
    if (ARow < 0 || ARow >= table.Index().size()) return false;
    const TypeTokenVOR& t = table.Table()[size_t(table.Index()[ARow])];
    switch (FNumero) {
    case 0: ATexte = t.GenreRessource; break;
    case 1: ATexte = t.Nom; break;
    case 2: ATexte = t.Prenom; break;
    // In Qt's format MM is the month and mm the minutes: 13 January 2027 at noon gives "13/01/2027
    // 12:00".
    default: ATexte = t.DateFinValidite.toString(QStringLiteral("dd/MM/yyyy HH:mm")); break;
    }
    return true;
}

void TInfoColonneToken::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, FTitre, QString());
}

void TInfoColonneToken::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste()) return;
    QString texte;
    // The list counts its title row and the index does not: with one fixed row, list row 1 is
    // index position 0.
    if (!GetInfosCell(ARow - FFiche->ListeTokenVOR->GetFixedRows(), texte)) return;
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, texte, AState, TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                                  TVerticalAlignment::taVerticalCenter, -1);
}

TFicheListeTokenVOR::TFicheListeTokenVOR(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheListeTokenVOR"));
    SetPosition(TPosition::poMainFormCenter);
    setWindowTitle(LoadResString(SFltTitre));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 0);
    ListeTokenVOR = new TVWSkinListe(Contenu());
    ListeTokenVOR->setObjectName(QStringLiteral("ListeTokenVOR"));
    ListeTokenVOR->setMinimumSize(520, 220);
    colonne->addWidget(ListeTokenVOR, 1);
    PanelBouton = new TVWSkinPanel(Contenu());
    PanelBouton->setObjectName(QStringLiteral("PanelBouton"));
    auto* boutons = new QHBoxLayout(PanelBouton);
    boutons->setContentsMargins(0, 6, 0, 8);
    BtnValider = new TVWButton(PanelBouton);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnValider->SetCaption(LoadResString(SFltValider));
    BtnAnnuler = new TVWButton(PanelBouton);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    BtnAnnuler->SetCaption(LoadResString(SFltAnnuler));
    for (TVWButton* b : {BtnValider, BtnAnnuler}) b->setFixedSize(90, 24);
    boutons->addStretch(1);
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    colonne->addWidget(PanelBouton);

    ListeTokenVOR->SetOkTOptions({TOkTOption::AvecMultiSelec, TOkTOption::AvecDragMulti, TOkTOption::AvecSuppression,
                                  TOkTOption::AvecDragDrop});
    ListeTokenVOR->SetNombreTris(1);
    ListeTokenVOR->SetDefaultColWidth(125);
    ListeTokenVOR->SetDefaultMinColWidth(5);
    ListeTokenVOR->ViderColonnes();
    ListeTokenVOR->SetFixedCols(0);
    const QString titres[] = {LoadResString(SFltGenre), LoadResString(SFltNom), LoadResString(SFltPrenom),
                              LoadResString(SFltValidite)};
    // The loop's number becomes FNumero, which decides what the column displays.
    for (int32_t i = 0; i < 4; ++i)
        new TInfoColonneToken(this, ListeTokenVOR, i, QString::fromLatin1(NomsColonnes[i]), titres[i]);
    ListeTokenVOR->AppliquerColonnes();
    ListeTokenVOR->SetFixedRows(1);
    ListeTokenVOR->ActiverTri(1);
    // Matches the table's initial ColonneTri of 3, so the list's marker and the first order agree.
    SetNomColonneTri(ListeTokenVOR, 1, QStringLiteral("colValidite"));
    ListeTokenVOR->SurSuppression = [this](QObject*) { SupprimerSelection(); };
    ListeTokenVOR->SurTrierColonnes = [this](QObject*, const QList<int32_t>&) { ListeTokenVORSurTrierColonnes(); };
    BtnValider->OnClick = TNotifyEvent::De<&TFicheListeTokenVOR::BtnValiderClick>(this);
    BtnAnnuler->OnClick = TNotifyEvent::De<&TFicheListeTokenVOR::BtnAnnulerClick>(this);
    resize(560, 320);
}

TFicheListeTokenVOR::~TFicheListeTokenVOR() = default;

// Only keeps the manager; the rows are read at display, so this must come before show.
void TFicheListeTokenVOR::Initialiser(IGestionnaireListeTokenVOR* AGestionnaire)
{
    FGestionnaire = AGestionnaire;
}

// Each display starts again from the manager, so marks from an earlier one are lost. The table is
// emptied first because Remplir may append. Without a manager the list stays empty.
void TFicheListeTokenVOR::AvantAffichage()
{
    TVWSkinForm::AvantAffichage();
    FTable.Table().clear();
    if (FGestionnaire) FGestionnaire->Remplir(FTable.Table());
    FTable.NombreModifies = 0;
    FTable.NombreSupprimes = 0;
    ActualiserListe();
}

// Neither button calls this: the caller does so once the dialog has ended with 1.
void TFicheListeTokenVOR::Appliquer()
{
    if (FGestionnaire) FGestionnaire->Appliquer(FTable.Table());
}

// Trier comes first, since the number of lines is taken from the index it rebuilds.
void TFicheListeTokenVOR::ActualiserListe()
{
    FTable.Trier();
    ListeTokenVOR->AffecterNombreLignes(FTable.Index().size(), 0, 0);
    ListeTokenVOR->Invalidate();
    // Cancelling is offered only once something has changed.
    BtnAnnuler->setEnabled(FTable.NombreModifies + FTable.NombreSupprimes > 0);
}

// All the positions are collected before the table or the selection is changed.
void TFicheListeTokenVOR::SupprimerSelection()
{
    QList<int32_t> positions;
    const int32_t fixes = ListeTokenVOR->GetFixedRows();
    const TypeEnsemble<uint32_t> lignes = ListeTokenVOR->GetLignesSelectionnees();
    // From list rows to index positions: with one title row, row 3 becomes 2.
    for (int32_t i = 0; i < int32_t(lignes.Count()); ++i) positions.append(int32_t(lignes[i]) - fixes);
    FTable.SupprimerTokens(positions);
    // The selected row numbers would otherwise point to the rows that move up.
    ListeTokenVOR->ViderSelection();
    ActualiserListe();
}

// An unknown name changes nothing. Any direction that is not negative, 0 included, means
// ascending.
void TFicheListeTokenVOR::TrierSur(const QString& ANomColonne, int8_t ASens)
{
    for (uint8_t i = 0; i < 4; ++i)
        if (ANomColonne == QLatin1String(NomsColonnes[i])) {
            FTable.ColonneTri = i;
            FTable.SensTri = ASens < 0 ? -1 : 1;
            ActualiserListe();
            return;
        }
}

void TFicheListeTokenVOR::ListeTokenVORSurTrierColonnes()
{
    TCurseurTri* curseur = ListeTokenVOR->CurseurTri(1);
    // Without a sort cursor the order is ascending.
    TrierSur(ListeTokenVOR->GetNomColonneTri(1), curseur ? curseur->SensTri() : 1);
}

void TFicheListeTokenVOR::BtnValiderClick(QObject*)
{
    // The result 1 tells the caller to apply the table.
    done(1);
}

void TFicheListeTokenVOR::BtnAnnulerClick(QObject*)
{
    done(2);
}
