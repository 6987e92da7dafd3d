/*
 * Builds two throwaway list panels on a ten-row test source, puts each in the state to show and
 * copies its rendering into the canvas. Remplir gives both the same columns and rows, then each
 * block adds its own state before Peindre takes the picture. The first block must set its three
 * bottom rows and lay the panel out before ControlesDesTotaux, which replaces the last column's
 * totals and simulates the mouse. The second opens the quick search and runs it directly.
 */
#include "CommunProduits/Affichage/skinliste/GalerieLignesBasRecherche.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/DrawZoneRects.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

using namespace EssaiColonnes;

namespace {

// The search for "durand" relies on this table: rows 4 and 8 hold that name, the other eight do
// not.
const char* const Noms[] = {"Dupont Anne", "Martin Paul", "Bernard Zoé", "Durand Louis", "Petit Jeanne",
                            "Leroy Marc", "Moreau Inès", "Durand Claire", "Simon Hugo", "Laurent Lise"};

// AGenre picks the content: 0 a name in a wider column, 1 a number, 2 a time.
TColonneEssai* Colonne(const QString& ANom, int32_t AGenre)
{
    auto* c = new TColonneEssai(ANom, AGenre == 0 ? 140 : 80, QString());
    c->Autorisee = true;
    c->TitreCourt = c->TitreLong = ANom;
    // Row numbers start at 1, hence the minus one for the names. Row 4 gives "Durand Louis", 4 * 7
    // % 20 = 8 or "5h30", depending on the kind.
    c->FInfos = [AGenre](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        const QString texte = AGenre == 0 ? QString::fromUtf8(Noms[(ANumero - 1) % 10])
                              : AGenre == 1 ? QString::number(ANumero * 7 % 20)
                                            : QStringLiteral("%1h30").arg(ANumero % 9 + 1);
        AInfos = TypeInfosCell::CreateStd(texte, AGenre == 0 ? TAlignment::taLeftJustify : TAlignment::taRightJustify, {});
        return true;
    };
    // The totals: the title cell names the row, each column its value.
    c->FFixedBas = [AGenre](int32_t, int32_t ARow, bool ATitre) {
        static const char* const titres[] = {"Total", "Moyenne", "Maximum"};
        if (ATitre) return QString::fromLatin1(titres[ARow]);
        return AGenre == 1 ? QString::number((ARow + 1) * 41) : QStringLiteral("%1h00").arg((ARow + 1) * 12);
    };
    return c;
}

void Peindre(TCanvas& ACanvas, TVWSkinListe& P, int32_t AX, int32_t AY)
{
    QPalette palette = P.palette();
    const TColor fond = ColorToRGB(CouleurGrise()), texte = ColorToRGB(CouleurTexte(true));
    // QPalette keeps its colours by group, so the three groups are set alike and the picture does
    // not depend on whether the panel is active.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Window, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::Button, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::WindowText, QColor(GetRValue(texte), GetGValue(texte), GetBValue(texte)));
    }
    P.setPalette(palette);
    QImage image(P.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the rendering may not cover them all.
    image.fill(Qt::transparent);
    P.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The 22 pixels leave room for the title drawn at AY.
    ACanvas.Draw(AX, AY + 22, TGraphic(image));
}

void Remplir(TVWSkinListe& P, RefPtr<IInterfaceurListe>& AGarde)
{
    // AGarde belongs to the caller and holds a reference to the source until the caller's block
    // ends, after the panel has been painted.
    P.BeginUpdate();
    int32_t genre = 0;
    // The kinds run 0, 1, 2 and then back to 0, so "Coef." shows names like the first column; its
    // totals are the ones ControlesDesTotaux replaces.
    for (const char* nom : {"Nom", "Séances", "Heures", "Coef."}) P.AjouterColonne(Colonne(QString::fromUtf8(nom), genre++ % 3));
    P.SetFixedCols(0);
    auto* source = NewObject<TInterfaceurEssai>(10);
    AGarde = source;
    P.SetInterfaceurListe(source);
    P.AffecterNombreLignes(10, 0, 0);
    P.SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    P.EndUpdate();
}

// The last column's totals hold controls: a switch, a group of buttons (the second one hot
// under the mouse) and a three-dots button.
void ControlesDesTotaux(TVWSkinListe& P)
{
    TVelloriaListe& g = *P.Liste();
    const TypeDrawCtrlKind zone = TypeDrawCtrlKind::dckFixedBottomCells;
    TDrawToggleSwitch* interrupteur = g.CreerToggleSwitch(QStringLiteral("i"), QStringLiteral("Oui"), QStringLiteral("Non"),
                                                          QString(), {}, zone);
    TCellGroupedButton* groupe = g.CreerBoutonsGroupes(QStringLiteral("g"), {}, zone);
    TCellButton* points = g.CreerBoutonTroisPoints(QStringLiteral("p"), QStringLiteral("Détail"), {}, zone);
    // If one of the controls could not be created, the column keeps its text totals.
    if (!interrupteur || !groupe || !points) return;
    interrupteur->SetChecked(true);
    for (const char* c : {"S1", "S2", "S3"}) {
        TDrawGroupButtons::TGroupButton b;
        b.FCaption = QString::fromLatin1(c);
        b.FEnabled = true;
        // S1 alone starts checked, which keeps the checked look apart from the hot look given to
        // S2 below.
        b.FChecked = b.FCaption == QStringLiteral("S1");
        b.FActiveClr = TGroupButtonColor::clrGreen;
        groupe->Boutons().append(b);
    }
    // The unchecked cast holds because Remplir fills the list with columns made by Colonne, which
    // are TColonneEssai. Another column type in last place would break it.
    auto* colonne = static_cast<TColonneEssai*>(g.ColonneAffichee(g.ColCount() - 1));
    colonne->FFixedBas = {};
    // The callback outlives this function inside the column, so it copies the control pointers; g
    // refers to the panel's own grid, not to a local object. Row 0 gets the switch, row 1 the
    // group, and any other row the three-dots button.
    colonne->FControleBas = [&g, interrupteur, groupe, points](int32_t, int32_t ARow, const TRect& ACellule, TListOkTDrawState AState) {
        TDrawControl* c = ARow == 0 ? static_cast<TDrawControl*>(interrupteur)
                          : ARow == 1 ? static_cast<TDrawControl*>(groupe)
                                      : static_cast<TDrawControl*>(points);
        TCtrlColors couleurs = c->GetCouleurs();
        // The control takes the background of its cell in the current state, so that it blends in
        // with it.
        couleurs.FClientColor = g.Dessin().CouleurFondCellule(AState);
        c->SetCouleurs(couleurs);
        TRect r;
        g.PlacerControle(r, c, ACellule, 2, true, 2);
        c->SetBounds(r);
        c->SetEnabled(true);
    };
    // Rendered until the grid's first paint has been followed, then the mouse over the group's
    // second button.
    QImage rendu(P.size(), QImage::Format_ARGB32);
    P.render(&rendu);
    P.render(&rendu);
    // FRect is read after the two renderings, and is counted from the origin of the bottom rows,
    // so that origin is added to reach panel coordinates. With a button from 40 to 60 and an
    // origin at 300, the mouse goes to x = 350.
    const TRect b = groupe->Boutons()[1].FRect;
    const TPoint o = P.GetOrigineFixedBottomRows();
    const QPoint dessus((b.Left + b.Right) / 2 + o.X, (b.Top + b.Bottom) / 2 + o.Y);
    QMouseEvent survol(QEvent::MouseMove, dessus, P.mapToGlobal(dessus), Qt::NoButton, Qt::NoButton, {});
    // sendEvent delivers at once, so the event can live on the stack and the hot state is set
    // before Peindre renders the panel.
    QApplication::sendEvent(&P, &survol);
}

} // namespace

