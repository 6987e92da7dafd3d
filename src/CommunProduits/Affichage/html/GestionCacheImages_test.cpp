/*
 * Exercises the picture cache through its interfaces: single loading, processings and purge, tag
 * building, replacement texts and the global accessors. Each test creates its own cache, so
 * pictures and texts do not carry over. Two pieces of state are shared by the whole process, the
 * set of colour-blind keys and the extension dictionary, and the tests that fill them empty them
 * again.
 */
#include "CommunProduits/Affichage/html/GestionCacheImages.h"

#include "core/DictionnaireExtensions.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Counts how often it is run and redirects the load to "Information", so the picture name under
// test can be one that has no resource of its own.
class TTraitementCompte : public TAvecInterfaces<TObjetInterfacable, ITraitementImage>
{
    VW_CLASS(TTraitementCompte, TObjetInterfacable)
public:
    TTraitementCompte() : inherited(true) {}
    void Executer(const TRect&, TCanvas&) override { ++Executions; }
    QString GetNomRessource() override { return QStringLiteral("Information"); }
    int32_t Executions = 0;
};

} // namespace

TEST(GestionCacheImages, LoadsEachPictureOnce)
{
    RefPtr<TGestionCacheImages> cache(NewObject<TGestionCacheImages>(0, false));
    TGraphic* a = cache->GetImage(Q("Information"));
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->Width(), 0);
    // Same address, not just an equal picture: the second request must come from the cache.
    EXPECT_EQ(cache->GetImage(Q("Information")), a);
    EXPECT_EQ(cache->GetCleImage(Q("Information")), Q("TVWPngImage-#Information"));
    // A missing picture is a visible placeholder, cached like any other.
    TGraphic* absente = cache->GetImage(Q("Absente"));
    EXPECT_EQ(absente->Width(), 20);
    EXPECT_EQ(cache->GetImage(Q("Absente")), absente);
}

