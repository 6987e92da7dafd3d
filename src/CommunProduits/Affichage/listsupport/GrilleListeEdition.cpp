// The grid's in-place editing: the cell under the editor, the entry of a new row on the creation
// row and the edit of an existing row from cell to cell, each cell edited by its column's editor.
//
// The columns' editors run nested loops in which timers, server notifications and the user may
// destroy the grid (and its panel with it): after every editor and every call of the owner, the
// loops check the grid and, when it is gone, return without touching it or its owner.
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QPointer>

namespace {

// Puts the entry state back when a loop is left by an exception, unless the grid went.
class TFinBoucle
{
public:
    TFinBoucle(TVelloriaListe* AGrille, std::function<void()> AFin) : FGrille(AGrille), FFin(std::move(AFin)) {}
    TFinBoucle(const TFinBoucle&) = delete;
    TFinBoucle& operator=(const TFinBoucle&) = delete;
    ~TFinBoucle()
    {
        if (FArme && FGrille) FFin();
    }
    void Desarmer() { FArme = false; }

private:
    QPointer<TVelloriaListe> FGrille;
    std::function<void()> FFin;
    bool FArme = true;
};

} // namespace

void TVelloriaListe::DebuterEditionEnPlace(TListCoord ACell)
{
    FEditionEnCours = true;
    FCelluleEditee = ACell;
    FEditionRectEnCours = false;
    FRectEdition = RectTexteCellule(ACell.X, ACell.Y, FDessin->GetCellPadding(), false);
    FOwner->DoOnEditCustomRect(ACell.X, ACell.Y, FRectEdition);
    const QPoint origine = mapToGlobal(QPoint(0, 0));
    FRectEditionEcran = FRectEdition;
    FRectEditionEcran.Offset(origine.x(), origine.y());
    InvaliderListe();
}

void TVelloriaListe::TerminerEditionEnPlace()
{
    if (!FEditionEnCours && !FEditionRectEnCours && !FBoucleEdition) return;
    FEditionEnCours = false;
    FEditionRectEnCours = false;
    FBoucleEdition = false;
    FCelluleEditee = {-1, -1};
    FRectEdition = TRect{};
    FRectEditionEcran = TRect{};
}

void TVelloriaListe::LancerEditionColonne(TAbstractInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                                          TypeToucheDeValidation& AToucheFinale, bool& AContinuer)
{
    QPointer<TVelloriaListe> grille(this);
    QPointer<QObject> menu(FOwner->RetirerMenuPopup());
    auto remettre = [&] {
        if (grille) FOwner->RemettreMenuPopup(menu.data());
    };
    OublierPointAppui();
    // The editor covers a cell: links and hints of the last paint's documents no longer apply.
    FDessin->ViderDocumentsHTML();
    try {
        AColonne->AppliquerProcedureEdition(ACol, ARow, AToucheFinale, AContinuer);
    } catch (...) {
        remettre();
        throw;
    }
    remettre();
    if (grille) InvaliderListe();
}

void TVelloriaListe::RendreColonneVisible(TListCoord ACell)
{
    if (ACell.X >= FColCount - 1 || !FOptions.Contient(TListOption::goColSizing)) return;
    ClampInView(ACell);
    if (QWidget* panneau = FOwner->Panneau()) panneau->update();
    else update();
}

