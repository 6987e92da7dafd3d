// The DATA block of a persisted table, its changes through the delegate and the journal, and
// the replay of the journal on a client copy.
#include "database/base/NetXiEssai_testsupport.h"
#include "database/base/ResultatsBase.h"
#include "security/ErreursChiffrement.h"
#include "database/IndexXi.h"
#include "database/NomDuplique.h"
#include <QBuffer>
#include <gtest/gtest.h>
#include <set>
#include <vector>

// A record declared for tables only.
struct TypeSansDeclarationDistanteNetXi
{
    uint32_t Ident = 0;
};
VW_RECORD(TypeSansDeclarationDistanteNetXi, Ident)

namespace {

// The whole message tree of what a read raised, "" when it raised nothing.
template <typename F>
QString ErreurDe(F&& AAction)
{
    try {
        AAction();
    } catch (const EResultat& E) {
        return MessageCompletResultat(const_cast<EResultat&>(E).GetResultat().Get(), false, QStringLiteral("|"));
    } catch (const std::exception& E) {
        return TexteException(E);
    }
    return {};
}

QList<TypeArticleNetEssai> Articles(TXiArticlesNetEssai* ATable)
{
    QList<TypeArticleNetEssai> r;
    for (uint32_t n : ATable->NumerosParIdent()) r.append(ATable->GetArticle(n));
    return r;
}

bool Egaux(const QList<TypeArticleNetEssai>& A, const QList<TypeArticleNetEssai>& B)
{
    if (A.size() != B.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (A[i].Ident != B[i].Ident || A[i].Nom != B[i].Nom || A[i].Age != B[i].Age || A[i].Solde != B[i].Solde) return false;
    return true;
}

// A DATA block written by hand: the header, then per record the marker and the record.
QByteArray Bloc(TMondeNetEssai& AMonde, uint32_t ACompteur, const QList<TypeFichierNetEssai>& ARecords,
                int32_t ANombre = -1)
{
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.EcrireCardinal(ACompteur);
    f.EcrireInteger(ANombre < 0 ? int32_t(ARecords.size()) : ANombre);
    for (const TypeFichierNetEssai& r : ARecords) {
        f.EcrireCardinal(TNetXi::MarqueurArticle);
        *static_cast<TypeFichierNetEssai*>(AMonde.Item->EnregistrementFichier()->AdresseValeur()) = r;
        AMonde.Item->EcrireArticleFormateur(&f, nullptr, AMonde.Item->EnregistrementFichier());
    }
    return flux.Bytes();
}

TEST(NetXi, ClearAndEncipheredBlocksReadBackTheSameArticles)
{
    TMondeNetEssai vide(false);
    EXPECT_EQ(vide.Ecrire(), QByteArray(8, '\0')) << "an empty table writes its header only";

    QByteArray blocs[2];
    for (const bool chiffre : {false, true}) {
        TMondeNetEssai source(chiffre);
        source.Creer(QStringLiteral("Dupont"), 40, 12.5);
        const uint32_t n = source.Creer(QStringLiteral("Martin"), 31);
        source.Creer(QStringLiteral("Zoé"), 27, -3);
        source.Table->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
        const QByteArray bloc = source.Ecrire();
        blocs[chiffre] = bloc;
        EXPECT_EQ(bloc.mid(0, 8), QByteArray::fromHex("0300000002000000")) << "counter 3, 2 articles";
        EXPECT_EQ(bloc.contains("Dupont"), !chiffre);

        TMondeNetEssai lecteur(chiffre);
        lecteur.Lire(bloc);
        EXPECT_TRUE(Egaux(Articles(lecteur.Table.get()), Articles(source.Table.get()))) << chiffre;
        EXPECT_EQ(lecteur.Table->CompteurIdent(), 3u);
    }
    EXPECT_NE(blocs[0], blocs[1]);
}

// A base cipher that hands its cipher to a writer enciphering where the record goes.
class TChiffreurBaseDonnantSonChiffreur : public TChiffreurBaseEssai
{
    VW_CLASS(TChiffreurBaseDonnantSonChiffreur, TChiffreurBaseEssai)
public:
    TChiffreurBaseDonnantSonChiffreur() : inherited(TMondeNetEssai::Cle(), TMondeNetEssai::Vecteur()) {}
    RefPtr<IChiffreur> ChiffreurChiffrementDonnees(TypeSensibiliteDonnees) override
    {
        return GetChiffreur(1, TypeSensibiliteDonnees::SD_Normale);
    }
};

// A record enciphered straight into the memory stream it is appended to gives the bytes the base's
// call gives, and any other stream (another kind, a position before the end) still gets them.
TEST(NetXi, ARecordEncipheredWhereItGoesIsTheBaseCallsRecord)
{
    enum class Flux { MemoireEnFin, MemoireAvantLaFin, Appareil };
    const QList<TypeFichierNetEssai> records = {
        {1, QString(), 0, 0}, {2, QStringLiteral("Dupont"), 40, 12.5}, {3, QString(7, u'é'), 31, -1},
        {4, QString(16, u'x'), 27, 3.25}, {5, QString(300, u'z'), 1, 0}};
    const auto ecrire = [&](TMondeNetEssai& AMonde, Flux AFlux) {
        QBuffer appareil;
        appareil.open(QIODevice::ReadWrite);
        TBytesStream memoire(QByteArray(10, 'x'));
        TDeviceStream parAppareil(&appareil);
        TStream* flux = AFlux == Flux::Appareil ? static_cast<TStream*>(&parAppareil) : &memoire;
        flux->SetPosition(AFlux == Flux::MemoireAvantLaFin ? 3 : AFlux == Flux::MemoireEnFin ? 10 : 0);
        TBinaryFormatter f(QStringConverter::Utf8, flux, false);
        for (const TypeFichierNetEssai& r : records) {
            *static_cast<TypeFichierNetEssai*>(AMonde.Item->EnregistrementFichier()->AdresseValeur()) = r;
            AMonde.Item->EcrireArticleFormateur(&f, nullptr, AMonde.Item->EnregistrementFichier());
        }
        const int64_t fin = flux->GetPosition();
        if (AFlux == Flux::Appareil) return appareil.data();
        EXPECT_EQ(fin, memoire.GetSize());
        return memoire.Bytes().mid(AFlux == Flux::MemoireAvantLaFin ? 3 : 10);
    };
    TMondeNetEssai parAppel(true);
    const QByteArray attendu = ecrire(parAppel, Flux::MemoireEnFin);
    ASSERT_FALSE(attendu.contains("Dupont"));
    for (const Flux flux : {Flux::MemoireEnFin, Flux::MemoireAvantLaFin, Flux::Appareil}) {
        SCOPED_TRACE(int(flux));
        TMondeNetEssai direct(true, QStringLiteral("ARTICLES"), RefPtr<IChiffreurBase>(NewObject<TChiffreurBaseDonnantSonChiffreur>()));
        EXPECT_TRUE(ecrire(direct, flux) == attendu);
        EXPECT_TRUE(ecrire(parAppel, flux) == attendu);
    }
    // and it reads back
    TMondeNetEssai direct(true, QStringLiteral("ARTICLES"), RefPtr<IChiffreurBase>(NewObject<TChiffreurBaseDonnantSonChiffreur>()));
    TMondeNetEssai lecteur(true);
    lecteur.Lire(Bloc(direct, 5, records));
    const auto lus = lecteur.Table->NumerosParIdent();
    ASSERT_EQ(lus.Length(), records.size());
    for (int32_t i = 0; i < lus.Length(); ++i) EXPECT_EQ(lecteur.Table->GetArticle(lus[i]).Nom, records[i].Nom) << i;
}

// A base cipher that keeps a reference to every clear record it gives, cut short on request.
class TChiffreurGardantLesClairs : public TChiffreurBaseEssai
{
    VW_CLASS(TChiffreurGardantLesClairs, TChiffreurBaseEssai)
public:
    TChiffreurGardantLesClairs() : inherited(TMondeNetEssai::Cle(), TMondeNetEssai::Vecteur()) {}
    QByteArray DechiffrerDonnees(const QByteArray& AChiffre, int32_t AMode, TypeSensibiliteDonnees ASensibilite) override
    {
        QByteArray clair = inherited::DechiffrerDonnees(AChiffre, AMode, ASensibilite);
        if (Tronquer) clair.truncate(clair.size() / 2);
        Rendus.append(clair);
        return clair;
    }
    bool Tronquer = false;
    QList<QByteArray> Rendus;
};

TEST(NetXi, DecipheredRecordsAreZeroedOnceRead)
{
    TMondeNetEssai source(true);
    source.Creer(QStringLiteral("Dupont"), 40, 12.5);
    source.Creer(QStringLiteral("Zoé"), 27, -3);
    const QByteArray bloc = source.Ecrire();
    struct TCas
    {
        bool Tronquer;
        int32_t Lus;
    };
    for (const TCas& cas : {TCas{false, 2}, TCas{true, 0}}) {
        RefPtr<TChiffreurGardantLesClairs> chiffreur(NewObject<TChiffreurGardantLesClairs>());
        chiffreur->Tronquer = cas.Tronquer;
        TMondeNetEssai lecteur(true, QStringLiteral("ARTICLES"), RefPtr<IChiffreurBase>(chiffreur.Get()));
        const QString erreur = ErreurDe([&] { lecteur.Lire(bloc); });
        EXPECT_EQ(erreur.isEmpty(), !cas.Tronquer) << erreur.toStdString();
        EXPECT_EQ(TCustomXi::NombreArticles(lecteur.Table.get()), cas.Lus);
        if (!cas.Tronquer) {
            EXPECT_TRUE(Egaux(Articles(lecteur.Table.get()), Articles(source.Table.get())));
        }
        ASSERT_FALSE(chiffreur->Rendus.isEmpty());
        for (const QByteArray& clair : chiffreur->Rendus) {
            EXPECT_FALSE(clair.isEmpty());
            EXPECT_EQ(clair, QByteArray(clair.size(), '\0')) << "truncated " << cas.Tronquer;
        }
    }
}

// A base cipher that deciphers into the reader's buffer, as the product's does (its room serving
// again record after record), cut short on request; it notes the room of each buffer it fills.
class TChiffreurDansTampon : public TChiffreurBaseEssai
{
    VW_CLASS(TChiffreurDansTampon, TChiffreurBaseEssai)
public:
    TChiffreurDansTampon() : inherited(TMondeNetEssai::Cle(), TMondeNetEssai::Vecteur()) {}
    void DechiffrerDonneesDans(const QByteArray& AChiffre, int32_t, TypeSensibiliteDonnees, QByteArray& AClair) override
    {
        const RefPtr<IChiffreur> c = GetChiffreur(0, TypeSensibiliteDonnees::SD_Normale);
        if (!c->TryDechiffrerTampon(AChiffre.constData(), int32_t(AChiffre.size()), AClair)) throw ExceptionEchecChiffrement();
        if (Tronquer) AClair.truncate(AClair.size() / 2);
        auto& d = AClair.data_ptr();
        Pieces.append({d.data() - d.freeSpaceAtBegin(), d.constAllocatedCapacity()});
    }
    bool Tronquer = false;
    QList<std::pair<const char*, qsizetype>> Pieces;
};

// Three records of different lengths, and their enciphered block.
QByteArray CreerTroisArticles(TMondeNetEssai& ASource)
{
    ASource.Creer(QStringLiteral("Dupont-Durand de la Motte"), 40, 12.5);
    ASource.Creer(QStringLiteral("Zoé"), 27, -3);
    ASource.Creer(QStringLiteral("Lou"), 31);
    return ASource.Ecrire();
}

// The room a record was deciphered into serves the next record, and once the block read (or
// refused) it holds zeros only, past a shortened answer's end too.
TEST(NetXi, DecipheringBufferIsReusedAndWipedWhole)
{
    TMondeNetEssai source(true);
    const QByteArray bloc = CreerTroisArticles(source);
    for (const bool tronquer : {false, true}) {
        SCOPED_TRACE(tronquer ? "truncated" : "whole");
        RefPtr<TChiffreurDansTampon> chiffreur(NewObject<TChiffreurDansTampon>());
        chiffreur->Tronquer = tronquer;
        TMondeNetEssai lecteur(true, QStringLiteral("ARTICLES"), RefPtr<IChiffreurBase>(chiffreur.Get()));
        const QString erreur = ErreurDe([&] { lecteur.Lire(bloc); });
        EXPECT_EQ(erreur.isEmpty(), !tronquer) << erreur.toStdString();
        if (!tronquer) {
            EXPECT_TRUE(Egaux(Articles(lecteur.Table.get()), Articles(source.Table.get())));
        }
        ASSERT_FALSE(chiffreur->Pieces.isEmpty());
        // one room for the table (the longest record first): the stream still holds it
        const auto [piece, taille] = chiffreur->Pieces.first();
        for (const auto& p : chiffreur->Pieces) ASSERT_EQ(p.first, piece);
        ASSERT_GT(taille, 0);
        EXPECT_EQ(QByteArray(piece, taille).count('\0'), taille);
    }
}

// A cipher that deciphers as the base's does and notes the room of each buffer it fills; it
// refuses every block on request.
class TChiffreurNotant : public TChiffreur
{
    VW_CLASS(TChiffreurNotant, TChiffreur)
public:
    explicit TChiffreurNotant(IChiffreur* AInterne) : FInterne(AInterne) {}
    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override
    {
        return FInterne->ChiffrerTampon(ASource, ALongueur);
    }
    bool PeutDechiffrer() override { return true; }
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override
    {
        ++Blocs;
        if (Refuser) {
            ASortie.clear();
            return false;
        }
        const bool ok = FInterne->TryDechiffrerTampon(ASource, ALongueur, ASortie);
        auto& d = ASortie.data_ptr();
        Pieces.append({d.data() - d.freeSpaceAtBegin(), d.constAllocatedCapacity()});
        return ok;
    }
    bool Refuser = false;
    int32_t Blocs = 0;
    QList<std::pair<const char*, qsizetype>> Pieces;

private:
    RefPtr<IChiffreur> FInterne;
};

// A base cipher that gives a series of records its cipher (or none), and counts the questions.
class TChiffreurEnSerie : public TChiffreurBaseEssai
{
    VW_CLASS(TChiffreurEnSerie, TChiffreurBaseEssai)
public:
    TChiffreurEnSerie()
        : inherited(TMondeNetEssai::Cle(), TMondeNetEssai::Vecteur()),
          Serie(NewObject<TChiffreurNotant>(GetChiffreur(0, TypeSensibiliteDonnees::SD_Normale).Get()))
    {
    }
    RefPtr<IChiffreur> ChiffreurDechiffrementDonnees(int32_t AMode, TypeSensibiliteDonnees) override
    {
        ++Demandes;
        EXPECT_EQ(AMode, 0);
        return Donner ? RefPtr<IChiffreur>(Serie.Get()) : RefPtr<IChiffreur>();
    }
    // as the product's base does, with the same cipher
    void DechiffrerDonneesDans(const QByteArray& AChiffre, int32_t, TypeSensibiliteDonnees, QByteArray& AClair) override
    {
        ++ParEnregistrement;
        DechiffrerDonneesAvec(Serie.Get(), AChiffre, AClair);
    }
    bool Donner = true;
    int32_t Demandes = 0;
    int32_t ParEnregistrement = 0;
    RefPtr<TChiffreurNotant> Serie;
};

// A block's records are deciphered with the cipher the base gives for the series, asked once;
// without one, each record asks the base: the same articles, the same failures. The room the clear
// bytes were in holds zeros once the block is read. A series whose cipher has no copy for another
// thread is read on this one, however low the threshold of reading ahead.
TEST(NetXi, TheRecordsOfABlockAreDecipheredWithTheCipherOfTheSeries)
{
    const TSeuilLectureAnticipee seuil(1);
    const int64_t anticipees = TCustomNetTable::NombreLecturesAnticipees();
    TMondeNetEssai source(true);
    const QByteArray bloc = CreerTroisArticles(source);
    for (const bool refuser : {false, true}) {
        QString erreurs[2];
        int32_t blocs[2] = {};
        for (const bool donner : {true, false}) {
            SCOPED_TRACE(testing::Message() << "given " << donner << " refused " << refuser);
            RefPtr<TChiffreurEnSerie> chiffreur(NewObject<TChiffreurEnSerie>());
            chiffreur->Donner = donner;
            chiffreur->Serie->Refuser = refuser;
            TMondeNetEssai lecteur(true, QStringLiteral("ARTICLES"), RefPtr<IChiffreurBase>(chiffreur.Get()));
            erreurs[donner] = ErreurDe([&] { lecteur.Lire(bloc); });
            blocs[donner] = chiffreur->Serie->Blocs;
            EXPECT_EQ(chiffreur->Demandes, 1);
            EXPECT_EQ(chiffreur->ParEnregistrement, donner ? 0 : blocs[donner]);
            if (refuser) {
                EXPECT_TRUE(erreurs[donner].contains(QStringLiteral("Échec de l'opération de chiffrement")))
                    << erreurs[donner].toStdString();
                EXPECT_EQ(TCustomXi::NombreArticles(lecteur.Table.get()), 0);
                continue;
            }
            EXPECT_EQ(blocs[donner], 3);
            EXPECT_TRUE(erreurs[donner].isEmpty()) << erreurs[donner].toStdString();
            EXPECT_TRUE(Egaux(Articles(lecteur.Table.get()), Articles(source.Table.get())));
            ASSERT_FALSE(chiffreur->Serie->Pieces.isEmpty());
            for (const auto& [piece, taille] : chiffreur->Serie->Pieces) EXPECT_EQ(QByteArray(piece, taille).count('\0'), taille);
            // a record read alone, outside a block, asks the base again
            const int32_t avant = chiffreur->ParEnregistrement;
            TBytesStream flux;
            TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
            *static_cast<TypeFichierNetEssai*>(source.Item->EnregistrementFichier()->AdresseValeur()) = {7, "Seul", 5, 0};
            source.Item->EcrireArticleFormateur(&f, nullptr, source.Item->EnregistrementFichier());
            flux.SetPosition(0);
            lecteur.Item->LireArticleFormateur(&f, nullptr, lecteur.Item->EnregistrementFichier());
            EXPECT_EQ(chiffreur->ParEnregistrement, avant + 1);
            EXPECT_EQ(static_cast<TypeFichierNetEssai*>(lecteur.Item->EnregistrementFichier()->AdresseValeur())->Nom,
                      QStringLiteral("Seul"));
        }
        EXPECT_EQ(erreurs[0], erreurs[1]);
        EXPECT_EQ(blocs[0], blocs[1]);
    }
    EXPECT_EQ(TCustomNetTable::NombreLecturesAnticipees(), anticipees);
}

TEST(NetXi, ReadingABlockReportsEachFaultInItsOwnWords)
{
    {   // count 3 into a table that holds articles; count 0 is accepted
        TMondeNetEssai m(false);
        m.Creer(QStringLiteral("Présent"), 1);
        EXPECT_TRUE(ErreurDe([&] { m.Lire(Bloc(m, 9, {{1, "A", 1, 0}, {2, "B", 1, 0}, {3, "C", 1, 0}})); })
                        .contains(QStringLiteral("Lecture table contenant des articles")));
        EXPECT_EQ(ErreurDe([&] { m.Lire(Bloc(m, 9, {})); }), QString());
    }
    {   // an unwritten slot: the others are read, the base enters state 14
        TMondeNetEssai source(false);
        source.Creer(QStringLiteral("Un"), 1);
        source.Creer(QStringLiteral("Deux"), TNetXiEssai::AgeNonEcrit);
        source.Creer(QStringLiteral("Trois"), 3);
        QString ecriture = ErreurDe([&] { source.Ecrire(); });
        EXPECT_TRUE(ecriture.contains(QStringLiteral("non écrit"))) << ecriture.toStdString();
        TBytesStream flux;
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        try {
            source.Item->Serialiser(&f, TFSTout::Classe());
        } catch (const EExceptionSerializationNetDonnee&) {
        }
        TMondeNetEssai lecteur(false);
        const QString erreur = ErreurDe([&] { lecteur.Lire(flux.Bytes()); });
        EXPECT_TRUE(erreur.contains(QStringLiteral("ARTICLES - Article non écrit"))) << erreur.toStdString();
        EXPECT_EQ(TCustomXi::NombreArticles(lecteur.Table.get()), 2);
        EXPECT_TRUE(lecteur.Base->FEtats & (1u << 14));
    }
    {   // four bytes that are no marker stop the reading
        TMondeNetEssai m(false);
        QByteArray bloc = Bloc(m, 2, {{1, "A", 1, 0}, {2, "B", 2, 0}});
        bloc.replace(8, 4, "XXXX");
        EXPECT_TRUE(ErreurDe([&] { m.Lire(bloc); }).contains(QStringLiteral("ARTICLES - Canary article non vérifié (décalage ?)")));
        EXPECT_EQ(TCustomXi::NombreArticles(m.Table.get()), 0);
    }
    {   // a marker cut short, 0 to 3 of its bytes left, stops the reading as a short read; the
        // records before it are stored
        for (int32_t reste = 0; reste < 4; ++reste) {
            TMondeNetEssai m(false);
            QByteArray bloc = Bloc(m, 2, {{1, "A", 1, 0}, {2, "B", 2, 0}}, 3);
            bloc.append(QByteArray("ArTi", reste));
            const QString erreur = ErreurDe([&] { m.Lire(bloc); });
            EXPECT_TRUE(erreur.contains(QStringLiteral("Erreur de lecture du flux"))) << reste << erreur.toStdString();
            EXPECT_EQ(TCustomXi::NombreArticles(m.Table.get()), 2) << reste;
        }
    }
    {   // identifier 0 reported and not stored; 120 raises a counter of 100; a dropped article
        TMondeNetEssai m(false);
        const QString erreur = ErreurDe([&] {
            m.Lire(Bloc(m, 100, {{0, "Zéro", 1, 0}, {120, "Cent vingt", 2, 0}, {121, "Abandon", TNetXiEssai::AgeAbandon, 0}}));
        });
        EXPECT_TRUE(erreur.contains(QStringLiteral("LireArticle ARTICLES : Ident = 0"))) << erreur.toStdString();
        EXPECT_FALSE(erreur.contains(QStringLiteral("Abandon")));
        ASSERT_EQ(TCustomXi::NombreArticles(m.Table.get()), 1);
        EXPECT_EQ(Articles(m.Table.get())[0].Nom, QStringLiteral("Cent vingt"));
        EXPECT_EQ(m.Table->CompteurIdent(), 120u);
    }
    {   // more than 1000 failing articles give exactly 1000 children; all are still stored
        TMondeNetEssai m(false);
        QList<TypeFichierNetEssai> records;
        for (uint32_t i = 1; i <= 1005; ++i) records.append({i, QString::number(i), TNetXiEssai::AgeInvalide, 0});
        try {
            m.Lire(Bloc(m, 1005, records));
            ADD_FAILURE() << "no error";
        } catch (const EExceptionDeserializationNetDonnee& E) {
            const RefPtr<IResultat> r = const_cast<EExceptionDeserializationNetDonnee&>(E).GetResultat();
            ASSERT_EQ(r->GetNbSousResultats(), 1);
            EXPECT_EQ(r->GetSousResultats()[0]->GetNbSousResultats(), TNetXi::MaxErreursLecture);
        }
        EXPECT_EQ(TCustomXi::NombreArticles(m.Table.get()), 1005);
    }
}

namespace {

// On the names of the articles created: "refusé" refused; "doublon" refused, then renamed by
// DedoublonnerCle; "avant" throws before the creation, "après" once created.
class THookLectureEnPlace : public THookXi
{
    VW_CLASS(THookLectureEnPlace, THookXi)
public:
    using inherited::inherited;
    bool AvantCreation(uint32_t, const void* AValeurs) override
    {
        const QString& nom = static_cast<const TypeArticleNetEssai*>(AValeurs)->Nom;
        if (nom == QStringLiteral("avant")) throw Exception(QStringLiteral("exception avant création"));
        return nom != QStringLiteral("refusé") && nom != QStringLiteral("doublon");
    }
    void ApresCreation(uint32_t ANumero) override
    {
        if (static_cast<const TypeArticleNetEssai*>(FTable->ValeursDe(ANumero))->Nom == QStringLiteral("après"))
            throw Exception(QStringLiteral("exception après création"));
    }
    bool DedoublonnerCle(void* ARecord) override
    {
        QString& nom = static_cast<TypeArticleNetEssai*>(ARecord)->Nom;
        if (nom != QStringLiteral("doublon")) return false;
        nom += QStringLiteral(" (2)");
        return true;
    }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

QStringList Noms(TXiArticlesNetEssai* ATable)
{
    QStringList r;
    for (const TypeArticleNetEssai& a : Articles(ATable)) r.append(a.Nom);
    return r;
}

} // namespace

// Every outcome of an article read: created, refused, renamed and created, converted with an
// error, identifier 0, dropped, a hook throwing before or after the creation; in and out of a
// level rolled back. The table holds the articles a copy would give, and no slot is lost or
// given back twice (the names' lifetimes under the sanitizers).
TEST(NetXi, EveryOutcomeOfAnArticleReadLeavesTheTableRight)
{
    struct TCas
    {
        const char* nom;
        QList<TypeFichierNetEssai> records;
        QStringList articles;   // by identifier
        QStringList erreurs;
    };
    const TCas cas[] = {
        {"refus, renommage, conversions",
         {{1, "Un", 1, 0}, {2, "refusé", 2, 0}, {3, "doublon", 3, 0}, {0, "Zéro", 4, 0},
          {5, "Invalide", TNetXiEssai::AgeInvalide, 0}, {6, "Abandon", TNetXiEssai::AgeAbandon, 0}, {7, "Sept", 7, 0}},
         {"Un", "doublon (2)", "Invalide", "Sept"},
         {"LireArticle ARTICLES : Erreur de création", "âge invalide", "LireArticle ARTICLES : Ident = 0"}},
        {"exception avant", {{1, "Un", 1, 0}, {2, "avant", 2, 0}, {3, "Trois", 3, 0}}, {"Un"}, {"exception avant création"}},
        {"exception après", {{1, "Un", 1, 0}, {2, "après", 2, 0}, {3, "Trois", 3, 0}}, {"Un", "après"}, {"exception après création"}},
    };
    for (const TCas& c : cas) {
        for (const bool transaction : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (transaction ? " dans un niveau" : ""));
            TMondeNetEssai m(false);
            m.Table->AjouterHook(NewObject<THookLectureEnPlace>(m.Table.get()));
            if (transaction) m.Table->DebuterTransaction();
            const QString erreur = ErreurDe([&] { m.Lire(Bloc(m, 9, c.records)); });
            for (const QString& e : c.erreurs) EXPECT_TRUE(erreur.contains(e)) << erreur.toStdString();
            EXPECT_EQ(Noms(m.Table.get()), c.articles);
            EXPECT_EQ(m.Table->NbArticles(), c.articles.size());
            EXPECT_EQ(m.Table->NbArticlesAlloues(), m.Table->NbArticles());
            EXPECT_EQ(m.Table->Trous().Count(), 0);
            if (!transaction) continue;
            m.Table->Rollback();
            EXPECT_EQ(m.Table->NbArticles(), 0);
            EXPECT_EQ(m.Table->NbArticlesAlloues(), 0);
            EXPECT_EQ(m.Table->ProchainNumero(), m.Table->Base() + 1);
        }
    }
}

TEST(NetXi, APartialSendAnnouncesOnlyTheArticlesItWrites)
{
    TMondeNetEssai source(true);
    const uint32_t a = source.Creer(QStringLiteral("A"), 1);
    const uint32_t b = source.Creer(QStringLiteral("B"), 2);
    source.Creer(QStringLiteral("C"), 3);
    source.Item->SetEnvoiPartiel(true);
    source.Item->EnsembleEnvoiPartiel() = {source.Table->IdentDeNumero(a), source.Table->IdentDeNumero(b), 3};
    source.Table->SupprimerAvecControle(std::span<const uint32_t>(&b, 1));
    const QByteArray bloc = source.Ecrire() + QByteArray("suite");
    EXPECT_EQ(bloc.mid(4, 4), QByteArray::fromHex("02000000"));

    TMondeNetEssai lecteur(true);
    TBytesStream flux(bloc);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    lecteur.Item->Deserialiser(&f, TFSTout::Classe());
    EXPECT_EQ(TCustomXi::NombreArticles(lecteur.Table.get()), 2);
    char suite[5];
    f.LireBuffer(suite, 5);
    EXPECT_EQ(QByteArray(suite, 5), QByteArray("suite")) << "the reader stays in step";
}

TEST(NetXi, ChangesGoThroughTheItemToTheJournalAndReplayOnACopy)
{
    TMondeNetEssai serveur(false);
    const uint32_t a = serveur.Creer(QStringLiteral("Alice"), 30);
    const uint32_t b = serveur.Creer(QStringLiteral("Bruno"), 41);
    EXPECT_EQ(serveur.Table->IdentDeNumero(b), 2u);
    TypeArticleNetEssai v = serveur.Table->GetArticle(a);
    v.Age = 31;
    serveur.Table->ModifierAvecControle(a, v);
    serveur.Table->SupprimerAvecControle(std::span<const uint32_t>(&b, 1));
    EXPECT_EQ(serveur.Item->FNbCommandes, 4);
    EXPECT_EQ(serveur.Base->FModifications, 4);

    TMondeNetEssai client(false);
    client.Rejouer(serveur.Item->Journal());
    EXPECT_TRUE(client.Resultats.isEmpty());
    EXPECT_TRUE(Egaux(Articles(client.Table.get()), Articles(serveur.Table.get())));
    EXPECT_EQ(client.Table->CompteurIdent(), 2u);
    EXPECT_EQ(client.Item->FNbCommandes, 0) << "a replay journals nothing";

    // a refused creation is a cancellation naming the index
    serveur.Table->CreerIndex(true, {QStringLiteral("Nom")});
    try {
        serveur.Creer(QStringLiteral("Alice"), 1);
        ADD_FAILURE();
    } catch (const EResultat& E) {
        const RefPtr<IResultat> r = const_cast<EResultat&>(E).GetResultat();
        auto* c = dynamic_cast<TResultatBaseCreationImpossible*>(r.Get());
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->EstAnnulation());
        EXPECT_EQ(c->GetMessage(), QStringLiteral("Cet article existe déjà"));
    }
    EXPECT_EQ(serveur.Item->FNbCommandes, 4);
}

// A record given up to a checked change goes through the item as any change: journalled once and
// replayed alike. A separate record is taken (left empty, its values now the article's), the
// article's own record changed in place is kept, and a refused one leaves the record, the table
// and the journal as they were.
TEST(NetXi, ARecordGivenUpToAChangeIsTakenJournalledAndReplayed)
{
    enum class Genre { Separe, ArticleLuiMeme, Refuse };
    const struct
    {
        const char* nom;
        Genre genre;
    } cas[] = {{"record séparé", Genre::Separe}, {"l'article lui-même", Genre::ArticleLuiMeme}, {"refusé par l'index", Genre::Refuse}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TMondeNetEssai serveur(false);
        serveur.Table->CreerIndex(true, {QStringLiteral("Nom")});
        const uint32_t a = serveur.Creer(QStringLiteral("Alice"), 30);
        serveur.Creer(QStringLiteral("Bruno"), 41);
        TypeArticleNetEssai v = serveur.Table->GetArticle(a);
        auto* propre = static_cast<TypeArticleNetEssai*>(TCustomXi::ValeursArticle(serveur.Table.get(), a));
        TypeArticleNetEssai* donne = c.genre == Genre::ArticleLuiMeme ? propre : &v;
        donne->Nom = c.genre == Genre::Refuse ? QStringLiteral("Bruno") : QStringLiteral("Alicia");
        donne->Age = 31;
        const QChar* donnees = donne->Nom.constData();
        if (c.genre == Genre::Refuse) {
            EXPECT_THROW(serveur.Table->ModifierAvecControleEnDeplacant(a, donne), EResultat);
            EXPECT_EQ(v.Nom, QStringLiteral("Bruno")) << "the record stays whole";
            EXPECT_EQ(serveur.Table->GetArticle(a).Nom, QStringLiteral("Alice"));
            EXPECT_EQ(serveur.Table->GetArticle(a).Age, 30);
            EXPECT_EQ(serveur.Item->FNbCommandes, 2);
            continue;
        }
        EXPECT_TRUE(serveur.Table->ModifierAvecControleEnDeplacant(a, donne));
        if (c.genre == Genre::Separe) EXPECT_TRUE(v.Nom.isNull());
        const TypeArticleNetEssai stocke = serveur.Table->GetArticle(a);
        EXPECT_EQ(stocke.Nom, QStringLiteral("Alicia"));
        EXPECT_EQ(stocke.Nom.constData(), donnees) << "taken, not copied";
        EXPECT_EQ(stocke.Age, 31);
        EXPECT_EQ(serveur.Item->FNbCommandes, 3);
        // (an article changed in place has already left its index's order: only a separate record is followed)
        if (c.genre == Genre::Separe) EXPECT_NO_THROW(serveur.Creer(QStringLiteral("Alice"), 5)) << "the index follows the change";

        TMondeNetEssai client(false);
        client.Rejouer(serveur.Item->Journal());
        EXPECT_TRUE(client.Resultats.isEmpty());
        EXPECT_TRUE(Egaux(Articles(client.Table.get()), Articles(serveur.Table.get())));
    }
}

class TXiFichiersEssai : public TXi<TypeFichierNetEssai>
{
    VW_CLASS(TXiFichiersEssai, TCustomXi)
};

class THookRefusantSuppression : public THookXi
{
    VW_CLASS(THookRefusantSuppression, THookXi)
public:
    using THookXi::THookXi;
    bool AvantSuppression(std::span<const uint32_t>) override { return false; }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

TEST(NetXi, ADeletionThatDidNotHappenIsNeverJournalled)
{
    TMondeNetEssai m(false);
    const uint32_t a = m.Creer(QStringLiteral("Alice"), 30);
    const int32_t avant = m.Item->FNbCommandes;
    const QByteArray journal = m.Item->Journal();

    m.Item->FRefuserSuppression = true;
    EXPECT_THROW(m.Table->SupprimerAvecControle(std::span<const uint32_t>(&a, 1)), Exception);
    m.Item->FRefuserSuppression = false;
    EXPECT_TRUE(m.Table->ArticleExiste(a));

    auto* hook = NewObject<THookRefusantSuppression>(m.Table.get());
    m.Table->AjouterHook(hook);
    try {
        m.Table->SupprimerAvecControle(std::span<const uint32_t>(&a, 1));
        ADD_FAILURE();
    } catch (const EResultat& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Suppression impossible"));
    }
    m.Table->RetirerHook(hook);
    FreeObject(hook);
    EXPECT_TRUE(m.Table->ArticleExiste(a));
    EXPECT_EQ(m.Item->FNbCommandes, avant);
    EXPECT_EQ(m.Item->Journal(), journal);
}

class TXiSansDeclarationDistanteNetXi : public TXi<TypeSansDeclarationDistanteNetXi>
{
    VW_CLASS(TXiSansDeclarationDistanteNetXi, TCustomXi)
};

TEST(NetXi, TheTableGivesTheSerialiserOfItsRecordType)
{
    std::unique_ptr<TXiSansDeclarationDistanteNetXi, FreeObjectDeleter> sans(NewObject<TXiSansDeclarationDistanteNetXi>());
    EXPECT_FALSE(sans->GetSerialisateurArticle()) << "a record without a remote declaration has none";
    std::unique_ptr<TXiFichiersEssai, FreeObjectDeleter> t(NewObject<TXiFichiersEssai>());
    const RefPtr<ISerialisateurParametre> s = t->GetSerialisateurArticle();
    ASSERT_TRUE(s);
    EXPECT_EQ(dynamic_cast<TObject*>(s.Get())->ClassName(), QStringLiteral("TSerialisateurParametreRecord"));
}

} // namespace

// A read into a table with a unique index of names (kept keys, without case), the records in no
// order of their names, some names repeated in another case, some repeated twice: each repeat is
// renamed as the index renames a duplicate, or refused with the read's creation error when its
// new name is taken too, as the index does creation by creation; every article is found again
// by its name, in the names' order, and a name read is refused afterwards.
TEST(NetXi, AReadIntoAUniqueIndexRenamesOrRefusesTheRepeatedNames)
{
    for (const bool chiffre : {false, true}) {
        SCOPED_TRACE(chiffre ? "chiffrée" : "claire");
        TMondeNetEssai m(chiffre);
        TIndexComparaison_* parNom = TIndexComparaison_::SurChamps(m.Table.get(), {QStringLiteral("Nom")}, true);
        QList<TypeFichierNetEssai> records;
        QStringList attendus;
        std::set<QString> pris;   // lower case
        bool refus = false;
        uint32_t graine = 11;
        for (uint32_t ident = 1; ident <= 400; ++ident) {
            graine = graine * 1103515245u + 12345u;
            const uint32_t n = (graine >> 8) % 300;
            QString nom = (ident % 3 ? QStringLiteral("nom%1") : QStringLiteral("NOM%1")).arg(n);
            records.append({ident, nom, int32_t(ident), 0});
            if (pris.insert(nom.toLower()).second) {
                attendus << nom;
                continue;
            }
            // renamed up to five times until the name is free
            bool libre = false;
            for (int32_t essai = 0; essai < 5 && !libre; ++essai) {
                NomDuplique(nom);
                libre = pris.insert(nom.toLower()).second;
            }
            if (libre) attendus << nom;
            else refus = true;
        }
        const QString erreur = ErreurDe([&] { m.Lire(Bloc(m, 401, records)); });
        EXPECT_EQ(erreur.contains(QStringLiteral("LireArticle ARTICLES : Erreur de création")), refus) << erreur.toStdString();
        EXPECT_EQ(Noms(m.Table.get()), attendus);
        for (const uint32_t numero : parNom->TousLesNumeros()) {
            const TypeArticleNetEssai& a = *static_cast<const TypeArticleNetEssai*>(m.Table->ValeursDe(numero));
            EXPECT_EQ(parNom->Chercher(&a, 0), numero) << a.Nom.toStdString();
        }
        // the order of the same index made over the table as it stands
        TIndexComparaison_* apres = TIndexComparaison_::SurChamps(m.Table.get(), {QStringLiteral("Nom")}, true);
        const TArray<uint32_t> lus = parNom->TousLesNumeros(), refaits = apres->TousLesNumeros();
        EXPECT_EQ(std::vector<uint32_t>(lus.begin(), lus.end()), std::vector<uint32_t>(refaits.begin(), refaits.end()));
        EXPECT_ANY_THROW(m.Creer(records.front().Nom.toUpper(), 1));
    }
}
