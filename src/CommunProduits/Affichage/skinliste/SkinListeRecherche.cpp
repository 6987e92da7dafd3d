// The quick search of the panel: the text of every displayed line is handed to a smart search
// edit over the top right corner; the rows that do not match get height 0, and everything comes
// back when the search closes. Nothing is asked of the screen.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "database/IndexXi.h"

#include <QHBoxLayout>

namespace {

// A row index travels as the item's object.
TObject* ObjetLigne(int32_t ALigne) { return reinterpret_cast<TObject*>(static_cast<intptr_t>(ALigne)); }
// The inverse of ObjetLigne. The pointer is only a number in disguise and must never be
// dereferenced; an item without an object reads as row 0.
intptr_t LigneObjet(const TObject* AObjet) { return reinterpret_cast<intptr_t>(AObjet); }

}   // namespace

// The edit's events, bound to the panel.
class TLiaisonRecherche : public QObject
{
public:
    // A child of the panel, so it is destroyed with it and the plain FListe pointer does not
    // outlive its target.
    explicit TLiaisonRecherche(TVWCustomSkinListe* AListe) : QObject(AListe), FListe(AListe) {}
    void Resultats(TVWSmartSearch*, const QString& ATexte, const TSearchResults& AResultats)
    {
        FListe->ResultatsRecherche(ATexte, AResultats);
    }
    void Choisi(QObject*)
    {
        TVelloriaListe* grille = FListe->Liste();
        const intptr_t r = LigneObjet(FListe->Recherche()->SelectedObject());
        // The row was noted when the search was filled, so it is checked against the present
        // count; fixed rows cannot be chosen either.
        if (r < grille->FixedRows() || r >= grille->RowCount()) return;
        grille->SetTopRow(int32_t(r));
        grille->SelectionnerLigneSeule({1, int32_t(r)});
    }
    void Touche(QObject*, int32_t& AKey, Qt::KeyboardModifiers)
    {
        if (AKey != Qt::Key_Escape) return;
        // Zeroing the key marks it as used, so the edit does not handle Escape again after the
        // search has closed.
        AKey = 0;
        FListe->FermerRecherche(true);
    }
    void Sortie(QObject*)
    {
        // An empty search closes when the edit loses focus, but not when the focus went to the
        // grid. With text in it the search stays open, so the filtered rows remain.
        if (FListe->Recherche()->text().isEmpty() && !FListe->Liste()->hasFocus()) FListe->FermerRecherche(true);
    }
    void Relancer(QObject*) { FListe->ReconstruireRecherche(); }

private:
    TVWCustomSkinListe* FListe;
};

// Uses isHidden, not isVisible: it tells whether the search panel itself was hidden, so the search
// counts as open even while the window around it is not on screen.
bool TVWCustomSkinListe::RechercheVisible() const { return FPanneauRecherche && !FPanneauRecherche->isHidden(); }

bool TVWCustomSkinListe::TexteRechercheRapide(QString& ATexte) const
{
    // ATexte is left untouched when the search is closed; an open search with nothing typed gives
    // true and an empty text.
    if (!RechercheVisible()) return false;
    ATexte = FRecherche->text();
    return true;
}

void TVWCustomSkinListe::AfficherRecherche()
{
    // With nothing to search, the panel is not shown and the scroll bar is not changed.
    if (!OuvrirRecherche()) return;
    FPanneauRecherche->show();
    FPanneauRecherche->raise();
    FBoutonRelancer->SetEnabled(false);
    // Has to follow show: PositionnerRecherche does nothing while the panel is hidden, so the call
    // made inside OuvrirRecherche has no effect on a first opening.
    PositionnerRecherche();
    FAscenseurV->DesactiverBoutonsRecherche();
    FListe->InvaliderListe();
    // Focus is requested only when the edit is really on screen, a stricter test than
    // RechercheVisible.
    if (FRecherche->isVisible()) FRecherche->setFocus();
}

