// The journal's enciphered records, enciphered several at a time: every command reads as the
// one written alone once its lot is complete, and no clear byte reaches a command meanwhile.
#include "database/base/NetXiEssai_testsupport.h"
#include "security/ErreursChiffrement.h"
#include <gtest/gtest.h>

namespace {

// A command that writes its article, record included, then fails.
class TCommandeArticleEnEchecEssai : public TCommandeModificationArticleElementaire
{
    VW_OBJET_SERIALISABLE(TCommandeArticleEnEchecEssai, TCommandeModificationArticleElementaire)
public:
    using TCommandeModificationArticleElementaire::TCommandeModificationArticleElementaire;
    static RefPtr<IMetaInfo> GetMetaInfo()
    {
        return TSingletonMetaInfo::GetMetaInfo(TGUID::Parse("{7C2E9A41-3B5D-4F60-8E17-A94D0B6C25F3}"), QStringLiteral("TA"));
    }
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override
    {
        EcrireContenuBinaire(AFormateur, AContexte);
        throw Exception(QStringLiteral("contenu refusé"));
    }
};

// The base cipher of the tests whose batches fail while Echouer is set; one record at a time works.
class TChiffreurLotsEnEchecEssai : public TChiffreurSymetriqueCng
{
    VW_CLASS(TChiffreurLotsEnEchecEssai, TChiffreurSymetriqueCng)
public:
    using TChiffreurSymetriqueCng::TChiffreurSymetriqueCng;
    void ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre) override
    {
        if (Echouer) {
            // part of the work done before the failure, as a real one may leave it
            ChiffrerVers(AMessages[0].Source, AMessages[0].Longueur, AMessages[0].Destination);
            throw ExceptionEchecChiffrement();
        }
        TChiffreurSymetriqueCng::ChiffrerPlusieursVers(AMessages, ANombre);
    }
    bool Echouer = false;
};

class TChiffreurBaseLotsEssai : public TAvecInterfaces<TObjetInterfacable, IChiffreurBase>
{
    VW_CLASS(TChiffreurBaseLotsEssai, TObjetInterfacable)
public:
    TChiffreurBaseLotsEssai()
        : inherited(true),
          Chiffreur(NewObject<TChiffreurLotsEnEchecEssai>(PseudoHandlesBCrypt::AesCbc, TMondeNetEssai::Cle(), TMondeNetEssai::Vecteur()))
    {
    }
    void SetGestionSecret(IGestionSecretChiffrementSymetrique*) override {}
    RefPtr<IGestionSecretChiffrementSymetrique> GetGestionSecret() override { return {}; }
    bool ChangementDeSecretEnAttente() override { return false; }
    RefPtr<IChiffreur> GetChiffreur(int32_t, TypeSensibiliteDonnees) override { return RefPtr<IChiffreur>(Chiffreur.Get()); }
    void OublierChiffreursPrecedents() override {}
    QByteArray DechiffrerDonnees(const QByteArray& AChiffre, int32_t, TypeSensibiliteDonnees) override
    {
        return Chiffreur->Dechiffrer(AChiffre);
    }
    QByteArray ChiffrerDonnees(const QByteArray& AClair, TypeSensibiliteDonnees) override { return Chiffreur->Chiffrer(AClair); }
    // what the journal's writer enciphers with where the bytes go
    RefPtr<IChiffreur> ChiffreurChiffrementDonnees(TypeSensibiliteDonnees) override { return RefPtr<IChiffreur>(Chiffreur.Get()); }

    RefPtr<TChiffreurLotsEnEchecEssai> Chiffreur;
};

// A table of enciphered articles, a journal deferring its records and one writing each alone.
struct TJournalDiffereEssai
{
    explicit TJournalDiffereEssai(TChiffreurBaseLotsEssai* AChiffreur = NewObject<TChiffreurBaseLotsEssai>())
        : Chiffreur(AChiffreur), Monde(true, QStringLiteral("ARTICLES"), RefPtr<IChiffreurBase>(AChiffreur))
    {
    }

