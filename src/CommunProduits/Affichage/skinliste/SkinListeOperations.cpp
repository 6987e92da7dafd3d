// The panel's operations on columns, rows and sizes, its button bar, the label wrappers and the
// sort cursors.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "database/IndexXi.h"

#include <QStyle>
#include <algorithm>

// ---------------------------------------------------------------- label wrappers

TInfosLibelle::TInfosLibelle(TVWCustomSkinListe* AListe, TVWLabel* ALabel) : FSkinListe(AListe), FLabel(ALabel) {}

TAlignment TInfosLibelle::Alignment() const { return FLabel->Alignment(); }
void TInfosLibelle::SetAlignment(TAlignment AValeur) { FLabel->SetAlignment(AValeur); }
QString TInfosLibelle::Caption() const { return FLabel->Caption(); }

// A new caption can change the room the label needs, so the horizontal bar adjusts its controls
// once the label holds the text, not before.
void TInfosLibelle::SetCaption(const QString& AValeur)
{
    FLabel->SetCaption(AValeur);
    FSkinListe->AscenseurH()->AjusterControles();
}

// isHidden() tells whether the label itself was hidden. isVisible() would also answer false for a
// shown label as long as its window is not on screen.
bool TInfosLibelle::Visible() const { return !FLabel->isHidden(); }

void TInfosLibelle::SetVisible(bool AValeur)
{
    FLabel->setVisible(AValeur);
    FSkinListe->AscenseurH()->MettreAJourVisibilite();
}

void TInfosLibelle::SetAutosize(bool AValeur)
{
    // The label is not told of the flag: it is kept here, and the bar must adjust its controls for
    // a change to take effect.
    FAutosize = AValeur;
    FSkinListe->AscenseurH()->AjusterControles();
}

QString TInfosLibelle::Hint() const { return FLabel->Hint(); }
void TInfosLibelle::SetHint(const QString& AValeur) { FLabel->SetHint(AValeur); }

void TInfosLibelle::SetFontColor(TColor AValeur)
{
    if (AValeur == FCustomFontColor) return;
    FCustomFontColor = AValeur;
    FSkinListe->RafraichirLibelles();
}

void TInfosLibelle::SetCustomColor(TColor AValeur)
{
    if (AValeur == FCustomColor) return;
    FCustomColor = AValeur;
    FSkinListe->RafraichirLibelles();
}

// ---------------------------------------------------------------- sort cursors

void TCurseurTri::Init(int32_t AIdxTri, TVWCustomSkinListe* AListe)
{
    FVWSkinListe = AListe;
    // The sort number, 1 or 2, is how SetNumeroColonne finds the other cursor. Until a list is set
    // here, the setters do nothing and the column name is empty.
    FNumeroTri = AIdxTri;
}

QString TCurseurTri::GetNomColonne() const
{
    return FVWSkinListe && FNumeroColonne > 0 ? FVWSkinListe->GetNomColonne(FNumeroColonne) : QString();
}

void TCurseurTri::SetNomColonne(const QString& ANom)
{
    if (FVWSkinListe) SetNumeroColonne(FVWSkinListe->GetNumeroColonne(ANom));
}