// Prepares the search without showing it: creates the widgets once, saves heights and selection,
// then loads one item per displayed row. AfficherRecherche and ReconstruireRecherche share it, and
// the heights must be the unfiltered ones when it starts.
bool TVWCustomSkinListe::OuvrirRecherche()
{
    const int32_t fixes = FListe->FixedRows();
    // A grid holding only its fixed rows has nothing to search.
    if (FListe->RowCount() == 0 || FListe->RowCount() == fixes) return false;
    FListe->ReinitialiserZoom();
    IInterfaceurListe* source = FListe->InterfaceurListe();
    // A tree is unfolded before the lines are exported, so that rows inside folded branches can be
    // found too.
    if (source && source->GetAffichageArbre()) FListe->DeployerTout(true);

    const QStringList lignes = FListe->ExporterLignes(QLatin1Char(' '), this, {}, nullptr, -1, false, false);
    if (lignes.isEmpty()) return false;

    // The widgets are built at the first opening and reused later; what depends on the font or on
    // the rows is set again below each time.
    if (!FPanneauRecherche) {
        auto* liaison = new TLiaisonRecherche(this);
        FPanneauRecherche = new TVWSkinPanel(this);
        FPanneauRecherche->setObjectName(QStringLiteral("PanneauRecherche"));
        FPanneauRecherche->SetColor(CouleurTexteSecondaire());
        FPanneauRecherche->hide();
        FBoutonRelancer = new TVWFlatBoutonImage(FPanneauRecherche);
        FBoutonRelancer->setObjectName(QStringLiteral("BoutonRelancer"));
        // The icon is given by its character code and drawn in the palette's green.
        FBoutonRelancer->SetInfoChar(TypeInfoChar::CreateBasic(TypeCodeChar(0xF021), CouleurVerte(false),
                                                               TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal));
        FBoutonRelancer->SetHint(QStringLiteral("Relancer la recherche"));
        FBoutonRelancer->SetShowHint(true);
        FBoutonRelancer->OnClick = TNotifyEvent::De<&TLiaisonRecherche::Relancer>(liaison);
        FRecherche = new TListeSmartSearch(FPanneauRecherche);
        FRecherche->setObjectName(QStringLiteral("Recherche"));
        FRecherche->SetTexteIndicatif(QStringLiteral("Rechercher dans les lignes affichées (Ctrl + F)"));
        FRecherche->SetAlwaysShowButton(true);
        // The rows themselves show the matches: no drop-down, and one letter already searches.
        FRecherche->SetAcceptDropDown(false);
        FRecherche->FillDropDownList = false;
        FRecherche->SetMinSearchLength(1);
        FRecherche->OnItemSelected = TNotifyEvent::De<&TLiaisonRecherche::Choisi>(liaison);
        FRecherche->OnKeyDown = TKeyEventSmartSearch::De<&TLiaisonRecherche::Touche>(liaison);
        FRecherche->OnKillFocus() = TNotifyEvent::De<&TLiaisonRecherche::Sortie>(liaison);
        FLiaisonRecherche = liaison;
        // The edit takes the room the button leaves; the panel's colour shows around it.
        auto* disposition = new QHBoxLayout(FPanneauRecherche);
        disposition->setContentsMargins(1, 1, 1, 1);
        disposition->setSpacing(1);
        disposition->addWidget(FRecherche, 1);
        disposition->addWidget(FBoutonRelancer);
    }

    const int32_t taille = FListe->Dessin().GetCanvas().Font.Size();
    // QFont accepts only a positive point size; otherwise the edit keeps its own font.
    if (taille > 0) {
        QFont police = FRecherche->font();
        police.setPointSize(taille);
        FRecherche->setFont(police);
    }
    // Read after the font is set, since the edit's preferred height depends on it.
    const int32_t hauteur = FRecherche->sizeHint().height();
    // The edit's border is one pixel.
    const int32_t largeur = FListe->Dessin().GetCanvas().TextWidth(FRecherche->TexteIndicatif()) + 2 + 3 * hauteur;
    FBoutonRelancer->setFixedSize(hauteur, hauteur);
    // Adds the square button and 3 pixels for the layout's two side margins and its spacing. With
    // a hint text 200 wide and a height of 20, the edit takes 200 + 2 + 60 = 262 and the whole
    // panel 262 + 20 + 3 = 285.
    FLargeurMaxRecherche = largeur + hauteur + 3;
    // One result per row is the most there can be, so no match is cut off and its row wrongly
    // hidden.
    FRecherche->SetMaxResults(FListe->RowCount());
    PositionnerRecherche();

    // The heights and the selection to come back to.
    const int32_t donnees = FListe->RowCount() - fixes;
    const QList<uint32_t> articles = ArticlesAffiches();
    // The saved heights carry record numbers only if there is exactly one per data row; otherwise
    // the grid row index takes their place.
    const bool parArticles = articles.size() == donnees;
    FHauteursAvantRecherche.clear();
    FHauteursAvantRecherche.reserve(donnees);
    for (int32_t i = 0; i < donnees; ++i)
        FHauteursAvantRecherche.append({parArticles ? articles[i] : uint32_t(i + fixes), FListe->GetRowHeights(i + fixes)});
    // Selected lines are numbered from 1. This copy is what FermerRecherche puts back if nothing
    // was selected during the search.
    FSelectionAvantRecherche.clear();
    for (int32_t i = 1; i <= FListe->GetNombreLignesSelectionnees(); ++i)
        FSelectionAvantRecherche.push_back(int32_t(FListe->GetLigneSelectionnee(i)));
    // The creation row is the last fixed row. It is hidden while the search is open, and its
    // height is kept apart because the list above covers data rows only.
    if (fixes > 0 && FListe->OkTOptions().Contient(TOkTOption::AvecCreation)) {
        FHauteurLigneCreation = FListe->GetRowHeights(fixes - 1);
        FListe->SetRowHeights(fixes - 1, 0);
    }

    // Disconnected while the items are replaced, so that clearing and refilling cannot reach
    // ResultatsRecherche and change row heights.
    FRecherche->OnSearchDone = {};
    FRecherche->BeginUpdate();
    FRecherche->Clear();
    FRecherche->SetTextSansRecherche({});
    // The engine's lines: the header lines first, then one per displayed data row.
    int32_t entetes = std::max(0, fixes - (FListe->OkTOptions().Contient(TOkTOption::AvecCreation) ? 1 : 0));
    // Walks lines and rows together, passing over rows of height 0, which have no exported line.
    // With one header line and row 2 hidden, lignes[1] goes to row 1 and lignes[2] to row 3;
    // without the skip, each later match would show the wrong row.
    int32_t r = fixes;
    for (qsizetype i = entetes; i < lignes.size() && r < FListe->RowCount(); ++i) {
        while (r < FListe->RowCount() && FListe->GetRowHeights(r) == 0) ++r;
        if (r >= FListe->RowCount()) break;
        FRecherche->AddItem(lignes[i], ObjetLigne(r));
        ++r;
    }
    FRecherche->EndUpdate();
    FRecherche->OnSearchDone = TSearchDoneEvent::De<&TLiaisonRecherche::Resultats>(FLiaisonRecherche);
    FBoutonRelancer->SetEnabled(false);
    return true;
}

