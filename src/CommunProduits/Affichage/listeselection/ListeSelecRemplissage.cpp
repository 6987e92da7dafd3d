// Attaching a content, columns and title rows, filling, checks and choices of the selection list.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/listsupport/InterfaceurListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "core/text/Comparaisons.h"

#include <exception>
#include <limits>

// Binds a content object to a selection list, defines its columns and title rows, and keeps the
// user's choice as two sets of line numbers, the added and the removed, measured against each
// line's initial check state. Attaching, sorting, refreshing and validating hand copies of the two
// sets to the content, whose Remplir returns true on failure, and write them back on success.
// Check changes go through ApresModificationSelection, which lets the content adjust the sets,
// mirrors them in the grid and notifies the container. A true result means that a refill is
// wanted, and TLotCoches groups such follow-ups. Content columns, list columns, content lines and
// grid ranks are numbered differently, so the conversion methods must be used between them.
VW_RESOURCESTRING(SDefinitionColonnesIncoherente,
                  "Définition des colonnes incohérente : %d colonnes, %d largeurs et %d titres.");

namespace {

// The check column is found again by this name. Titles given to DefinirColonnes also become column
// names, so a content column with this title would be taken for the check column and
// CreerColonneCoche would return early.
const QString NomColonneCoche = QStringLiteral("Check");

TypeLignesSelec VersListe(const TEnsembleLignes& AEnsemble)
{
    return TypeLignesSelec(AEnsemble.Vue().begin(), AEnsemble.Vue().end());
}

// Sorts and removes duplicates, so a content may return its lines in any order and more than once:
// {5, 2, 5} is stored as {2, 5}.
TypeEnsemble<int32_t> VersEnsemble(const TypeLignesSelec& ALignes)
{
    TypeEnsemble<int32_t> e;
    e.AssignBySortAndDedup(std::span<const int32_t>(ALignes.constData(), size_t(ALignes.size())));
    return e;
}

}   // namespace

// ---------------------------------------------------------------- attachment

void TListeSelec::AttacherA(TContenuSelec* AContenu)
{
    // Attaching the same content again must not append the list a second time to FListesAttachees.
    // The two sides change together: the former content forgets the list before the new one
    // records it.
    if (FContenu == AContenu) return;
    if (FContenu) FContenu->FListesAttachees.removeAll(this);
    FContenu = AContenu;
    if (FContenu) FContenu->FListesAttachees.append(this);
}

void TListeSelec::ContenuDetruit(TContenuSelec* AContenu)
{
    // A content other than the current one is ignored. Otherwise DetacherContenu takes this list
    // out of the content's FListesAttachees, so code that walks that container while calling here
    // must walk a copy of it.
    if (FContenu != AContenu) return;
    DetacherContenu();
}

void TListeSelec::PreparerListe()
{
    // Without a content the pointer stays null, and the list is given a null row interface in
    // place of the former one.
    RefPtr<IInterfaceurListe> interfaceur;
    if (FContenu) FContenu->GetInterfaceurListe(interfaceur);
    ListeChoix->SetInterfaceurListe(interfaceur.Get());
    ListeChoix->SetFixedRows(int32_t(FInfosColonnes.TaillesLignesTitre.size()));
    // Columns are hidden by name, so they must already have been created when this runs.
    for (const int32_t c : FInfosColonnes.ColonnesCachees.Vue()) ListeChoix->SetColonneAffichee(GetNomColonne(c), false);
}

bool TListeSelec::SetContenu(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions)
{
    // 1, 2
    SetOptions(AOptions);
    // The column state is saved while the former content is still attached and its columns still
    // exist; the lines below empty and rebuild them.
    if (FContenu) SauverColonnes();
    // A null AContenu counts as a change too: labels and columns are reset before the method ends
    // with false.
    if (FContenu && AContenu != FContenu) {
        ReinitialiserLibelles();
        ListeChoix->ViderColonnes();
        CreerColonnes();
    }
    // 3
    AttacherA(AContenu);
    PreparerListe();
    if (FContenu) FContenu->SurAttachementListe(this);
    if (!FContenu) return false;
    // 4
    TypeLignesSelec ajoutees, retirees;
    // The sort comes before Remplir, so that the line numbers received below already follow the
    // sorted order.
    if (FColonneTri1 >= 0) FContenu->Trier(nullptr, FColonneTri1, FColonneTri2);
    // 5
    int32_t n = FNbLignes;
    // Remplir returns true on failure, hence the negation. The line count and both lists are
    // passed by reference and are stored only on success; after a failure the content stays
    // attached but the former count and choices remain.
    const bool rempli = !FContenu->Remplir(this, ajoutees, retirees, n, false);
    // 6
    if (rempli) {
        // A content may give a negative count; it is held as zero so that the loops up to
        // FNbLignes and the row count stay valid.
        FNbLignes = std::max(n, 0);
        FLignesAjoutees = VersEnsemble(ajoutees);
        FLignesRetirees = VersEnsemble(retirees);
        InitialiserListe();
        AppliquerColonnesTri();
    }
    return rempli;
}

void TListeSelec::SetContenuSimple(TContenuSelec* AContenu, int32_t ANbLignes, int32_t ALigneInitiale,
                                   TypeOptionsListeSelec AOptions, int32_t ALargeur)
{
    // Unlike SetContenu, this path never calls Remplir: the caller supplies the line count, and
    // the choice is reduced to at most one initial line. A negative ALigneInitiale leaves it
    // empty.
    if (FContenu) SauverColonnes();
    AOptions.Exclure(TypeOptionListeSelec::cSelecAvecMultiSelection);
    AOptions.Exclure(TypeOptionListeSelec::cSelecAvecCheck);
    SetOptions(AOptions);
    FNbLignes = std::max(ANbLignes, 0);
    FLignesAjoutees.Clear();
    if (ALigneInitiale >= 0) FLignesAjoutees.Add(ALigneInitiale);
    FLignesRetirees.Clear();
    AttacherA(AContenu);
    // the width serves a single-column list only
    if (ALargeur > 0 && GetNbColonnesVisibles() <= 1)
        DefinirColonnes({0}, {(ALargeur - GetLargeurHorsColonnes()) / ScaleSelonDPI(1)}, {}, {});
    PreparerListe();
    if (FContenu) FContenu->SurAttachementListe(this);
    InitialiserListe();
}

