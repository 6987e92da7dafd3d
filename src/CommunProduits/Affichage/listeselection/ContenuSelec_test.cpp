// The content model's defaults as a real list asks them.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

using namespace EssaiListeSelec;
using O = TypeOptionListeSelec;
using E = TypeEtatCoche;

namespace {

// The boxes asked meanwhile, answered Close.
class TMessagesVus : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesVus, TObjetInterfacable)
public:
    TMessagesVus() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t AGenre, TMsgDlgButtons ABoutons,
                            QWidget*, bool, bool, uint8_t, uint8_t) override
    {
        Vus.append({AMessage, ATitre});
        Genres.append(AGenre);
        Boutons.append(ABoutons);
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString&, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QList<QPair<QString, QString>> Vus;
    QList<uint8_t> Genres;
    QList<TMsgDlgButtons> Boutons;
};

}   // namespace

TEST(ContenuSelec, AContentGivingOnlyItsChoiceAndFillingShowsEditableUncheckedBoxesAndAGeneralBox)
{
    auto contenu = NouveauContenu<TContenuMinimal>();
    auto liste = NouvelleListe();
    ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecAvecCheck}));
    EXPECT_EQ(liste->NbLignes(), 3);
    EXPECT_EQ(liste->GetLignesAvecCoche(), (TypeLignesSelec{0, 1, 2}));
    EXPECT_EQ(liste->GetLignesCochesEditables(), (TypeLignesSelec{0, 1, 2}));
    for (int32_t l = 0; l < 3; ++l) EXPECT_EQ(liste->GetEtatCoche(l), E::cEtatDecoche) << l;
    EXPECT_TRUE(contenu->AvecCoche(-1)) << "the general box in the title";
    EXPECT_EQ(liste->GetEtatCoche(-1), E::cEtatDecoche);
    EXPECT_EQ(liste->GetNbChoix(), 3);
    liste->BasculerCoche(1, 0);
    EXPECT_EQ(liste->GetEtatCoche(-1), E::cEtatMixte);
    EXPECT_EQ(liste->GetLignesChoisies(), (TypeLignesSelec{1}));
}

TEST(ContenuSelec, HintsSortingAndExceptionsOfTheDefaults)
{
    auto contenu = NouveauContenu();
    auto liste = NouvelleListe();
    liste->DefinirTri(0, 0, -1, 0);
    ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecAvecCheck}));
    ASSERT_FALSE(contenu->ListesTri.isEmpty());
    EXPECT_EQ(contenu->ListesTri.first(), nullptr) << "the content is sorted before a list shows it";

    bool force = true;
    contenu->NbTexteCellule = 0;
    EXPECT_TRUE(contenu->GetHintCellule(liste.get(), -1, 2, force).isEmpty());
    EXPECT_FALSE(force);
    EXPECT_EQ(contenu->NbTexteCellule, 0) << "the check column never asks the cell's text";
    EXPECT_EQ(contenu->GetHintCellule(liste.get(), 0, 2, force), QStringLiteral("2"));

    const EArgumentException e(QStringLiteral("échec de l'édition"));
    for (const int32_t mode : {0, 1, 2, cModeSuppressionSelec}) EXPECT_FALSE(contenu->TraiterException(mode, e)) << mode;
}

TEST(ContenuSelec, TheGeneralBoxUnchecksEveryLineThenBringsTheInitialChecksBack)
{
    auto contenu = NouveauContenu();
    contenu->Nb = 4;
    contenu->Etats = {E::cEtatCoche, E::cEtatCoche, E::cEtatCoche, E::cEtatCoche};
    auto liste = NouvelleListe();
    ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecAvecCheck}));
    EXPECT_EQ(liste->GetEtatCoche(-1), E::cEtatCoche);

    liste->BasculerCocheGenerale();
    EXPECT_TRUE(liste->GetLignesChoisies().isEmpty());
    EXPECT_EQ(liste->GetLignesRetirees(), (TypeLignesSelec{0, 1, 2, 3}));
    EXPECT_EQ(liste->GetEtatCoche(-1), E::cEtatDecoche);

    liste->BasculerCocheGenerale();
    EXPECT_EQ(liste->GetLignesChoisies(), (TypeLignesSelec{0, 1, 2, 3}));
    EXPECT_TRUE(liste->SelectionInchangee());

    // a locked initial check stays when everything else goes
    contenu->Verrouillees = {2};
    ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecAvecCheck}));
    liste->BasculerCocheGenerale();
    EXPECT_EQ(liste->GetLignesChoisies(), (TypeLignesSelec{2}));
}

TEST(ContenuSelec, AnUndeletableSelectionIsSaidInASimpleMessage)
{
    RefPtr<TMessagesVus> vus(NewObject<TMessagesVus>());
    RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(vus.Get()));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IPileGestionMessageSimple::IID,
                                                                                    pile.Get());
    auto contenu = NouveauContenu();
    auto liste = NouvelleListe();
    contenu->SignalerSuppressionImpossible(liste.get(), {1});
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    ASSERT_EQ(vus->Vus.size(), 1);
    EXPECT_EQ(vus->Vus[0].first, QStringLiteral("La sélection ne peut pas être supprimée."));
    EXPECT_EQ(vus->Vus[0].second, QStringLiteral("Suppression impossible !"));
    EXPECT_EQ(vus->Genres[0], GenreMessageInformation);
}
