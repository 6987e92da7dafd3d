// The application images of connected clients, the login answer's wire form and the main
// window's minimum width.
#include "application/AuxiliairesApplication.h"
#include <gtest/gtest.h>

TEST(AuxiliairesApplication, ImagesOfApplicationKinds)
{
    RefPtr<IGestionColonneApplication> g(NewObject<TGestionColonneApplicationMD>());
    using P = TypeProduitVelloriaWorks;
    using G = TypeGenreApplicationVelloria;
    // The table starts empty and the constructor does not fill it, so a lookup before Initialiser
    // finds no row rather than failing.
    EXPECT_EQ(g->GetImage(P::PVW_MD, G::GAV_Client), "");   // not loaded yet
    g->Initialiser();
    struct Cas { P produit; G genre; const char* image; };
    // The last two rows each change one half of the key, the kind and then the product, so a
    // lookup that compared only one of them would fail here.
    const Cas cas[] = {
        {P::PVW_MD, G::GAV_Client, "IdentificationApplicationClientMD"},
        {P::PVW_MD, G::GAV_ServeurHttp, "IdentificationApplicationServeurHttpMD"},
        {P::PVW_MD, G::GAV_ServiceWeb, "IdentificationApplicationServiceWebMD"},
        {P::PVW_MD, G::GAV_ClientEchangeData, "IdentificationApplicationClientEchangeDataMD"},
        {P::PVW_MD, G::GAV_Controleur, ""},
        {P::PVW_OKT, G::GAV_Client, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(g->GetImage(c.produit, c.genre), c.image) << int(c.genre);
}

TEST(AuxiliairesApplication, LoginAnswerWireForm)
{
    struct Cas { QByteArray octets; bool lu; uint8_t genre; uint32_t ident; QByteArray secret; };
    // The second row is one byte short of the 5-byte header. The third is exactly the header, so
    // it is accepted with an empty secret. In the last, the secret starts with a zero byte, which
    // must be kept and not end the data.
    const Cas cas[] = {
        {QByteArray(), false, 0, 0, {}},
        {QByteArray::fromHex("03aabbcc"), false, 0, 0, {}},
        {QByteArray::fromHex("0378563412"), true, 3, 0x12345678, {}},
        {QByteArray::fromHex("ffffffffff00c3a9"), true, 255, 0xFFFFFFFF, QByteArray::fromHex("00c3a9")},
    };
    for (const Cas& c : cas) {
        TypeReponseAuthentificationUtilisateur r;
        // Stale values in every field show that a refused answer is emptied too, not left as it
        // was.
        r.SecretChiffrement = "reste";
        r.GenreUtilisateur = 9;
        r.IdentUtilisateur = 9;
        EXPECT_EQ(DecoderReponseAuthentificationUtilisateur(c.octets, r), c.lu) << c.octets.toHex().constData();
        EXPECT_EQ(r.GenreUtilisateur, c.genre);
        EXPECT_EQ(r.IdentUtilisateur, c.ident);
        EXPECT_EQ(r.SecretChiffrement, c.secret);
    }
}

TEST(AuxiliairesApplication, MinimumWidthOfTheMainWindow)
{
    EXPECT_EQ(LargeurMinimaleFenetrePrincipale(), 1110);   // logical pixels are design pixels
}