// Takes the requested column if it is displayed and not already used by the other cursor,
// otherwise the nearest substitute the search below accepts. The cursor's own number is not
// written here: AppliquerTri receives the cursor and the chosen column.
void TCurseurTri::SetNumeroColonne(int32_t AValeur)
{
    if (!FVWSkinListe) return;
    TVWCustomSkinListe& p = *FVWSkinListe;
    TCurseurTri* autre = p.GetNombreTris() == 2 ? p.CurseurTri(FNumeroTri == 1 ? 2 : 1) : nullptr;
    // 0 stands for no other column. Column numbers start at 1, so it never excludes a candidate.
    const int32_t other = autre ? autre->FNumeroColonne : 0;
    const int32_t nombre = p.GetNombreColonnes();
    if (AValeur <= 0 || AValeur > nombre) return;
    const auto acceptable = [&](int32_t C) { return C > 0 && C != other && p.EstColonneAfficheeParNumero(C); };
    int32_t choisie = 0;
    if (acceptable(AValeur)) {
        choisie = AValeur;
    } else {
        const int32_t R = p.GetRangParNumero(AValeur);
        // SurAutoriserTri is asked about substitutes only; a requested column that is acceptable
        // as it stands is taken without it. With no handler, the first acceptable column wins.
        const auto essayer = [&](int32_t ARang) {
            const int32_t c = p.GetNumeroColonneOrdonnee(ARang);
            if (!acceptable(c)) return false;
            bool accepte = true;
            if (p.SurAutoriserTri) p.SurAutoriserTri(&p, 0, 0, p.GetNomColonne(c), accepte);
            if (accepte) choisie = c;
            return accepte;
        };
        bool trouve = false;
        // Ranks are tried from the requested one down to 1, then upwards from the next one. For
        // rank 3 of 5 columns the order is 3, 2, 1, 4, 5.
        for (int32_t r = R; r >= 1 && !trouve; --r) trouve = essayer(r);
        for (int32_t r = R + 1; r <= nombre && !trouve; ++r) trouve = essayer(r);
    }
    // With no candidate, or the column already sorted on, the current sort stays and nothing is
    // applied again.
    if (choisie > 0 && choisie != FNumeroColonne) p.AppliquerTri(this, choisie, 1);
}

// ---------------------------------------------------------------- rows and selection

void TVWCustomSkinListe::ViderSelection()
{
    FListe->ViderSelectionLignes();
    MettreAJourBoutonsFleches();
}

// ANombre counts data rows only, so the fixed rows are added: 5 data rows under 1 title row make a
// grid of 6. The arrows come last because their state depends on the row count and the selection.
void TVWCustomSkinListe::AffecterNombreLignes(int32_t ANombre, int32_t AMode, int32_t ATopRow)
{
    RelancerRechercheRapide();
    FListe->ChangeSize(FListe->ColCount(), ANombre + FListe->FixedRows(), true);
    // ATopRow counts data rows from 1 while the grid counts from 0 with the title rows included:
    // with 1 title row, data row 1 is grid row 1. A value of 0 leaves the top row alone.
    if (ATopRow > 0) FListe->SetTopRow(ATopRow + FListe->FixedRows() - 1);
    if (AMode == 2) FListe->RendreSelectionVisible();
    MettreAJourBoutonsFleches();
}

void TVWCustomSkinListe::SetAvecColonneCoche(bool AValeur)
{
    FListe->Dessin().FAvecColonneCoche = AValeur;
    // The check column needs a fixed column to live in, so one is created if there is none.
    // Switching the option off does not take that column away.
    if (AValeur && FListe->FixedCols() < 1) FListe->SetFixedCols(1);
    if (!FEnMiseAJour) Invalidate();
}

// ---------------------------------------------------------------- sizes

void TVWCustomSkinListe::LargeursLignes(int32_t& ALW, int32_t& ALH) const
{
    const TListOptions o = FListe->Options();
    ALW = o.Contient(TListOption::goFixedVertLine) || o.Contient(TListOption::goVertLine) ? FListe->ListLineWidth() : 0;
    ALH = o.Contient(TListOption::goFixedHorzLine) || o.Contient(TListOption::goHorzLine) ? FListe->ListLineWidth() : 0;
}

int32_t TVWCustomSkinListe::GetLargeurHorsColonnes() const
{
    int32_t lw, lh;
    LargeursLignes(lw, lh);
    // The part of the width that no column can use: X0, the lines between columns, and the
    // vertical bar or 1 pixel in its place. Five columns with 1-pixel lines and no bar give X0 + 4
    // + 1.
    return X0() + (FListe->ColCount() - 1) * lw + (AscenseurVVisible() ? FLargeurAscenseurV : 1);
}

int32_t TVWCustomSkinListe::GetLargeurIdeale() const
{
    int32_t r = GetLargeurHorsColonnes();
    for (int32_t i = 0; i < FListe->ColCount(); ++i) r += FListe->ColWidth(i);
    return r;
}

