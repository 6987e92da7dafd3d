// The "MA" and "SB" commands of persisted tables as the journal writes them and a copy reads them.
#include "database/base/NetXiEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

// A CMD block holding one command whose content the test writes.
QByteArray BlocCommande(const QString& ATag, const std::function<void(TBinaryFormatter&)>& AContenu)
{
    TBytesStream contenu;
    TBinaryFormatter c(QStringConverter::Utf8, &contenu, false);
    AContenu(c);
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.EcrireString(QStringLiteral("CMD"));
    // the object as the command format writes it: its tag, then its content
    TBytesStream objet;
    TBinaryFormatter o(QStringConverter::Utf8, &objet, false);
    o.EcrireString(ATag);
    QByteArray octets = objet.Bytes() + contenu.Bytes();
    f.EcrireInteger(int32_t(octets.size()));
    f.EcrireBuffer(octets.constData(), octets.size());
    return flux.Bytes();
}

TEST(CommandesArticles, AnEncipheredTableJournalsNoClearRecord)
{
    for (const bool chiffre : {false, true}) {
        TMondeNetEssai m(chiffre);
        m.Creer(QStringLiteral("Confidentiel"), 52);
        EXPECT_EQ(m.Item->Journal().contains("Confidentiel"), !chiffre) << chiffre;
        TMondeNetEssai copie(chiffre);
        copie.Rejouer(m.Item->Journal());
        ASSERT_EQ(TCustomXi::NombreArticles(copie.Table.get()), 1);
        EXPECT_EQ(copie.Table->GetArticle(copie.Table->NumeroDeIdent(1)).Nom, QStringLiteral("Confidentiel"));
    }
}

TEST(CommandesArticles, ADeletionReplaysOnTheArticlesStillThereOnce)
{
    TMondeNetEssai serveur(false);
    uint32_t n[3];
    for (int i = 0; i < 3; ++i) n[i] = serveur.Creer(QStringLiteral("A%1").arg(i), i);
    TMondeNetEssai copie(false);
    copie.Rejouer(serveur.Item->Journal());
    // the copy lost one of them through an earlier command
    copie.Table->SupprimerAvecControle(std::span<const uint32_t>(&n[1], 1));

    const qsizetype debut = serveur.Item->Journal().size();
    serveur.Table->SupprimerAvecControle(std::span<const uint32_t>(n, 3));
    copie.Rejouer(serveur.Item->Journal().mid(debut));
    EXPECT_TRUE(copie.Resultats.isEmpty());
    EXPECT_EQ(TCustomXi::NombreArticles(copie.Table.get()), 0);

    // a list naming an identifier twice and one unknown: read as one number
    TMondeNetEssai m(false);
    m.Creer(QStringLiteral("X"), 1);
    m.Creer(QStringLiteral("Y"), 2);
    const QByteArray sb = BlocCommande(QStringLiteral("SB"), [](TBinaryFormatter& f) {
        f.EcrireString(QStringLiteral("ARTICLES"));
        f.EcrireInteger(3);
        f.EcrireCardinal(2);
        f.EcrireCardinal(2);
        f.EcrireCardinal(77);
    });
    TBytesStream flux(sb);
    TFormateurFluxCommandes f(&flux);
    f.SetContexteSerialisation(m.Contexte.Get());
    ASSERT_TRUE(f.CommandeSuivante());
    std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(f.LireCommande());
    auto* suppression = dynamic_cast<TCommandeSuppressionArticles*>(c.get());
    ASSERT_TRUE(suppression);
    EXPECT_EQ(suppression->Numeros(), QList<uint32_t>({m.Table->NumeroDeIdent(2)}));
    EXPECT_FALSE(c->Appliquer());
    EXPECT_EQ(TCustomXi::NombreArticles(m.Table.get()), 1);
}

