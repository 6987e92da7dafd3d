#include "CommunProduits/Affichage/skinliste/GalerieLignesBasRecherche.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QImage>

using namespace EssaiColonnes;

namespace {

const char* const Noms[] = {"Dupont Anne", "Martin Paul", "Bernard Zoé", "Durand Louis", "Petit Jeanne",
                            "Leroy Marc", "Moreau Inès", "Durand Claire", "Simon Hugo", "Laurent Lise"};

TColonneEssai* Colonne(const QString& ANom, int32_t AGenre)
{
    auto* c = new TColonneEssai(ANom, AGenre == 0 ? 140 : 80, QString());
    c->Autorisee = true;
    c->TitreCourt = c->TitreLong = ANom;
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
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(g, QPalette::Window, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::Button, QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        palette.setColor(g, QPalette::WindowText, QColor(GetRValue(texte), GetGValue(texte), GetBValue(texte)));
    }
    P.setPalette(palette);
    QImage image(P.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    P.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    ACanvas.Draw(AX, AY + 22, TGraphic(image));
}

void Remplir(TVWSkinListe& P, RefPtr<IInterfaceurListe>& AGarde)
{
    P.BeginUpdate();
    int32_t genre = 0;
    for (const char* nom : {"Nom", "Séances", "Heures", "Coef."}) P.AjouterColonne(Colonne(QString::fromUtf8(nom), genre++ % 3));
    P.SetFixedCols(0);
    auto* source = NewObject<TInterfaceurEssai>(10);
    AGarde = source;
    P.SetInterfaceurListe(source);
    P.AffecterNombreLignes(10, 0, 0);
    P.SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    P.EndUpdate();
}

} // namespace

void PageLignesBasEtRecherche(TCanvas& ACanvas)
{
    {
        TitreGalerie(ACanvas, 8, 8, QStringLiteral("Trois lignes fixes en bas et leur cellule de titre"));
        TVWSkinListe p;
        RefPtr<IInterfaceurListe> garde;
        Remplir(p, garde);
        p.SetNombreFixedBottomRows(3);
        p.SetColonneTitreFixedBottomRows(1);
        p.resize(440, 330);
        p.AjusterDisposition();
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
        p.Recherche()->RechercheDifferee();
        if (p.Recherche()->DropDown()) p.Recherche()->DropDown()->HideList();
        Peindre(ACanvas, p, 8, 380);
    }
}