int32_t TVWCustomSkinListe::GetLargeurRemplissage(int32_t ANumero) const
{
    // The width at which this column would make the whole list exactly fill the panel. With a
    // panel of 600, an ideal width of 500 and a column of 60, the result is 160. It is not
    // bounded, and can be negative in a narrow panel.
    return width() + GetLargeurColonneParNumero(ANumero) - GetLargeurIdeale();
}

int32_t TVWCustomSkinListe::GetLargeurRemplissageParNom(const QString& ANom) const
{
    const int32_t n = GetNumeroColonne(ANom);
    return n > 0 ? GetLargeurRemplissage(n) : 0;
}

int64_t TVWCustomSkinListe::GetHauteurHorsLignes() const
{
    int32_t lw, lh;
    LargeursLignes(lw, lh);
    // The product is taken in 64 bits because a large row count times the line width may not fit
    // in 32.
    return Y0() + int64_t(FListe->RowCount() - 1) * lh + (AscenseurHVisible() ? FHauteurAscenseurH : 1);
}

namespace {
// Every row's height, the title rows as the grid gives them, in 64 bits.
int64_t SommeHauteurs(const TVelloriaListe& AListe)
{
    int64_t s = 0;
    const int32_t fixes = std::min(AListe.FixedRows(), AListe.RowCount());
    for (int32_t i = 0; i < fixes; ++i) s += AListe.RowHeight(i);
    if (AListe.RowCount() > fixes)
        s += AListe.RowHeightsArray().Somme(fixes, AListe.RowCount(), 0, AListe.DefaultRowHeight());
    return s;
}
} // namespace

int32_t TVWCustomSkinListe::GetHauteurMinimale() const
{
    const int64_t M = FAscenseurV->HauteurMinimale() + (AscenseurHVisible() ? FHauteurAscenseurH : 0);
    const int64_t total = GetHauteurHorsLignes() + SommeHauteurs(*FListe);
    if (total > M) return int32_t(M);
    return int32_t(std::max<int64_t>(total + GetHauteurFixedBottomRows(), M));
}

// The sum stays in 64 bits until it is capped: 200 million rows of 20 pixels make 4,000,000,000,
// beyond INT32_MAX.
int32_t TVWCustomSkinListe::GetHauteurIdeale() const
{
    const int64_t h = GetHauteurHorsLignes() + SommeHauteurs(*FListe) + GetHauteurFixedBottomRows();
    return int32_t(std::min<int64_t>(std::max<int64_t>(h, GetHauteurMinimale()), INT32_MAX));
}

int32_t TVWCustomSkinListe::GetHauteurPourNLignes(int32_t N) const
{
    int32_t lw, lh;
    LargeursLignes(lw, lh);
    // Each row counts at the default height, whatever its own. Ten rows of 20 pixels with 1-pixel
    // lines and no horizontal bar give 9 + 200 + 1 + 1 = 211.
    return (N - 1) * lh + N * FListe->DefaultRowHeight() + 1 + (AscenseurHVisible() ? FHauteurAscenseurH : 1);
}

int32_t TVWCustomSkinListe::XNonDefile(int32_t AX) const
{
    TInfoDessinListe info;
    FListe->CalcDrawInfo(info);
    // Fixed columns do not scroll, so a point over them is already right. Further right, the
    // distance between the first scrollable column and the one now at the left edge is added back;
    // it is 0 when nothing is scrolled.
    if (AX < info.LimiteFixeX) return AX;
    return AX + FListe->GetXColonne(FListe->GetNomColonneAffichee(FListe->LeftCol() + 1)) -
           FListe->GetXColonne(FListe->GetNomColonneAffichee(FListe->FixedCols() + 1));
}

