/*
 * Paints the same forty-row list panel twice, once with its optional parts switched on and once
 * bare with columns too wide for it. Panneau builds the panel, fills it between BeginUpdate and
 * EndUpdate, sizes it, selects rows, refreshes labels and scroll bars, then renders it to an
 * image. That order matters, since the labels and bars are refreshed from the final size and
 * selection. The panel and its source last for one call.
 */
#include "CommunProduits/Affichage/skinliste/GalerieSkinListe.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QImage>

using namespace EssaiColonnes;

namespace {

// A name, a number or a time on each row.
TColonneEssai* Colonne(const QString& ANom, int32_t ALargeur, int32_t AGenre)
{
    auto* c = new TColonneEssai(ANom, ALargeur, QString());
    c->Autorisee = true;
    c->TitreCourt = c->TitreLong = ANom;
    // Row 3 gives "Petit", 51 or "11h30", and row 4 gives "Durand", 68 or "12h00". The remainder
    // by 7 keeps the index inside the seven names, row 7 coming back to the first.
    c->FInfos = [AGenre](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        static const char* const noms[] = {"Dupont", "Martin", "Bernard", "Petit", "Durand", "Leroy", "Moreau"};
        QString texte;
        switch (AGenre) {
        case 0: texte = QString::fromLatin1(noms[ANumero % 7]); break;
        case 1: texte = QString::number(ANumero * 17 % 100); break;
        default: texte = QStringLiteral("%1h%2").arg(8 + ANumero % 9).arg(ANumero % 2 ? "30" : "00"); break;
        }
        AInfos = TypeInfosCell::CreateStd(texte, AGenre == 0 ? TAlignment::taLeftJustify : TAlignment::taRightJustify,
                                          QString());
        return true;
    };
    return c;
}

// ATout switches on the buttons, levels and free zone; ALargeurColonne is applied to each column
// and decides whether the columns fit in W.
void Panneau(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t W, int32_t H, int32_t ALargeurColonne,
             bool ATout, const QString& ATitre)
{
    TitreGalerie(ACanvas, AX, AY, ATitre);
    TVWSkinListe p;
    p.BeginUpdate();
    // The kind cycles over three values, so "Prénom" shows names, "Heures" numbers and "Fin"
    // times, like the first three columns.
    int32_t genre = 0;
    for (const char* nom : {"Nom", "Coef.", "Début", "Prénom", "Heures", "Fin"})
        p.AjouterColonne(Colonne(QString::fromUtf8(nom), ALargeurColonne, genre++ % 3));
    p.SetFixedCols(1);
    auto* source = NewObject<TInterfaceurEssai>(40);
    RefPtr<IInterfaceurListe> garde;
    garde = source;
    p.SetInterfaceurListe(source);
    // The count must agree with the 40 rows given to the source, and with the number written in
    // the free-zone caption.
    p.AffecterNombreLignes(40, 0, 0);
    for (int32_t i = 0; i < p.GetColCount(); ++i) p.SetColWidths(i, ALargeurColonne);
    if (ATout) {
        // The cast relies on the button values running from 0 without a gap up to
        // NombreBoutonsInternes.
        for (int32_t t = 0; t < NombreBoutonsInternes; ++t) p.SetAvecBouton(TypeBoutonInterne(t), true);
        p.SetNombreNiveaux(3);
        p.SetAvecBoutonSansCumul(true);
        p.SetZoneLibre(true, QStringLiteral("Heures du groupe : 152h30 sur 40 lignes"));
    }
    p.EndUpdate();
    p.resize(W, H);
    p.AjusterDisposition();
    p.AjusterDisposition();
    p.SelectionnerLigne(3);
    p.SelectionnerLigne(4);
    // The information is refreshed after both selection calls, so that it can take them into
    // account.
    p.MettreAJourInfos();
    p.AscenseurV()->AjusterControles();
    p.AscenseurH()->AjusterControles();
    // The page's colours for what Qt itself paints (the scroll bars, the buttons' backgrounds).
    QPalette palette = p.palette();
    const TColor fond = ColorToRGB(CouleurGrise()), texte = ColorToRGB(CouleurTexte(true));
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Window, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::Button, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::WindowText, QColor(GetRValue(texte), GetGValue(texte), GetBValue(texte)));
    }
    p.setPalette(palette);
    QImage image(p.size(), QImage::Format_ARGB32);
    // The fill clears the undefined pixels of the new image.
    image.fill(Qt::transparent);
    p.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    ACanvas.Draw(AX, AY + 22, TGraphic(image));
}

} // namespace

void PageSkinListe(TCanvas& ACanvas)
{
    // Six columns of 70 pixels make 420 and fit in the 560 of the panel. The picture ends at 8 +
    // 22 + 420 = 450, above the next title at 470.
    Panneau(ACanvas, 8, 8, 560, 420, 70, true,
            QStringLiteral("Liste : boutons, trois niveaux, libellés Extraction et Sélection, zone libre"));
    // Here six columns of 140 make 840 pixels for a width of 560, so the list has to scroll
    // sideways.
    Panneau(ACanvas, 8, 470, 560, 260, 140, false,
            QStringLiteral("Colonnes plus larges que la liste : la barre verticale reste au bord"));
}
