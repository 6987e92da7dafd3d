/*
 * Shows the content of a list's record table in a window, for inspection beside that list. The
 * factory gets the table from the calling list and creates the window, whose constructor copies
 * every article into a table of texts before it builds the columns that read from it. Sorting,
 * searching and drawing then work on that copy, so later changes to the source do not appear. Each
 * row has two numbers: its own in the copy, and FNumeroDebug, the article's number in the source,
 * which is the one exchanged with the calling list in both directions.
 */
#include "diagnostics/VWXiOverview.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Comparaisons.h"
#include "database/DbgXi.h"
#include "database/XiClientServeur.h"

#include <QDateTime>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(SPasDInterfaceurListe, "La table d'affichage de cette liste n'implémente pas IInterfaceurListe");
VW_RESOURCESTRING(SPasDeGetCustomXi, "La table d'affichage de cette liste n'implemente pas IGetCustomXi");
VW_RESOURCESTRING(SFXiNonAssigne, "Attention ! FXi de l'interfaceur n'est pas assigné !");
VW_RESOURCESTRING(SIndexAffichageRequis,
                  "Il faut déclarer un index affichage (SetChamps ou SetIndexAffichage) pour bénéficier de la résolution numéro/rang");
VW_RESOURCESTRING(SArticleNonVisible, "L'article n'est pas visible dans la liste");

namespace {

const QString TextePasDIndex = QStringLiteral(
    "Il n'y a aucun index affichage défini dans la TXiTableAffListe : utiliser SetChamps ou SetIndexAffichage depuis la "
    "table pour en déclarer un.\r\n\r\nLa liste se sert de l'index affichage pour\r\n- résoudre les rangs/numéros\r\n- "
    "translater la sélection sur changement de tri\r\n- fiabiliser la sélection sur des opérations de stats/export/recherche"
    "\r\n- proposer des commandes de clavier plus précises");
const QString TitreRechercher = QStringLiteral("Rechercher et trouver dans liste appelante");
constexpr int32_t HauteurMax = 700;
constexpr int32_t LargeurMax = 900;

// Compares rather than subtracts, so that distant values cannot overflow: 3 and 5 give 0 - 1 = -1.
int32_t SigneXi(int64_t A, int64_t B) { return (A > B) - (A < B); }

// A text as the date-time the table wrote; 0 when it does not read.
double LireDateHeure(const QString& ATexte)
{
    // A plain number is taken as it stands, as a count of days; only a text that is not a number
    // is tried as a written date.
    bool ok = false;
    const double d = ATexte.toDouble(&ok);
    if (ok) return d;
    const QDateTime t = QDateTime::fromString(ATexte, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!t.isValid()) return 0;
    // Milliseconds since 30/12/1899 turned into days, with the time of day as the fraction:
    // 31/12/1899 12:00:00 gives 1.5. Midnight of 30/12/1899 itself gives 0, the same as an
    // unreadable text.
    return double(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(t)) / 86400000.0;
}

// The field types a date column is recognised by, from their declared names.
TypeDateColonne GenreDate(const TInfoChamp* AChamp)
{
    // Without type information the column is no date, and ComparerColonne falls back on its
    // declared kind.
    if (!AChamp || !AChamp->FTypeInfo) return TypeDateColonne::tdcAucun;
    const QString nom = QString::fromUtf8(AChamp->FTypeInfo->Nom);
    if (nom == QLatin1String("TDateTime")) return TypeDateColonne::tdcDateTime;
    if (nom == QLatin1String("TDate")) return TypeDateColonne::tdcDate;
    if (nom == QLatin1String("TTime")) return TypeDateColonne::tdcTime;
    return TypeDateColonne::tdcAucun;
}

} // namespace

// ---- The rows -----------------------------------------------------------------------------------

