// Capture runs: export texts of pictures and HTML cells, the analysis of a column, and the
// paint structure of one cell with a list fed by its owner's events.
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

TGraphic ImageBleue()
{
    QImage i(12, 12, QImage::Format_ARGB32);
    i.fill(Qt::blue);
    return TGraphic(i);
}

// A column that draws only a picture, in its cells and in its title.
class TColonneImage : public TColonneEssai
{
public:
    using TColonneEssai::TColonneEssai;
    void DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState) override
    {
        Liste()->Dessin().GetCanvas().Draw(ARect.Left, ARect.Top, FImage);
    }
    TGraphic FImage = ImageBleue();
};

// A list fed by its owner's events: a cursor the walks move, and a stack of saved cursors.
class TProprietaireCurseur : public TProprietaireEssai
{
public:
    void DoSurSauverPointeurs() override { FPile.append(FCurseur); }
    void DoSurAccederAuPremier(TListCoord C) override { FCurseur = C.Y; }
    void DoSurAvancer(TListCoord C) override { FCurseur = C.Y; }
    void DoSurRestaurerPointeurs() override
    {
        if (!FPile.isEmpty()) FCurseur = FPile.takeLast();
    }
    int32_t FCurseur = 2;
    QList<int32_t> FPile;
};

}   // namespace

TEST(CaptureCellules, ImageSansTexteParLaBulleOuSignalee)
{
    TGrilleEssai g(3, 5);
    g.Source(4);
    TColonneImage* image = new TColonneImage(QStringLiteral("Photo"), 100, QStringLiteral("Photo du lieu"));
    image->SetListe(&g.FGrille);
    image->Autorisee = true;
    g.FGrille.Colonnes().Add(image);
    g.FGrille.ToutesColonnes().Add(image);
    g.FGrille.ColonnesAffichees().Add(image);
    g.FGrille.SetColCount(4);
    image->FDessin = [image](int32_t, int32_t, TRect& R, TListOkTDrawState) {
        image->Liste()->Dessin().GetCanvas().Draw(R.Left, R.Top, image->FImage);
    };
    const TInfoDessinListe info = g.Info();
    TCaptureCellules capture(g.FGrille.Dessin(), TModeExport::meCSV);

    QStringList sansTexte;
    QString texte;
    int32_t appels = 0;
    const TSurAccederHintEvent bulle = [&](QObject*, int32_t AColonne, int32_t ALigne, const QString& ANom, int32_t&) {
        ++appels;
        EXPECT_EQ(AColonne, 4);
        EXPECT_EQ(ALigne, 2);
        EXPECT_EQ(ANom, QStringLiteral("Photo"));
        return QStringLiteral("Façade nord");
    };
    g.FGrille.TexteCelluleExport(texte, nullptr, 3, 2, info, bulle, &sansTexte);
    EXPECT_EQ(texte, QStringLiteral("Façade nord"));
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(sansTexte.isEmpty());

    // No hint, or an empty one: the column is reported once.
    g.FGrille.TexteCelluleExport(texte, nullptr, 3, 2, info, {}, &sansTexte);
    g.FGrille.TexteCelluleExport(texte, nullptr, 3, 3, info, [](QObject*, int32_t, int32_t, const QString&, int32_t&) {
        return QString();
    }, &sansTexte);
    EXPECT_TRUE(texte.isEmpty());
    EXPECT_EQ(sansTexte, QStringList{QStringLiteral("Photo")});

    // A title made of a picture: the column's default title hint.
    g.FGrille.TexteCelluleExport(texte, nullptr, 3, 0, info, bulle, &sansTexte);
    EXPECT_EQ(texte, QStringLiteral("Photo du lieu"));
    EXPECT_EQ(appels, 1);
}