TEST(CommandesArticles, AnArticleReadIsDecodedOnlyWhenUsed)
{
    TMondeNetEssai serveur(false);
    const uint32_t a = serveur.Creer(QStringLiteral("Alice"), 30);
    TMondeNetEssai copie(false);
    TBytesStream flux(serveur.Item->Journal());
    TFormateurFluxCommandes f(&flux);
    f.SetContexteSerialisation(copie.Contexte.Get());
    ASSERT_TRUE(f.CommandeSuivante());
    std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(f.LireCommande());
    auto* ma = dynamic_cast<TCommandeModificationArticleElementaire*>(c.get());
    ASSERT_TRUE(ma);
    EXPECT_FALSE(ma->ArticleDecode());
    EXPECT_EQ(ma->GetIdent(), 1u);
    EXPECT_TRUE(ma->ArticleDecode());
    EXPECT_EQ(static_cast<const TypeFichierNetEssai*>(ma->GetEnregistrement())->Nom, QStringLiteral("Alice"));

    // a modification of an article gone since changes nothing and reports nothing
    TypeArticleNetEssai v = serveur.Table->GetArticle(a);
    v.Age = 99;
    const qsizetype debut = serveur.Item->Journal().size();
    serveur.Table->ModifierAvecControle(a, v);
    TMondeNetEssai vide(false);
    vide.Rejouer(serveur.Item->Journal().mid(debut));
    EXPECT_TRUE(vide.Resultats.isEmpty());
    EXPECT_EQ(TCustomXi::NombreArticles(vide.Table.get()), 0);
}

// A command read and written again gives the bytes it was read from, whether its article was
// decoded before the write or by it.
TEST(CommandesArticles, ACommandReadIsWrittenAgainAsItWasRead)
{
    for (const bool chiffre : {false, true}) {
        TMondeNetEssai serveur(chiffre);
        serveur.Creer(QStringLiteral("Alice"), 30);
        const QByteArray journal = serveur.Item->Journal();
        TMondeNetEssai copie(chiffre);
        for (const bool decodeAvant : {false, true}) {
            TBytesStream flux(journal);
            TFormateurFluxCommandes f(&flux);
            f.SetContexteSerialisation(copie.Contexte.Get());
            ASSERT_TRUE(f.CommandeSuivante());
            std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(f.LireCommande());
            auto* ma = dynamic_cast<TCommandeModificationArticleElementaire*>(c.get());
            ASSERT_TRUE(ma);
            if (decodeAvant) {
                EXPECT_EQ(ma->GetIdent(), 1u);
            }
            TLectureEcritureCommandesModifications ecrivain(copie.Contexte.Get(), nullptr);
            EXPECT_EQ(ecrivain.SerialiserCommande(ma).Flux, journal) << "chiffre " << chiffre << ", decode avant " << decodeAvant;
            EXPECT_TRUE(ma->ArticleDecode());
        }
    }
}

TEST(CommandesArticles, MalformedCommandsAreRefusedBeforeAnythingIsMade)
{
    struct Cas
    {
        const char* Nom;
        QString Tag;
        std::function<void(TBinaryFormatter&)> Contenu;
    };
    const Cas cas[] = {
        {"SB count beyond the data", QStringLiteral("SB"),
         [](TBinaryFormatter& f) { f.EcrireString(QStringLiteral("ARTICLES")); f.EcrireInteger(0x7FFFFFFF); f.EcrireCardinal(1); }},
        {"SB negative count", QStringLiteral("SB"),
         [](TBinaryFormatter& f) { f.EcrireString(QStringLiteral("ARTICLES")); f.EcrireInteger(-1); }},
        {"SB unknown item", QStringLiteral("SB"),
         [](TBinaryFormatter& f) { f.EcrireString(QStringLiteral("AUTRE")); f.EcrireInteger(0); }},
        {"MA stream beyond the data", QStringLiteral("MA"),
         [](TBinaryFormatter& f) { f.EcrireString(QStringLiteral("ARTICLES")); f.EcrireInteger(0); f.EcrireCardinal(0x7FFFFFF0); }},
        {"MA unknown kind", QStringLiteral("MA"),
         [](TBinaryFormatter& f) { f.EcrireString(QStringLiteral("ARTICLES")); f.EcrireInteger(7); f.EcrireCardinal(0); }},
    };
    // read as any stream is, and as a replayed flow whose bytes the commands may keep
    for (const bool partage : {false, true}) {
        for (const Cas& c : cas) {
            TMondeNetEssai m(false);
            const QByteArray octets = BlocCommande(c.Tag, c.Contenu);
            TBytesStream flux(octets);
            TFormateurFluxCommandes f(&flux);
            f.SetContexteSerialisation(m.Contexte.Get());
            if (partage) f.SetOctetsFlux(octets);
            ASSERT_TRUE(f.CommandeSuivante()) << c.Nom;
            const auto lire = [&] { std::unique_ptr<TCommandeModification, FreeObjectDeleter> l(f.LireCommande()); };
            EXPECT_THROW(lire(), std::exception) << c.Nom << ", partage " << partage;
        }
        // a record too short for its identifier and record: refused when used
        TMondeNetEssai m(false);
        const QByteArray octets = BlocCommande(QStringLiteral("MA"), [](TBinaryFormatter& f) {
            f.EcrireString(QStringLiteral("ARTICLES"));
            f.EcrireInteger(0);
            f.EcrireCardinal(6);
            f.EcrireCardinal(5);
            f.EcrireBuffer("\xFF\xFF", 2);
        });
        TBytesStream flux(octets);
        TFormateurFluxCommandes f(&flux);
        f.SetContexteSerialisation(m.Contexte.Get());
        if (partage) f.SetOctetsFlux(octets);
        ASSERT_TRUE(f.CommandeSuivante());
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(f.LireCommande());
        EXPECT_THROW(c->Appliquer(), std::exception) << "partage " << partage;
        EXPECT_EQ(TCustomXi::NombreArticles(m.Table.get()), 0);
    }
}