void TListeSelec::SetContenuStrings(TContenuSelec* AContenu, int32_t ANbLignes, const TypeLignesSelec& ALignes,
                                    TypeOptionsListeSelec AOptions, int32_t ALargeur)
{
    using O = TypeOptionListeSelec;
    if (FContenu) SauverColonnes();
    // With check boxes the choice shows in the boxes, so selection colouring is turned off.
    // Otherwise multiple selection with colouring is forced, unless the list is at this moment a
    // check list that also keeps a separate selection. That test reads the state before SetOptions
    // replaces the options.
    if (AOptions.Contient(O::cSelecAvecCheck)) {
        AOptions.Inclure(O::cSelecSansColorierSelection);
    } else if (!(EstListeAvecCoche() && FCocheAvecSelection)) {
        AOptions.Inclure(O::cSelecAvecMultiSelection);
        AOptions.Exclure(O::cSelecSansColorierSelection);
    }
    SetOptions(AOptions);
    FNbLignes = std::max(ANbLignes, 0);
    FLignesAjoutees = VersEnsemble(ALignes);
    FLignesRetirees.Clear();
    AttacherA(AContenu);
    // ALargeur is in pixels while DefinirColonnes expects unscaled widths and scales them itself,
    // hence the division. If ScaleSelonDPI(1) is 2, 300 pixels are passed as 150.
    DefinirColonnes({0}, {ALargeur / ScaleSelonDPI(1)}, {}, {});
    PreparerListe();
    if (FContenu) FContenu->SurAttachementListe(this);
    InitialiserListe();
}

TContenuSelec* TListeSelec::DetacherContenu()
{
    // The former content is returned, not destroyed, and null is returned when there was none.
    // What becomes of it is up to the caller.
    TContenuSelec* ancien = FContenu;
    if (ancien) {
        // The callbacks are cut first, while the list can still reach the interface; once it is
        // set to null below there is no way back to it from here.
        if (IInterfaceurListe* i = ListeChoix->GetInterfaceurListe()) {
            i->SetSurModification(nullptr);
            i->SetSurLiberation(nullptr);
        }
        // the row interface may go with its content
        ListeChoix->SetInterfaceurListe(nullptr);
        ancien->FListesAttachees.removeAll(this);
    }
    FContenu = nullptr;
    return ancien;
}

// ---------------------------------------------------------------- columns

void TListeSelec::DefinirColonnes(const QList<int32_t>& AColonnes, const QList<int32_t>& ALargeurs,
                                  const QList<int32_t>& AColonnesCachees, const QStringList& ATitres)
{
    // The sizes are checked before anything is changed, so the exception leaves the former columns
    // intact. An empty title list is accepted and means generated names.
    if (ALargeurs.size() != AColonnes.size() || (!ATitres.isEmpty() && ATitres.size() != AColonnes.size()))
        throw EArgumentException(Format(LoadResString(SDefinitionColonnesIncoherente),
                                        {int32_t(AColonnes.size()), int32_t(ALargeurs.size()), int32_t(ATitres.size())}));
    // 1
    if (FListeInitialisee) SauverColonnes();
    // 2
    auto& ic = FInfosColonnes;
    ic.RangsColonnes = AColonnes;
    // The visible columns keep the order of AColonnes, since positions in this list are what the
    // coordinate conversions return. With columns {4, 7, 2} and 7 hidden, column 2 is at position
    // 1.
    ic.RangsColonnesVisibles.clear();
    for (const int32_t c : AColonnes)
        if (!AColonnesCachees.contains(c)) ic.RangsColonnesVisibles.append(c);
    ic.LargeursInitialesColonnes.clear();
    ic.LargeursColonnes.clear();
    ic.NomInterneColonnes.clear();
    // 3
    int32_t derniere = -1;
    for (int32_t i = 0; i < AColonnes.size(); ++i) {
        const int32_t c = AColonnes[i];
        int32_t w = ALargeurs[i];
        // The minimum applies to the absolute width, keeping the sign, and zero is left alone.
        // With a minimum of 20, 5 becomes 20, -5 becomes -20 and 0 stays 0.
        if (w != 0 && std::abs(w) < FLargeurColonneMin) w = w < 0 ? -FLargeurColonneMin : FLargeurColonneMin;
        ic.LargeursInitialesColonnes[c] = w;
        ic.LargeursColonnes[c] = ScaleSelonDPI(w);
        // The title doubles as the internal name under which the grid knows the column. Titles
        // should therefore be distinct, as GetColonneDeTitre returns a single column for a name.
        ic.NomInterneColonnes[c] = ATitres.isEmpty() ? ClassName() + u'_' + QString::number(c) : ATitres[i];
        // A negative width marks a column that must not be stretched; only its absolute value
        // reaches the grid in CreerColonnes.
        if (w > 0) derniere = c;
    }
    // 4
    if (derniere >= 0) {
        const int32_t ideale = GetLargeurIdeale();
        // The last stretchable column takes up the missing width. With a minimum of 400 and an
        // ideal width of 340, it gains 60 pixels. The initial width is left unchanged, so the gain
        // affects the current width only.
        if (ideale < minimumWidth()) ic.LargeursColonnes[derniere] += minimumWidth() - ideale;
    }
    // 5
    int32_t drapeaux = 0;
    if (AvecTri() && !ic.RangsColonnes.isEmpty()) {
        // A first sort column that is no longer visible falls back on the first defined column,
        // and a second one in the same case must not end up equal to it. With columns {4, 7} and
        // sorts 9 and 8, the result is 4 then 7. The bits 2 and 4 record which level was replaced.
        if (!EstColonneVisible(FColonneTri1)) {
            FColonneTri1 = ic.RangsColonnes[0];
            drapeaux |= 2;
            if (FColonneTri2 >= 0 && !EstColonneVisible(FColonneTri2)) {
                FColonneTri2 = ic.RangsColonnes[0];
                if (FColonneTri2 == FColonneTri1) FColonneTri2 = ic.RangsColonnes.size() > 1 ? ic.RangsColonnes[1] : -1;
                drapeaux |= 4;
            }
        }
    }
    // 6
    CreerColonnes();
    // 7
    if (FListeInitialisee) {
        // CreerColonnes has emptied every column, the check column included, so it has to be put
        // back before the size is adjusted.
        if (EstListeAvecCoche()) CreerColonneCoche();
        AjusterTaille();
    } else {
        resize(GetLargeurIdeale(), height());
    }
    // 8
    if (FListeInitialisee) {
        ChargerColonnes();
        // The sort is replayed last, once the columns exist and their saved state is loaded,
        // because it looks the columns up by name and rank and then refills the list.
        if (AvecTri() && drapeaux != 0) SurChangementTriListe(ListeChoix, drapeaux);
    }
}