    // Names of 16 lengths in turn: records of every padding length.
    uint32_t Creer(int32_t AIndice)
    {
        return Monde.Creer(QStringLiteral("Élève %1 %2").arg(AIndice).arg(QString(AIndice % 16, QLatin1Char('x'))), 20 + AIndice);
    }
    static QByteArray Nom(const TJournalDiffereEssai& AJ, uint32_t ANumero)
    {
        return AJ.Monde.Table->GetArticle(ANumero).Nom.toUtf8();
    }
    QByteArray Differe(uint32_t ANumero)
    {
        TCommandeModificationArticleElementaire c(Monde.Item.get(), 1, ANumero);
        return Journal.SerialiserCommande(&c, true).Flux;
    }
    // The command written alone by a command flow of its own, record enciphered on the spot; a
    // journal not putting it off writes the same bytes.
    QByteArray Seul(uint32_t ANumero)
    {
        TCommandeModificationArticleElementaire c(Monde.Item.get(), 1, ANumero);
        TBytesStream flux;
        TFormateurFluxCommandes f(&flux);
        f.SetContexteSerialisation(Monde.Contexte.Get());
        f.EcrireCommande(&c);
        EXPECT_EQ(Ecrivain.SerialiserCommande(&c).Flux, flux.Bytes());
        return flux.Bytes();
    }

    RefPtr<TChiffreurBaseLotsEssai> Chiffreur;
    TMondeNetEssai Monde;
    TLectureEcritureCommandesModifications Journal{Monde.Contexte.Get(), nullptr};
    TLectureEcritureCommandesModifications Ecrivain{Monde.Contexte.Get(), nullptr};
};

} // namespace

// Lots short of eight, full, and one more; every padding length. A command is complete once its
// lot is (the eighth record completes the lot), and until then its record's room holds zeros.
TEST(ChiffrementsDifferes, CommandsReadAsWrittenAloneOnceTheirLotIsComplete)
{
    for (const int32_t nombre : {1, 7, 8, 9, 17}) {
        TJournalDiffereEssai j;
        std::vector<uint32_t> numeros;
        for (int32_t i = 0; i < nombre; ++i) numeros.push_back(j.Creer(i));
        QList<QByteArray> flux;
        for (uint32_t n : numeros) flux << j.Differe(n);
        const int32_t completes = nombre / TChiffrementsDifferes::TailleLot * TChiffrementsDifferes::TailleLot;
        EXPECT_EQ(j.Journal.ChiffrementsEnAttente(), nombre - completes) << nombre;
        for (int32_t i = 0; i < nombre; ++i) {
            const QByteArray attendu = j.Seul(numeros[size_t(i)]);
            ASSERT_EQ(flux[i].size(), attendu.size()) << nombre << " " << i;
            EXPECT_FALSE(flux[i].contains(TJournalDiffereEssai::Nom(j, numeros[size_t(i)]))) << nombre << " " << i;
            EXPECT_EQ(flux[i] == attendu, i < completes) << nombre << " " << i;
        }
        j.Journal.TerminerChiffrements();
        EXPECT_EQ(j.Journal.ChiffrementsEnAttente(), 0) << nombre;
        for (int32_t i = 0; i < nombre; ++i)
            EXPECT_EQ(flux[i].toHex(), j.Seul(numeros[size_t(i)]).toHex()) << nombre << " " << i;
    }
}

// A command that fails after its record was put off leaves the lot as before it: the commands
// around it complete as written alone, and the failed one's record goes nowhere.
TEST(ChiffrementsDifferes, ACommandFailingMidwayLeavesTheOthersWhole)
{
    TJournalDiffereEssai j;
    std::vector<uint32_t> numeros;
    for (int32_t i = 0; i < 6; ++i) numeros.push_back(j.Creer(i));
    QList<QByteArray> flux;
    for (int32_t i = 0; i < 3; ++i) flux << j.Differe(numeros[size_t(i)]);
    TCommandeArticleEnEchecEssai echec(j.Monde.Item.get(), 1, numeros[5]);
    EXPECT_THROW(j.Journal.SerialiserCommande(&echec, true), EExceptionEcritureCommande);
    EXPECT_EQ(j.Journal.ChiffrementsEnAttente(), 3);
    for (int32_t i = 3; i < 5; ++i) flux << j.Differe(numeros[size_t(i)]);
    // a command not put off completes those before it too
    TCommandeModificationArticleElementaire dernier(j.Monde.Item.get(), 1, numeros[5]);
    flux << j.Journal.SerialiserCommande(&dernier).Flux;
    EXPECT_EQ(j.Journal.ChiffrementsEnAttente(), 0);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(flux[i].toHex(), j.Seul(numeros[size_t(i)]).toHex()) << i;
}

