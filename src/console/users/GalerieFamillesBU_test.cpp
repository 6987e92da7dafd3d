// The gallery pages of the families screens, light and dark, written as PNG: the families editor
// with one family selected and with several, the headings selection with mixed checks and all
// families, and the country, region and city choosers' lists.
#include "console/users/ChoixGeographieBU.h"
#include "console/users/ChoixRubriquesFamillesBU.h"
#include "console/users/FamillesBUEssai_test.h"
#include "console/users/FicheEditionFamillesBU.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>

namespace {

// The bench filled once for the whole page. It keeps the numbers of the users and families that
// the page or the links need again; the other rows matter only as list content.
struct TBancGalerie : TBancFamillesBU
{
    uint32_t Dupont = 0, Martin = 0, Classes = 0, Options = 0;
    TBancGalerie()
    {
        Dupont = B.Utilisateur(QStringLiteral("dupont"));
        Martin = B.Utilisateur(QStringLiteral("martin"));
        Classes = B.Famille(QStringLiteral("Classes"));
        Options = B.Famille(QStringLiteral("Options"));
        B.Famille(QStringLiteral("Langues vivantes"));
        const uint32_t seconde = B.Rubrique(Classes, QStringLiteral("Seconde A"));
        B.Rubrique(Classes, QStringLiteral("Première B"));
        B.Rubrique(Classes, QStringLiteral("Terminale C"));
        const uint32_t latin = B.Rubrique(Options, QStringLiteral("Latin"));
        B.Rubrique(Options, QStringLiteral("Grec"));
        // The links are uneven on purpose for the headings list: with both users chosen, one
        // heading belongs to both, the Latin one to a single user and the others to neither, which
        // gives full, mixed and empty checks.
        B.Relier(Dupont, seconde);
        B.Relier(Martin, seconde);
        B.Relier(Dupont, latin);
        B.Pays(QStringLiteral("FR"), QStringLiteral("France"), QStringLiteral("Française"));
        B.Pays(QStringLiteral("BE"), QStringLiteral("Belgique"), QStringLiteral("Belge"));
        B.Pays(QStringLiteral("CH"), QStringLiteral("Suisse"), QStringLiteral("Suisse"));
        B.Region(QStringLiteral("Bretagne"));
        B.Region(QStringLiteral("Île-de-France"));
        B.Ville(QStringLiteral("Brest"));
        B.Ville(QStringLiteral("Quimper"));
        B.Ville(QStringLiteral("Saint-Brieuc"));
    }
};

// Opens the editor on the bench, selects the given rows and draws it at the given abscissa. Rows
// are positions in the displayed list, not family numbers.
void Editeur(TCanvas& C, TBancGalerie& B, int32_t AX, const QString& ATitre, const TypeLignesSelec& ALignes)
{
    std::unique_ptr<TFicheEditionFamillesBU> fiche(CreerFiche<TFicheEditionFamillesBU>(nullptr));
    // Given before show(), so the form already has its user base when it appears.
    fiche->GestionBaseUTI = B.Gestion;
    fiche->resize(637, 401);
    fiche->show();
    QApplication::processEvents();
    fiche->ListeFamilles()->SelectionnerLignesGrille(ALignes);
    // A second pass, for whatever the selection itself posted; the first one only covered the
    // opening.
    QApplication::processEvents();
    TitreGalerie(C, AX, 10, ATitre);
    PoserFiche(C, *fiche, AX, 30, true);
}

// Draws one place list for the content type C, which is why the canvas has a longer name here. The
// type must accept a base and a number at construction and offer Description().
template <typename C>
void Lieux(TCanvas& ACanvas, TBancGalerie& B, int32_t AX, int32_t AY, int32_t ALargeur, const QString& ATitre)
{
    std::unique_ptr<C, FreeObjectDeleter> contenu(NewObject<C>(B.Base(), 0));
    // Declared after the content, so that even on an early exit the list, which holds a plain
    // pointer to it, is destroyed first.
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    // The list is prepared and shown before it receives its content, and row 1 is selected only
    // once there are rows.
    PreparerListeLieuBU(liste.get(), contenu.get(), contenu->Description());
    liste->resize(ALargeur, 150);
    liste->show();
    liste->SetContenu(contenu.get(), OptionsListeLieuBU());
    liste->SelectionnerLignesGrille({1});
    TitreGalerie(ACanvas, AX, AY, ATitre);
    // a chooser opens with its list focused. The window's activation moves the focus, and the count
    // box takes the focus's colour only after the list's next paint: both depend on the load, so
    // they are set just before the picture
    PoserFiche(ACanvas, *liste, AX, AY + 20, true, [&] {
        liste->ListeChoix->Liste()->setFocus();
        liste->ListeChoix->MettreAJourInfos();
    });
    // Drops the list while its content is still alive.
    liste.reset();
}

void PageFamilles(TCanvas& C)
{
    TBancGalerie b;
    // families by name: Classes, Langues vivantes, Options
    Editeur(C, b, 10, QStringLiteral("Familles : une famille sélectionnée"), {0});
    Editeur(C, b, 680, QStringLiteral("Familles : plusieurs familles sélectionnées"), {0, 2});

    // The content receives a span over this list rather than a list of its own. Declared earlier,
    // the list outlives the content, and it must not be modified in between.
    const QList<uint32_t> eleves{b.Dupont, b.Martin};
    std::unique_ptr<TContenuSelecCP_Familles, FreeObjectDeleter> rubriques(NewObject<TContenuSelecCP_Familles>(
        b.Gestion.Get(), std::span<const uint32_t>(eleves.data(), eleves.size()), TypeGenreFamilleBU::GFBU_Utilisateur, b.Options, true));
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    // One column, numbered 0 and 200 wide, inside a list of 260.
    liste->DefinirColonnes({0}, {200}, {}, {});
    liste->DefinirLignesTitre({0});
    liste->resize(260, 230);
    liste->show();
    using O = TypeOptionListeSelec;
    liste->SetContenu(rubriques.get(), {O::cSelecAvecCheck, O::cSelecAvecLigneNouveau, O::cSelecSansColorierSelection,
                                        O::cSelecToujoursValidable});
    TitreGalerie(C, 10, 460, QStringLiteral("Rubriques de deux élèves, toutes les familles"));
    PoserFiche(C, *liste, 10, 480, true);
    // Same order as in Lieux: the list goes before the content it points to.
    liste.reset();

    // The three lists share the lower row, with 20 between them: 300 to 680, 700 to 960 and 980 to
    // 1240.
    Lieux<TContenuSelecPays>(C, b, 300, 460, 380, QStringLiteral("Pays"));
    Lieux<TContenuSelecRegionBU>(C, b, 700, 460, 260, QStringLiteral("Régions"));
    Lieux<TContenuVilleBU>(C, b, 980, 460, 260, QStringLiteral("Villes"));
}

} // namespace

TEST(GalerieFamillesBU, WritesTheFamiliesEditorTheHeadingsSelectionAndThePlaces)
{
    // The size follows the positions above: the second editor ends at 680 + 637 = 1317 and the
    // headings list at 480 + 230 = 710. Moving or enlarging a picture means checking both.
    EcrirePageGalerie(QStringLiteral("galerie_familles_bu"), {1340, 730}, PageFamilles, 20);
}