void TListeSelec::CreerColonnes()
{
    // The sort column names are read before ViderColonnes and put back on the cursors once the
    // columns exist again.
    const QString tri1 = ListeChoix->GetNomColonneTri(1), tri2 = ListeChoix->GetNomColonneTri(2);
    const bool crochet = ListeChoix->BeginUpdate();
    ListeChoix->ViderColonnes();
    for (const int32_t c : FInfosColonnes.RangsColonnes) {
        const QString nom = GetNomColonne(c);
        // The column object receives the unscaled width, while SetLargeurColonne below receives
        // the one already scaled for the screen.
        auto* colonne = new TInfoColonneListeSelec(this, nom, c, std::abs(FInfosColonnes.LargeursInitialesColonnes.value(c)),
                                                   FColonnesEditables.contains(c));
        ListeChoix->AjouterColonne(colonne);
        ListeChoix->SetLargeurColonne(nom, std::abs(FInfosColonnes.LargeursColonnes.value(c)));
        // A column can be hidden in two ways: left out of the visible ones by DefinirColonnes, or
        // listed in ColonnesCachees. Either is enough.
        if (!FInfosColonnes.RangsColonnesVisibles.contains(c) || FInfosColonnes.ColonnesCachees.Contains(c))
            ListeChoix->SetColonneAffichee(nom, false);
    }
    // EndUpdate is called only if BeginUpdate returned true.
    if (crochet) ListeChoix->EndUpdate();
    // With the handler removed, restoring the names cannot come back through SurTrierColonnes and
    // start a sort and refill in the middle of the rebuild.
    ListeChoix->SurTrierColonnes = nullptr;
    if (!tri1.isEmpty() && ListeChoix->CurseurTri(1)) ListeChoix->CurseurTri(1)->SetNomColonne(tri1);
    if (!tri2.isEmpty() && ListeChoix->CurseurTri(2)) ListeChoix->CurseurTri(2)->SetNomColonne(tri2);
    ListeChoix->SurTrierColonnes = [this](QObject* s, const QList<int32_t>& n) { SurTrierColonnes(s, n); };
}

void TListeSelec::CreerColonneCoche()
{
    ListeChoix->SetFixedCols(FInfosColonnes.NombreColonnesFixes + 1);
    // An existing check column is kept, which makes the method harmless to call again; only the
    // fixed column count has been refreshed by then.
    if (ListeChoix->GetNumeroColonne(NomColonneCoche) > 0) return;
    auto* coche = new TInfoColonneListeSelec(this, NomColonneCoche, -1, 18, true);
    ListeChoix->AjouterColonne(coche);
    ListeChoix->SetLargeurColonne(NomColonneCoche, ScaleSelonDPI(18));
    ListeChoix->SetRangColonne(NomColonneCoche, 1);
    int32_t rang = 2;
    // The check column takes rank 1, so content columns start at rank 2. SurChangementTriListe
    // subtracts the same offset to get back from a rank to a column.
    for (const int32_t c : FInfosColonnes.RangsColonnes) ListeChoix->SetRangColonne(GetNomColonne(c), rang++);
    ListeChoix->SetFixedCols(FInfosColonnes.NombreColonnesFixes + 1);
}

void TListeSelec::InitialiserColonnesParDefaut()
{
    FInfosColonnes.NbLignesAfficheesMax = 25;
    DefinirLignesTitre({});
    DefinirColonnes({0}, {ListeChoix->width() - GetLargeurHorsColonnes()}, {}, {});
}

void TListeSelec::DefinirLignesTitre(const QList<double>& ATailles)
{
    FInfosColonnes.TaillesLignesTitre = ATailles;
    int32_t n = int32_t(ATailles.size());
    // The row for a new line counts as a fixed row placed after the titles. One title, that row
    // and 10 lines make 12 rows, 2 of them fixed; line -1 then converts to row 1, which is the new
    // line.
    if (FOptions.Contient(TypeOptionListeSelec::cSelecAvecLigneNouveau)) ++n;
    ListeChoix->SetRowCount(n + FNbLignes);
    ListeChoix->SetFixedRows(n);
}

void TListeSelec::DefinirColonnesEditables(const QList<int32_t>& AColonnes, const QList<int32_t>& AColonnesNouveau)
{
    FColonnesEditables = AColonnes;
    FColonnesEditablesNouveau = AColonnesNouveau;
    // Existing columns are updated in place. Those not yet created are skipped, and CreerColonnes
    // reads FColonnesEditables when it builds them.
    for (const int32_t c : AColonnes + AColonnesNouveau)
        if (TAbstractInfoColonne* col = ListeChoix->GetInfoColonneOrdonneeParNom(GetNomColonne(c))) col->SetEditable(true);
}

void TListeSelec::SetLargeurColonne(int32_t AColonne, int32_t ALargeur, bool ACouranteSeulement)
{
    if (!FListeInitialisee) return;
    if (!FInfosColonnes.LargeursInitialesColonnes.contains(AColonne))
        throw EArgumentException(Format(QStringLiteral("Colonne %d non définie."), {AColonne}));
    // The unit depends on the flag. For the current width only, ALargeur is in pixels and is used
    // as it is; otherwise it is an unscaled width that also becomes the initial one. At a scale of
    // 150 %, 100 gives 100 pixels in the first case and 150 in the second.
    if (ACouranteSeulement) {
        FInfosColonnes.LargeursColonnes[AColonne] = ALargeur;
        ListeChoix->SetLargeurColonne(GetNomColonne(AColonne), ALargeur);
    } else {
        FInfosColonnes.LargeursInitialesColonnes[AColonne] = ALargeur;
        FInfosColonnes.LargeursColonnes[AColonne] = ScaleSelonDPI(ALargeur);
        ListeChoix->SetLargeurColonne(GetNomColonne(AColonne), ScaleSelonDPI(ALargeur));
    }
}

void TListeSelec::DefinirColonnesHorsExport(const QList<int32_t>& AColonnes)
{
    // The names are resolved at the time of the call, so the columns must have been defined first
    // when they carry titles.
    QSet<QString> noms;
    for (const int32_t c : AColonnes) noms.insert(GetNomColonne(c));
    ListeChoix->Liste()->ColonnesHorsExport = noms;
}

QString TListeSelec::GetNomColonne(int32_t AColonne) const
{
    // A column without a recorded name still gets the generated form, the same as DefinirColonnes
    // builds when no titles are given.
    const auto it = FInfosColonnes.NomInterneColonnes.constFind(AColonne);
    if (it != FInfosColonnes.NomInterneColonnes.constEnd()) return *it;
    // the declared class name: stable between builds, unlike the compiler's type names
    return ClassName() + u'_' + QString::number(AColonne);
}

int32_t TListeSelec::GetColonneDeTitre(const QString& ATitre) const
{
    for (auto it = FInfosColonnes.NomInterneColonnes.constBegin(); it != FInfosColonnes.NomInterneColonnes.constEnd(); ++it)
        if (it.value() == ATitre) return it.key();
    return -1;
}

// ---------------------------------------------------------------- coordinates