TEST(GestionCacheImages, ProcessingsAndPurge)
{
    // Language mode 1, so the picture is stored under a suffixed key while the processing is
    // registered under the plain one.
    RefPtr<TGestionCacheImages> cache(NewObject<TGestionCacheImages>(1, false));
    RefPtr<TTraitementCompte> premier(NewObject<TTraitementCompte>());
    RefPtr<TTraitementCompte> second(NewObject<TTraitementCompte>());
    const QString cle = cache->GetCleImage(Q("InformationTraitee"));
    cache->EnregistrerTraitement(cle, premier.Get());
    // Registered under the same key to show that the first processing stays; its count must remain
    // 0.
    cache->EnregistrerTraitement(cle, second.Get());
    TVWPngImage* image = cache->GetImage(Q("InformationTraitee"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Traitement(), premier.Get());
    EXPECT_EQ(premier->Executions, 1);
    EXPECT_EQ(second->Executions, 0);
    EXPECT_EQ(image->NomRessource(), Q("Information"));   // the processing's resource
    // Served from the cache, so the processing does not run again.
    cache->GetImage(Q("InformationTraitee"));
    EXPECT_EQ(premier->Executions, 1);

    // The language mode keeps the picture under its key and the language code.
    TVariantesDaltonien::Cles().insert(cle + Q("-L1036"));
    // The purge drops the picture because the set holds its full key, suffix included; the plain
    // key alone would not match.
    cache->Purger();
    // The set is shared by the process, so it is emptied for the tests that follow.
    TVariantesDaltonien::Cles().clear();
    // The picture is loaded anew and processed a second time, which shows that the purge leaves
    // the processing registered.
    cache->GetImage(Q("InformationTraitee"));
    EXPECT_EQ(premier->Executions, 2);
}

TEST(GestionCacheImages, ImageTags)
{
    RefPtr<TGestionCacheImages> cache(NewObject<TGestionCacheImages>(0, false));
    struct Cas { TRect marges; const char* titre; const char* id; const char* balise; };
    // The rectangle lists left, top, right, bottom, while CSS wants top, right, bottom, left: {1,
    // 2, 3, 4} becomes "2px 3px 4px 1px". The double space before resourceid is part of the
    // expected text.
    const Cas cas[] = {
        {{}, "", "", "<img  resourceid=\"CocheVerte\"/>"},
        {{}, "", "i1", "<img id=\"i1\"  resourceid=\"CocheVerte\"/>"},
        {{}, "a<b \"c\"", "", "<img title=\"a&lt;b &quot;c&quot;\"  resourceid=\"CocheVerte\"/>"},
        {{1, 2, 3, 4}, "t", "i", "<img id=\"i\" title=\"t\" style=\"margin: 2px 3px 4px 1px;\"  resourceid=\"CocheVerte\"/>"},
        // Margins are four lengths: equal ones are still margins.
        {{2, 2, 2, 2}, "", "", "<img style=\"margin: 2px 2px 2px 2px;\"  resourceid=\"CocheVerte\"/>"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(cache->GetBaliseImage(Q("CocheVerte"), c.marges, Q(c.titre), Q(c.id)), Q(c.balise)) << c.balise;

    RefPtr<TGestionCacheImages> incorpore(NewObject<TGestionCacheImages>(0, true));
    const QString balise = incorpore->GetBaliseImage(Q("Information"), {}, Q("t"), QString());
    // Just the start and end are checked, as the middle is the encoded picture.
    EXPECT_TRUE(balise.startsWith(Q("<img title=\"t\"  src=\"data:image/png;base64,"))) << balise.left(60).toStdString();
    EXPECT_TRUE(balise.endsWith(Q("\"/>")));
}

TEST(GestionCacheImages, ReplacementTexts)
{
    RefPtr<TGestionCacheImages> cache(NewObject<TGestionCacheImages>(0, false));
    EXPECT_EQ(cache->GetTexteRemplacement(cache->GetImage(Q("CocheVerte"))), Q("X"));
    EXPECT_EQ(cache->GetTexteRemplacement(cache->GetImage(Q("CocheCroixGrise"))), Q("(X)"));
    EXPECT_EQ(cache->GetTexteRemplacement(cache->GetImage(Q("PaletteDesCouleurs"))), Q("Couleur"));
    // Loaded, but without a text, so it never entered the reverse index.
    EXPECT_EQ(cache->GetTexteRemplacement(cache->GetImage(Q("Information"))), QString());
    EXPECT_EQ(cache->GetTexteRemplacement(nullptr), QString());

    // The reverse index is filled when a picture is loaded: a text added later is not found for it.
    cache->AjouterTexteRemplacement(Q("i"), Q("Information"));
    EXPECT_EQ(cache->GetTexteRemplacement(cache->GetImage(Q("Information"))), QString());
    cache->AjouterTexteRemplacement(Q("Y"), Q("AutreCoche"));
    // Here the text comes before the first load, so the picture is indexed.
    EXPECT_EQ(cache->GetTexteRemplacement(cache->GetImage(Q("AutreCoche"))), Q("Y"));
    cache->AjouterTexteRemplacement(Q("Z"), Q("AutreCoche"));
    // The index holds the key and not the text, so a replaced text shows up for a picture already
    // loaded.
    EXPECT_EQ(cache->GetTexteRemplacement(cache->GetImage(Q("AutreCoche"))), Q("Z"));
}

TEST(GestionCacheImages, ServiceAccessors)
{
    // Has to come before the registration below: with no service registered the accessor throws.
    EXPECT_THROW(GetImageCache(Q("Information")), Exception);
    RefPtr<TGestionCacheImages> cache(NewObject<TGestionCacheImages>(0, false));
    // One object is registered under both interface ids, so the index filled by GetImage is the
    // one read through the text provider.
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionCacheImages::IID, IFournisseurTexteRemplacementImage::IID}, static_cast<IGestionCacheImages*>(cache.Get()));
    EXPECT_EQ(GetImageCache(Q("Information")), cache->GetImage(Q("Information")));
    EXPECT_EQ(GetBaliseImageCache(Q("Information"), {}, QString(), QString()), Q("<img  resourceid=\"Information\"/>"));
    RefPtr<IFournisseurTexteRemplacementImage> textes =
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IFournisseurTexteRemplacementImage>();
    EXPECT_EQ(textes->GetTexteRemplacement(GetImageCache(Q("CocheVerte"))), Q("X"));
    // The dictionary outlives the test; without these removals the cache would stay registered.
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IFournisseurTexteRemplacementImage::IID);
}