TEST(CommandesArticles, OneReaderTellsEachTagFromTheLastOne)
{
    // a flow of creations, a deletion, a modification and a tag of the same length as "MA" that
    // no class answers to, read by one reader that remembers the last tag
    TMondeNetEssai serveur(false);
    const uint32_t x = serveur.Creer(QStringLiteral("X"), 1);
    const uint32_t y = serveur.Creer(QStringLiteral("Y"), 2);
    serveur.Table->SupprimerAvecControle(std::span<const uint32_t>(&x, 1));
    TypeArticleNetEssai v = serveur.Table->GetArticle(y);
    v.Age = 40;
    serveur.Table->ModifierAvecControle(y, v);
    const QByteArray inconnu = BlocCommande(QStringLiteral("MB"), [](TBinaryFormatter& f) {
        f.EcrireString(QStringLiteral("ARTICLES"));
        f.EcrireInteger(0);
    });

    TMondeNetEssai copie(false);
    TBytesStream flux(serveur.Item->Journal() + inconnu);
    TFormateurFluxCommandes f(&flux);
    f.SetContexteSerialisation(copie.Contexte.Get());
    std::vector<TClass> classes;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.CommandeSuivante()) << i;
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(f.LireCommande());
        classes.push_back(c->ClassType());
        EXPECT_FALSE(c->Appliquer()) << i;
    }
    const TClass ma = TCommandeModificationArticleElementaire::StaticClass();
    EXPECT_EQ(classes, std::vector<TClass>({ma, ma, TCommandeSuppressionArticles::StaticClass(), ma}));
    ASSERT_EQ(TCustomXi::NombreArticles(copie.Table.get()), 1);
    EXPECT_EQ(copie.Table->GetArticle(copie.Table->NumeroDeIdent(2)).Age, 40);
    ASSERT_TRUE(f.CommandeSuivante());
    const auto lire = [&] { std::unique_ptr<TCommandeModification, FreeObjectDeleter> l(f.LireCommande()); };
    EXPECT_THROW(lire(), std::exception);
}

