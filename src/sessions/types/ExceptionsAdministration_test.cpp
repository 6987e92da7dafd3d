#include "serialisation/BinaryFormatter.h"
#include "sessions/types/ExceptionsAdministration.h"
#include <gtest/gtest.h>

namespace {

// The bytes of a string as the binary formatter writes it: a 32-bit length, then UTF-8.
QByteArray ChaineAdmin(const QByteArray& AUtf8)
{
    const auto n = uint32_t(AUtf8.size());
    return QByteArray(1, char(n & 0xFF)) + QByteArray(1, char(n >> 8 & 0xFF)) + QByteArray(1, char(n >> 16 & 0xFF)) +
           QByteArray(1, char(n >> 24)) + AUtf8;
}

template <typename E>
std::unique_ptr<E> RelireAdmin(const EExceptionSerialisable& AException)
{
    std::unique_ptr<EExceptionSerialisable> lue = DecodeException(EncodeException(AException));
    auto* e = dynamic_cast<E*>(lue.get());
    EXPECT_NE(e, nullptr) << lue->ClassName();
    if (e) lue.release();
    return std::unique_ptr<E>(e);
}

} // namespace

TEST(ExceptionsAdministration, RemoteFileErrorsKeepMessageAndTitle)
{
    const auto e = RelireAdmin<EExceptionGestionFichierADistance>(
        EExceptionGestionFichierADistance(QStringLiteral("Accès refusé"), QStringLiteral("Enregistrer")));
    EXPECT_EQ(e->Message(), QStringLiteral("Accès refusé"));
    EXPECT_EQ(e->Titre(), QStringLiteral("Enregistrer"));
    // the "save as" request is caught as its parent too
    const auto s = RelireAdmin<EExceptionGFADDemandeEnregistrerSous>(
        EExceptionGFADDemandeEnregistrerSous(QStringLiteral("Fichier existant"), QStringLiteral("Choisir")));
    try {
        s->Lever();
        FAIL();
    } catch (const EExceptionGestionFichierADistance& x) {
        EXPECT_STREQ(x.ClassName(), "EExceptionGFADDemandeEnregistrerSous");
        EXPECT_EQ(x.Titre(), QStringLiteral("Choisir"));
    }
}

TEST(ExceptionsAdministration, FixedMessagesAndTheSendersText)
{
    EXPECT_EQ(ESAEchecAuthentification(QString()).Message(), QStringLiteral("Identifiant ou mot de passe incorrect"));
    EXPECT_EQ(ESAEchecAuthentification(QStringLiteral("Compte verrouillé")).Message(), QStringLiteral("Compte verrouillé"));
    EXPECT_EQ(ESANonAutorise(QStringLiteral("ignoré")).Message(), QStringLiteral("Vos droits sont insuffisants."));
    EXPECT_EQ(ExceptionNecessiteBaseChargee(QStringLiteral("ignoré")).Message(),
              QStringLiteral("La base doit être chargée !"));

    // re-created on reception, each shows what its sender wrote
    const QByteArray venue = ChaineAdmin("ESANONAUTORISE") + ChaineAdmin("Droits du serveur");
    const std::unique_ptr<EExceptionSerialisable> e = DecodeException(venue);
    ASSERT_NE(dynamic_cast<ESANonAutorise*>(e.get()), nullptr);
    EXPECT_EQ(e->Message(), QStringLiteral("Droits du serveur"));
    const auto b = RelireAdmin<ExceptionNecessiteBaseChargee>(ExceptionNecessiteBaseChargee());
    EXPECT_EQ(b->Message(), QStringLiteral("La base doit être chargée !"));
}

TEST(ExceptionsAdministration, DisconnectionModeIsOneByteAfterTheMessage)
{
    const EExceptionDeconnexionClient e(QStringLiteral("Adresse bloquée"),
                                        TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee);
    const QByteArray octets = EncodeException(e);
    EXPECT_EQ(octets, ChaineAdmin("EEXCEPTIONDECONNEXIONCLIENT") + ChaineAdmin("Adresse bloquée") + QByteArray(1, 6));
    const auto relue = RelireAdmin<EExceptionDeconnexionClient>(e);
    EXPECT_EQ(relue->ModeDeconnexion(), TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee);
    EXPECT_EQ(relue->Message(), QStringLiteral("Adresse bloquée"));

    // a byte that is no mode, or a missing one, is a read error
    for (const QByteArray& fin : {QByteArray(1, 12), QByteArray(1, char(-1)), QByteArray()}) {
        QByteArray faux = octets;
        faux.chop(1);
        EXPECT_THROW(DecodeException(faux + fin), Exception) << fin.toHex().constData();
    }
    // a reserved value is still a value of the enumeration
    QByteArray reserve = octets;
    reserve.back() = 11;
    EXPECT_EQ(Ordinal(dynamic_cast<EExceptionDeconnexionClient&>(*DecodeException(reserve)).ModeDeconnexion()), 11);
}

TEST(ExceptionsAdministration, UnknownArchiveExtractorErrorTravelsAsAResult)
{
    RefPtr<TErreurExtracteurArchiveInconnu> erreur(NewObject<TErreurExtracteurArchiveInconnu>());
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Le contenu du fichier est corrompu"));
    EXPECT_TRUE(erreur->EstErreur());
    TBinaryFormatter w;
    w.SerialiserInterface(static_cast<IResultat*>(erreur.Get()), TFSTout::Classe());
    TBytesStream flux(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
    TBinaryFormatter r(QStringConverter::Utf8, &flux, false);
    const RefPtr<IResultat> relu = r.DeserialiserInterfaceDe<IResultat>(TFSTout::Classe());
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->GetMessage(), QStringLiteral("Le contenu du fichier est corrompu"));
}
