// Articles and article numbers of persisted tables as parameters of remote calls: the serialisers
// are re-created by class name from a peer's description, find their table through the item
// named in the reader's context, and carry identifiers and file records.
#include "database/base/NetXiEssai_testsupport.h"
#include "database/base/SerialisateursArticles.h"
#include <gtest/gtest.h>

namespace {

// No context is set: writing a description takes the names from the tables themselves.
QByteArray DescriptionSerialisee(ISerialisateurParametre* AS)
{
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.SerialiserInterface(AS, TFSTout::Classe());
    return flux.Bytes();
}

// As a service description is read: the object made by its class name, in the reader's context.
RefPtr<ISerialisateurParametre> DescriptionRecue(const QByteArray& AOctets, IContexteSerialisation* AContexte)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.SetContexteSerialisation(AContexte);
    return f.DeserialiserInterfaceDe<ISerialisateurParametre>(TFSTout::Classe());
}

// One value through a serialiser: the container filled by ARemplir, then written.
template <typename F>
QByteArray ValeurEcrite(ISerialisateurParametre* AS, IContexteSerialisation* AContexte, F&& ARemplir,
                        TConteneurParametre* ACouple = nullptr)
{
    TConteneurParametre* c = AS->CreerConteneur(QStringLiteral("P"));
    // Must come before EcrireValeur, which looks for the kind in the coupled container.
    if (ACouple) c->CouplerAvec(ACouple);
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.SetContexteSerialisation(AContexte);
    try {
        ARemplir(c->AdresseValeur());
        AS->EcrireValeur(c, &f, TFSTout::Classe(), false);
    } catch (...) {
        // The container is a raw pointer, so it is released by hand on both paths. The exception
        // is then passed on for the tests that expect it.
        AS->LibererConteneur(c, true);
        throw;
    }
    AS->LibererConteneur(c, true);
    return flux.Bytes();
}

// T must be the type the container really holds, because its address is simply cast to T.
template <typename T>
T ValeurLue(ISerialisateurParametre* AS, IContexteSerialisation* AContexte, const QByteArray& AOctets)
{
    TConteneurParametre* c = AS->CreerConteneur(QStringLiteral("P"));
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.SetContexteSerialisation(AContexte);
    T r{};
    try {
        AS->LireValeur(c, &f, TFSTout::Classe(), false);
        // The value is copied out before the container is released, as its address is not valid
        // afterwards.
        r = *static_cast<const T*>(c->AdresseValeur());
    } catch (...) {
        AS->LibererConteneur(c, true);
        throw;
    }
    AS->LibererConteneur(c, true);
    return r;
}

QByteArray Cardinal(uint32_t AValeur)
{
    // Takes the bytes in the machine's own order, which matches the expected stream on a
    // little-endian machine.
    return QByteArray(reinterpret_cast<const char*>(&AValeur), 4);
}

QString TexteErreurArticle(const std::function<void()>& AAction)
{
    try {
        AAction();
    } catch (const std::exception& E) {
        return TexteException(E);
    }
    // An empty text means that nothing was raised, so a search for words in it fails the test.
    return {};
}

TEST(SerialisateursArticles, AnArticleTravelsAsItsTableStoresIt)
{
    // Runs once with a plain table and once with an enciphered one; the other expectations are the
    // same for both.
    for (const bool chiffre : {false, true}) {
        TMondeNetEssai serveur(chiffre);
        // Takes identifier 1, so the article that travels gets 2. A value of 1 found on the other
        // side would therefore show a mistake.
        serveur.Creer(QStringLiteral("Premier"), 20);
        const uint32_t n = serveur.Creer(QStringLiteral("Confidentiel"), 52, 7.5);
        // the item is found in the writer's context by the name of the table's delegate
        const RefPtr<ISerialisateurParametre> s(NewObject<TSerialisateurArticle>(serveur.Table.get()));
        const QByteArray description = DescriptionSerialisee(s.Get());

        TMondeNetEssai client(chiffre);
        const RefPtr<ISerialisateurParametre> recu = DescriptionRecue(description, client.Contexte.Get());
        auto* article = dynamic_cast<TSerialisateurArticle*>(recu.Get());
        ASSERT_TRUE(article) << "made again by its class name, declared at start-up";
        // The client's own item, found by name: nothing of the server's objects comes through.
        EXPECT_EQ(article->NetXi(), client.Item.get());
        EXPECT_EQ(article->Table(), client.Table.get());
        // The size was not sent. Both sides take it from their own table's record, and they must
        // agree.
        EXPECT_EQ(recu->GetTaille(), s->GetTaille());
        EXPECT_TRUE(dynamic_cast<TSerialisateurParametre*>(recu.Get())->EstIdentiqueA(s.Get()));

        // The container holds a whole record, not a number, so the article is copied into it by
        // assignment.
        const QByteArray valeur = ValeurEcrite(s.Get(), serveur.Contexte.Get(), [&](void* A) {
            *static_cast<TypeArticleNetEssai*>(A) = serveur.Table->GetArticle(n);
        });
        // The name can be read in the bytes when the table is plain and must not appear when it is
        // enciphered.
        EXPECT_EQ(valeur.contains("Confidentiel"), !chiffre) << chiffre;
        const auto lu = ValeurLue<TypeArticleNetEssai>(recu.Get(), client.Contexte.Get(), valeur);
        EXPECT_EQ(lu.Ident, 2u);
        EXPECT_EQ(lu.Nom, QStringLiteral("Confidentiel"));
        EXPECT_EQ(lu.Age, 52);
        EXPECT_EQ(lu.Solde, 7.5);
        // Reading fills the container alone; the client's table is still empty.
        EXPECT_EQ(TCustomXi::NombreArticles(client.Table.get()), 0) << "a parameter is not stored";

        // a record that its converter refuses is raised, not carried
        EXPECT_TRUE(TexteErreurArticle([&] {
                        // This value of Age makes the record's converter refuse. The helper
                        // releases the container before the exception reaches the check on its
                        // text.
                        ValeurEcrite(s.Get(), serveur.Contexte.Get(), [](void* A) {
                            static_cast<TypeArticleNetEssai*>(A)->Age = TNetXiEssai::AgeNonEcrit;
                        });
                    }).contains(QStringLiteral("non écrit")));
    }
}