// A command read from a replayed flow decodes its article later, whatever became of the flow's
// bytes meanwhile: the bytes it keeps are its own or kept alive by it.
TEST(CommandesArticles, AReadCommandKeepsItsArticleWhateverBecomesOfTheFlow)
{
    TMondeNetEssai serveur(false);
    serveur.Creer(QStringLiteral("Alice"), 30);
    const QByteArray journal = serveur.Item->Journal();
    struct Cas
    {
        const char* Nom;
        // the bytes the stream reads, those the formatter is told it reads, and what becomes of
        // them once the command is read
        std::function<QByteArray()> Lus;
        std::function<QByteArray(const QByteArray&)> Annonces;
        std::function<void(QByteArray&)> Ensuite;
    };
    QByteArray tampon;
    const Cas cas[] = {
        {"the flow's bytes, released", [&] { return QByteArray(journal.constData(), journal.size()); },
         [](const QByteArray& ALus) { return ALus; }, [](QByteArray& ALus) { ALus = QByteArray(); }},
        {"bytes nobody owns, overwritten",
         [&] {
             tampon = QByteArray(journal.constData(), journal.size());
             return QByteArray::fromRawData(tampon.constData(), tampon.size());
         },
         [](const QByteArray& ALus) { return ALus; }, [&](QByteArray&) { tampon.fill('x'); }},
        {"other bytes than those read", [&] { return QByteArray(journal.constData(), journal.size()); },
         [&](const QByteArray&) { return QByteArray(journal.size(), 'y'); }, [](QByteArray& ALus) { ALus = QByteArray(); }},
    };
    for (const Cas& c : cas) {
        TMondeNetEssai copie(false);
        QByteArray lus = c.Lus();
        auto flux = std::make_unique<TBytesStream>(lus);
        TFormateurFluxCommandes f(flux.get());
        f.SetContexteSerialisation(copie.Contexte.Get());
        f.SetOctetsFlux(c.Annonces(lus));
        ASSERT_TRUE(f.CommandeSuivante()) << c.Nom;
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> commande(f.LireCommande());
        auto* ma = dynamic_cast<TCommandeModificationArticleElementaire*>(commande.get());
        ASSERT_TRUE(ma) << c.Nom;
        ASSERT_FALSE(ma->ArticleDecode()) << c.Nom;
        f.SetOctetsFlux({});
        flux->Reinitialiser();
        c.Ensuite(lus);
        EXPECT_EQ(ma->GetIdent(), 1u) << c.Nom;
        EXPECT_EQ(static_cast<const TypeFichierNetEssai*>(ma->GetEnregistrement())->Nom, QStringLiteral("Alice")) << c.Nom;
        EXPECT_EQ(commande->Appliquer(), nullptr) << c.Nom;
        EXPECT_EQ(copie.Table->GetArticle(copie.Table->NumeroDeIdent(1)).Nom, QStringLiteral("Alice")) << c.Nom;
    }
}

// A record taken to write an article holds nothing of the article it held before: a field the
// conversion leaves alone (here all of them: the article cannot be converted) stays cleared.
TEST(CommandesArticles, ARecordPreparedForAnArticleHoldsNothingOfTheLastOne)
{
    using TArticle = std::unique_ptr<TArticleNetXiSerialise, FreeObjectDeleter>;
    struct Cas
    {
        const char* Nom;
        // the object prepared for ASuivant, from A prepared for another article
        std::function<TArticleNetXiSerialise*(TArticle& A, TArticle& AAutre, TNetXi* AItem, uint32_t ASuivant)> Preparer;
    };
    const Cas cas[] = {
        {"the record given back, then taken again",
         [](TArticle& A, TArticle&, TNetXi*, uint32_t ASuivant) {
             A->RendreEnregistrement();
             A->Preparer(ASuivant);
             return A.get();
         }},
        {"the same record prepared again",
         [](TArticle& A, TArticle&, TNetXi*, uint32_t ASuivant) {
             A->Preparer(ASuivant);
             return A.get();
         }},
        {"a record made while the first is held",
         [](TArticle&, TArticle& AAutre, TNetXi* AItem, uint32_t ASuivant) {
             AAutre.reset(NewObject<TArticleNetXiSerialise>(AItem, ASuivant));
             return AAutre.get();
         }},
    };
    for (const Cas& c : cas) {
        TMondeNetEssai m(false);
        const uint32_t alice = m.Creer(QStringLiteral("Alice"), 30, 2.5);
        const uint32_t muet = m.Creer(QStringLiteral("Muet"), TNetXiEssai::AgeNonEcrit, 7.5);
        TArticle a(NewObject<TArticleNetXiSerialise>(m.Item.get(), alice));
        TArticle autre;
        ASSERT_EQ(static_cast<const TypeFichierNetEssai*>(a->Enregistrement()->AdresseValeur())->Nom, QStringLiteral("Alice"))
            << c.Nom;
        TArticleNetXiSerialise* p = c.Preparer(a, autre, m.Item.get(), muet);
        const auto* f = static_cast<const TypeFichierNetEssai*>(p->Enregistrement()->AdresseValeur());
        EXPECT_EQ(p->Ident(), m.Table->GetArticle(muet).Ident) << c.Nom;
        EXPECT_EQ(f->Ident, 0u) << c.Nom;
        EXPECT_EQ(f->Nom, QString()) << c.Nom;
        EXPECT_EQ(f->Age, 0) << c.Nom;
        EXPECT_EQ(f->Solde, 0.0) << c.Nom;
    }
}

