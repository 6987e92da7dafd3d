// The column chooser's column: titles coloured for hidden and always-visible columns, the Sigma
// pictures of groupable columns, the palette picture, and the level pictures loaded once.
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"
#include "core/DictionnaireExtensions.h"

#include <QFile>
#include <algorithm>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Plays the chooser form for the columns: the first group of overrides answers from public fields
// that a test sets directly, and the rest do nothing or return a neutral value. Changing a field
// takes effect at the next paint that asks for it, with no notification needed.
class TFicheEssai : public TAvecInterfaces<TObjetInterfacable, IFicheCPChoixColonne>
{
    VW_CLASS(TFicheEssai, TObjetInterfacable)
public:
    TFicheEssai() : inherited(true) {}
    int32_t GetNombreCumuls() override { return FNombreCumuls; }
    int32_t GetNombreCumulsMax() override { return FNombreCumulsMax; }
    // The list asked for is ignored. QStringList::value gives an empty name for a row outside the
    // list, so painting an unfilled row does not read out of range.
    QString GetNomColonne(TypeListeSelection, int32_t ARow) override { return FLignes.value(ARow); }
    QStringList GetColonnesCumulees() override { return FCumulees; }
    const QHash<QString, TypeDescriptifColonne>& GetDescriptifs() override { return FDescriptifs; }
    bool GetCumulLibre() override { return FSelonCumulees; }
    void ConstruireAffichage(const std::vector<TypeDescriptifColonne>&, int32_t, const QString&, bool, int32_t, int32_t,
                             bool) override {}
    void AfficherBoutonLargeursParDefaut(std::function<void()>) override {}
    void SetDecorateur(IDecorateurChoixColonne*) override {}
    void LibererDecorateur() override {}
    void Reinitialiser() override {}
    void SetCumulLibre(bool) override {}
    void SetAvecSurcolonnes(bool) override {}
    void SetSurcolonnes(const QMap<int32_t, TypeDescriptifColonne>&, bool) override {}
    int32_t GetColonnes(QList<QPair<QString, bool>>&) override { return 0; }
    void GetNomsAffiches(TypeListe<QString>&) override {}
    void GetDescripteurs(std::vector<TypeDescriptifColonne>&) override {}
    bool GetOrdreFixe() override { return false; }
    int32_t ShowModal() override { return 0; }

    int32_t FNombreCumuls = 0;
    int32_t FNombreCumulsMax = 0;
    QStringList FLignes;
    QStringList FCumulees;
    QHash<QString, TypeDescriptifColonne> FDescriptifs;
    bool FSelonCumulees = false;
};

struct TChoix
{
    // Declared first, hence destroyed last: the destructor body withdraws the registration while
    // the cache still exists.
    RefPtr<TGestionCacheImages> FCache{NewObject<TGestionCacheImages>(0, false)};
    // The host and the owner come before the grid because the grid is built with their addresses;
    // reverse destruction also keeps both alive until the grid is gone.
    QWidget FHote;
    TProprietaireGrilleListeParDefaut FOwner;
    TVelloriaListe FGrille{&FOwner, &FHote};
    TRecordingCanvas FCanvas{Rect(0, 0, 1000, 1000)};
    // The raw pointer gives the tests access to the fields, while FFicheRef below holds the
    // reference. It must stay declared before FFicheRef, which is initialised from it.
    TFicheEssai* FFiche = NewObject<TFicheEssai>();
    RefPtr<IFicheCPChoixColonne> FFicheRef{FFiche};
    TInfoColonneChoixColonne* FCourt;
    TInfoColonneChoixColonne* FLong;