int32_t TListeSelec::GetPositionColonneVisible(int32_t AColonne) const
{
    return int32_t(FInfosColonnes.RangsColonnesVisibles.indexOf(AColonne));
}

int32_t TListeSelec::ColonneContenuEnColonneListe(int32_t AColonne) const
{
    return PositionEnColonneListe(GetPositionColonneVisible(AColonne));
}

int32_t TListeSelec::PositionEnColonneListe(int32_t APosition) const
{
    // The check column occupies list column 0 when present, so visible position 0 becomes list
    // column 1. ColonneListeEnPosition does the reverse.
    return EstListeAvecCoche() ? APosition + 1 : APosition;
}

int32_t TListeSelec::ColonneListeEnPosition(int32_t AColonneListe) const
{
    return EstListeAvecCoche() ? AColonneListe - 1 : AColonneListe;
}

int32_t TListeSelec::ColonneListeEnColonneContenu(int32_t AColonneListe) const
{
    const int32_t p = ColonneListeEnPosition(AColonneListe);
    // The check column gives position -1 and a column past the last visible one gives too large a
    // position; both return -1, meaning that no content column is there.
    if (p < 0 || p >= FInfosColonnes.RangsColonnesVisibles.size()) return -1;
    return FInfosColonnes.RangsColonnesVisibles[p];
}

int32_t TListeSelec::LigneContenuEnLigneListe(int32_t ALigne) const { return ALigne + ListeChoix->GetFixedRows(); }

bool TListeSelec::EstLigneNouveau(int32_t ALigne) const
{
    return ALigne == -1 && FOptions.Contient(TypeOptionListeSelec::cSelecAvecLigneNouveau);
}

bool TListeSelec::EstLigneHorsContenu(int32_t ALigne, bool AAvecLigneNouveau)
{
    // Only the lower bound is tested: -1 is accepted when it stands for the new line. A line
    // beyond the last one is not detected here.
    return ALigne < -1 || (ALigne == -1 && !AAvecLigneNouveau);
}

bool TListeSelec::EstLigneHorsContenu(int32_t ALigne) const
{
    return EstLigneHorsContenu(ALigne, FOptions.Contient(TypeOptionListeSelec::cSelecAvecLigneNouveau));
}

// ---------------------------------------------------------------- sorting

void TListeSelec::DefinirTri(int32_t AColonne1, int32_t, int32_t AColonne2, int32_t)
{
    // The two unnamed parameters have no effect. A negative first column removes the whole sort,
    // even if a second column is given.
    FColonneTri1 = AColonne1;
    FColonneTri2 = -1;
    if (AColonne1 < 0) {
        ListeChoix->SetNombreTris(0);
    } else {
        ListeChoix->ActiverTri(1);
        if (AColonne2 < 0) {
            ListeChoix->SetNombreTris(1);
        } else {
            FColonneTri2 = AColonne2;
            ListeChoix->ActiverTri(2);
            ListeChoix->SetNombreTris(2);
        }
    }
    AppliquerColonnesTri();
    if (FContenu) {
        if (AvecTri()) FContenu->Trier(this, FColonneTri1, FColonneTri2);
        // Sorting renumbers the lines on the content's side, so the list is refilled at once, with
        // the choices handed over to be kept.
        Actualiser(true);
    }
    ListeChoix->SurTrierColonnes = [this](QObject* s, const QList<int32_t>& n) { SurTrierColonnes(s, n); };
}

void TListeSelec::AppliquerColonnesTri()
{
    // The handler is off while the cursors are set: the fields are the source here, and a
    // notification would send the cursor names back into them.
    ListeChoix->SurTrierColonnes = nullptr;
    const int32_t colonnes[2] = {FColonneTri1, FColonneTri2};
    for (int32_t i = 0; i < 2; ++i)
        if (colonnes[i] >= 0 && EstColonneVisible(colonnes[i]) && ListeChoix->CurseurTri(i + 1))
            ListeChoix->CurseurTri(i + 1)->SetNomColonne(GetNomColonne(colonnes[i]));
    ListeChoix->SurTrierColonnes = [this](QObject* s, const QList<int32_t>& n) { SurTrierColonnes(s, n); };
}

void TListeSelec::SurTrierColonnes(QObject* ASender, const QList<int32_t>& ANiveaux)
{
    int32_t drapeaux = 0;
    // Level 1 gives bit 2 and level 2 gives bit 4, so a change of both levels gives 6. Other
    // levels are ignored.
    for (const int32_t n : ANiveaux) drapeaux |= n == 1 ? 2 : (n == 2 ? 4 : 0);
    SurChangementTriListe(ASender, drapeaux);
}

void TListeSelec::SurChangementTriListe(QObject*, int32_t AFlags)
{
    for (int32_t i = 1; i <= 2; ++i) {
        if (!(AFlags & (i == 1 ? 2 : 4))) continue;
        TCurseurTri* curseur = ListeChoix->CurseurTri(i);
        if (!curseur) continue;
        int32_t& colonneTri = i == 1 ? FColonneTri1 : FColonneTri2;
        // Here the cursor is the source and the field follows. The cursor is written back only
        // when its column is refused or cannot be found.
        const QString nom = curseur->GetNomColonne();
        const int32_t c = GetColonneDeTitre(nom);
        if (c >= 0 && FInfosColonnes.ColonnesTriNonAutorise.Contains(c)) {
            if (!FInfosColonnes.RangsColonnesVisibles.isEmpty()) {
                // A column on which sorting is forbidden is replaced by the first visible one, in
                // the field and on the cursor, with the handler off so that the correction does
                // not call back here.
                colonneTri = FInfosColonnes.RangsColonnesVisibles[0];
                ListeChoix->SurTrierColonnes = nullptr;
                curseur->SetNomColonne(GetNomColonne(colonneTri));
            }
        } else {
            // Ranks start at 1, or at 2 after a check column. Rank 3 is therefore the second
            // defined column in a check list and the third in a plain one.
            const int32_t p = ListeChoix->GetRangColonne(nom) - (EstListeAvecCoche() ? 2 : 1);
            if (p >= 0 && p < FInfosColonnes.RangsColonnes.size()) {
                colonneTri = FInfosColonnes.RangsColonnes[p];
            } else if (colonneTri >= 0) {
                ListeChoix->SurTrierColonnes = nullptr;
                curseur->SetNomColonne(GetNomColonne(colonneTri));
            }
        }
        ListeChoix->SurTrierColonnes = [this](QObject* s, const QList<int32_t>& n) { SurTrierColonnes(s, n); };
    }
    if (FContenu) {
        FContenu->Trier(this, FColonneTri1, FColonneTri2);
        SauverColonnes();
        Actualiser(true);
    }
}

// ---------------------------------------------------------------- filling