TTableAffDebug::TTableAffDebug(const TCustomXi* AXi)
    : TTableAff<TypeAffDebug>(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(),
                              QStringList{QStringLiteral("FNumeroDebug")})
{
    const QStringList descriptions = TDbgXi::NomsChamps(AXi);
    const TInfosChamps* infos = AXi ? AXi->GetInfosChamps() : nullptr;
    FNombreColonnes = int32_t(descriptions.size());
    for (int32_t j = 0; j < FNombreColonnes; ++j) {
        // A description is words separated by spaces: the first is the field's name, the fourth
        // its kind. A missing word reads as an empty text through value().
        const QStringList parties = descriptions[j].split(u' ');
        const QString nom = parties.value(0);
        const QString genre = parties.value(3);
        FNomsColonnes.append(nom);
        FHintsColonnes.append(Format(QStringLiteral("%s est de type %s"), nom, genre));
        FTypesColonnes.append(genre);
        FIndexColonnes.insert(nom, j);
        // Column 0 holds the article's number and is no field of the record, so it is never looked
        // up as a date.
        FGenresDates.append(j == 0 || !infos ? TypeDateColonne::tdcAucun : GenreDate(infos->GetInfoChamp(nom)));
    }
    const TArray<uint32_t> numeros = AXi ? AXi->GetNumerosArticles() : TArray<uint32_t>();
    QList<uint32_t> liste;
    for (uint32_t n : numeros.Vue()) liste.append(n);
    const QStringList textes = TDbgXi::ContenuArticles(AXi, std::span<const uint32_t>(liste.constData(), size_t(liste.size())));
    // The texts come as one flat list, row after row: with 5 columns, row 2 takes texts 10 to 14.
    // An incomplete last row is left out. The test on FNombreColonnes also ends the loop when
    // there are no columns, as 0 <= size would hold for ever.
    for (qsizetype a = 0; FNombreColonnes > 0 && (a + 1) * FNombreColonnes <= textes.size(); ++a) {
        TypeAffDebug ligne;
        ligne.ValeurChamps = textes.mid(a * FNombreColonnes, FNombreColonnes);
        ligne.FNumeroDebug = ligne.ValeurChamps.value(0).toUInt();
        // A date-time that reads as 0 is shown as an empty cell; the loop starts at 1 because
        // column 0 is the number.
        for (int32_t j = 1; j < FNombreColonnes; ++j)
            if (FGenresDates[j] == TypeDateColonne::tdcDateTime && LireDateHeure(ligne.ValeurChamps[j]) == 0)
                ligne.ValeurChamps[j].clear();
        Xi()->CreerArticle(ligne);
    }
    MajVisibilitesEtTri();
}

QString TTableAffDebug::GetTexteCellule(int32_t ACol, int32_t ARow, uint32_t& ANumero) const
{
    ANumero = 0;
    TypeAffDebug ligne;
    // The row's own number in this table serves to read it; the caller receives FNumeroDebug, the
    // article's number in the source.
    const uint32_t n = LigneEnNumero(ARow);
    if (n == 0 || ACol < 0 || ACol >= FNombreColonnes || !Xi()->LireArticle(n, ligne)) return {};
    ANumero = ligne.FNumeroDebug;
    return ligne.ValeurChamps.value(ACol);
}

void TTableAffDebug::SetColonneTri(int32_t AColonne)
{
    FColonneTri = AColonne;
    // The order depends on FColonneTri, which the index cannot see changing, so it has to be
    // recomputed after the assignment.
    if (IChampTri* c = Xi()->GetIndexAffichage()) c->Recalculer();
}

int32_t TTableAffDebug::LigneDeNumero(uint32_t ANumeroDebug) const
{
    // A key with only FNumeroDebug filled is enough, since the constructor declares an index on
    // that field. The loop returns at the first match, and falls through to -1 when there is none.
    TypeAffDebug cle;
    cle.FNumeroDebug = ANumeroDebug;
    const TArray<uint32_t> articles = IndexRef()->GetNumeros(cle, 0);
    for (uint32_t a : articles.Vue()) return NumeroEnLigne(a);
    return -1;
}