void TVelloriaListe::SaisirLigneCreation(int32_t ACol)
{
    const TListCoord cellule{ACol, FFixedRows - 1};
    if (!RequeteCreation(cellule)) {
        Click();
        return;
    }
    QPointer<TVelloriaListe> grille(this);
    auto fin = [this] {
        FEtatSaisie = 0;
        FSaisieNouvelleLigne = false;
        TerminerEditionEnPlace();
        InvaliderListe();
    };
    TFinBoucle garde(this, fin);
    if (FOrdreSaisieCreation.isEmpty()) {
        ViderSelectionVersCreation();
        FEtatSaisie = 4;
        DeplacerCourante(ACol, FFixedRows - 1, true);
        Click();
    } else {
        TListCoord depart = FCourante;
        auto borner = [this](TListCoord& ACell) { Restreindre(ACell, 0, 0, std::max(FColCount - 1, 0), std::max(FRowCount - 1, 0)); };
        borner(depart);
        FEtatSaisie = 4;
        FSaisieNouvelleLigne = true;
        FBoucleEdition = true;
        bool continuer = true;
        while (continuer) {
            ViderSelectionVersCreation();
            int32_t position = 0;
            bool rienSaisi = true;
            TypeToucheDeValidation touche = TypeToucheDeValidation::tvRetour;
            do {
                if (position < 0 || position >= FOrdreSaisieCreation.size()) break;
                const int32_t numero = FOrdreSaisieCreation[position];
                if (numero == 0 || numero > GetNombreColonnes()) break;
                const int32_t rang = GetRangAffichageParNumero(numero);
                TAbstractInfoColonne* colonne = rang > 0 ? ColonneAffichee(rang - 1) : nullptr;
                const TListCoord ici{rang > 0 ? rang - 1 : FCourante.X, FFixedRows - 1};
                bool editee = false;
                if (colonne && colonne->EditableAvecProcedureEdition()) {
                    editee = true;
                    rienSaisi = false;
                    DeplacerCourante(ici.X, ici.Y, true);
                    RendreColonneVisible(ici);
                    DebuterEditionEnPlace(ici);
                    try {
                        LancerEditionColonne(colonne, ici.X, ici.Y, touche, continuer);
                    } catch (...) {
                        if (grille) TerminerEditionEnPlace();
                        throw;
                    }
                    if (!grille) return;
                    TerminerEditionEnPlace();
                    // the edit flags go with each editor; the loop goes on
                    FBoucleEdition = true;
                }
                if (continuer) {
                    TListCoord pas{0, 0};
                    if (!FOwner->DoSurContinuerEdition(ici, touche, pas)) {
                        const TPoint d = DirectionSuiteEdition(touche);
                        pas = {d.X, d.Y};
                    }
                    if (!grille) return;
                    // a step of 0 over a column that was not edited would never end
                    if (pas.X == 0 && !editee) break;
                    position += pas.X;
                }
            } while (continuer);
            if (rienSaisi) continuer = false;
            if (continuer) {
                continuer = FOwner->DoSurTerminerCreation();
                if (!grille) return;
            }
            borner(depart);
            DeplacerCourante(depart.X, depart.Y, true);
            RendreColonneVisible(depart);
        }
    }
    garde.Desarmer();
    FOwner->DoSurTerminerEdition();
    if (!grille) return;
    fin();
}