// Puts heights back by position. ALigneCreation is false when the text is merely emptied, because
// the search is still open and the creation row must stay hidden.
void TVWCustomSkinListe::RestaurerHauteurs(bool ALigneCreation)
{
    const int32_t fixes = FListe->FixedRows();
    // Limited to the rows that exist both now and in the saved list, in case the row count has
    // changed since the opening.
    const int32_t n = std::min<int32_t>(int32_t(FHauteursAvantRecherche.size()), FListe->RowCount() - fixes);
    for (int32_t i = 0; i < n; ++i) FListe->SetRowHeights(i + fixes, FHauteursAvantRecherche[i].Hauteur);
    if (ALigneCreation && fixes > 0 && FListe->OkTOptions().Contient(TOkTOption::AvecCreation))
        FListe->SetRowHeights(fixes - 1, FHauteurLigneCreation);
}

void TVWCustomSkinListe::ResultatsRecherche(const QString& ATexte, const TSearchResults& AResultats)
{
    // BeginUpdate's answer is kept because EndUpdate must be called only if it was true, on the
    // normal path and on an exception alike.
    const bool bracket = BeginUpdate();
    try {
        // The selection is emptied before rows are hidden. It also lets FermerRecherche know that
        // a selection found later was made during the search.
        if (FListe->GetNombreLignesSelectionnees() > 0) {
            FListe->ViderSelectionLignes();
            SelectionChangee();
        }
        if (ATexte.isEmpty()) {
            RestaurerHauteurs(false);
        } else {
            const int32_t lignes = FListe->RowCount(), fixes = FListe->FixedRows();
            // One bit per row: the rows kept visible.
            std::vector<bool> gardees(size_t(std::max(lignes, 0)), false);
            IInterfaceurListe* source = FListe->InterfaceurListe();
            TIndexXi* index = source ? source->GetIndexTri() : nullptr;
            // Parents can be followed only with both a source and a sort index; otherwise the
            // matches are treated as a flat list.
            const bool arbre = source && index && source->GetAffichageArbre();
            for (const TResultInfo& res : AResultats) {
                const intptr_t r = LigneObjet(res.FObject);
                // The row number dates from the filling, so one that no longer exists is ignored.
                if (r < 0 || r >= lignes) continue;
                gardees[size_t(r)] = true;
                uint32_t article = 0;
                // Fixed rows have no parent record, and a row without a record number cannot be
                // followed upwards; the row itself is kept all the same.
                if (!arbre || r < fixes || !FListe->GetNumeroArticle(int32_t(r), article, false)) continue;
                // The parents of a match stay visible.
                for (uint32_t p = source->GetNumeroParent(article); p != 0; p = source->GetNumeroParent(p)) {
                    // Positions start at 1: position 3 with 2 fixed rows is row 4. A record
                    // outside the index has position 0, which lands below the first data row and
                    // stops the climb.
                    const int64_t ligne = int64_t(index->PositionDeNumero(p)) + fixes - 1;
                    // A parent already kept ends the climb as well, since its own parents were
                    // handled when it was marked; matches under one branch do not repeat the walk.
                    if (ligne < fixes || ligne >= lignes || gardees[size_t(ligne)]) break;
                    gardees[size_t(ligne)] = true;
                }
            }
            // One pass: a kept row gets its height from the opening back, the others 0; a row
            // already at its height is left alone.
            const int32_t sauvees = std::min<int32_t>(int32_t(FHauteursAvantRecherche.size()), lignes - fixes);
            for (int32_t r = fixes; r < lignes; ++r) {
                const int32_t i = r - fixes;
                // The -1 stands for a kept row with no saved height, added after the capture; it
                // is left as it is. A row that does not match gets 0 whether or not its height was
                // saved.
                const int32_t hauteur = !gardees[size_t(r)] ? 0 : i < sauvees ? FHauteursAvantRecherche[i].Hauteur : -1;
                if (hauteur >= 0 && FListe->GetRowHeights(r) != hauteur) FListe->SetRowHeights(r, hauteur);
            }
        }
    } catch (...) {
        if (bracket) EndUpdate();
        throw;
    }
    if (bracket) EndUpdate();
    FListe->InvaliderListe();
}