// Cells are stored as text and converted back here according to the column. As texts "10" would
// come before "9"; in a tkInteger column they compare as 10 and 9. Date columns are settled first,
// then the numeric kinds, and all the rest compares as text without regard to case.
int32_t TTableAffDebug::ComparerColonne(const TypeAffDebug& A, const TypeAffDebug& B, int32_t AColonne) const
{
    const QString a = A.ValeurChamps.value(AColonne);
    const QString b = B.ValeurChamps.value(AColonne);
    int32_t r = 0;
    switch (FGenresDates.value(AColonne, TypeDateColonne::tdcAucun)) {
    case TypeDateColonne::tdcDate: ComparerDates(LireDateHeure(a), LireDateHeure(b), r); return r;
    case TypeDateColonne::tdcTime: ComparerHeures(LireDateHeure(a), LireDateHeure(b), r); return r;
    case TypeDateColonne::tdcDateTime: {
        const double x = LireDateHeure(a), y = LireDateHeure(b);
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case TypeDateColonne::tdcAucun: break;
    }
    const QString& genre = FTypesColonnes.value(AColonne);
    if (genre == QLatin1String("tkInteger")) return SigneXi(a.toInt(), b.toInt());
    if (genre == QLatin1String("tkInt64")) return SigneXi(a.toLongLong(), b.toLongLong());
    if (genre == QLatin1String("tkFloat")) {
        ComparerReelsOrdreTotal(a.toDouble(), b.toDouble(), r);
        return r;
    }
    ComparerChainesSansCasse(a, b, r);
    return SigneXi(r, 0);
}

int32_t TTableAffDebug::ComparerPourTri(const TypeAffDebug& A, const TypeAffDebug& B)
{
    // With no sort column (-1) the rows stay in article order. A negative list indicator reverses
    // the column's result only: values 5, 5, 9 in articles 1, 2, 3 come out descending as 3, 1, 2.
    if (FColonneTri >= 0) {
        const int32_t r = ComparerColonne(A, B, FColonneTri);
        if (r != 0) return Xi()->LireIndicateurListe(1) < 0 ? -r : r;
    }
    // equal values keep the article order whatever the direction
    return SigneXi(A.FNumeroDebug, B.FNumeroDebug);
}

int32_t TTableAffDebug::Rechercher(const QString& ATexte)
{
    const int32_t nombre = IndexTri() ? IndexTri()->Nombre() : 0;
    if (nombre == 0) return -1;
    // before any sort the typed text is looked for among the article numbers
    const int32_t colonne = FColonneTri >= 0 ? FColonneTri : 0;
    TypeAffDebug cle;
    // The key needs an entry for every column before one of them can be assigned by index.
    for (int32_t j = 0; j < FNombreColonnes; ++j) cle.ValeurChamps.append(QString());
    cle.ValeurChamps[colonne] = ATexte;
    // The direction counts only when a column is sorted; otherwise the rows run by ascending
    // number. It must agree with ComparerPourTri, or the halving below would go the wrong way.
    const int8_t sens = Xi()->LireIndicateurListe(1) < 0 && FColonneTri >= 0 ? -1 : 1;
    // the rows are in order: the first not before the key, by halves
    int32_t bas = 0, haut = nombre;
    // Everything before bas is ordered before the key, and everything from haut on is not. In an
    // integer column 2, 4, 6, 8 with 5 typed: row 2 (6) brings haut to 2, row 0 + 2 halved (4)
    // brings bas to 2, and row 2 is returned. With 9 typed bas reaches 4, which the final min
    // brings back to row 3.
    while (bas < haut) {
        const int32_t milieu = (bas + haut) / 2;
        const TypeAffDebug ligne = Xi()->GetContenu(LigneEnNumero(milieu));
        if (sens * ComparerColonne(ligne, cle, colonne) < 0) bas = milieu + 1;
        else haut = milieu;
    }
    return std::min(bas, nombre - 1);
}

// ---- The columns --------------------------------------------------------------------------------

TInfoColonneDebug::TInfoColonneDebug(TTableAffDebug* ATable, int32_t AColonne, IInterfaceurListe* AAppelant)
    : TInfoColonne(ATable->NomsColonnes().value(AColonne), 100, ATable->HintsColonnes().value(AColonne)),
      FTableAffichage(ATable), FColonne(AColonne), FInterfaceurAppelant(AAppelant)
{
    TitreCourt = TitreLong = Nom;
    ToujoursVisible = Nom == QLatin1String("_Numero");
    NombreMinChar = 12;
    Autorisee = true;
}

void TInfoColonneDebug::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    TVelloriaListe* grille = Liste();
    if (!grille) return;
    uint32_t numero = 0;
    // ARow counts the grid's fixed rows while the table counts from 0: with one fixed row, grid
    // row 1 is table row 0.
    const QString texte = FTableAffichage->GetTexteCellule(FColonne, ARow - grille->FixedRows(), numero);
    TypeInfoCumul cumul;
    TRect r;
    // a group row of the calling list looks like one here
    if (FInterfaceurAppelant && numero != 0 && FInterfaceurAppelant->GetInfosCumul(numero, cumul))
        grille->Dessin().DrawStdCumul(r, ARect, texte, AState, cumul.FLevel, cumul.FLevelMax, TAlignment::taLeftJustify, {},
                                      clBlack);
    else
        grille->Dessin().DrawStdCell(r, ARect, texte, AState, TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                                     TVerticalAlignment::taVerticalCenter, -1);
}

// ---- The window ---------------------------------------------------------------------------------

QPoint& TXiOverview::PositionMemorisee()
{
    // One value shared by all the overviews of the run: the constructor reads it and the
    // destructor writes it.
    static QPoint p(-65535, -65535);
    return p;
}