// Each journalled change is a CMD block laid out as the command tables say ("CMD", Int32 size,
// then "MA", the table's name, the Int32 kind, the UInt32 size of the stream block and the block,
// which ends the command), and its block holds the article: short or long, in clear or
// enciphered, a modification after a longer article included.
TEST(CommandesArticles, AJournalledChangeIsTheBlockItsSizesSay)
{
    const QString longNom(400, QChar(0xE9));   // 800 bytes in UTF-8
    struct Cas
    {
        const char* Nom;
        bool Chiffre;
        std::function<void(TMondeNetEssai&)> Changer;
        int32_t Genre;
        QString NomAttendu;
    };
    const auto modifier = [](TMondeNetEssai& m, const QString& ANom) {
        const uint32_t n = m.Table->NumeroDeIdent(1);
        TypeArticleNetEssai v = m.Table->GetArticle(n);
        v.Nom = ANom;
        m.Table->ModifierAvecControle(n, v);
    };
    const Cas cas[] = {
        {"creation", false, [](TMondeNetEssai& m) { m.Creer(QStringLiteral("Alice"), 30); }, 0, QStringLiteral("Alice")},
        {"long creation", false, [&](TMondeNetEssai& m) { m.Creer(longNom, 30); }, 0, longNom},
        {"modification after a long one", false,
         [&](TMondeNetEssai& m) {
             m.Creer(longNom, 30);
             modifier(m, QStringLiteral("Bo"));
         },
         1, QStringLiteral("Bo")},
        {"enciphered creation", true, [](TMondeNetEssai& m) { m.Creer(QStringLiteral("Alice"), 30); }, 0, QStringLiteral("Alice")},
        {"long enciphered modification", true,
         [&](TMondeNetEssai& m) {
             m.Creer(QStringLiteral("Alice"), 30);
             modifier(m, longNom);
         },
         1, longNom},
    };
    for (const Cas& c : cas) {
        TMondeNetEssai serveur(c.Chiffre);
        c.Changer(serveur);
        const QByteArray journal = serveur.Item->Journal();
        // the last command of the journal, decoded by hand
        TBytesStream flux(journal);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        qsizetype debut = 0;
        int32_t taille = 0;
        while (flux.PositionMemoire() < flux.TailleMemoire()) {
            debut = qsizetype(flux.PositionMemoire());
            ASSERT_EQ(f.LireString(), QStringLiteral("CMD")) << c.Nom;
            taille = f.LireInteger();
            ASSERT_TRUE(taille > 0 && taille <= flux.TailleMemoire() - flux.PositionMemoire()) << c.Nom;
            flux.AvancerMemoire(taille);
        }
        TBytesStream commande(journal.mid(debut + 11, taille));
        TBinaryFormatter g(QStringConverter::Utf8, &commande, false);
        EXPECT_EQ(g.LireString(), QStringLiteral("MA")) << c.Nom;
        EXPECT_EQ(g.LireString(), QStringLiteral("ARTICLES")) << c.Nom;
        EXPECT_EQ(g.LireInteger(), c.Genre) << c.Nom;
        const uint32_t bloc = g.LireLongWord();
        EXPECT_EQ(int64_t(bloc), commande.TailleMemoire() - commande.PositionMemoire()) << c.Nom;
        EXPECT_EQ(g.LireCardinal(), 1u) << c.Nom;

        // and the block read back by the table holds the article
        TMondeNetEssai copie(c.Chiffre);
        TBytesStream lu(journal.mid(debut));
        TFormateurFluxCommandes l(&lu);
        l.SetContexteSerialisation(copie.Contexte.Get());
        ASSERT_TRUE(l.CommandeSuivante()) << c.Nom;
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> cmd(l.LireCommande());
        auto* ma = dynamic_cast<TCommandeModificationArticleElementaire*>(cmd.get());
        ASSERT_TRUE(ma) << c.Nom;
        EXPECT_EQ(ma->GetIdent(), 1u) << c.Nom;
        EXPECT_EQ(static_cast<const TypeFichierNetEssai*>(ma->GetEnregistrement())->Nom, c.NomAttendu) << c.Nom;
        EXPECT_FALSE(l.CommandeSuivante()) << c.Nom;
    }
}