bool TListeSelec::MettreAJourContenu(bool AGarderSelection, const TypeLignesSelec& AAjoutees,
                                     const TypeLignesSelec& ARetirees)
{
    if (!FContenu) return false;
    // 1
    TypeLignesSelec ajoutees = VersListe(FLignesAjoutees) + AAjoutees;
    TypeLignesSelec retirees = VersListe(FLignesRetirees) + ARetirees;
    // 3
    if (!AGarderSelection) {
        ListeChoix->ViderSelection();
        ViderCellulesSelectionnees();
    }
    // 4
    int32_t n = FNbLignes;
    // On failure the line count and both sets remain as they were, and neither the container nor
    // the size is touched.
    const bool echec = FContenu->Remplir(this, ajoutees, retirees, n, AGarderSelection);
    // 5
    if (!echec) {
        FNbLignes = std::max(n, 0);
        FLignesAjoutees = VersEnsemble(ajoutees);
        FLignesRetirees = VersEnsemble(retirees);
        // the lines are new: the states recorded belonged to the old ones
        if (FListeInitialisee) EnregistrerEtatsCocheInitiaux();
        // The result is deliberately unused: true asks for a refill, and this is already the
        // refill. Acting on it here could loop.
        ApresModificationSelection(true, true);
        AjusterTaille();
    }
    return !echec;
}

bool TListeSelec::Actualiser(bool AGarderSelection) { return MettreAJourContenu(AGarderSelection, {}, {}); }

bool TListeSelec::ActualiserAvecChoix(const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees)
{
    return MettreAJourContenu(true, AAjoutees, ARetirees);
}

void TListeSelec::Valider(bool)
{
    if (!FContenu) return;
    const bool signaler = !FOptions.Contient(TypeOptionListeSelec::cSelecEditionPure);
    int32_t etat = cResultatRemplissageChoixPris;
    TypeLignesSelec ajoutees = VersListe(FLignesAjoutees), retirees = VersListe(FLignesRetirees);
    try {
        // The content first gets the chance to take the choice. If it declines, it is asked to
        // refill the list instead, as when validating leads on to further lines, and the container
        // learns which of the three outcomes occurred.
        if (FContenu->MemoriserSelection(this, ajoutees, retirees)) {
            etat = cResultatRemplissageChoixPris;
        } else {
            int32_t n = FNbLignes;
            if (FContenu->Remplir(this, ajoutees, retirees, n, false)) {
                etat = cResultatRemplissageEchec;
            } else {
                etat = cResultatRemplissageRempli;
                FNbLignes = std::max(n, 0);
                FLignesAjoutees = VersEnsemble(ajoutees);
                FLignesRetirees = VersEnsemble(retirees);
                if (FListeInitialisee) EnregistrerEtatsCocheInitiaux();
                AjusterTaille();
            }
        }
    } catch (...) {
        // a step that raised did not take the choice: the container must not close as validated
        if (signaler && FContainer) FContainer->SurResultatRemplissage(this, cResultatRemplissageEchec);
        throw;
    }
    if (signaler && FContainer) FContainer->SurResultatRemplissage(this, etat);
}

bool TListeSelec::ApresModificationSelection(bool A, bool B)
{
    bool r2 = false;
    if (FContenu) {
        TypeLignesSelec ajoutees = VersListe(FLignesAjoutees), retirees = VersListe(FLignesRetirees);
        const bool r1 = FContenu->MettreAJourLignes(this, A, B, ajoutees, retirees);
        // Both calls are made separately so that neither is skipped, and the second one sees the
        // lists as the first left them. Only this second result is returned, and it tells the
        // callers to refill.
        r2 = FContenu->MettreAJourColonnes(this, ajoutees, retirees);
        if (r1 || r2) {
            FLignesAjoutees = VersEnsemble(ajoutees);
            FLignesRetirees = VersEnsemble(retirees);
        }
    }
    // Outside check mode the grid's selected rows mirror the added lines. They are left alone
    // while individual cells are selected, since assigning rows would disturb that selection.
    if (!EstListeAvecCoche() &&
        !(ListeChoix->GetOptions().Contient(TListOption::goCellSelect) && !FCellulesSelectionnees.IsEmpty()))
        AffecterRangsGrille(RangsLignesAjoutees(std::numeric_limits<int32_t>::max()));
    if (!FOptions.Contient(TypeOptionListeSelec::cSelecEditionPure) && FContainer)
        FContainer->SurChangementSelection(this);
    MettreAJourBoutons();
    return r2;
}

TypeEnsemble<uint32_t> TListeSelec::RangsLignesAjoutees(int32_t ALimite) const
{
    TArray<uint32_t> v(FLignesAjoutees.Count());
    int32_t n = 0;
    // Grid ranks start at 1. With a limit of 5, lines {0, 4, 9} give ranks {1, 5}. The strict
    // limit also keeps l + 1 from overflowing when the limit is the largest integer.
    for (const int32_t l : FLignesAjoutees.Vue())
        if (l >= 0 && l < ALimite) v[n++] = uint32_t(l + 1);
    TypeEnsemble<uint32_t> rangs;
    rangs.Assign(v.Vue(n));
    return rangs;
}

bool TListeSelec::GrilleMontreRangs(const TypeEnsemble<uint32_t>& ARangs) const
{
    const TVelloriaListe* g = ListeChoix->Liste();
    // Equal rows are not enough: selected cells or a selected column also mean that the grid shows
    // something else, and AffecterRangsGrille then assigns the rows again.
    if (!(g->LignesSelectionnees() == ARangs) || g->CellulesSelectionnees().Count() > 0) return false;
    for (int32_t i = 0; i < g->ColCount(); ++i)
        if (g->ColonneSelectionnee(i)) return false;
    return true;
}

void TListeSelec::AffecterRangsGrille(const TypeEnsemble<uint32_t>& ARangs)
{
    if (!GrilleMontreRangs(ARangs)) ListeChoix->Liste()->AffecterLignesSelectionnees(ARangs);
}

bool TListeSelec::SetChoix(const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees)
{
    // This replaces the choice and runs the full follow-up; SetLignesAjouteesEtRetirees stores the
    // same two sets without telling the content, the grid or the container.
    FLignesAjoutees = VersEnsemble(AAjoutees);
    FLignesRetirees = VersEnsemble(ARetirees);
    return ApresModificationSelection(true, true);
}

void TListeSelec::GetLignesAjouteesEtRetirees(TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees) const
{
    AAjoutees = VersListe(FLignesAjoutees);
    ARetirees = VersListe(FLignesRetirees);
}

void TListeSelec::SetLignesAjouteesEtRetirees(const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees)
{
    FLignesAjoutees = VersEnsemble(AAjoutees);
    FLignesRetirees = VersEnsemble(ARetirees);
}