void PageLignesBasEtRecherche(TCanvas& ACanvas)
{
    {
        TitreGalerie(ACanvas, 8, 8, QStringLiteral("Trois lignes fixes en bas, leur cellule de titre et leurs contrôles"));
        TVWSkinListe p;
        RefPtr<IInterfaceurListe> garde;
        Remplir(p, garde);
        p.SetNombreFixedBottomRows(3);
        p.SetColonneTitreFixedBottomRows(1);
        p.resize(440, 330);
        p.AjusterDisposition();
        ControlesDesTotaux(p);
        Peindre(ACanvas, p, 8, 8);
    }
    {
        TitreGalerie(ACanvas, 8, 380, QStringLiteral("Recherche rapide ouverte : lignes masquées, mots surlignés"));
        TVWSkinListe p;
        RefPtr<IInterfaceurListe> garde;
        Remplir(p, garde);
        p.resize(440, 330);
        p.AjusterDisposition();
        p.AfficherRecherche();
        p.Recherche()->SetTextSansRecherche(QStringLiteral("durand"));
        // No event loop turns between here and the painting, so the search is called directly
        // rather than left to a later event.
        p.Recherche()->RechercheDifferee();
        // The drop-down may not exist; when it does, it is closed before the picture is taken.
        if (p.Recherche()->DropDown()) p.Recherche()->DropDown()->HideList();
        Peindre(ACanvas, p, 8, 380);
    }
}