// A command written again and again, in one encoding then another, after being read again for
// another table, writes what a command of its own read for that write writes.
TEST(CommandesArticles, ACommandWrittenAgainWritesWhatAFreshOneWrites)
{
    TMondeNetEssai articles(false);
    articles.Creer(QStringLiteral("Alice"), 30);
    TMondeNetEssai autres(false, QStringLiteral("AUTRES ÉLÈVES"));
    autres.Creer(QStringLiteral("Bob"), 40);
    const QList<QByteArray> blocs = {articles.Item->Journal(), autres.Item->Journal(), articles.Item->Journal()};

    TMondeNetEssai copie(false);
    TMondeNetEssai copieAutres(false, QStringLiteral("AUTRES ÉLÈVES"));
    copie.Contexte->SetObjet(QStringLiteral("AUTRES ÉLÈVES"), copieAutres.Item.get());
    const auto lire = [&](TFormateurFluxCommandes& AFormateur, TCommandeModification* AReprise) {
        AFormateur.SetContexteSerialisation(copie.Contexte.Get());
        EXPECT_TRUE(AFormateur.CommandeSuivante());
        return AFormateur.LireCommande(AReprise);
    };
    const auto ecrire = [](TCommandeModification* ACommande, QStringConverter::Encoding AEncodage) {
        TBytesStream flux;
        TFormateurFluxCommandes f(&flux);
        f.SetEncodage(AEncodage);
        f.EcrireCommande(ACommande);
        return flux.Bytes();
    };
    TBytesStream flux(blocs.join());
    TFormateurFluxCommandes f(&flux);
    std::unique_ptr<TCommandeModification, FreeObjectDeleter> reprise;
    for (qsizetype i = 0; i < blocs.size(); ++i) {
        TCommandeModification* lue = lire(f, reprise.get());
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> commande(lue == reprise.get() ? reprise.release() : lue);
        for (const auto encodage : {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Latin1, QStringConverter::Utf8}) {
            TBytesStream fluxSeul(blocs[i]);
            TFormateurFluxCommandes seul(&fluxSeul);
            std::unique_ptr<TCommandeModification, FreeObjectDeleter> fraiche(lire(seul, nullptr));
            EXPECT_EQ(ecrire(commande.get(), encodage), ecrire(fraiche.get(), encodage)) << i << " " << int(encodage);
        }
        ASSERT_TRUE(commande->PreparerRelecture()) << i;
        reprise = std::move(commande);
    }
}