TXiOverview::TXiOverview(QObject* AOwner, QPoint APosition, const TCustomXi* AXi, IInterfaceurListe* AInterfaceurAppelant,
                         IHandlerEventFicheVisuTableAff* AHandler, TVWSkinData* ASkinData, bool AAvecRecherche)
    : TAvecInterfaces<TVWSkinForm, IFicheVisuTableAff>(AOwner, 1), FTableAff(NewObject<TTableAffDebug>(AXi)),
      FInterfaceurAppelant(AInterfaceurAppelant)
{
    setObjectName(QStringLiteral("XiOverview"));
    setWindowTitle(QStringLiteral("Contenu de la table xi"));
    if (ASkinData) SetVWSkinData(ASkinData);
    SetResizeable(true);
    SetKeyPreview(true);
    setMinimumSize(100, 100);
    resize(622, 458);
    // Only the first overview takes the caller's point; later ones reopen where the last one
    // closed.
    if (PositionMemorisee() == QPoint(-65535, -65535)) PositionMemorisee() = APosition;
    SetPosition(TPosition::poDesigned);
    MemoriserPosition(PositionMemorisee());
    move(PositionMemorisee());

    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    FListeValeurs = new TVWSkinListe(Contenu());
    FListeValeurs->setObjectName(QStringLiteral("ListeValeurs"));
    FListeValeurs->SetNombreTris(1);
    FListeValeurs->SetAvecBouton(TypeBoutonInterne::bCle, true);
    FListeValeurs->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    FListeValeurs->SetAvecBouton(TypeBoutonInterne::bVisuTableAff, false);
    colonne->addWidget(FListeValeurs, 1);
    FLBlPasDIndex = new TVWLabel(Contenu());
    FLBlPasDIndex->setObjectName(QStringLiteral("LBlPasDIndex"));
    FLBlPasDIndex->SetWordWrap(true);
    FLBlPasDIndex->SetCaption(TextePasDIndex);
    colonne->addWidget(FLBlPasDIndex);
    // The label's visibility doubles as a state: TrouverDansListe reads it to know that the
    // calling list has no index, so hiding it for another reason would change that command.
    FLBlPasDIndex->setVisible(!AInterfaceurAppelant || !AInterfaceurAppelant->GetIndexTri());

    for (int32_t j = 0; j < FTableAff->NombreColonnes(); ++j)
        FListeValeurs->AjouterColonne(new TInfoColonneDebug(FTableAff.get(), j, AInterfaceurAppelant));
    FListeValeurs->AppliquerColonnes();
    FListeValeurs->SetInterfaceurListe(FTableAff->GetInterfaceurListe());
    FListeValeurs->AffecterNombreLignes(FTableAff->IndexTri() ? FTableAff->IndexTri()->Nombre() : 0, 0, 0);
    // The list shows its sort on the first column, but the handler is set only afterwards and
    // FColonneTri is still -1. The rows therefore start in article order, and typed text is looked
    // for in column 0.
    if (!FTableAff->NomsColonnes().isEmpty()) SetNomColonneTri(FListeValeurs, 1, FTableAff->NomsColonnes().first());
    FListeValeurs->SurTrierColonnes = [this](QObject*, const QList<int32_t>&) { Trier(); };
    FListeValeurs->SurParseur = [this](QObject*, const QString& ATexte) { return FTableAff->Rechercher(ATexte); };
    FListeValeurs->OnColWidthsChanged = nullptr;
    if (AAvecRecherche) {
        // The handler is kept only along with the menu command that uses it; without the search
        // option both stay empty.
        FHandlerEvent = RefPtr<IHandlerEventFicheVisuTableAff>(AHandler);
        TVWPopupMenu* menu = FListeValeurs->GetMenuPopup();
        FMenuListeOrigine = menu->addAction(TitreRechercher);
        QObject::connect(FMenuListeOrigine, &QAction::triggered, this, [this] { TrouverDansListe(); });
        // aboutToShow comes before the menu is displayed, so the command's visibility follows the
        // selection of that moment.
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { PreparerMenu(); });
    }
}

TXiOverview::~TXiOverview()
{
    PositionMemorisee() = pos();
}