TEST(CaptureCellules, CelluleHtmlExporteeEnEntier)
{
    TGrilleEssai g(2, 4);
    g.Source(3);
    const QString html = QStringLiteral("<p>premier</p><p>deuxième</p><p>troisième</p>");
    g.Colonne(1)->FInfos = [&](uint32_t, TListOkTDrawState&, TypeInfosCell& I) {
        I = TypeInfosCell::CreateHtmlStd(html);
        return true;
    };
    const TInfoDessinListe info = g.Info();
    TCaptureCellules capture(g.FGrille.Dessin(), TModeExport::meCSV);
    QString texte;
    g.FGrille.TexteCelluleExport(texte, nullptr, 1, 1, info, {}, nullptr);
    EXPECT_TRUE(texte.contains(QStringLiteral("premier"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("troisième"))) << texte.toStdString();
    EXPECT_EQ(g.FGrille.TexteHTMLCellule(TypeInfosCell::CreateHtmlStd(html)), texte);
    QString ligne = QStringLiteral("a");
    TVelloriaListe::AjouterChampTabule(ligne, QStringLiteral("b"));
    EXPECT_EQ(ligne, QStringLiteral("a\tb"));
}

// A capture draws nothing: the words of an HTML text on one line are all kept, past the first
// and past the list's own width, whether or not the list was ever painted.
TEST(CaptureCellules, TexteHtmlGardeChaqueMotDeLaLigne)
{
    QString long_;
    for (int32_t i = 0; i < 300; ++i) long_ += QStringLiteral("mot%1 ").arg(i);
    long_ = long_.trimmed();
    struct Cas { QString Html, Texte; };
    const Cas cas[] = {
        {QStringLiteral("aaaa bbbb cccc"), QStringLiteral("aaaa bbbb cccc")},
        {QStringLiteral("<b>Roux</b> &amp; <i>fils</i>"), QStringLiteral("Roux & fils")},
        {QStringLiteral("<b>12</b> cours"), QStringLiteral("12 cours")},
        {long_, long_},
    };
    TGrilleEssai g(2, 4);
    g.Source(3);
    for (const bool peinte : {false, true}) {
        if (peinte) {
            g.FGrille.resize(200, 100);
            g.FGrille.show();
            QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
            g.FGrille.render(&image);
        }
        for (const Cas& c : cas)
            EXPECT_EQ(g.FGrille.TexteHTML(c.Html).toStdString(), c.Texte.toStdString()) << (peinte ? "painted: " : "") << c.Html.left(40).toStdString();
    }
}

TEST(CaptureCellules, GenreDominantDUneColonne)
{
    struct Cas
    {
        int32_t Dates, Nombres, TextesVides;
        TypeDrawCell Attendu;
    };
    const Cas cas[] = {
        {3, 0, 4, TypeDrawCell::dwDate},
        {3, 3, 0, TypeDrawCell::dwNombre},
        {0, 0, 5, TypeDrawCell::dwDefault},
    };
    for (const Cas& c : cas) {
        const int32_t n = c.Dates + c.Nombres + c.TextesVides;
        TGrilleEssai g(2, n + 1);
        g.Source(n);
        g.Colonne(1)->FInfos = [c](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
            const int32_t i = int32_t(N) - 1;
            if (i < c.Dates) I = TypeInfosCell::CreateDate(45000 + i, TypeDateTimeFormat{});
            else if (i < c.Dates + c.Nombres) I = TypeInfosCell::CreateNombre(i, 0);
            else I = TypeInfosCell::CreateStd(QString(), TAlignment::taLeftJustify, QString());
            return true;
        };
        g.FGrille.AnalyserColonne(1, TypeInfoCellExport::iceDefault);
        EXPECT_EQ(g.FGrille.TypeAnalyse(), c.Attendu) << c.Dates << " " << c.Nombres;
        EXPECT_EQ(g.FGrille.InfosAnalyse().size(), n + 1);
        // The walk over the data rows is bracketed.
        EXPECT_EQ(g.FOwner.FPointeurs, QStringLiteral("SR"));
    }
}

TEST(CaptureCellules, StructureDUneCelluleRendLaLigneAuProprietaire)
{
    QWidget hote;
    TProprietaireCurseur owner;
    TVelloriaListe grille(&owner, &hote);
    grille.SetDefaultRowHeight(20);
    grille.resize(600, 200);
    auto* c = new TColonneEssai(QStringLiteral("C"), 100, QString());
    c->Autorisee = true;
    grille.AjouterColonne(c);
    grille.SetRowCount(6);
    grille.SetFixedRows(1);
    grille.SetFixedCols(0);
    auto* source = NewObject<TInterfaceurEssai>(5);
    RefPtr<IInterfaceurListe> garde(source);
    grille.SetInterfaceurListe(source);
    int32_t ligneVue = -1;
    c->FDessin = [&](int32_t, int32_t, TRect&, TListOkTDrawState) { ligneVue = owner.FCurseur; };

    const bool espion = TDessinCellules::EspionStructure();
    TDessinCellules::SetEspionStructure(true);
    grille.CollecterProcPeinture({0, 4});
    TDessinCellules::SetEspionStructure(espion);
    // Painted on its own row, then the owner is back on the row it was on.
    EXPECT_EQ(ligneVue, 4);
    EXPECT_EQ(owner.FCurseur, 2);
    EXPECT_TRUE(owner.FPile.isEmpty());
    EXPECT_FALSE(grille.Dessin().EstEnCapture());
}
