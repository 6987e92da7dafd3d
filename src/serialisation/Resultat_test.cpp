#include "serialisation/BinaryFormatter.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/Resultat.h"
#include <gtest/gtest.h>

namespace {

QStringList Messages(const IResultats& AResultats)
{
    QStringList r;
    for (const auto& x : AResultats) r << x->GetMessage();
    return r;
}

QStringList Classes(const IResultats& AResultats)
{
    QStringList r;
    for (const auto& x : AResultats) r << Interroger<IAvecMetaInfoClasse>(x)->GetMetaInfoClasse()->GetNom();
    return r;
}

RefPtr<IResultat> Erreur(const QString& AMessage)
{
    return RefPtr<IResultat>(NewObject<TErreur>(AMessage));
}

QByteArray Ecrire(IInterface* AObjet)
{
    TBinaryFormatter w;
    w.SerialiserInterface(AObjet, TFSTout::Classe());
    return static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
}

RefPtr<IInterface> Lire(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    return r.DeserialiserInterface(TFSTout::Classe());
}

} // namespace

TEST(Resultat, EmptyResultAndTree)
{
    const RefPtr<IResultat> vide(NewObject<TResultat>());
    EXPECT_EQ(vide->GetMessage(), "");
    EXPECT_FALSE(vide->EstErreur());
    EXPECT_FALSE(vide->EstAnnulation());
    EXPECT_EQ(vide->GetNbSousResultats(), 0);

    const RefPtr<IResultat> racine = Erreur("R"), a = Erreur("A"), a1 = Erreur("A1"), b = Erreur("B");
    a1->AjouterA(a.Get());
    racine->AjouterSousResultat(a.Get());
    b->AjouterA(racine.Get());
    racine->AjouterSousResultat(nullptr);   // ignored
    EXPECT_EQ(Messages(racine->GetSousResultats()), (QStringList{"A", "B"}));
    EXPECT_EQ(Messages(racine->GetTousSousResultats()), (QStringList{"A", "A1", "B"}));
    EXPECT_EQ(MessageCompletResultat(racine.Get(), false, QString()), "RAA1B");
    EXPECT_EQ(MessageCompletResultat(racine.Get(), false, " | "), "R | A | A1 | B");
}

TEST(Resultat, ErrorTreeHelpers)
{
    RefPtr<IErreur> erreur;
    AjouterErreurFille(nullptr, erreur, "jamais");
    EXPECT_FALSE(erreur);
    AjouterResultatFilleFmt(Erreur("e1").Get(), erreur, "%d échecs", {2});
    AjouterErreurFille(Erreur("e2").Get(), erreur, "pas utilisé");
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetMessage(), "2 échecs");
    EXPECT_EQ(Messages(erreur->GetSousResultats()), (QStringList{"e1", "e2"}));

    RefPtr<IErreur> autre;
    Interroger<IErreur>(Erreur("e3"))->AjouterDansErreur(autre, "parent");
    EXPECT_EQ(MessageCompletResultat(autre.Get(), false, QString()), "parente3");

    RefPtr<TGestionDonneesAnnexesComposee> pasUnResultat(NewObject<TGestionDonneesAnnexesComposee>());
    EXPECT_THROW(AjouterErreurFille(static_cast<IGestionDonneesAnnexes*>(pasUnResultat.Get()), autre, "x"),
                 EIntfCastError);
}

TEST(Resultat, Exceptions)
{
    const RefPtr<IResultat> annulation(NewObject<TErreurAnnulation>(QStringLiteral("annulé")));
    EXPECT_TRUE(annulation->EstAnnulation());
    const std::unique_ptr<EResultat> e = annulation->CreerException();
    EXPECT_NE(dynamic_cast<EResultatAnnulation*>(e.get()), nullptr);
    EXPECT_EQ(e->Message(), "annulé");
    EXPECT_EQ(e->GetResultat(), annulation);
    EXPECT_EQ(dynamic_cast<EResultatAnnulation*>(Erreur("x")->CreerException().get()), nullptr);

    // round trip through the wire: the result comes back with the exception
    const RefPtr<IResultat> r = Erreur("racine");
    Erreur("fille")->AjouterA(r.Get());
    const std::unique_ptr<EExceptionSerialisable> lue = DecodeException(EncodeException(*r->CreerException()));
    auto* er = dynamic_cast<EResultat*>(lue.get());
    ASSERT_NE(er, nullptr);
    EXPECT_EQ(er->Message(), "racine");
    ASSERT_TRUE(er->GetResultat());
    EXPECT_EQ(Messages(er->GetResultat()->GetTousSousResultats()), QStringList{"fille"});

    // without a result, the message read with the exception's own part stays
    EResultat sans(nullptr);
    sans.SetMessage(QStringLiteral("seul"));
    const std::unique_ptr<EExceptionSerialisable> lue2 = DecodeException(EncodeException(sans));
    EXPECT_EQ(lue2->Message(), "seul");
    EXPECT_FALSE(dynamic_cast<EResultat*>(lue2.get())->GetResultat());
}

TEST(Resultat, TreeRoundTrip)
{
    const RefPtr<IResultat> racine = Erreur("R");
    RefPtr<IResultat>(NewObject<TErreurAnnulation>(QStringLiteral("A")))->AjouterA(racine.Get());
    Erreur("B")->AjouterA(racine->GetSousResultats().first().Get());
    Erreur("C")->AjouterA(racine.Get());

    const QByteArray octets = Ecrire(racine.Get());
    const RefPtr<IResultat> lu = Interroger<IResultat>(Lire(octets));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetMessage(), "R");
    EXPECT_EQ(Messages(lu->GetTousSousResultats()), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Classes(lu->GetTousSousResultats()), (QStringList{"TERREURANNULATION", "TERREUR", "TERREUR"}));
    EXPECT_EQ(Ecrire(lu.Get()), octets);
}

TEST(Resultat, SubObjectsThatAreNotResultsAreDropped)
{
    // a composite annex handler (no result) between two errors: class, count, sub-objects, message
    RefPtr<TGestionDonneesAnnexesComposee> intrus(NewObject<TGestionDonneesAnnexesComposee>());
    const QByteArray octets = QByteArray("\x07\0\0\0TERREUR\x03\0\0\0", 15) + Ecrire(Erreur("A").Get()) +
                              Ecrire(static_cast<IGestionDonneesAnnexes*>(intrus.Get())) + Ecrire(Erreur("B").Get()) +
                              QByteArray("\x01\0\0\0R", 5);
    const RefPtr<IResultat> lu = Interroger<IResultat>(Lire(octets));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetMessage(), "R");
    EXPECT_EQ(Messages(lu->GetSousResultats()), (QStringList{"A", "B"}));
}

// A tree nested deeper than any real one is refused as unreadable data, not a stack overflow.
TEST(Resultat, NestingDepthIsLimited)
{
    const auto chaine = [](int AProfondeur) {
        RefPtr<IResultat> racine = Erreur("0"), courant = racine;
        for (int i = 1; i < AProfondeur; ++i) {
            const RefPtr<IResultat> f = Erreur(QString::number(i));
            courant->AjouterSousResultat(f.Get());
            courant = f;
        }
        return Ecrire(racine.Get());
    };
    EXPECT_TRUE(Lire(chaine(TCustomFormateur::MaxObjectDepth)));
    try {
        Lire(chaine(TCustomFormateur::MaxObjectDepth + 1));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Erreur de lecture du flux");
    }
}