void TXiOverview::AvantAffichage()
{
    inherited::AvantAffichage();
    // The size is computed for the first display only; later ones keep whatever size the window
    // has by then.
    if (FDimensionnee) return;
    FDimensionnee = true;
    int64_t hauteur = FListeValeurs->GetHauteurIdeale();
    // isHidden tells whether the label was explicitly hidden. isVisible would be false here in any
    // case while the window itself is not shown yet.
    if (!FLBlPasDIndex->isHidden()) hauteur += FLBlPasDIndex->heightForWidth(std::min(LargeurMax, width()));
    const int32_t largeur = std::min(LargeurMax, FListeValeurs->GetLargeurIdeale());
    // Bounded above first, then below by the minimum size: an ideal 1200 by 300 gives 900 by 300.
    // The height is cut to 700 while still 64 bits wide, before the conversion to int32_t.
    resize(std::max(largeur, minimumWidth()), std::max(int32_t(std::min<int64_t>(HauteurMax, hauteur)), minimumHeight()));
}

void TXiOverview::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    AllerA(PositionMemorisee());
}

void TXiOverview::Trier()
{
    // A name that is no column gives -1, which puts the rows back in article order.
    FTableAff->SetColonneTri(FTableAff->IndexColonne(FListeValeurs->GetNomColonneTri(1)));
    FListeValeurs->Invalidate();
}

void TXiOverview::SelectionCourante(uint32_t ANumero)
{
    const int32_t ligne = FTableAff->LigneDeNumero(ANumero);
    // An article that has no row here leaves the present selection untouched.
    if (ligne < 0) return;
    const bool ouvert = FListeValeurs->BeginUpdate();
    FListeValeurs->ViderSelection();
    // Rows count from 0 in the table and from 1 in the list, hence the + 1; PreparerMenu does the
    // reverse.
    FListeValeurs->SelectionnerLigne(ligne + 1);
    FListeValeurs->RendreSelectionVisible();
    // EndUpdate is called only if BeginUpdate returned true here, so that the two calls stay
    // paired.
    if (ouvert) FListeValeurs->EndUpdate();
}

void TXiOverview::PreparerMenu()
{
    // Cleared first, so that a menu opened with no row selected hides the command instead of
    // keeping the previous article.
    FNumeroPopup = 0;
    if (FListeValeurs->GetNombreLignesSelectionnees() > 0) {
        TypeAffDebug ligne;
        const uint32_t n = FTableAff->LigneEnNumero(int32_t(FListeValeurs->GetLigneSelectionnee(1)) - 1);
        if (n != 0 && FTableAff->Xi()->LireArticle(n, ligne)) FNumeroPopup = ligne.FNumeroDebug;
    }
    if (FMenuListeOrigine) FMenuListeOrigine->setVisible(FNumeroPopup != 0);
}

void TXiOverview::TrouverDansListe()
{
    if (!FLBlPasDIndex->isHidden()) {
        MessageInformationSansTitre(LoadResString(SIndexAffichageRequis));
        return;
    }
    // The message appears both when there is no handler and when the handler answers that it did
    // not choose the article.
    if (!FHandlerEvent || !FHandlerEvent->ArticleChoisi(FNumeroPopup)) MessageInformationSansTitre(LoadResString(SArticleNonVisible));
}

// ---- The factory --------------------------------------------------------------------------------

RefPtr<IFicheVisuTableAff> TInstanciateurVisualisateurTableAffXi::CreerFicheVisuTableAff(
    QWidget* APanneau, QPoint AEcran, IInterfaceurListe* ASource, IHandlerEventFicheVisuTableAff* AHandler,
    TVWSkinData* ASkinData, bool AOption)
{
    if (!ASource) {
        MessageInformationSansTitre(LoadResString(SPasDInterfaceurListe));
        return {};
    }
    const RefPtr<IGetCustomXi> table = Interroger<IGetCustomXi>(ASource);
    if (!table) {
        MessageInformationSansTitre(LoadResString(SPasDeGetCustomXi));
        return {};
    }
    TCustomXi* xi = table->GetCustomXi();
    if (!xi) {
        MessageInformationSansTitre(LoadResString(SFXiNonAssigne));
        return {};
    }
    QWidget* fiche = APanneau ? APanneau->window() : nullptr;
    // window() returns the widget itself when the panel is already a top-level one; the overview
    // then gets no owner.
    if (fiche == APanneau) fiche = nullptr;
    // AOption decides two things: passed as AAvecRecherche it adds the search command, and below
    // it makes the window non-modal. The command thus exists only where the calling list can be
    // used at the same time.
    auto* overview = CreerFiche<TXiOverview>(fiche, AEcran, xi, ASource, AHandler, ASkinData, AOption);
    const RefPtr<IFicheVisuTableAff> r(static_cast<IFicheVisuTableAff*>(overview));
    if (AOption) {
        overview->setModal(false);
        overview->show();
    } else {
        // the choice list of a modal dialog: the overview waits too
        overview->exec();
    }
    return r;
}