void TListeSelec::Redessiner() { ListeChoix->Invalidate(); }

void TListeSelec::ViderCellulesSelectionnees()
{
    // The field and the grid are cleared together, because ApresModificationSelection decides from
    // the field whether rows may be assigned to the grid.
    FCellulesSelectionnees.Clear();
    ListeChoix->Liste()->ViderSelectionCellules();
}

// ---------------------------------------------------------------- checks

TypeEtatCoche TListeSelec::EtatInitial(int32_t ALigne) const
{
    const uint8_t e = EtatEnregistre(ALigne);
    // A recorded state is used directly, except for the marker EtatCalcule, which like a missing
    // record means asking the content each time.
    if (e != EtatNonEnregistre && e != EtatCalcule) return TypeEtatCoche(e);
    return FContenu ? FContenu->GetEtatCocheInitial(const_cast<TListeSelec*>(this), ALigne) : TypeEtatCoche::cEtatDecoche;
}

bool TListeSelec::GetEtatCocheInitialEnregistre(int32_t ALigne, TypeEtatCoche& AEtat) const
{
    const uint8_t e = EtatEnregistre(ALigne);
    // Without a record the result is false and AEtat keeps the caller's value.
    if (e == EtatNonEnregistre) return false;
    AEtat = e == EtatCalcule ? EtatInitial(ALigne) : TypeEtatCoche(e);
    return true;
}

TypeEtatCoche TListeSelec::GetEtatCoche(int32_t ALigne)
{
    // A negative line stands for the general check box. For a real line the user's changes come
    // first, and the initial state counts only when neither set holds the line.
    if (ALigne < 0) return FContenu ? FContenu->GetEtatCocheGenerale(this) : TypeEtatCoche::cEtatDecoche;
    if (FLignesAjoutees.Contains(ALigne)) return TypeEtatCoche::cEtatCoche;
    if (FLignesRetirees.Contains(ALigne)) return TypeEtatCoche::cEtatDecoche;
    return EtatInitial(ALigne);
}

void TListeSelec::AffecterEtatCocheLigne(int32_t ALigne, int32_t AEtat, int32_t AMode, bool APropager)
{
    using E = TypeEtatCoche;
    const E I = EtatInitial(ALigne);
    switch (AEtat) {
    case 0:
        FLignesAjoutees.Remove(ALigne);
        // A removal is stored only where the initial state has something to remove. A line checked
        // at first enters the removed set; one unchecked at first just leaves the added set and
        // has no entry at all.
        if (I != E::cEtatDecoche && I != E::cEtatPseudoCoche && I != E::cEtatPseudoMixte) FLignesRetirees.Add(ALigne);
        break;
    case 1:
        FLignesRetirees.Remove(ALigne);
        if (I != E::cEtatCoche) FLignesAjoutees.Add(ALigne);
        if (APropager) DecocherIncompatibles(ALigne);
        break;
    case 2:
        // With no entry in either set, GetEtatCoche falls back on the initial state, which is how
        // the third state is restored.
        FLignesAjoutees.Remove(ALigne);
        FLignesRetirees.Remove(ALigne);
        if (APropager) DecocherIncompatibles(ALigne);
        break;
    default:
        return;
    }
    if (AMode != 2) ApresChangementCoche(ALigne, AEtat == 1);
}

void TListeSelec::BasculerCoche(int32_t ALigne, int32_t AMode)
{
    using E = TypeEtatCoche;
    if (!FContenu) return;
    // 1
    const bool propager = AMode != 1 && EstListeAvecCoche();
    if (!FContenu->EstCocheEditable(ALigne)) return;
    const bool enCours = FCocheEnCours;
    FCocheEnCours = AMode == 2;
    // 2
    const TypeLignesSelec R = FContenu->GetLignesDeMemeReference(ALigne);
    const E I = EtatInitial(ALigne);
    // 3
    int32_t ancien;
    // Leaving whichever set holds the line yields its former state: 1 if it was added, 0 if it was
    // removed, the initial state otherwise. When a removal is undone the line may be checked
    // again, so incompatible lines are dropped here.
    if (FLignesAjoutees.Contains(ALigne)) {
        for (const int32_t l : R) FLignesAjoutees.Remove(l);
        ancien = 1;
    } else if (FLignesRetirees.Contains(ALigne)) {
        for (const int32_t l : R) FLignesRetirees.Remove(l);
        ancien = 0;
        if (propager) DecocherIncompatibles(ALigne);
    } else {
        ancien = int32_t(I);
    }
    // 4
    switch (ancien) {
    case 0:
        if (I == E::cEtatDecoche)
            for (const int32_t l : R) {
                FLignesAjoutees.Add(l);
                if (propager) DecocherIncompatibles(l);
            }
        break;
    case 1:
        if (I != E::cEtatDecoche)
            for (const int32_t l : R) FLignesRetirees.Add(l);
        break;
    case 2:
        if (I != E::cEtatCoche)
            for (const int32_t l : R) {
                FLignesAjoutees.Add(l);
                if (propager) DecocherIncompatibles(l);
            }
        break;
    default:
        break;
    }
    FCocheEnCours = enCours;
    // 5
    if (AMode == 0) {
        // The follow-ups of the whole group are merged by the batch. In the other modes none is
        // made here; SetLignesChoisies, which uses mode 1, does its own.
        TLotCoches lot(this);
        for (const int32_t l : R) ApresChangementCoche(l, ancien == 0 || ancien == 2);
    }
}

void TListeSelec::DecocherIncompatibles(int32_t ALigne)
{
    if (!FContenu || !FContenu->AvecIncompatibilites(this)) return;
    const auto examiner = [&](int32_t L) {
        if (L == ALigne || GetEtatCoche(L) == TypeEtatCoche::cEtatDecoche) return;
        if (!FContenu->SontCompatibles(this, L, ALigne)) {
            FContenu->SurDecocherLigne(this, L);
            // State 0 never propagates and mode 2 makes no follow-up, so unchecking a line cannot
            // recurse into this method. The content is told just before the set changes.
            AffecterEtatCocheLigne(L, 0, 2, true);
        }
    };
    // When every line's initial state is recorded, only the added lines and the lines
    // initially checked in some way can be checked now: a click stays short on long lists.
    if (EstListeAvecCoche() && FNbEtatsCocheInitiaux == FNbLignes) {
        // The union is a separate set built beforehand, so unchecking lines during the loop can
        // change FLignesAjoutees without disturbing the walk.
        const TypeEnsemble<int32_t> candidates = FLignesAjoutees.Ensemble() + FLignesNonDecocheesInitiales + FLignesCochesCalculees;
        for (const int32_t L : candidates.Vue())
            if (L < FNbLignes) examiner(L);
        return;
    }
    for (int32_t L = 0; L < FNbLignes; ++L) examiner(L);
}