// A command answers the command format itself unless a container answers for it: one held by a
// container that leaves it its interfaces writes what it writes alone, one whose container
// answers for it writes what the container writes.
TEST(CommandesArticles, ACommandHeldByAContainerIsWrittenAsItsInterfacesAnswer)
{
    TMondeNetEssai articles(false);
    articles.Creer(QStringLiteral("Alice"), 30);
    TMondeNetEssai autres(false, QStringLiteral("AUTRES ÉLÈVES"));
    autres.Creer(QStringLiteral("Bob"), 40);
    const QByteArray blocAlice = articles.Item->Journal();
    const QByteArray blocBob = autres.Item->Journal();

    TMondeNetEssai copie(false);
    TMondeNetEssai copieAutres(false, QStringLiteral("AUTRES ÉLÈVES"));
    copie.Contexte->SetObjet(QStringLiteral("AUTRES ÉLÈVES"), copieAutres.Item.get());
    using TCommande = std::unique_ptr<TCommandeModification, FreeObjectDeleter>;
    const auto lire = [&](const QByteArray& ABloc) {
        TBytesStream flux(ABloc);
        TFormateurFluxCommandes f(&flux);
        f.SetContexteSerialisation(copie.Contexte.Get());
        EXPECT_TRUE(f.CommandeSuivante());
        return TCommande(f.LireCommande());
    };
    const auto ecrire = [](TCommandeModification* ACommande) {
        TBytesStream flux;
        TFormateurFluxCommandes f(&flux);
        f.EcrireCommande(ACommande);
        return flux.Bytes();
    };
    const TCommande bob = lire(blocBob);
    const QByteArray octetsAlice = ecrire(lire(blocAlice).get());
    const QByteArray octetsBob = ecrire(bob.get());
    ASSERT_NE(octetsAlice, octetsBob);
    struct Cas
    {
        const char* Nom;
        bool Delegation;
        const QByteArray& Attendu;
    };
    for (const Cas& c : {Cas{"container leaving it its interfaces", false, octetsAlice},
                         Cas{"container answering for it", true, octetsBob}}) {
        const TCommande alice = lire(blocAlice);
        ASSERT_TRUE(alice->SetConteneur(static_cast<IInterface*>(bob.get()), c.Delegation)) << c.Nom;
        EXPECT_EQ(ecrire(alice.get()), c.Attendu) << c.Nom;
    }
}

} // namespace

// A replay reads each command into the last one it applied when both are of one class: what it
// gets is what a reader of that command alone gets, whatever the last one held (another article,
// another kind, a command of another class between them), and a command that cannot be read
// leaves the caller's to free.
TEST(CommandesArticles, ACommandReadIntoTheLastOneIsWhatItsOwnReaderReads)
{
    TMondeNetEssai serveur(false);
    QList<QByteArray> blocs;
    const auto noter = [&](const std::function<void()>& AAction) {
        const qsizetype avant = serveur.Item->Journal().size();
        AAction();
        blocs << serveur.Item->Journal().mid(avant);
    };
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    noter([&] { x = serveur.Creer(QStringLiteral("Xavier"), 1, 2.5); });
    noter([&] { y = serveur.Creer(QStringLiteral("Yo"), 2); });
    noter([&] { serveur.Table->SupprimerAvecControle(std::span<const uint32_t>(&x, 1)); });
    noter([&] {
        TypeArticleNetEssai v = serveur.Table->GetArticle(y);
        v.Age = 40;
        serveur.Table->ModifierAvecControle(y, v);
    });
    noter([&] { z = serveur.Creer(QStringLiteral("Zoé"), 3, -1); });
    const QByteArray illisible = BlocCommande(QStringLiteral("MA"), [](TBinaryFormatter& f) {
        f.EcrireString(QStringLiteral("ARTICLES"));
        f.EcrireInteger(7);
        f.EcrireCardinal(0);
    });

    TMondeNetEssai copie(false);
    TBytesStream flux(blocs.join() + illisible);
    TFormateurFluxCommandes f(&flux);
    f.SetContexteSerialisation(copie.Contexte.Get());
    std::unique_ptr<TCommandeModification, FreeObjectDeleter> reprise;
    for (qsizetype i = 0; i < blocs.size(); ++i) {
        ASSERT_TRUE(f.CommandeSuivante()) << i;
        TCommandeModification* lue = f.LireCommande(reprise.get());
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> commande(lue == reprise.get() ? reprise.release() : lue);
        TBytesStream fluxSeul(blocs[i]);
        TFormateurFluxCommandes seul(&fluxSeul);
        seul.SetContexteSerialisation(copie.Contexte.Get());
        ASSERT_TRUE(seul.CommandeSuivante()) << i;
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> attendue(seul.LireCommande());
        ASSERT_EQ(commande->ClassType(), attendue->ClassType()) << i;
        EXPECT_EQ(commande->Cible(), attendue->Cible()) << i;
        if (auto* ma = dynamic_cast<TCommandeModificationArticleElementaire*>(commande.get())) {
            auto* maSeule = static_cast<TCommandeModificationArticleElementaire*>(attendue.get());
            EXPECT_EQ(ma->GetGenre(), maSeule->GetGenre()) << i;
            EXPECT_EQ(ma->GetIdent(), maSeule->GetIdent()) << i;
            const auto* e = static_cast<const TypeFichierNetEssai*>(ma->GetEnregistrement());
            const auto* a = static_cast<const TypeFichierNetEssai*>(maSeule->GetEnregistrement());
            EXPECT_EQ(std::tie(e->Ident, e->Nom, e->Age, e->Solde), std::tie(a->Ident, a->Nom, a->Age, a->Solde)) << i;
        } else {
            EXPECT_EQ(static_cast<TCommandeSuppressionArticles*>(commande.get())->Numeros(),
                      static_cast<TCommandeSuppressionArticles*>(attendue.get())->Numeros()) << i;
        }
        attendue.reset();
        EXPECT_EQ(commande->Appliquer(), nullptr) << i;
        if (commande->PreparerRelecture()) reprise = std::move(commande);
    }
    ASSERT_TRUE(reprise);
    ASSERT_TRUE(f.CommandeSuivante());
    EXPECT_THROW(f.LireCommande(reprise.get()), std::exception);
    reprise.reset();
    // the copy holds what the server holds
    ASSERT_EQ(TCustomXi::NombreArticles(copie.Table.get()), 2);
    for (const uint32_t n : {y, z}) {
        const TypeArticleNetEssai a = serveur.Table->GetArticle(n);
        const TypeArticleNetEssai b = copie.Table->GetArticle(copie.Table->NumeroDeIdent(a.Ident));
        EXPECT_EQ(std::tie(a.Ident, a.Nom, a.Age, a.Solde), std::tie(b.Ident, b.Nom, b.Age, b.Solde)) << a.Nom.toStdString();
    }
}