    TChoix()
    {
        // The dictionary is a singleton that outlives the fixture, so this registration has to be
        // undone under the same GUID in the destructor.
        TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IGestionCacheImages>()}, FCache.Get());
        FGrille.SetDefaultRowHeight(20);
        FCourt = new TInfoColonneChoixColonne(FFiche, TypeListeSelection::Destination, QStringLiteral("1"),
                                              QStringLiteral("Court"), 50);
        FLong = new TInfoColonneChoixColonne(FFiche, TypeListeSelection::Destination, QStringLiteral("2"),
                                             QStringLiteral("Long"), 130);
        FGrille.AjouterColonne(FCourt);
        FGrille.AjouterColonne(FLong);
        // The recording canvas is installed before the cell font is prepared, so that the
        // preparation concerns the canvas the cells are drawn on.
        FGrille.Dessin().SetCanvasImage(&FCanvas);
        FGrille.Dessin().PreparerFonteCellule();
    }
    ~TChoix() { TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IGestionCacheImages>()); }

    // Pads the list with empty names until row ARow exists: Ligne(1, d) on an empty list adds
    // entries 0 and 1, then names entry 1. The descriptor is copied under its Nom, so later
    // changes to the caller's D have no effect, and a second call with the same Nom replaces the
    // first descriptor.
    void Ligne(int32_t ARow, const TypeDescriptifColonne& D)
    {
        while (FFiche->FLignes.size() <= ARow) FFiche->FLignes << QString();
        FFiche->FLignes[ARow] = D.Nom;
        FFiche->FDescriptifs.insert(D.Nom, D);
    }
    // Paints row ARow with one of the two columns; the primitives recorded.
    void Peindre(TInfoColonneChoixColonne* AColonne, int32_t ARow)
    {
        // Keeps only the primitives of the latest paint. Pointers obtained earlier from Texte or
        // Images must not be used after this.
        FCanvas.Vider();
        // The long column is painted 300 wide, not the 130 given at its creation; the checks on
        // the right edge rely on this 300.
        TRect r = Rect(0, 0, AColonne == FCourt ? 50 : 300, 20);
        AColonne->DessinerCellule(0, ARow, r, {});
    }
    // Finds the first text primitive that contains ATexte, whichever of the two text calls drew
    // it. The result is null when there is none, so tests assert it before reading the font or
    // rectangle.
    const TRecordedPrimitive* Texte(const QString& ATexte) const
    {
        for (const TRecordedPrimitive& p : FCanvas.Primitives())
            if ((p.Type == TRecordedPrimitive::Genre::TextOut || p.Type == TRecordedPrimitive::Genre::TextRect) &&
                p.Texte.contains(ATexte))
                return &p;
        return nullptr;
    }
    // The pictures come in drawing order, which lets a test expect the Sigma at index 0 and the
    // level picture at index 1.
    std::vector<const TRecordedPrimitive*> Images() const
    {
        std::vector<const TRecordedPrimitive*> v;
        for (const TRecordedPrimitive& p : FCanvas.Primitives())
            if (p.Graphique) v.push_back(&p);
        return v;
    }
};

// Fills in only the name and the two titles; each test then switches on just the flags it is
// about.
TypeDescriptifColonne Descriptif(const char* ANom, const char* ACourt, const char* ALong)
{
    TypeDescriptifColonne d;
    d.Nom = QString::fromLatin1(ANom);
    d.LibelleCourt = QString::fromLatin1(ACourt);
    d.LibelleLong = QString::fromLatin1(ALong);
    return d;
}

