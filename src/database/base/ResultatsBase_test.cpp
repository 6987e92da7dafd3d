// The results of operations on arrays of articles: counts, cancellation, the answer by option,
// and their stored form with numbers as identifiers.
#include "database/base/NetXiEssai_testsupport.h"
#include "database/base/ResultatsBase.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <gtest/gtest.h>

namespace {

RefPtr<TResultatOperationTableau> NouveauTableau()
{
    return RefPtr<TResultatOperationTableau>(NewObject<TResultatOperationTableau>());
}

TEST(ResultatsBase, CountsCancellationsAndTheAnswerByOption)
{
    const auto t = NouveauTableau();
    auto* refus = NewObject<TResultatBaseCreationImpossible>();
    // Holds a reference for the whole test. The raw pointer is still used after the array result
    // has taken and released its own references.
    const RefPtr<IResultat> garde(refus);
    // This text turns the refusal into a cancellation, so it must be set before the result is
    // recorded below.
    refus->InfosIndex = QStringLiteral("index unique Nom");
    EXPECT_TRUE(t->EnregistrerResultat(nullptr, 1, true));
    EXPECT_TRUE(t->EnregistrerResultat(nullptr, 2, true));
    EXPECT_FALSE(t->EnregistrerResultat(refus, 3, false)) << "a cancellation does not stop the loop";
    EXPECT_EQ(t->GetNbSucces(), 2);
    EXPECT_EQ(t->GetNumerosAnnules(), QList<uint32_t>({3}));
    EXPECT_TRUE(t->GetNumerosEnErreur().isEmpty());
    EXPECT_FALSE(t->EstErreur());
    EXPECT_FALSE(t->EstAnnulation()) << "two successes";
    // One cancelled number among three is enough to get the object back rather than null.
    EXPECT_EQ(t->GetResultat(TypeOptionOperationTableau::OOT_ContinuerSiErreur).Get(), static_cast<IResultat*>(t.Get()));

    const auto annule = NouveauTableau();
    // The temporary RefPtr lives until the end of the statement, which keeps the result alive
    // during the call.
    annule->EnregistrerResultat(RefPtr<IResultat>(NewObject<TResultatBaseAnnulationTraitementSansErreur>()).Get(), 4, true);
    EXPECT_TRUE(annule->EstAnnulation());
    // One success added after the cancellation makes the whole operation stop counting as
    // cancelled.
    annule->AjouterSucces(5, 0);
    EXPECT_FALSE(annule->EstAnnulation());

    const auto vide = NouveauTableau();
    // One article plus two more gives the 3 expected below.
    vide->AjouterSucces(1, 2);
    EXPECT_EQ(vide->GetNbSucces(), 3);
    EXPECT_FALSE(vide->GetResultat(TypeOptionOperationTableau::OOT_ContinuerSiErreur));
    EXPECT_EQ(vide->GetResultat(TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces).Get(),
              static_cast<IResultat*>(vide.Get()));

    // an error without continuation raises once its number and its result are recorded
    const auto arret = NouveauTableau();
    EXPECT_THROW(arret->EnregistrerResultat(RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("non"))).Get(), 9, false),
                 EResultat);
    EXPECT_EQ(arret->GetNumerosEnErreur(), QList<uint32_t>({9}));
    EXPECT_EQ(arret->GetNbSousResultats(), 1);

    // The setting is global and alters messages, so it is saved here and put back at the end for
    // the other tests.
    const bool debug = GOptionsLibrairies.debug;
    GOptionsLibrairies.debug = true;
    auto* nu = NewObject<TResultatBaseCreationImpossible>();
    const RefPtr<IResultat> gardeNu(nu);
    // Without index text the debug setting adds nothing to the fixed message.
    EXPECT_EQ(nu->GetMessage(), QStringLiteral("Cet article existe déjà"));
    EXPECT_FALSE(nu->EstAnnulation());
    EXPECT_EQ(refus->GetMessage(), QStringLiteral("Cet article existe déjà: index unique Nom (\?\?\?)"));
    GOptionsLibrairies.debug = debug;
}

TEST(ResultatsBase, NumbersTravelAsIdentifiersOfTheNamedTable)
{
    TMondeNetEssai m(false);
    const uint32_t a = m.Creer(QStringLiteral("A"), 1);
    const uint32_t b = m.Creer(QStringLiteral("B"), 2);
    const auto t = NouveauTableau();
    t->SetTable(m.Table.get());
    t->AjouterSucces(a, 0);
    t->AjouterNumeroEnErreur(b);
    t->AjouterNumeroAnnule(a);
    // Removes the article whose number is already in the error list, so that writing meets a
    // number without article.
    m.Table->SupprimerAvecControle(std::span<const uint32_t>(&b, 1));

    const auto ecrire = [&]() {
        TBytesStream flux;
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SetContexteSerialisation(m.Contexte.Get());
        f.SerialiserInterface(static_cast<IResultat*>(t.Get()), TFSTout::Classe());
        return flux.Bytes();
    };
    // The strict mode is the default: the missing article stops the writing.
    EXPECT_THROW(ecrire(), EExceptionArticleInexistant);
    t->SetIdentifiantsTolerants(true);
    const QByteArray octets = ecrire();
    // errors: 1 number written as identifier 0; cancelled: 1 number, identifier 1
    EXPECT_EQ(octets.right(16), QByteArray::fromHex("01000000000000000100000001000000"));

    const auto lire = [&](const QByteArray& AOctets) {
        TBytesStream flux(AOctets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SetContexteSerialisation(m.Contexte.Get());
        return Interroger<IResultatOperationTableau>(f.DeserialiserInterface(TFSTout::Classe()));
    };
    const RefPtr<IResultatOperationTableau> lu = lire(octets);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetNbSucces(), 1);
    // The number of the removed article is lost: it was written as 0 and comes back as 0.
    EXPECT_EQ(lu->GetNumerosEnErreur(), QList<uint32_t>({0}));
    EXPECT_EQ(lu->GetNumerosAnnules(), QList<uint32_t>({a}));
    QByteArray inconnu = octets;
    // The last four bytes hold the identifier of the cancelled number. Hexadecimal 63 is 99, which
    // no article of this table has.
    inconnu.replace(inconnu.size() - 4, 4, QByteArray::fromHex("63000000"));
    EXPECT_THROW(lire(inconnu), EExceptionArticleInexistant) << "an identifier without article";
}

} // namespace