// A replay reads its changes one after another into one command, which holds the flow and the
// context from one to the next: once the replay is over, whether it went to its end or stopped on
// an unreadable command, neither is held any more, and the copy holds what was replayed.
TEST(CommandesArticles, AReplayHoldsNeitherItsFlowNorItsContextOnceOver)
{
    for (const bool chiffre : {false, true}) {
        TMondeNetEssai serveur(chiffre);
        const uint32_t a = serveur.Creer(QStringLiteral("Alice"), 30);
        serveur.Creer(QStringLiteral("Bob"), 40);
        TypeArticleNetEssai v = serveur.Table->GetArticle(a);
        v.Age = 31;
        serveur.Table->ModifierAvecControle(a, v);
        const QByteArray journal = serveur.Item->Journal();
        const QByteArray illisible = BlocCommande(QStringLiteral("MA"), [](TBinaryFormatter& f) {
            f.EcrireString(QStringLiteral("ARTICLES"));
            f.EcrireInteger(7);
            f.EcrireCardinal(0);
        });
        for (const bool interrompu : {false, true}) {
            SCOPED_TRACE(testing::Message() << "chiffre " << chiffre << ", interrompu " << interrompu);
            TMondeNetEssai copie(chiffre);
            TLectureEcritureCommandesModifications lecteur(copie.Contexte.Get(), nullptr);
            const int32_t references = copie.Contexte->NbReferences();
            QByteArray flux = interrompu ? journal + illisible : QByteArray(journal.constData(), journal.size());
            if (interrompu) EXPECT_THROW(lecteur.LireCommandes(flux, nullptr, false, true), std::exception);
            else lecteur.LireCommandes(flux, nullptr, false, true);
            EXPECT_TRUE(flux.isDetached());
            EXPECT_EQ(copie.Contexte->NbReferences(), references);
            ASSERT_EQ(TCustomXi::NombreArticles(copie.Table.get()), 2);
            EXPECT_EQ(copie.Table->GetArticle(copie.Table->NumeroDeIdent(1)).Age, 31);
            EXPECT_EQ(copie.Table->GetArticle(copie.Table->NumeroDeIdent(2)).Nom, QStringLiteral("Bob"));
        }
    }
}