TEST(InfoColChoixColonne, CouleursDesTitres)
{
    TChoix t;
    TypeDescriptifColonne d = Descriptif("N", "Nm", "Nom de famille");
    // Both flags are set on one descriptor so that their colours compete: the test shows which one
    // each column lets through.
    d.Cachee = true;
    d.ToujoursVisible = true;
    t.Ligne(1, d);
    t.Peindre(t.FCourt, 1);
    ASSERT_TRUE(t.Texte(QStringLiteral("Nm")));
    EXPECT_EQ(t.Texte(QStringLiteral("Nm"))->Font.Color, TColor(0x808080)) << "grey wins in the short title";
    t.Peindre(t.FLong, 1);
    ASSERT_TRUE(t.Texte(QStringLiteral("Nom de famille")));
    // a red darkened just enough to read on the row's grey
    const TColor rouge = ColorToRGB(t.Texte(QStringLiteral("Nom de famille"))->Font.Color);
    // The exact shade is left open and only its dominance is checked: (180, 40, 40) passes because
    // 180 > 80, while the grey (128, 128, 128) fails because 128 is not above 256.
    EXPECT_GT(GetRValue(rouge), 2 * std::max(GetGValue(rouge), GetBValue(rouge))) << "red wins in the long title";

    // Grouping impossible: no Sigma picture, the title not shifted.
    t.Peindre(t.FLong, 1);
    EXPECT_TRUE(t.Images().empty());
    // The number is copied out, since the next Peindre empties the list that Texte points into.
    const int32_t xSans = t.Texte(QStringLiteral("Nom de famille"))->Rect.Left;
    // Grouping becomes possible in the chooser although this column is still not groupable: the
    // title must move right while no picture fills the gap.
    t.FFiche->FNombreCumulsMax = 2;
    t.Peindre(t.FLong, 1);
    EXPECT_GT(t.Texte(QStringLiteral("Nom de famille"))->Rect.Left, xSans) << "lined up with groupable columns";
    EXPECT_TRUE(t.Images().empty());

    // The palette: no short title, the palette picture in the long one.
    TypeDescriptifColonne p = Descriptif("P", "Pc", "Couleur");
    p.AvecImgPaletteCouleur = true;
    // The maximum of 2 set above still applies, but this descriptor is not groupable, so the
    // palette is the only picture expected.
    t.Ligne(2, p);
    t.Peindre(t.FCourt, 2);
    EXPECT_FALSE(t.Texte(QStringLiteral("Pc")));
    t.Peindre(t.FLong, 2);
    ASSERT_EQ(t.Images().size(), 1u);
    // Compares addresses: the column must draw the very object the cache returns, not an equal
    // copy.
    EXPECT_EQ(t.Images()[0]->Graphique, GetImageCache(QStringLiteral("PaletteDesCouleurs")));
    EXPECT_TRUE(t.Texte(QStringLiteral("Couleur")));
}

