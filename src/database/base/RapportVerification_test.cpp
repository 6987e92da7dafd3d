// The report of article numbers a server sends (kept up to date, read back through the base's
// items, refused when its count or its identifiers do not hold) and the end-of-read verification
// with the Ctrl key.
#include "database/base/NetBaseEssai_testsupport.h"
#include "testing/MessageException.h"
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class TVerificateurFinLectureEssai : public TVerificateurBase
{
    VW_CLASS(TVerificateurFinLectureEssai, TVerificateurBase)
public:
    int32_t NombreControles() override { return Controles; }
    RefPtr<IResultat> Verifier(IOptionsVerification* AOptions) override
    {
        Options.append(AOptions->GetOptions());
        Rapports.append(int32_t(AOptions->GetRapports().size()));
        return RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("index en désordre")));
    }
    int32_t Controles = 1;
    QList<uint8_t> Options;
    QList<int32_t> Rapports;
};

struct RapportTest : ::testing::Test
{
    void SetUp() override
    {
        Monde.Base()->SetVersionBase({2, 0}, false);
        for (const char* nom : {"a", "b", "c"}) Numeros.append(Monde.Tables()->Groupe(QString::fromUtf8(nom)));
    }
    QByteArray Ecrire(TRapportVerificationListeNumeros* ARapport)
    {
        TBytesStream flux;
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SerialiserObjet(ARapport, TFSTout::Classe());
        return flux.Bytes();
    }
    RefPtr<TRapportVerificationListeNumeros> Lire(const QByteArray& AOctets)
    {
        TBytesStream flux(AOctets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SetContexteSerialisation(Monde.Base()->GetContexteSerialisation().Get());
        const RefPtr<IInterface> o = f.DeserialiserInterface(TFSTout::Classe());
        return RefPtr<TRapportVerificationListeNumeros>(dynamic_cast<TRapportVerificationListeNumeros*>(o.Get()));
    }

    RefPtr<TInstanciateurBaseEssai> Instanciateur{NewObject<TInstanciateurBaseEssai>()};
    TBaseInstanciee Monde{Instanciateur.Get()};
    QList<uint32_t> Numeros;
};

} // namespace

TEST_F(RapportTest, UpdatingKeepsTheArticlesStillThereSortedOnce)
{
    const RefPtr<TRapportVerificationListeNumeros> r(NewObject<TRapportVerificationListeNumeros>(QStringLiteral("groupes")));
    r->Table = Monde.Tables()->Groupes;
    const uint32_t trois = Numeros[0], cinq = Numeros[1], neuf = Numeros[2];
    r->Numeros = {cinq, trois, cinq, neuf};
    Monde.Tables()->Groupes->SupprimerArticle(neuf);
    r->Completer();
    EXPECT_EQ(r->Numeros, QList<uint32_t>({trois, cinq}));
}

TEST_F(RapportTest, AReportReadsBackThroughTheBasesItems)
{
    const RefPtr<TRapportVerificationListeNumeros> r(NewObject<TRapportVerificationListeNumeros>(QStringLiteral("groupes")));
    r->Table = Monde.Tables()->Groupes;
    r->Numeros = {Numeros[2], Numeros[0]};
    const QByteArray octets = Ecrire(r.Get());

    const RefPtr<TRapportVerificationListeNumeros> lu = Lire(octets);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->Table, Monde.Tables()->Groupes);
    EXPECT_EQ(lu->Numeros, r->Numeros);

    // the table lost one of the articles
    Monde.Tables()->Groupes->SupprimerArticle(Numeros[0]);
    EXPECT_EQ(MessageDe([&] { Lire(octets); }).rfind("EExceptionArticleInexistant", 0), 0u) << MessageDe([&] { Lire(octets); });
}

TEST_F(RapportTest, AMalformedReportIsRefusedBeforeItsNumbersAreRead)
{
    const RefPtr<TRapportVerificationListeNumeros> r(NewObject<TRapportVerificationListeNumeros>(QStringLiteral("groupes")));
    r->Table = Monde.Tables()->Groupes;
    r->Numeros = {Numeros[1]};
    const QByteArray octets = Ecrire(r.Get());
    const qsizetype compte = octets.size() - 8;   // the count, then one identifier

    struct Cas
    {
        const char* Nom;
        QByteArray Octets;
        std::string Erreur;
    };
    QByteArray enorme = octets;
    const int32_t n = 0x7FFFFFF0;
    enorme.replace(compte, 4, reinterpret_cast<const char*>(&n), 4);
    QByteArray negatif = octets;
    const int32_t m = -2;
    negatif.replace(compte, 4, reinterpret_cast<const char*>(&m), 4);
    QByteArray inconnu = Ecrire([&] {
        const RefPtr<TRapportVerificationListeNumeros> x(NewObject<TRapportVerificationListeNumeros>(QStringLiteral("x")));
        return x;
    }().Get());
    const Cas cas[] = {
        {"compte énorme", enorme, "Exception: Erreur de lecture du flux"},
        {"compte négatif", negatif, "Exception: Erreur de lecture du flux"},
        {"coupé", octets.chopped(2), "Exception: Erreur de lecture du flux"},
        {"sans table", inconnu, "Exception: Rapport de vérification : la table persistante  est inconnue"},
    };
    for (const Cas& c : cas) EXPECT_EQ(MessageDe([&] { Lire(c.Octets); }), c.Erreur) << c.Nom;
}

TEST(VerificationFinLecture, OptionsAndTheCtrlKey)
{
    TVerificateurFinLectureEssai verificateur;
    RefPtr<IErreur> erreur;

    verificateur.Controles = 0;
    VerifierFinLecture(&verificateur, erreur);
    EXPECT_EQ(erreur, nullptr);
    EXPECT_TRUE(verificateur.Options.isEmpty());

    verificateur.Controles = 2;
    VerifierFinLecture(&verificateur, erreur);
    ASSERT_NE(erreur, nullptr);
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("---------------------------------------\r\nERREURS VERIFICATIONS FIN LECTURE"));
    ASSERT_EQ(erreur->GetNbSousResultats(), 1);
    EXPECT_EQ(erreur->GetSousResultats().first()->GetMessage(), QStringLiteral("index en désordre"));

    QWindow fenetre;
    fenetre.show();
    QTest::keyPress(&fenetre, Qt::Key_Control, Qt::ControlModifier);
    VerifierFinLecture(&verificateur, erreur);
    QTest::keyRelease(&fenetre, Qt::Key_Control, Qt::NoModifier);
    VerifierFinLecture(&verificateur, erreur);
    EXPECT_EQ(verificateur.Options, QList<uint8_t>({0x24, 0x25, 0x24}));
    EXPECT_EQ(verificateur.Rapports, QList<int32_t>({0, 0, 0}));
}