// Measures each column's automatic width and keeps it as the proportions AjusterLargeursColonnes
// shares the panel by. The result is the width needed to show them all, but no less than the
// horizontal scroll bar needs for two minimum slider lengths.
int32_t TVWCustomSkinListe::MemoriserLargeursColonnes()
{
    FLargeursNaturelles.assign(size_t(std::max(FListe->ColCount(), 0)), 0);
    int32_t somme = 0;
    for (int32_t i = 0; i < FListe->ColCount(); ++i) {
        FLargeursNaturelles[size_t(i)] = FListe->CalculerLargeurAuto(i, false);
        somme += FLargeursNaturelles[size_t(i)];
    }
    const int32_t pouce = style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, this);
    return std::max(GetLargeurHorsColonnes() + somme,
                    2 * pouce + FAscenseurH->ScrollBar()->x() + FLargeurAscenseurV);
}

// Shares the available width in proportion to the natural widths. Columns whose share is under
// their lower bound get that bound first, and the others divide what remains. Natural widths 100,
// 100, 200 in 200 pixels give 50, 50, 100; if the first column must have 80, the others share 120
// as 40 and 80.
void TVWCustomSkinListe::AjusterLargeursColonnes()
{
    const int32_t n = FListe->ColCount();
    if (n <= 0) return;
    // Here only a different column count triggers a new measure. After a change of content alone,
    // MemoriserLargeursColonnes must be called for the proportions to follow.
    if (int32_t(FLargeursNaturelles.size()) != n) MemoriserLargeursColonnes();
    std::vector<int64_t> N(FLargeursNaturelles.begin(), FLargeursNaturelles.end());
    int64_t T = 0;
    for (int64_t v : N) T += v;
    // Also guards the divisions by T below.
    if (T == 0) return;
    int64_t A = width() - GetLargeurHorsColonnes();
    int64_t S = 0;
    // EndUpdate is called at the end only if this returned true, so a return added between the two
    // would leave the update open.
    const bool crochet = BeginUpdate();
    bool force = false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t p = int32_t(N[size_t(i)] * A / T);
        const int32_t b = FListe->BornerLargeur(i, p);
        if (b > p) {
            FListe->SetColWidths(i, b);
            // -1 marks a column that has its final width, so that the second sharing leaves it out
            // of both the total and the loop.
            N[size_t(i)] = -1;
            S += b;
            force = true;
        }
    }
    if (!force) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t b = FListe->BornerLargeur(i, int32_t(N[size_t(i)] * A / T));
            FListe->SetColWidths(i, b);
            S += b;
        }
    } else {
        A -= S;
        T = 0;
        for (int64_t v : N)
            if (v > 0) T += v;
        if (T > 0)
            for (int32_t i = 0; i < n; ++i) {
                if (N[size_t(i)] <= 0) continue;
                const int32_t b = FListe->BornerLargeur(i, int32_t(N[size_t(i)] * A / T));
                FListe->SetColWidths(i, b);
                S += b;
            }
    }
    // What the truncations left over goes to the first columns that can take it.
    int64_t R = width() - GetLargeurHorsColonnes() - S;
    // Three equal columns in 100 pixels get 33 each, and the first then takes the missing pixel.
    // When a column reaches its upper bound, the rest passes on: 10 pixels offered to a column of
    // 50 limited to 55 leave 5 for the next.
    for (int32_t i = 0; R > 0 && i < n; ++i) {
        const int32_t w = int32_t(FListe->ColWidth(i) + R);
        const int32_t b = FListe->BornerLargeur(i, w);
        FListe->SetColWidths(i, b);
        if (b >= w) break;
        R = w - b;
    }
    if (crochet) EndUpdate();
}

// ---------------------------------------------------------------- button bar

bool TVWCustomSkinListe::GetAvecBouton(TypeBoutonInterne AType) const
{
    return FAscenseurV->BoutonExiste(AType) && !FAscenseurV->GetBouton(AType)->isHidden();
}