bool TVelloriaListe::EditerLigne(TListCoord ACell)
{
    TListCoord cellule = DebutFusion(ACell);
    if (!RequeteModification(cellule)) return false;
    QPointer<TVelloriaListe> grille(this);
    const bool avecCles = FInterfaceurListe && FInterfaceurListe->AvecCles();
    if (avecCles) {
        MemoriserSelectionParCles();
        FRestaurationDifferee = true;
    }
    SetFocusSiPossible(this);
    const int32_t colonneGauche = FTopLeft.X;
    RendreColonneVisible(cellule);
    Modification();
    if (!grille) return false;
    auto fin = [this] {
        FEtatSaisie = 0;
        TerminerEditionEnPlace();
        InvaliderListe();
    };
    TFinBoucle garde(this, fin);
    FEtatSaisie = 16;
    TAbstractInfoColonne* colonne = ColonneAffichee(cellule.X);
    bool continuer = colonne && colonne->EditableAvecProcedureEdition();
    FBoucleEdition = true;
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvRetour;
    bool resultat = true;
    TInfoDessinListe info;
    CalcDrawInfo(info);
    while (continuer && isVisible()) {
        DeplacerCourante(cellule.X, cellule.Y, true);
        DebuterEditionEnPlace(cellule);
        continuer = false;
        try {
            LancerEditionColonne(colonne, cellule.X, cellule.Y, touche, continuer);
        } catch (...) {
            if (grille) TerminerEditionEnPlace();
            throw;
        }
        if (!grille) return false;
        resultat = touche == TypeToucheDeValidation::tvRetour;
        TerminerEditionEnPlace();
        // totals of the bottom rows may have changed
        if (FOwner->NombreFixedBottomRows() > 0) {
            if (QWidget* panneau = FOwner->Panneau()) panneau->update();
        }
        if (!continuer || !isVisible()) break;

        TListCoord pas{0, 0};
        if (!FOwner->DoSurContinuerEdition(cellule, touche, pas)) {
            const TPoint d = DirectionSuiteEdition(touche);
            pas = {d.X, d.Y};
        }
        if (!grille) return false;
        if (pas.X > 0) pas.X += std::max(GetColSpan(cellule), 1) - 1;
        int32_t colonneCible = cellule.X + pas.X;
        if (colonneCible >= FColCount) break;
        int32_t ligneCible = cellule.Y;
        if (pas.Y == 0) {
            continuer = pas.X != 0;
        } else {
            const int32_t sens = pas.Y > 0 ? 1 : -1;
            int32_t compte = 0;
            continuer = false;
            for (int32_t r = cellule.Y + sens; sens > 0 ? r < FRowCount : r >= FFixedRows; r += sens) {
                if (RowHeight(r) == 0) continue;
                if (++compte == std::abs(pas.Y)) {
                    ligneCible = r;
                    continuer = true;
                    break;
                }
            }
        }
        if (continuer) {
            const int32_t nombre = FColonnesAffichees.Count();
            if (pas.X == 1 || pas.X == -1) {
                int32_t c = cellule.X;
                continuer = false;
                for (c += pas.X; c >= 0 && c < nombre; c += pas.X) {
                    TAbstractInfoColonne* candidate = ColonneAffichee(c);
                    if (candidate && candidate->EditableAvecProcedureEdition()) {
                        continuer = true;
                        break;
                    }
                }
                colonneCible = c;
            } else {
                TAbstractInfoColonne* candidate =
                    colonneCible >= 0 && colonneCible < nombre ? ColonneAffichee(colonneCible) : nullptr;
                continuer = candidate && candidate->EditableAvecProcedureEdition();
            }
        }
        if (continuer) {
            cellule = {colonneCible, ligneCible};
            colonne = ColonneAffichee(colonneCible);
            DeplacerCourante(cellule.X, cellule.Y, true);
            if (FOptions.Contient(TListOption::goCellSelect)) {
                SelectionnerCellule(cellule);
                CalcDrawInfo(info);
                if (cellule.Y < FTopLeft.Y || cellule.Y > info.DerniereLigneComplete) ClampInView(cellule);
            } else {
                TypeEnsemble<uint32_t> ligne;
                ligne.Add(uint32_t(cellule.Y - FFixedRows + 1));
                AffecterLignesSelectionnees(ligne);
                RendreSelectionVisible();
            }
            FBoucleEdition = true;
        }
    }
    garde.Desarmer();
    FOwner->DoSurTerminerEdition();
    if (!grille) return resultat;
    TerminerEditionEnPlace();
    if (FTopLeft.X != colonneGauche) SetLeftCol(colonneGauche);
    if (avecCles) RestaurerSelectionDifferee();
    InvaliderListe();
    FEtatSaisie = 0;
    return resultat;
}

bool TVelloriaListe::SaisirDansCellule(int32_t ACol, int32_t ARow, int32_t ALongueurMax, bool ASelectionnerTout,
                                       bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                                       TypeToucheDeValidation& AToucheFinale, QString& ATexte,
                                       const TypeProcKeyOverride& AFiltre)
{
    const bool creation = FEtatSaisie == 4;
    return ::SaisirChaine(this, CellRect(ACol, ARow), ALongueurMax, ASelectionnerTout, ASaisieObligatoire,
                          creation ? &ValiderEnCreation : AFonctionTouches, AToucheFinale, ATexte, AFiltre, !creation);
}

bool TVelloriaListe::SaisirEntierDansCellule(int32_t ACol, int32_t ARow, bool ANegatifAutorise, int32_t AMin,
                                             int32_t AMax, bool ASelectionnerTout, bool ASaisieObligatoire,
                                             TypeFonctionToucheValidation AFonctionTouches,
                                             TypeToucheDeValidation& AToucheFinale, int32_t& AValeur, bool& AVide,
                                             bool AVideAutorise, const QString& ATexteSpecial,
                                             const QString& AMessageErreur)
{
    const bool creation = FEtatSaisie == 4;
    return ::SaisirEntier(this, CellRect(ACol, ARow), ANegatifAutorise, AMin, AMax, ASelectionnerTout,
                          ASaisieObligatoire, creation ? &ValiderEnCreation : AFonctionTouches, AToucheFinale, AValeur,
                          AVide, AVideAutorise, ATexteSpecial, AMessageErreur, !creation);
}