// A lot whose enciphering fails leaves zeros in its rooms, never clear or partial bytes, and
// the failure is raised again until it is forgotten: the commands handed out lack their records.
TEST(ChiffrementsDifferes, AFailedLotIsReportedUntilForgotten)
{
    TJournalDiffereEssai j;
    TChiffreurBaseLotsEssai* chiffreur = j.Chiffreur.Get();
    std::vector<uint32_t> numeros;
    for (int32_t i = 0; i < 4; ++i) numeros.push_back(j.Creer(i));
    QList<QByteArray> flux;
    for (int32_t i = 0; i < 3; ++i) flux << j.Differe(numeros[size_t(i)]);
    QList<QByteArray> attendus;
    for (int32_t i = 0; i < 3; ++i) attendus << j.Seul(numeros[size_t(i)]);
    chiffreur->Chiffreur->Echouer = true;
    EXPECT_THROW(j.Journal.TerminerChiffrements(), EExceptionChiffrement);
    chiffreur->Chiffreur->Echouer = false;
    for (int32_t i = 0; i < 3; ++i) {
        // the same bytes but the record's, which are zeros
        ASSERT_EQ(flux[i].size(), attendus[i].size()) << i;
        qsizetype premier = 0;
        while (premier < flux[i].size() && flux[i][premier] == attendus[i][premier]) ++premier;
        qsizetype dernier = flux[i].size();
        while (dernier > premier && flux[i][dernier - 1] == attendus[i][dernier - 1]) --dernier;
        ASSERT_LT(premier, dernier) << i;
        EXPECT_EQ(flux[i].mid(premier, dernier - premier), QByteArray(dernier - premier, '\0')) << i;
    }
    EXPECT_THROW(j.Journal.TerminerChiffrements(), EExceptionChiffrement);
    j.Journal.OublierEchecChiffrement();
    j.Journal.TerminerChiffrements();
    const QByteArray apres = j.Differe(numeros[3]);
    j.Journal.TerminerChiffrements();
    EXPECT_EQ(apres, j.Seul(numeros[3]));

    // a command written on its own (outside a transaction) reports its own failure, and the
    // next one is written as usual
    TCommandeModificationArticleElementaire seule(j.Monde.Item.get(), 1, numeros[0]);
    chiffreur->Chiffreur->Echouer = true;
    EXPECT_THROW(j.Journal.SerialiserCommande(&seule), EExceptionChiffrement);
    chiffreur->Chiffreur->Echouer = false;
    EXPECT_EQ(j.Journal.SerialiserCommande(&seule).Flux, j.Seul(numeros[0]));
}

// Once a lot failed, the commands put off after it cannot reach the file either: the next full
// lot drops their records (clear bytes wiped) instead of holding them till the transaction ends.
TEST(ChiffrementsDifferes, RecordsPutOffAfterAFailureGoWithTheNextLot)
{
    TJournalDiffereEssai j;
    std::vector<uint32_t> numeros;
    for (int32_t i = 0; i < 12; ++i) numeros.push_back(j.Creer(i));
    for (int32_t i = 0; i < 2; ++i) j.Differe(numeros[size_t(i)]);
    j.Chiffreur->Chiffreur->Echouer = true;
    EXPECT_THROW(j.Journal.TerminerChiffrements(), EExceptionChiffrement);
    j.Chiffreur->Chiffreur->Echouer = false;
    for (int32_t i = 2; i < 2 + TChiffrementsDifferes::TailleLot - 1; ++i) {
        const QByteArray flux = j.Differe(numeros[size_t(i)]);
        EXPECT_FALSE(flux.contains(TJournalDiffereEssai::Nom(j, numeros[size_t(i)]))) << i;
    }
    EXPECT_EQ(j.Journal.ChiffrementsEnAttente(), TChiffrementsDifferes::TailleLot - 1);
    TCommandeModificationArticleElementaire plein(j.Monde.Item.get(), 1, numeros[9]);
    EXPECT_THROW(j.Journal.SerialiserCommande(&plein, true), EExceptionChiffrement);
    EXPECT_EQ(j.Journal.ChiffrementsEnAttente(), 0);
    EXPECT_THROW(j.Journal.TerminerChiffrements(), EExceptionChiffrement);
    j.Journal.OublierEchecChiffrement();
    const QByteArray apres = j.Differe(numeros[10]);
    j.Journal.TerminerChiffrements();
    EXPECT_EQ(apres, j.Seul(numeros[10]));
}
