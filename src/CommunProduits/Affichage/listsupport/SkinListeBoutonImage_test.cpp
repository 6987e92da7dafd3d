/*
 * Clicks two buttons on one window, one built to return the focus and one not, and checks where
 * the focus goes and that OnClick fires.
 */
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"

#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct SbCompteur
{
    int32_t Nb = 0;
    void Noter(QObject*) { ++Nb; }
};

TEST(SkinListeBoutonImage, RendLeFocusALaGrilleApresLeClic)
{
    QWidget fenetre;
    TProprietaireGrilleListeParDefaut owner;
    auto* grille = new TVelloriaListe(&owner, &fenetre);
    auto* autre = new QLineEdit(&fenetre);
    auto* rend = new TVWSkinListeBoutonImage(&fenetre, grille, true);
    auto* garde = new TVWSkinListeBoutonImage(&fenetre, grille, false);
    EXPECT_FALSE(rend->DrawButtonFace());
    EXPECT_FALSE(rend->Autosize());
    SbCompteur clics;
    rend->OnClick = TNotifyEvent::De<&SbCompteur::Noter>(&clics);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);

    // The focus starts in the line edit, so a grid without it after the first click shows that
    // garde did not hand it over; only rend has a handler, hence one count.
    autre->setFocus();
    garde->Click();
    EXPECT_FALSE(grille->hasFocus());
    rend->Click();
    EXPECT_EQ(clics.Nb, 1);
    EXPECT_TRUE(grille->hasFocus() || QApplication::focusWidget() == grille);
}

}   // namespace