TListeSelec::TLotCoches::TLotCoches(TListeSelec* AListe) : FListe(AListe), FExceptions(std::uncaught_exceptions())
{
    if (AListe) ++AListe->FProfondeurLotCoches;
}

TListeSelec::TLotCoches::~TLotCoches() noexcept(false)
{
    // the list may have gone with what a change started
    if (!FListe || --FListe->FProfondeurLotCoches > 0 || !FListe->FSuiteCocheDifferee) return;
    FListe->FSuiteCocheDifferee = false;
    // A batch left through an exception drops its follow-up. Comparing with the count taken at
    // construction, not with zero, lets a batch opened during another unwinding still work. The
    // destructor is noexcept(false) because the follow-up may throw in the normal case.
    if (std::uncaught_exceptions() > FExceptions) return;
    FListe->SuivreChangementCoche(FListe->FSuiteCocheCochee);
}

void TListeSelec::ApresChangementCoche(int32_t, bool ACochee)
{
    if (FProfondeurLotCoches == 0) {
        SuivreChangementCoche(ACochee);
        return;
    }
    // Outside check mode whether the change added or removed tells how whole groups are kept:
    // a change of direction follows up the run so far first.
    if (FSuiteCocheDifferee && !EstListeAvecCoche() && FSuiteCocheCochee != ACochee)
        SuivreChangementCoche(FSuiteCocheCochee);
    FSuiteCocheDifferee = true;
    FSuiteCocheCochee = ACochee;
}

void TListeSelec::SuivreChangementCoche(bool ACochee)
{
    // A refill already updates the display, so a simple repaint is enough when the content did not
    // ask for one.
    if (ApresModificationSelection(ACochee, true)) Actualiser(true);
    else Redessiner();
    MettreAJourLibelleSelection();
    MettreAJourBoutons();
}

void TListeSelec::MettreAJourLibelleSelection()
{
    TInfosLibelle* libelle = ListeChoix->GetLibelleSelection();
    if (EstListeAvecCoche() && libelle->Visible() && !libelle->Automatique())
        libelle->SetCaption(EntierAvecSeparateurMilliers(FLignesAjoutees.Count()));
}

void TListeSelec::BasculerCocheGenerale()
{
    if (!FContenu) return;
    // If the content changes the lines itself and returns false, the batch makes one follow-up on
    // exit. If it returns true, SetLignesChoisies clears the pending one and makes its own.
    TLotCoches lot(this);
    TypeLignesSelec lignes = GetLignesChoisies();
    if (FContenu->GetLignesCocheGenerale(this, GetEtatCoche(-1), lignes)) SetLignesChoisies(lignes);
}

TypeEtatCoche TListeSelec::GetEtatCocheGeneraleParDefaut()
{
    const TypeLignesSelec choisies = GetLignesChoisies();
    if (choisies.isEmpty()) return TypeEtatCoche::cEtatDecoche;
    // In check mode both lists come out of FiltrerLignes in ascending order, so comparing them
    // element by element works. If a search leaves 4 lines showing, choosing exactly those gives
    // checked; one more chosen but hidden line gives mixed.
    if (choisies == FiltrerLignesVisibles(GetLignesAvecCoche())) return TypeEtatCoche::cEtatCoche;
    return TypeEtatCoche::cEtatMixte;
}

TypeLignesSelec TListeSelec::FiltrerLignes(const std::function<bool(int32_t)>& AFiltre) const
{
    TypeLignesSelec r;
    for (int32_t i = 0; i < FNbLignes; ++i)
        if (AFiltre(i)) r.append(i);
    return r;
}

TypeLignesSelec TListeSelec::GetLignesAvecCoche()
{
    if (!FContenu) return {};
    return FiltrerLignes([this](int32_t l) { return FContenu->AvecCoche(l); });
}

TypeLignesSelec TListeSelec::GetLignesCochesEditables()
{
    if (!FContenu) return {};
    return FiltrerLignes([this](int32_t l) { return FContenu->EstCocheEditable(l); });
}

TypeLignesSelec TListeSelec::GetLignesCocheesNonEditables()
{
    if (!FContenu) return {};
    // The recorded initial state is tested, not the current one, so a line whose state was never
    // recorded is left out.
    return FiltrerLignes([this](int32_t l) {
        TypeEtatCoche e;
        return FContenu->AvecCoche(l) && GetEtatCocheInitialEnregistre(l, e) && e == TypeEtatCoche::cEtatCoche &&
               !FContenu->EstCocheEditable(l);
    });
}

TypeLignesSelec TListeSelec::GetLignesDEtatCocheInitial(TypeEtatCoche AEtatInitial)
{
    if (!FContenu) return {};
    return FiltrerLignes([this, AEtatInitial](int32_t l) {
        TypeEtatCoche e;
        return FContenu->AvecCoche(l) && GetEtatCocheInitialEnregistre(l, e) && e == AEtatInitial;
    });
}

TypeLignesSelec TListeSelec::GetLignesDEtatsCoches(TypeEtatsCoche AEtats)
{
    if (!FContenu) return {};
    return FiltrerLignes([this, AEtats](int32_t l) { return FContenu->AvecCoche(l) && AEtats.Contient(GetEtatCoche(l)); });
}

// ---------------------------------------------------------------- choices

bool TListeSelec::EstLigneChoisie(int32_t ALigne) const
{
    if (FLignesAjoutees.Contains(ALigne)) return true;
    // In check mode an initially checked line is chosen without any entry, until it is removed.
    // Mixed states do not count here, whereas EstCocheeDUneFacon accepts everything but unchecked.
    return EstListeAvecCoche() && !FLignesRetirees.Contains(ALigne) && EtatInitial(ALigne) == TypeEtatCoche::cEtatCoche;
}

bool TListeSelec::EstCocheeDUneFacon(int32_t ALigne) const
{
    if (FLignesAjoutees.Contains(ALigne)) return true;
    return EstListeAvecCoche() && !FLignesRetirees.Contains(ALigne) && EtatInitial(ALigne) != TypeEtatCoche::cEtatDecoche;
}

TypeLignesSelec TListeSelec::GetLignesChoisies()
{
    if (!EstListeAvecCoche()) return VersListe(FLignesAjoutees);
    return FiltrerLignes([this](int32_t l) { return EstLigneChoisie(l); });
}