TEST(SerialisateursArticles, ANumberTravelsAsTheIdentifierOfItsArticle)
{
    TMondeNetEssai serveur(false);
    const uint32_t a = serveur.Creer(QStringLiteral("A"), 1);
    const uint32_t b = serveur.Creer(QStringLiteral("B"), 2);
    // Removed so that numbers and identifiers can drift apart: C still gets identifier 3, whatever
    // number it receives.
    serveur.Table->SupprimerAvecControle(std::span<const uint32_t>(&a, 1));
    const uint32_t c = serveur.Creer(QStringLiteral("C"), 3);

    // the copy holds the same identifiers under other numbers
    TMondeNetEssai client(false);
    // Moves the local identifiers to 100 and beyond, so that Local does not take one of those the
    // server's journal brings.
    client.Table->SetCompteurIdent(100);
    client.Creer(QStringLiteral("Local"), 9);
    // Replays the server's changes, which gives the client B and C under identifiers 2 and 3 but
    // with numbers of its own.
    client.Rejouer(serveur.Item->Journal());
    const uint32_t bClient = client.Table->NumeroDeIdent(2), cClient = client.Table->NumeroDeIdent(3);
    ASSERT_NE(bClient, 0u);
    // Guards the test itself: with equal numbers, a serialiser that translated nothing would pass
    // too.
    EXPECT_NE(bClient, b);
    ASSERT_NE(cClient, 0u);

    const RefPtr<ISerialisateurParametre> s(NewObject<TSerialisateurNumeroArticle>(serveur.Table.get()));
    const RefPtr<ISerialisateurParametre> recu = DescriptionRecue(DescriptionSerialisee(s.Get()), client.Contexte.Get());
    auto* numero = dynamic_cast<TSerialisateurNumeroArticle*>(recu.Get());
    ASSERT_TRUE(numero);
    EXPECT_EQ(numero->Table(), client.Table.get());

    struct Cas { uint32_t Numero; uint32_t Ident; uint32_t NumeroClient; };
    // Follows B as number b, identifier 2, number bClient; then C in the same way with identifier
    // 3; and 0, which means no article and stays 0 in both directions.
    for (const Cas& k : {Cas{b, 2, bClient}, Cas{c, 3, cClient}, Cas{0, 0, 0}}) {
        // No context is needed for the values, because the serialiser already has its table.
        const QByteArray v = ValeurEcrite(s.Get(), nullptr, [&](void* A) { *static_cast<uint32_t*>(A) = k.Numero; });
        EXPECT_EQ(v, Cardinal(k.Ident)) << k.Numero;
        EXPECT_EQ(ValeurLue<uint32_t>(recu.Get(), nullptr, v), k.NumeroClient) << k.Numero;
    }
    // a number without article, an identifier the copy does not hold
    EXPECT_THROW(ValeurEcrite(s.Get(), nullptr, [&](void* A) { *static_cast<uint32_t*>(A) = 999; }),
                 EExceptionArticleInexistant);
    // Identifier 77 was never created in the client, so reading raises instead of giving a number
    // that means nothing.
    EXPECT_THROW(ValeurLue<uint32_t>(recu.Get(), nullptr, Cardinal(77)), EExceptionArticleInexistant);
}