void TVWCustomSkinListe::FermerRecherche(bool ARestaurerSelection)
{
    // Closing twice is harmless, which matters because Escape and the loss of focus can both ask
    // for it.
    if (!RechercheVisible()) return;
    const bool bracket = BeginUpdate();
    try {
        // Comes before the selection is restored below, because a row of height 0 would be dropped
        // from it.
        RestaurerHauteurs(true);
        FPanneauRecherche->hide();
        // Disconnected before the edit is cleared, so that emptying it cannot trigger another
        // filtering pass.
        FRecherche->OnSearchDone = {};
        // The next opening captures the lines again: a closed search keeps no copy of the rows.
        FRecherche->Clear();
        FRecherche->DropDown()->Results().clear();
    } catch (...) {
        if (bracket) EndUpdate();
        throw;
    }
    if (bracket) EndUpdate();
    if (ARestaurerSelection) {
        // A row picked during the search wins over the earlier selection and is only scrolled into
        // view, since its place has moved with the rows that came back.
        if (FListe->GetNombreLignesSelectionnees() == 0) {
            FListe->SelectionnerLignes(FSelectionAvantRecherche);
            SelectionChangee();
        } else {
            FListe->RendreSelectionVisible();
        }
    }
    FAscenseurV->RestaurerBoutons();
    if (FListe->isVisible()) FListe->setFocus();
    MettreAJourBoutonsFleches();
    FListe->InvaliderListe();
}

void TVWCustomSkinListe::RelancerRecherche()
{
    // Only enables the button: the items are rebuilt when the user clicks it. With an empty text
    // no row is filtered, so there is nothing to run again.
    if (RechercheVisible() && !FRecherche->text().isEmpty()) FBoutonRelancer->SetEnabled(true);
}

void TVWCustomSkinListe::ReconstruireRecherche()
{
    if (!RechercheVisible()) return;
    // Text and cursor are saved first because OuvrirRecherche clears the edit.
    const QString texte = FRecherche->text();
    const int32_t curseur = FRecherche->cursorPosition();
    const bool bracket = BeginUpdate();
    try {
        // Must come before OuvrirRecherche, which saves the current heights: taken under the
        // filter, the zeros would be saved as real heights and the hidden rows would never come
        // back. The creation row is restored for the same reason.
        RestaurerHauteurs(true);
        OuvrirRecherche();
        // Put back without searching, so that the cursor is in place before the single search
        // below.
        FRecherche->SetTextSansRecherche(texte);
        FRecherche->setCursorPosition(curseur);
        // Searched at once, inside the bracket; an empty text has nothing to hide.
        if (!texte.isEmpty()) FRecherche->RechercheDifferee();
    } catch (...) {
        if (bracket) EndUpdate();
        throw;
    }
    if (bracket) EndUpdate();
}

void TVWCustomSkinListe::PositionnerRecherche()
{
    if (!RechercheVisible()) return;
    const int32_t droite = FAscenseurV->x() + FAscenseurV->width();
    // Aligned on the scroll bar's right edge and never starting left of 0. With a limit of 285, an
    // edge at 400 gives x 115 and width 285; an edge at 200 gives x 0 and width 200.
    const int32_t gauche = std::max(0, droite - FLargeurMaxRecherche);
    // The 2 added to the height are the layout's top and bottom margins.
    FPanneauRecherche->setGeometry(gauche, 0, droite - gauche, FRecherche->sizeHint().height() + 2);
}
