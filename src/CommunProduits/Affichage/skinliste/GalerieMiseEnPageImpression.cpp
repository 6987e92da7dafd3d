/*
 * Shows the print layout box in three states, each on a fresh TBoiteExemple so that a column sized
 * in one picture does not affect the next. The constructor fills a box with the sample columns
 * through a callback, hosts it in a shown widget and has its grid painted once. Tirer then plays a
 * mouse drag on a column border, and Peindre copies the box into the canvas while that drag is
 * still under way.
 */
#include "CommunProduits/Affichage/skinliste/GalerieMiseEnPageImpression.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/skinliste/VWSkinListeParametrable.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

namespace {

struct TypeColonneExemple
{
    const char* Titre;
    const char* Exemple;
    int32_t     Dixiemes;   // printed width in tenths of a millimetre
};

// The widths add up to 1950 tenths, 195 mm. "Régime" runs from 150 to 195 mm and so crosses the
// end of a 180 mm zone by 15 mm.
const TypeColonneExemple Colonnes[] = {
    {"Nom", "Dupont", 500}, {"Prénom", "Camille", 400}, {"Classe", "3e A", 250},
    {"Né(e) le", "12/09/2011", 350}, {"Régime", "Demi-pensionnaire", 450},
};

// The title row and one sample row.
class TColonneExemple : public TInfoColonne
{
public:
    explicit TColonneExemple(const TypeColonneExemple& AModele)
        : TInfoColonne(QString::fromUtf8(AModele.Titre), 80, QString()), FExemple(QString::fromUtf8(AModele.Exemple))
    {
        Autorisee = true;
        TitreCourt = TitreLong = Nom;
        // The value is passed on in tenths, without conversion: 500 stands for 50 mm.
        LargeurMM = AModele.Dixiemes;
    }
    void DessinerCellule(int32_t, int32_t, TRect& ARect, TListOkTDrawState AState) override
    {
        TRect r;
        Liste()->Dessin().DrawStdCell(r, ARect, FExemple, AState, TAlignment::taLeftJustify, {}, clNone,
                                      TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, -1);
    }

private:
    QString FExemple;
};

// A box of 700 pixels for a zone of 180 mm, its columns 195 mm wide in all.
struct TBoiteExemple
{
    QWidget Hote;
    TVWSkinListeParametrable* Boite = nullptr;

    TBoiteExemple()
    {
        Hote.resize(720, 200);
        // the page's display mode, which the application's palette would give
        QPalette palette = Hote.palette();
        const TColor fond = ColorToRGB(CouleurFond()), texte = ColorToRGB(CouleurTexte(true));
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(g, QPalette::Window, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
            palette.setColor(g, QPalette::WindowText, QColor(GetRValue(texte), GetGValue(texte), GetBValue(texte)));
        }
        Hote.setPalette(palette);
        Boite = new TVWSkinListeParametrable;
        // The callback captures this and reads Boite when it runs, so Boite must be assigned first
        // and the structure must stay where it was built.
        Boite->SurDefinirColonne = [this](QObject*) {
            for (const TypeColonneExemple& c : Colonnes) Boite->Liste()->AjouterColonne(new TColonneExemple(c));
        };
        Boite->SetLargeurZoneMM(180);
        // From here the host owns the box and deletes it with itself, which is why the structure
        // has no destructor.
        Boite->setParent(&Hote);
        Boite->setGeometry(0, 0, 700, Boite->height());
        Hote.show();
        // painted once, so that a sizing drawn over the picture stays on it
        Boite->Liste()->Liste()->grab();
    }

    // The border of display column ACol dragged until the column is AMM millimetres wide.
    void Tirer(int32_t ACol, int32_t AMM)
    {
        // The press lands on the right border of the title cell, 4 pixels below its top, and the
        // move goes to the left edge plus the wanted width. There is no release, so the picture
        // shows a sizing in progress.
        TVelloriaListe* grille = Boite->Liste()->Liste();
        const TRect titre = grille->CellRect(ACol, 0, true);
        grille->MouseDown(Qt::LeftButton, {}, titre.Right, titre.Top + 4);
        grille->MouseMove(Qt::LeftButton, {}, titre.Left + Boite->MMVersPixels(AMM), titre.Top + 4);
    }

    void Peindre(TCanvas& ACanvas, int32_t AX, int32_t AY)
    {
        QImage image(Boite->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        Boite->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        ACanvas.Draw(AX, AY + 22, TGraphic(image));
    }
};

} // namespace

void PageMiseEnPageImpression(TCanvas& ACanvas)
{
    int32_t y = 8;
    {
        TBoiteExemple b;
        TitreGalerie(ACanvas, 8, y, QStringLiteral("Zone imprimée de 180 mm : le « Régime » la dépasse, sa fin est hachurée"));
        b.Peindre(ACanvas, 8, y);
        // Of the 40 pixels, 22 go to the title band and 18 separate this picture from the next
        // title.
        y += b.Boite->height() + 40;
    }
    {
        TBoiteExemple b;
        TitreGalerie(ACanvas, 8, y, QStringLiteral("« Classe » ramenée à 10 mm : les colonnes remplissent la zone exactement"));
        // "Classe" goes from 25 to 10 mm, which brings the total from 195 down to exactly 180 mm.
        b.Tirer(2, 10);
        b.Peindre(ACanvas, 8, y);
        y += b.Boite->height() + 40;
    }
    {
        TBoiteExemple b;
        TitreGalerie(ACanvas, 8, y, QStringLiteral("« Prénom » élargi : la barre rouge marque la nouvelle fin des colonnes"));
        // "Prénom" goes from 40 to 55 mm, so the total becomes 210 mm, 30 more than the zone.
        b.Tirer(1, 55);
        b.Peindre(ACanvas, 8, y);
    }
}
