/*
 * Checks that the form takes its height from its first print-settings panel, and when it does so.
 * TFicheImpEssai supplies a form with a chosen number of panels, and the tests compare
 * ClientHeight() with the panel's GetHauteurNecessaire(). Adjustments can be deferred, so the
 * tests let pending events run before they read sizes.
 */
#include "CommunProduits/Affichage/skinliste/VWSkinFormImpression.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/skinliste/VWSkinImprimanteListeDesign.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Our controls declare no meta-object of their own: a typed findChild would take any widget.
template <typename T>
T* EnfantFicheImp(const QObject* AParent, const QString& ANom)
{
    return dynamic_cast<T*>(AParent->findChild<QWidget*>(ANom));
}

// A derived form: zero, one or two panels among its controls, a label before them.
class TFicheImpEssai : public TVWSkinFormImpression
{
    VW_CLASS(TFicheImpEssai, TVWSkinFormImpression)
public:
    explicit TFicheImpEssai(int32_t ANombrePanneaux) : inherited(nullptr, QStringLiteral("Liste des salles"), nullptr)
    {
        // This plain widget comes first among the children, so GetPanneauImpression has to pass
        // over a control of another type.
        auto* libre = new QWidget(Contenu());
        libre->setGeometry(0, 0, 40, 10);
        for (int32_t i = 0; i < ANombrePanneaux; ++i) Panneaux.append(new TVWSkinImprimanteListeDesign(Contenu()));
        resize(700, 300);
    }
    QList<TVWSkinImprimanteListeDesign*> Panneaux;
};

void AttendreFicheImp()
{
    // Several passes, because handling one posted event can post another that a single pass might
    // leave waiting.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

} // namespace

TEST(FicheImpression, SansPanneauLaFicheGardeSaTaille)
{
    std::unique_ptr<TFicheImpEssai> fiche(CreerFiche<TFicheImpEssai>(0));
    TFicheImpEssai& f = *fiche;
    EXPECT_EQ(f.GetPanneauImpression(), nullptr);
    EXPECT_EQ(f.Texte(), QStringLiteral("Liste des salles"));
    f.AjusterALaZoneDeTravailDiffere();
    AttendreFicheImp();
    EXPECT_EQ(f.size(), QSize(700, 300));
}

TEST(FicheImpression, LePremierPanneauDonneLaHauteur)
{
    std::unique_ptr<TFicheImpEssai> fiche(CreerFiche<TFicheImpEssai>(2));
    TFicheImpEssai& f = *fiche;
    TVWSkinImprimanteListeDesign* premier = f.Panneaux[0];
    f.Panneaux[1]->SetAvecOnglets(false);   // the other one needs less
    ASSERT_EQ(f.GetPanneauImpression(), premier);
    premier->move(0, 12);
    const int32_t attendu = 12 + premier->GetHauteurNecessaire();
    // Without a difference between the two heights, the check below could not tell which panel had
    // been used.
    ASSERT_NE(attendu, 12 + f.Panneaux[1]->GetHauteurNecessaire());
    f.AjusterHauteurAuPanneau();
    EXPECT_EQ(f.ClientHeight(), attendu);
    EXPECT_EQ(f.width(), 700);
    // the panel fills the form from then on
    EXPECT_EQ(premier->geometry(), f.Contenu()->rect());
    // A wider form sends Contenu() a Resize, and the event filter must carry the new width to the
    // panel.
    f.resize(720, f.height());
    EXPECT_EQ(premier->width(), f.Contenu()->width());
}

TEST(FicheImpression, HauteurRefaiteAuProchainAjustementSeulement)
{
    std::unique_ptr<TFicheImpEssai> fiche(CreerFiche<TFicheImpEssai>(1));
    TFicheImpEssai& f = *fiche;
    TVWSkinImprimanteListeDesign* p = f.Panneaux[0];
    f.show();
    AttendreFicheImp();
    const int32_t initiale = f.ClientHeight();
    EXPECT_EQ(initiale, p->GetHauteurNecessaire());

    p->SetAvecOnglets(false);
    const int32_t voulue = p->GetHauteurNecessaire();
    // Hiding the tabs has to lower the need; otherwise the two checks that follow would prove
    // nothing.
    ASSERT_LT(voulue, initiale);
    AttendreFicheImp();
    EXPECT_EQ(f.ClientHeight(), initiale);   // not at once
    f.AjusterALaZoneDeTravailDiffere();
    AttendreFicheImp();
    EXPECT_EQ(f.ClientHeight(), voulue);
    f.hide();
}

TEST(FicheImpression, FermerRepondAnnuler)
{
    std::unique_ptr<TFicheImpEssai> fiche(CreerFiche<TFicheImpEssai>(1));
    TFicheImpEssai& f = *fiche;
    f.show();
    AttendreFicheImp();
    auto* fermer = EnfantFicheImp<TVWButton>(f.Panneaux[0], QStringLiteral("BoutonQuitter"));
    ASSERT_NE(fermer, nullptr);
    // The result is cleared first, so mrCancel below can only come from the button's ModalResult.
    f.setResult(0);
    fermer->Click();
    EXPECT_EQ(f.result(), mrCancel);
    EXPECT_FALSE(f.isVisible());
}