void TVWCustomSkinListe::SetAvecBouton(TypeBoutonInterne AType, bool AValeur)
{
    // The two arrows go as a pair under bFlecheHaut, the one whose visibility
    // MettreAJourBoutonsFleches tests. Passing bFlecheBas changes the down arrow alone.
    if (AType == TypeBoutonInterne::bFlecheHaut) {
        FAscenseurV->GetBouton(TypeBoutonInterne::bFlecheHaut)->setVisible(AValeur);
        FAscenseurV->GetBouton(TypeBoutonInterne::bFlecheBas)->setVisible(AValeur);
    } else {
        FAscenseurV->GetBouton(AType)->setVisible(AValeur);
    }
    FAscenseurV->MettreAJourVisibilite();
}

TVWSkinListeBoutonImage* TVWCustomSkinListe::AjouterBouton(bool AVertical, int32_t AIndex)
{
    TVWAscenseurListe* barre = AVertical ? static_cast<TVWAscenseurListe*>(FAscenseurV) : FAscenseurH;
    auto* b = new TVWSkinListeBoutonImage(this, FListe, true);
    // The bar becomes the parent and so owns the button; the caller must not delete the returned
    // pointer. Qt hides a widget when its parent changes, hence the explicit show() after it.
    b->setParent(barre);
    b->SetTabStop(false);
    b->show();
    barre->InsererBoutonAjoute(b, AIndex);
    barre->MettreAJourVisibilite();
    return b;
}

bool TVWCustomSkinListe::DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled)
{
    // False means that nobody decided, and the caller then applies its own rule. With a handler,
    // its two values are taken as they are.
    if (!SurUpdateEtatBoutonsFleches) return false;
    SurUpdateEtatBoutonsFleches(this, ABasEnabled, AHautEnabled);
    return true;
}

void TVWCustomSkinListe::MettreAJourBoutonsFleches()
{
    // May be reached while the bar does not exist yet or while the panel is being destroyed.
    if (!FAscenseurV || FEnDestruction) return;
    IInterfaceurListe* source = FListe->InterfaceurListe();
    TIndexXi* index = source ? source->GetIndexTri() : nullptr;
    const bool lignes = index ? index->Nombre() > 0 : FListe->RowCount() - FListe->FixedRows() > 0;
    bool haut = false, bas = false;
    if (GetAvecBouton(TypeBoutonInterne::bFlecheHaut)) {
        if (!DoUpdateEtatBoutonsFleches(bas, haut)) {
            haut = bas = false;
            const int64_t b = FListe->GetLigneSelectionnee(1);
            // A number kept from before a reload may name a row that no longer exists.
            if (FListe->GetNombreLignesSelectionnees() == 1 && b <= FListe->RowCount() - FListe->FixedRows()) {
                const int32_t creation = FListe->OkTOptions().Contient(TOkTOption::AvecCreation) ? 1 : 0;
                // Up needs a row above the selected one. With one title row it is enabled from
                // data row 2, or from row 1 with AvecCreation. Down is enabled up to the last row
                // but one.
                haut = b + creation > std::max(1, FListe->FixedRows());
                bas = b < FListe->RowCount() - FListe->FixedRows();
            }
        }
    }
    // This comes after the handler, so the mode overrides its answer too.
    if (FModeTableur) haut = bas = false;
    if (FAscenseurV->BoutonExiste(TypeBoutonInterne::bFlecheHaut)) {
        FAscenseurV->GetBouton(TypeBoutonInterne::bFlecheHaut)->SetEnabled(haut);
        FAscenseurV->GetBouton(TypeBoutonInterne::bFlecheBas)->SetEnabled(bas);
    }
    if (GetAvecBouton(TypeBoutonInterne::bDeploiement) && index)
        FAscenseurV->GetBouton(TypeBoutonInterne::bDeploiement)->SetDownSansEvenement(source->EstToutDeploye());
    if (GetAvecBouton(TypeBoutonInterne::bRecherche))
        FAscenseurV->GetBouton(TypeBoutonInterne::bRecherche)->SetEnabled(lignes);
}

void TVWCustomSkinListe::BoutonFlecheClick(int32_t ATag)
{
    if (OnBoutonFlecheClick) OnBoutonFlecheClick(this, ATag);
    // The handler may have moved rows or the selection, so the arrows are worked out again after
    // it.
    MettreAJourBoutonsFleches();
    FListe->InvaliderListe();
}