void TListeSelec::SetLignesChoisies(const TypeLignesSelec& ALignes)
{
    const TypeEnsemble<int32_t> T = VersEnsemble(ALignes);
    const TypeEnsemble<int32_t> C = VersEnsemble(GetLignesChoisies());
    TypeEnsemble<int32_t> D;
    const bool avecCoche = EstListeAvecCoche();
    bool suiteDifferee = false;
    {
        TLotCoches lot(this);
        for (int32_t i = 0; i < FNbLignes; ++i) {
            const bool dansT = T.Contains(i);
            // Only lines whose state must change are handled. D holds lines already dealt with
            // through a line of the same reference; toggling them again would undo the change.
            if (dansT == C.Contains(i) || D.Contains(i)) continue;
            if (avecCoche && FContenu) {
                bool accepte = FContenu->AutoriserSelection(this, i, -1);
                // The request starts from the content's own answer and may overturn it through
                // accepte. A refused line keeps its present state.
                FContenu->SurRequeteSelection(this, i, -1, accepte);
                if (!accepte) continue;
            }
            // The state is read again because an earlier toggle may already have brought this line
            // to the wanted one.
            if (EstLigneChoisie(i) != dansT) {
                if (avecCoche) {
                    // Mode 1 neither unchecks incompatible lines nor follows up; the single
                    // follow-up after the loop covers the whole change.
                    BasculerCoche(i, 1);
                } else if (dansT) {
                    FLignesAjoutees.Add(i);
                } else {
                    FLignesAjoutees.Remove(i);
                }
            }
            if (FContenu)
                for (const int32_t l : FContenu->GetLignesDeMemeReference(i)) D.Add(l);
        }
        // the follow-up below also covers the changes the content made on the way
        suiteDifferee = FSuiteCocheDifferee;
        FSuiteCocheDifferee = false;
    }
    // The follow-up comes first in the condition so that it always runs. The refill also requires
    // a change that was pending when the loop ended.
    if (ApresModificationSelection(true, true) && suiteDifferee) Actualiser(true);
    MettreAJourLibelleSelection();
    Redessiner();
}

bool TListeSelec::AvecChoix()
{
    if (!FLignesAjoutees.IsEmpty()) return true;
    if (!EstListeAvecCoche()) return false;
    for (int32_t i = 0; i < FNbLignes; ++i)
        if (EstCocheeDUneFacon(i)) return true;
    return false;
}

// This replaces the choice rather than adding to it: a chosen line that is not selectable or is
// hidden by a search is dropped, unless the content refuses the change.
void TListeSelec::ToutChoisir() { SetLignesChoisies(GetLignesSelectionnables()); }

TypeLignesSelec TListeSelec::GetLignesCiblees()
{
    if (EstListeAvecCoche() && FCocheAvecSelection) return GetLignesSelectionnees();
    return GetLignesChoisies();
}

TypeLignesSelec TListeSelec::GetLignesSelectionnees() const
{
    TypeLignesSelec r;
    for (const uint32_t rang : ListeChoix->Liste()->LignesSelectionnees().Vue())
        if (rang > 0) r.append(RangEnLigne(int32_t(rang)));
    return r;
}

TypeLignesSelec TListeSelec::GetLignesSelectionnables()
{
    if (!FContenu) return {};
    const auto& visibles = FInfosColonnes.RangsColonnesVisibles;
    int32_t colonne = -1;
    if (!visibles.isEmpty()) {
        // A current column out of range is replaced by the last visible one. With 3 visible
        // columns and -1 as the current one, position 2 is used. If none is visible, the content
        // is asked with column -1.
        const int32_t p = FColonneCourante < 0 || FColonneCourante >= visibles.size() ? int32_t(visibles.size()) - 1
                                                                                      : FColonneCourante;
        colonne = visibles[p];
    }
    return FiltrerLignesVisibles(
        FiltrerLignes([this, colonne](int32_t l) { return FContenu->AutoriserSelection(this, l, colonne); }));
}

void TListeSelec::SelectionnerLignes(const TypeLignesSelec& ALignes)
{
    if (!(EstListeAvecCoche() && FCocheAvecSelection)) return;
    TypeEnsemble<uint32_t> rangs;
    for (const int32_t v : ALignes)
        if (v > 0) rangs.Add(uint32_t(v));
    ListeChoix->Liste()->AffecterLignesSelectionnees(rangs);
    Redessiner();
}

bool TListeSelec::EstValidable()
{
    using O = TypeOptionListeSelec;
    bool v = true;
    // The order of the tests matters: an empty choice, where the option forbids it, and read-only
    // mode both win over the always-validable option, and the content is asked last.
    if (FOptions.Contient(O::cSelecSelectionVideNonValidable)) v = AvecChoix();
    if (!v || FOptions.Contient(O::cSelecLectureSeule)) return false;
    if (FOptions.Contient(O::cSelecToujoursValidable)) return true;
    return FContenu && FContenu->EstValidable(this, VersListe(FLignesAjoutees), VersListe(FLignesRetirees));
}

bool TListeSelec::ListeFiltree() const { return ListeChoix->RechercheVisible(); }

TypeLignesSelec TListeSelec::FiltrerLignesVisibles(const TypeLignesSelec& ALignes)
{
    if (!ListeFiltree()) return ALignes;
    TypeLignesSelec r;
    // Rows excluded by the search have a height of zero, which is how they are recognised.
    for (const int32_t l : ALignes)
        if (ListeChoix->GetRowHeights(LigneContenuEnLigneListe(l)) > 0) r.append(l);
    return r;
}

// ---------------------------------------------------------------- typed search

int32_t TListeSelec::ChercherLigne(const QString& ATexte)
{
    return FContenu ? FContenu->ChercherLigne(this, ATexte) : -1;
}

int32_t TListeSelec::ChercherLigneParTexte(const QString& ATexte, bool ATriee, int32_t ALigneDebut, int32_t AColonne,
                                           const TFiltreLigne& AFiltre)
{
    if (!FContenu) return -1;
    const auto accepte = [&](int32_t l) { return !AFiltre || AFiltre(this, l); };
    for (int32_t l = std::max(ALigneDebut, 0); l < FNbLignes; ++l) {
        if (!accepte(l)) continue;
        const QString T = FContenu->GetTexteCelluleRecherche(this, AColonne, l);
        int32_t r = 0;
        if (ATriee) {
            ComparerChainesSansCasse(ATexte, T, r);
            // In sorted mode the first accepted line whose text does not come before the searched
            // one is returned, so the user lands where the text would be inserted. Searching "M"
            // among Ana, Leo and Noah finds Noah.
            if (r <= 0) return l;
        } else if (T.size() >= ATexte.size()) {
            // In unsorted mode the text must match the beginning of the cell, ignoring case;
            // shorter cells were ruled out by the size test.
            ComparerChainesSansCasse(T.left(ATexte.size()), ATexte, r);
            if (r == 0) return l;
        }
    }
    if (ATriee)
        for (int32_t l = FNbLignes - 1; l >= 0; --l)
            if (accepte(l)) return l;
    return -1;
}
