/*
 * Builds short-lived transfer controls, fills them with school subjects and paints their picture
 * on the gallery canvas. PageTransfert sets up two states of the control, and Remplir gives both
 * the same columns, move handler and size before laying them out. While a control paints, its
 * columns ask it which element stands on a row and turn that number into a name.
 * PeindreWidgetGalerie renders the finished widget off screen, so selections and buttons must be
 * settled before it is called.
 */
#include "CommunProduits/Affichage/skinliste/GalerieTransfert.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/skinliste/VWSkinTransfert.h"

#include <QImage>

namespace {

const QStringList Matieres = {"Anglais", "Français", "Histoire", "Mathématiques", "Musique", "Physique",
                              "SVT", "Technologie", "Arts plastiques", "EPS"};

// The element numbers count from 1, as DessinerCellule expects. The move handler keeps a reference
// to T, so it must not outlive the control it is set on.
void Remplir(TVWSkinTransfert& T, std::initializer_list<uint32_t> AOrigine, std::initializer_list<uint32_t> ADestination)
{
    T.AjouterColonne(false, new TColonneElementGalerie(&T, TypeListeSelection::Origine, QStringLiteral("Disponibles"), 120, Matieres));
    T.AjouterColonne(true, new TColonneElementGalerie(&T, TypeListeSelection::Destination, QStringLiteral("Choisies"), 120, Matieres));
    for (uint32_t e : AOrigine) T.AjouterOrigine(e);
    for (uint32_t e : ADestination) T.AjouterDestination(e);
    // The handler receives two elements, not two positions, so both are looked up in the
    // destination before the move.
    T.SetOnMoveItem([&T](QObject*, uint32_t AInf, uint32_t ASup) {
        const TypeListe<uint32_t> d = T.GetDestination();
        T.DeplacerDestination(d.IndexOf(AInf), d.IndexOf(ASup));
    });
    T.resize(460, 250);
    T.Disposer();
    T.Actualiser();
}

} // namespace

void PageTransfert(TCanvas& ACanvas)
{
    {
        TitreGalerie(ACanvas, 8, 8, QStringLiteral("Deux lignes choisies à gauche, une ligne à droite et ses flèches"));
        TVWSkinTransfert t;
        Remplir(t, {1, 3, 5, 6, 8, 10}, {4, 2, 9, 7});
        t.ListeOrigine()->SelectionnerLigne(2);
        t.ListeOrigine()->SelectionnerLigne(4);
        t.ListeDestination()->SelectionnerLigne(3);
        // The selections above were made by code, so both sets of buttons are refreshed before the
        // picture is taken.
        t.MettreAJourBoutons();
        t.ListeDestination()->MettreAJourBoutonsFleches();
        PeindreWidgetGalerie(ACanvas, t, 8, 8);
    }
    {
        TitreGalerie(ACanvas, 8, 300, QStringLiteral("Tout est passé à droite : seul « < Aucun » reste actif"));
        TVWSkinTransfert t;
        Remplir(t, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        PeindreWidgetGalerie(ACanvas, t, 8, 300);
    }
}

TColonneElementGalerie::TColonneElementGalerie(TVWSkinTransfert* AControle, TypeListeSelection ACote, const QString& ATitre,
                                               int32_t ALargeur, QStringList ANoms)
    : TInfoColonne(ATitre, ALargeur, QString()), FControle(AControle), FCote(ACote), FNoms(std::move(ANoms))
{
    Autorisee = true;
    TitreCourt = TitreLong = ATitre;
}

void TColonneElementGalerie::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    TVWSkinListe* l = FControle->Liste(FCote);
    const uint32_t e = FControle->ElementDeLigne(FCote, ARow - l->GetFixedRows() + 1);
    TRect r;
    // Element 0 draws an empty text. The others wrap round the names: of ten, element 1 takes the
    // first, 10 the last and 11 the first again.
    l->Liste()->Dessin().DrawStdCell(r, ARect, e && !FNoms.isEmpty() ? FNoms[qsizetype((e - 1) % uint32_t(FNoms.size()))] : QString(),
                                     AState, TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                                     TVerticalAlignment::taVerticalCenter, -1);
}

void PeindreWidgetGalerie(TCanvas& ACanvas, QWidget& AHote, int32_t AX, int32_t AY)
{
    QPalette palette = AHote.palette();
    const TColor fond = ColorToRGB(CouleurGrise()), texte = ColorToRGB(CouleurTexte(true));
    // The three colour groups get the same colours, so the picture does not depend on the host
    // being active or enabled.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Window, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::Button, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::WindowText, QColor(GetRValue(texte), GetGValue(texte), GetBValue(texte)));
    }
    AHote.setPalette(palette);
    QImage image(AHote.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    AHote.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The 22 pixels leave room for the title written at the same AY.
    ACanvas.Draw(AX, AY + 22, TGraphic(image));
}