TEST(SerialisateursArticles, ANumberWithItsKindTakesTheTableOfThatKind)
{
    TMondeNetEssai serveur(false);
    serveur.Creer(QStringLiteral("A"), 1);
    const uint32_t b = serveur.Creer(QStringLiteral("B"), 2);
    TMondeNetEssai client(false);
    client.Table->SetCompteurIdent(100);
    client.Creer(QStringLiteral("Local"), 9);
    client.Rejouer(serveur.Item->Journal());
    // Makes sure that B has different numbers on the two sides, otherwise kind 0 would prove
    // nothing.
    ASSERT_NE(client.Table->NumeroDeIdent(2), b);

    const RefPtr<ISerialisateurParametre> s(
        NewObject<TSerialisateurNumeroEtGenreArticle>(std::vector<TXiClientServeur_*>{serveur.Table.get(), nullptr}));
    const RefPtr<ISerialisateurParametre> recu = DescriptionRecue(DescriptionSerialisee(s.Get()), client.Contexte.Get());
    auto* numero = dynamic_cast<TSerialisateurNumeroEtGenreArticle*>(recu.Get());
    ASSERT_TRUE(numero);
    // The null entry survives the journey at index 1, which keeps kind 1 without table on the
    // reader's side.
    EXPECT_EQ(numero->Tables(), (std::vector<TXiClientServeur_*>{client.Table.get(), nullptr}));

    // the kind is the first byte of the coupled container; a kind without table keeps the number
    struct Cas { uint8_t Genre; uint32_t Numero; QByteArray Octets; uint32_t NumeroClient; };
    // Kind 0 has a table: number b goes out as byte 0 and identifier 2, and comes back as the
    // client's number. Kind 1 has a null table and kind 7 lies beyond the list, so 45 and 46 go
    // through unchanged.
    const Cas cas[] = {{0, b, QByteArray(1, '\0') + Cardinal(2), client.Table->NumeroDeIdent(2)},
                       {1, 45, QByteArray(1, '\1') + Cardinal(45), 45},
                       {7, 46, QByteArray(1, '\7') + Cardinal(46), 46}};
    for (const Cas& k : cas) {
        // Four bytes wide although the serialiser reads one; on a little-endian machine the first
        // byte holds the whole kind, such as 7.
        int32_t genre = k.Genre;
        // Built on the address of genre, which must stay in scope as long as the container is
        // used.
        TConteneurParametre couple(QStringLiteral("Genre"), &genre);
        const QByteArray v = ValeurEcrite(s.Get(), nullptr, [&](void* A) { *static_cast<uint32_t*>(A) = k.Numero; }, &couple);
        EXPECT_EQ(v, k.Octets) << int(k.Genre);
        // Read without a coupled container, since the kind is in the bytes themselves.
        EXPECT_EQ(ValeurLue<uint32_t>(recu.Get(), nullptr, v), k.NumeroClient) << int(k.Genre);
    }
    EXPECT_THROW(ValeurEcrite(s.Get(), nullptr, [](void* A) { *static_cast<uint32_t*>(A) = 1; }), Exception)
        << "no coupled container: no kind";
}

TEST(SerialisateursArticles, AForeignDescriptionIsRefusedBeforeItIsUsed)
{
    TMondeNetEssai m(false);
    const RefPtr<TContexteSerialisation> autre(NewObject<TContexteSerialisation>());
    // The name is the right one, but the object under it is the table and not its item, so the
    // lookup by class must refuse it.
    autre->SetObjet(QStringLiteral("ARTICLES"), m.Table.get());

    const QByteArray article = DescriptionSerialisee(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurArticle>(m.Table.get())).Get());
    const QByteArray numero = DescriptionSerialisee(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurNumeroArticle>(m.Table.get())).Get());
    const QByteArray genres = DescriptionSerialisee(RefPtr<ISerialisateurParametre>(
        NewObject<TSerialisateurNumeroEtGenreArticle>(std::vector<TXiClientServeur_*>{m.Table.get()})).Get());
    // The three descriptions go through the same refusals because they share the same lookup in
    // the context.
    for (const QByteArray& d : {article, numero, genres}) {
        EXPECT_ANY_THROW(DescriptionRecue(d, autre.Get())) << "the name is not an item of a persisted table";
        EXPECT_ANY_THROW(DescriptionRecue(d, nullptr)) << "no context";
        TMondeNetEssai nomme(false, QStringLiteral("AUTRE"));
        EXPECT_ANY_THROW(DescriptionRecue(d, nomme.Contexte.Get())) << "an unknown name";
        // The same bytes are accepted in the right context, which shows that the refusals above
        // came from the context and not from the description.
        EXPECT_TRUE(DescriptionRecue(d, m.Contexte.Get()));
    }

    // a number of another size, a count of kinds the stream cannot hold
    QByteArray taille = numero;
    // Finds the two sizes of 4 that stand side by side in the description; the first is then
    // changed to 2.
    const qsizetype p = taille.indexOf(Cardinal(4) + Cardinal(4));
    ASSERT_GE(p, 0);
    taille.replace(p, 4, Cardinal(2));
    EXPECT_ANY_THROW(DescriptionRecue(taille, m.Contexte.Get()));
    QByteArray compte = genres;
    // Looks for the count of 1 table followed by 8, the length of the name ARTICLES.
    const qsizetype q = compte.indexOf(Cardinal(1) + Cardinal(8));
    ASSERT_GE(q, 0);
    // At 4 bytes or more per name, this count would need about 8 GB, far beyond the stream, so it
    // must be refused before any name is read.
    compte.replace(q, 4, Cardinal(0x7FFFFFFF));
    EXPECT_ANY_THROW(DescriptionRecue(compte, m.Contexte.Get()));
}

} // namespace
