#include "security/FabriqueChiffreurs.h"
#include "sessions/types/Telephone.h"
#include <gtest/gtest.h>

namespace {

// A provider whose sensitive cipher is a real one.
class TFournisseurTelephones : public TAvecInterfaces<TObjetInterfacable, IFournisseurChiffreurs>
{
    VW_CLASS(TFournisseurTelephones, TObjetInterfacable)
public:
    TFournisseurTelephones() : inherited(true) {}
    RefPtr<IChiffreur> GetChiffreurNormal(bool) override { return FChiffreur; }
    RefPtr<IChiffreur> GetChiffreurSensible(bool) override { return FChiffreur; }

private:
    RefPtr<IChiffreur> FChiffreur = CreerChiffreurAESDepuisChaine(QStringLiteral("secret des téléphones"));
};

const QString MessageModifie =
    QStringLiteral("L'indicatif du téléphone portable a été modifié.\r\nIl n'était pas compatible avec le n° de téléphone.");

} // namespace

TEST(Telephone, NormalisedDigitsValidityAndDisplay)
{
    const TypeTelephone t = TypeTelephone::Create(QStringLiteral("+33"), QStringLiteral("+33 (0)6-12-34 56 78"));
    EXPECT_EQ(t.GetIndicatif(), QStringLiteral("33"));
    EXPECT_EQ(t.GetNumero(), QStringLiteral("330612345678"));
    EXPECT_EQ(TypeTelephone::Create(QStringLiteral("0033"), {}).GetIndicatif(), QStringLiteral("0033"));
    TypeTelephone long_;
    long_.SetNumero(QStringLiteral("1234567890123456"));
    EXPECT_EQ(long_.GetNumero(), QStringLiteral("567890123456"));
    // a record filled elsewhere still yields digits only
    TypeTelephone copie;
    copie.FNumero = QStringLiteral("06 a1");
    EXPECT_EQ(copie.GetNumero(), QStringLiteral("061"));

    struct Cas
    {
        const char* Numero;
        bool Valide;
        const char* Formate;
    };
    for (const Cas& c : {Cas{"0000", false, "00 00"}, Cas{"", false, ""}, Cas{"5", true, "5"},
                         Cas{"0612345678", true, "06 12 34 56 78"}, Cas{"612345678", true, "6 12 34 56 78"},
                         Cas{"123456789012", true, "12 34 56 78 90 12"}}) {
        const TypeTelephone n = TypeTelephone::Create(QString(), QString::fromLatin1(c.Numero));
        EXPECT_EQ(n.EstValide(), c.Valide) << c.Numero;
        EXPECT_EQ(n.NumeroFormate(), QString::fromLatin1(c.Formate)) << c.Numero;
    }
    EXPECT_EQ(TypeTelephone::Create(QStringLiteral("262"), {}).IndicatifFormate(), QStringLiteral("(+ 262)"));
    EXPECT_EQ(TypeTelephone::Create(QStringLiteral("33"), {}).IndicatifFormate(), QStringLiteral("(+  33)"));
    EXPECT_EQ(TypeTelephone::MasqueNumero(), QString::fromUtf16(u"!99 99 99 99 99 99;0;\u2013"));
}

TEST(Telephone, MobileCodeCorrection)
{
    struct Cas
    {
        const char* Indicatif;
        const char* Numero;
        const char* Defaut;
        const char* Attendu;
        QString Message;
    };
    const QString vide33 =
        QStringLiteral("L'indicatif téléphonique ne peut pas être vide.\r\nL'indicatif par défaut (33) sera utilisé.");
    const Cas cas[] = {
        {"33", "0693123456", "33", "262", MessageModifie},
        {"33", "0693123456", "41", "33", {}},
        {"262", "0693123456", "33", "262", {}},    // already right
        {"33", "0690123456", "+262", "590", MessageModifie},
        {"", "0612345678", "33", "33", vide33},
        {"", "0694123456", "33", "594", MessageModifie},
        {"", "0612345678", "+ 41", "41",
         QStringLiteral("L'indicatif téléphonique ne peut pas être vide.\r\nL'indicatif par défaut (+ 41) sera utilisé.")},
        {"", "", "33", "", {}},
        {"33", "069", "33", "33", {}},             // too short to carry a prefix
    };
    for (const Cas& c : cas) {
        QString message = QStringLiteral("ancien");
        const TypeTelephone r = TypeTelephone::CorrigerIndicatifPortable(
            TypeTelephone::Create(QString::fromLatin1(c.Indicatif), QString::fromLatin1(c.Numero)),
            QString::fromLatin1(c.Defaut), message);
        EXPECT_EQ(r.GetIndicatif(), QString::fromLatin1(c.Attendu)) << c.Numero << " / " << c.Defaut;
        EXPECT_EQ(r.GetNumero(), QString::fromLatin1(c.Numero));
        EXPECT_EQ(message, c.Message) << c.Numero << " / " << c.Defaut;
    }
}

TEST(Telephone, NumberForTextMessages)
{
    struct Cas
    {
        const char* Indicatif;
        const char* Numero;
        const char* Attendu;
    };
    for (const Cas& c : {Cas{"33", "0612345678", "+33612345678"}, Cas{"225", "0712345678", "+2250712345678"},
                         Cas{"0033", "612345678", "0033612345678"}, Cas{"", "0612345678", "0612345678"},
                         Cas{"+33", "0612345678", "+33612345678"}, Cas{"33", "0000", "0000"},
                         Cas{"262", " 692123456 ", "+262692123456"}}) {
        EXPECT_EQ(TypeTelephone::NumeroTelephoneFormatePourSMS(QString::fromLatin1(c.Indicatif),
                                                               QString::fromLatin1(c.Numero)),
                  QString::fromLatin1(c.Attendu))
            << c.Indicatif << " " << c.Numero;
    }
}

TEST(Telephone, EncipheredTwin)
{
    RefPtr<IFournisseurChiffreurs> f(NewObject<TFournisseurTelephones>());
    TypeTelephoneChiffre t;
    t.SetNumero(QStringLiteral("06 ab 12-34-56-78"), f.Get());
    t.SetIndicatif(QStringLiteral("+33"), f.Get());
    EXPECT_EQ(t.GetNumero(f.Get()), QStringLiteral("0612345678"));
    EXPECT_EQ(t.GetIndicatif(f.Get()), QStringLiteral("33"));
    EXPECT_FALSE(t.FNumero.FValeurChiffree.contains("0612345678"));
    const TypeTelephone clair = t.EnTypeTelephone(f.Get());
    EXPECT_EQ(clair.GetNumero(), QStringLiteral("0612345678"));
    const TypeTelephoneChiffre copie = TypeTelephoneChiffre::CreateDepuisTypeTelephone(clair, f.Get());
    EXPECT_EQ(copie.GetIndicatif(f.Get()), QStringLiteral("33"));
    // an empty part is an empty value
    EXPECT_TRUE(TypeTelephoneChiffre::CreateDepuisTypeTelephone(TypeTelephone(), f.Get()).FNumero.FValeurChiffree.isEmpty());
}
