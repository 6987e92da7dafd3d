#pragma once
// The image button the bars of a list panel are made of: a flat image button without drawn
// face that, when asked, gives the focus back to the panel's grid after its click.
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"

#include <QPointer>

class TVelloriaListe;

class TVWSkinListeBoutonImage : public TVWFlatBoutonImage
{
    VW_CLASS(TVWSkinListeBoutonImage, TVWFlatBoutonImage)
public:
    // AOwner is the list panel; AGrille its grid.
    TVWSkinListeBoutonImage(QWidget* AOwner, TVelloriaListe* AGrille, bool ARendreFocus);

    void Click() override;

    QWidget* SkinListe() const { return FSkinListe; }
    // The bar's arrow and level buttons tell themselves apart by it.
    int32_t Tag = 0;
    // A toggle shows HintBas while down and HintHaut otherwise (when HintBas is not empty).
    QString HintHaut;
    QString HintBas;
    void SuivreHint();
    bool RendreFocus() const { return FRendreFocus; }

private:
    QWidget*                FSkinListe;
    QPointer<QWidget>       FGrille;
    bool                    FRendreFocus;
};