TEST(InfoColChoixColonne, SigmaEtImagesDeNiveau)
{
    TChoix t;
    // Three levels are allowed and two are in use, so of the three groupable rows below, rows 1
    // and 2 have a level and row 3 has none.
    t.FFiche->FNombreCumulsMax = 3;
    t.FFiche->FNombreCumuls = 2;
    TypeDescriptifColonne a = Descriptif("A", "a", "Classe");
    TypeDescriptifColonne b = Descriptif("B", "b", "Groupe");
    TypeDescriptifColonne c = Descriptif("C", "c", "Salle");
    a.Cumulable = b.Cumulable = c.Cumulable = true;
    t.Ligne(1, a);
    t.Ligne(2, b);
    t.Ligne(3, c);
    t.FFiche->FCumulees = {QStringLiteral("A"), QStringLiteral("B")};

    // B is the second level: Sigma before its bold title, level picture 2 at the right.
    t.Peindre(t.FLong, 2);
    std::vector<const TRecordedPrimitive*> images = t.Images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->Graphique, GetImageCache(QStringLiteral("Sigma")));
    EXPECT_EQ(images[1]->Graphique, t.FLong->ImageNiveau(2));
    ASSERT_TRUE(t.FLong->ImageNiveau(2));
    EXPECT_LT(images[0]->Rect.Left, t.Texte(QStringLiteral("Groupe"))->Rect.Left);
    // The cell is 300 wide and 20 high, so the level picture must start at 280 or later, within
    // the last square of the row.
    EXPECT_GE(images[1]->Rect.Left, 300 - 20);
    EXPECT_TRUE(t.Texte(QStringLiteral("Groupe"))->Font.Style.Contient(TFontStyle::fsBold));
    // Holds only because row 2 is the sole row painted so far; painting row 1 earlier would load
    // level 1. It also shows that asking for a level picture does not load it.
    EXPECT_FALSE(t.FLong->ImageNiveau(1)) << "only the levels drawn are loaded";

    // The same picture for every later row of that level.
    const TVWPngImage* deux = t.FLong->ImageNiveau(2);
    t.Peindre(t.FLong, 2);
    EXPECT_EQ(t.FLong->ImageNiveau(2), deux);

    // C is groupable without a level.
    t.Peindre(t.FLong, 3);
    images = t.Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Graphique, GetImageCache(QStringLiteral("SigmaInactif")));
    EXPECT_FALSE(t.Texte(QStringLiteral("Salle"))->Font.Style.Contient(TFontStyle::fsBold));

    // In the Cumulee mode the level is the position in the list of group columns.
    t.FFiche->FSelonCumulees = true;
    // A is now second in the list while still on row 1, so expecting picture 2 separates the list
    // position from the row number.
    t.FFiche->FCumulees = {QStringLiteral("C"), QStringLiteral("A")};
    t.Peindre(t.FLong, 1);
    images = t.Images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1]->Graphique, t.FLong->ImageNiveau(2));
    // The level picture is the first of the six states of its strip.
    const QImage bande = ChargerPngRessource(QStringLiteral("DeployerPourListe2"))->Image().convertToFormat(QImage::Format_ARGB32);
    // Six square states side by side: a strip 16 high must be 96 wide. The copy below relies on
    // this to cut out exactly one state.
    ASSERT_EQ(bande.width(), 6 * bande.height());
    // Both sides are converted to ARGB32 because QImage equality also depends on the format; only
    // the pixels should decide here.
    EXPECT_EQ(t.FLong->ImageNiveau(2)->Image().convertToFormat(QImage::Format_ARGB32),
              bande.copy(0, 0, bande.height(), bande.height()));
}

// The chooser's pictures are the program's own: 16 x 16 pictures, the levels' strips of six
// states, none replaced by the missing picture's stand-in.
TEST(InfoColChoixColonne, ImagesDesRessources)
{
    QStringList noms{QStringLiteral("Sigma"), QStringLiteral("SigmaInactif"), QStringLiteral("PaletteDesCouleurs")};
    // Adds the nine level strips, DeployerPourListe1 to DeployerPourListe9, which makes thirteen
    // names with the other four.
    for (int32_t n = 1; n <= 9; ++n) noms << QStringLiteral("DeployerPourListe%1").arg(n);
    noms << QStringLiteral("CumulSans");
    for (const QString& nom : noms) {
        // The file is checked before loading, because the size and alpha checks alone could also
        // be met by a replacement picture.
        ASSERT_TRUE(QFile::exists(CheminRessourcePng(nom))) << nom.toStdString();
        const QImage image = ChargerPngRessource(nom)->Image();
        // Strips are expected at 96 x 16 and single pictures at 16 x 16. CumulSans is a strip too,
        // although its name lacks the common prefix.
        const bool bande = nom.startsWith(QStringLiteral("Deployer")) || nom == QStringLiteral("CumulSans");
        EXPECT_EQ(image.size(), QSize(bande ? 6 * 16 : 16, 16)) << nom.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel()) << nom.toStdString();
    }
    // each level shows its own figure
    const QImage un = ChargerPngRessource(QStringLiteral("DeployerPourListe1"))->Image();
    const QImage deux = ChargerPngRessource(QStringLiteral("DeployerPourListe2"))->Image();
    // Only the first state of each strip is compared, the one the column shows for a level.
    EXPECT_NE(un.copy(0, 0, 16, 16), deux.copy(0, 0, 16, 16));
}

} // namespace