void TVWCustomSkinListe::ClicBoutonInterne(TypeBoutonInterne AType, TVWSkinListeBoutonImage* ABouton)
{
    const auto tirer = [this](const std::function<void(QObject*)>& AEvenement) {
        if (AEvenement) AEvenement(this);
    };
    using B = TypeBoutonInterne;
    // For the key and the bin, a handler replaces the built-in action. For the deployment button
    // the list is deployed or folded first, and the event follows.
    switch (AType) {
    case B::bCle:
        if (OnBoutonCleClick) {
            OnBoutonCleClick(this);
        } else {
            QStringList fixes;
            // Ranks start at 1, so this gathers the names of the fixed columns.
            for (int32_t rang = 1; rang <= FListe->FixedCols(); ++rang) fixes.append(GetNomColonneAffichee(rang));
            int32_t cumuls = 0;
            PersonnaliserColonnes(fixes, {}, {}, {}, cumuls, 0, nullptr, true);
        }
        break;
    case B::bCrayon: tirer(OnBoutonCrayonClick); break;
    case B::bPlus: tirer(OnBoutonPlusClick); break;
    case B::bPoubelle:
        if (OnBoutonPoubelleClick) OnBoutonPoubelleClick(this);
        else FListe->SupprimerSelection();
        break;
    case B::bDeploiement:
        FListe->DeployerTout(ABouton->Down());
        tirer(OnBoutonDeploiementClick);
        break;
    case B::bStat: tirer(OnBoutonStatClick); break;
    case B::bCumulEnListe: tirer(OnBoutonFamillesClick); break;
    case B::bImport: tirer(OnBoutonImportClick); break;
    case B::bFlecheHaut:
    case B::bFlecheBas: BoutonFlecheClick(ABouton->Tag); break;
    case B::bRecherche:
        if (!RechercheVisible()) AfficherRecherche();
        break;
    case B::bExport: RafraichirMenuExport(); break;
    case B::bVisuTableAff: BasculerVisuTableAff(); break;
    }
}

void TVWCustomSkinListe::ClicBoutonNiveau(int32_t ATag)
{
    // Tags run opposite to levels: with 3 levels, tag 0 selects level 3 and tag 2 level 1.
    // SetNiveauCourant ignores a level out of range, and the list is then deployed to the level
    // already current.
    if (ATag == TVWAscenseurVListe::IndexSansCumul) SetNiveauCourant(0);
    else SetNiveauCourant(GetNombreNiveaux() - ATag);
    if (OnBoutonNiveauClick) OnBoutonNiveauClick(this);
    else FListe->DeployerJusquAuNiveau(FNiveauCourant);
}

void TVWCustomSkinListe::SetNombreNiveaux(int32_t AValeur)
{
    if (AValeur < 0 || AValeur > 9 || AValeur == GetNombreNiveaux()) return;
    FListe->SetNombreNiveaux(AValeur);
    FAscenseurV->CreerBoutonsNiveaux();
    if (AValeur == 0) FAscenseurV->AfficherBoutonSansCumul(false);
    FAscenseurV->MettreAJourVisibilite();
    // Written directly because SetNiveauCourant refuses 0 when the button without totals is
    // hidden, as it is here with no levels.
    FNiveauCourant = std::min(1, AValeur);
}

// Only records the level; ClicBoutonNiveau does the deploying. Level 0 is accepted only while the
// button without totals is shown.
void TVWCustomSkinListe::SetNiveauCourant(int32_t AValeur)
{
    if (AValeur < 0 || AValeur > GetNombreNiveaux() || (AValeur == 0 && !GetAvecBoutonSansCumul()) ||
        AValeur == FNiveauCourant)
        return;
    FNiveauCourant = AValeur;
}

bool TVWCustomSkinListe::GetAvecBoutonSansCumul() const
{
    const TVWSkinListeBoutonImage* b = FAscenseurV->BoutonNiveau(TVWAscenseurVListe::IndexSansCumul);
    return b && !b->isHidden();
}
