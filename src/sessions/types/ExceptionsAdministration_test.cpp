/*
 * Sends administration errors through the binary format and back, and compares what returns with
 * what was sent. EncodeException gives the bytes, DecodeException re-creates the object from the
 * class name at their head, and a dynamic_cast then confirms its type. ChaineAdmin builds expected
 * bytes by hand, so the wire layout is checked apart from the code that writes it. ChampsRefus and
 * DixSeptRefus serve the refusals of going into or out of service: one flattens an error to
 * comparable text, the other supplies a sample of each listed class. The archive error goes
 * through the formatter directly because it is a result, not an exception, and the stop question
 * is checked on its built text alone.
 */
#include "serialisation/BinaryFormatter.h"
#include "sessions/types/ExceptionsAdministration.h"
#include <gtest/gtest.h>

namespace {

// The bytes of a string as the binary formatter writes it: a 32-bit length, then UTF-8.
QByteArray ChaineAdmin(const QByteArray& AUtf8)
{
    // The length counts UTF-8 bytes, not characters: "Lycée" has five letters but six bytes, so
    // its prefix is 06 00 00 00.
    const auto n = uint32_t(AUtf8.size());
    // Low byte first. The shift binds tighter than the mask, and the last byte needs no mask
    // because n is an unsigned 32-bit value.
    return QByteArray(1, char(n & 0xFF)) + QByteArray(1, char(n >> 8 & 0xFF)) + QByteArray(1, char(n >> 16 & 0xFF)) +
           QByteArray(1, char(n >> 24)) + AUtf8;
}

// Encodes the error, decodes it and hands it back as an E. A re-created object of another class
// records a test failure and gives a null pointer.
template <typename E>
std::unique_ptr<E> RelireAdmin(const EExceptionSerialisable& AException)
{
    std::unique_ptr<EExceptionSerialisable> lue = DecodeException(EncodeException(AException));
    auto* e = dynamic_cast<E*>(lue.get());
    EXPECT_NE(e, nullptr) << lue->ClassName();
    // Ownership leaves the base pointer only when the cast succeeded. Without the release two
    // smart pointers would delete the same object; after a failed cast, lue still destroys it.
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
        // Raised from the re-created object and caught by reference to the parent, the error must
        // still report its own class name and title. FAIL is reached only if Lever returns.
        s->Lever();
        FAIL();
    } catch (const EExceptionGestionFichierADistance& x) {
        EXPECT_STREQ(x.ClassName(), "EExceptionGFADDemandeEnregistrerSous");
        EXPECT_EQ(x.Titre(), QStringLiteral("Choisir"));
    }
}

TEST(ExceptionsAdministration, FixedMessagesAndTheSendersText)
{
    // An empty message selects the default text and a given one replaces it, whereas the next two
    // classes ignore their argument.
    EXPECT_EQ(ESAEchecAuthentification(QString()).Message(), QStringLiteral("Identifiant ou mot de passe incorrect"));
    EXPECT_EQ(ESAEchecAuthentification(QStringLiteral("Compte verrouillé")).Message(), QStringLiteral("Compte verrouillé"));
    EXPECT_EQ(ESANonAutorise(QStringLiteral("ignoré")).Message(), QStringLiteral("Vos droits sont insuffisants."));
    EXPECT_EQ(ExceptionNecessiteBaseChargee(QStringLiteral("ignoré")).Message(),
              QStringLiteral("La base doit être chargée !"));

    // re-created on reception, each shows what its sender wrote
    const QByteArray venue = ChaineAdmin("ESANONAUTORISE") + ChaineAdmin("Droits du serveur");
    // Bytes written by hand, with the class name in capitals as on the wire. The text differs from
    // the fixed message, which proves that the stream's message wins over the constructor's.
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
    // The closing byte is the mode's ordinal, here 6.
    EXPECT_EQ(octets, ChaineAdmin("EEXCEPTIONDECONNEXIONCLIENT") + ChaineAdmin("Adresse bloquée") + QByteArray(1, 6));
    const auto relue = RelireAdmin<EExceptionDeconnexionClient>(e);
    EXPECT_EQ(relue->ModeDeconnexion(), TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee);
    EXPECT_EQ(relue->Message(), QStringLiteral("Adresse bloquée"));

    // a byte that is no mode, or a missing one, is a read error
    for (const QByteArray& fin : {QByteArray(1, 12), QByteArray(1, char(-1)), QByteArray()}) {
        // The mode is the last byte, so removing it leaves a valid name and message. The endings
        // tried are 12, one past the highest accepted value, then -1, then nothing.
        QByteArray faux = octets;
        faux.chop(1);
        EXPECT_THROW(DecodeException(faux + fin), Exception) << fin.toHex().constData();
    }
    // a reserved value is still a value of the enumeration
    QByteArray reserve = octets;
    reserve.back() = 11;
    // The decoded object is a temporary that lives until the end of the full expression, so the
    // mode is read before it is destroyed.
    EXPECT_EQ(Ordinal(dynamic_cast<EExceptionDeconnexionClient&>(*DecodeException(reserve)).ModeDeconnexion()), 11);
}

TEST(ExceptionsAdministration, UnknownArchiveExtractorErrorTravelsAsAResult)
{
    RefPtr<TErreurExtracteurArchiveInconnu> erreur(NewObject<TErreurExtracteurArchiveInconnu>());
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Le contenu du fichier est corrompu"));
    EXPECT_TRUE(erreur->EstErreur());
    TBinaryFormatter w;
    // The error is written through its IResultat interface and read back through the same one, so
    // the reader does not state the concrete class.
    w.SerialiserInterface(static_cast<IResultat*>(erreur.Get()), TFSTout::Classe());
    TBytesStream flux(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
    TBinaryFormatter r(QStringConverter::Utf8, &flux, false);
    const RefPtr<IResultat> relu = r.DeserialiserInterfaceDe<IResultat>(TFSTout::Classe());
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->GetMessage(), QStringLiteral("Le contenu du fichier est corrompu"));
}

namespace {

// Every field of a refusal of putting into service or stopping, as text.
QString ChampsRefus(const EExceptionSerialisable& AErreur)
{
    QString t = QString::fromLatin1(AErreur.ClassName()) + u'|' + AErreur.Message();
    // These tests are successive rather than exclusive because a class with fields of its own also
    // matches its ancestor. The misplaced base thus gives class, message, title and 1, then its
    // base name and 1.
    if (auto* r = dynamic_cast<const EErreurActivationDesactivationServeur*>(&AErreur))
        t += u'|' + r->Titre() + u'|' + QString::number(r->Recuperable());
    if (auto* b = dynamic_cast<const EErreurMiseEnServiceEmplacementBaseInaproprie*>(&AErreur))
        t += u'|' + b->NomBase() + u'|' + QString::number(b->DisqueReseau());
    if (auto* c = dynamic_cast<const EErreurArretMiseEnServiceClientsConnectes*>(&AErreur)) {
        const TypeDecompteSessions& d = c->DecompteSessions();
        t += u'|' + c->NomServeurDonnees();
        // The data-exchange count is included although it does not travel, so an error compared
        // after a round trip must hold 0 there.
        for (const int32_t n : {d.NbClientsLourd, d.NbServeursHttp, d.NbServicesWeb, d.NbClientsEchangeData, d.NbRelais,
                                d.NbServeurs})
            t += u'|' + QString::number(n);
    }
    return t;
}

// One of each of the seventeen leaves, in their declaration order, with fields of their own.
std::vector<std::unique_ptr<EExceptionSerialisable>> DixSeptRefus()
{
    // The order matters: the caller compares entry i with name i of NomsErreursMiseEnService.
    std::vector<std::unique_ptr<EExceptionSerialisable>> v;
    const QString m = QStringLiteral("Refus « serveur »"), t = QStringLiteral("Mise en service");
    v.push_back(std::make_unique<EErreurMiseEnServiceServeurDeconnecteDuControleur>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceEmplacementBaseInaproprie>(m, t, true, QStringLiteral("C:\\Bases\\Lycée.mrl"), true));
    v.push_back(std::make_unique<EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule>(m, t, false));
    // The flag is true here although the class descends from the non-recoverable branch: it must
    // come back from the stream, not be deduced from the class.
    v.push_back(std::make_unique<EErreurMiseEnServiceEmplacementArchivageEnLectureSeule>(m, t, true));
    v.push_back(std::make_unique<EErreurMiseEnServiceBaseNonChargee>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceFichierInaccessible>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceBaseNonSauvee>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceFichiersBaseInvalides>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceFormatFichierInconnu>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceArchiveOuverte>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceMdPAdminNonValide>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceServiceNTPresent>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceServeurDonneesSansNomPublie>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceParametresSecuriteIncorrects>(m, t, false));
    v.push_back(std::make_unique<EErreurMiseEnServiceParametresDelegationsIncorrects>(m, t, false));
    v.push_back(std::make_unique<EErreurArretMiseEnServiceClientEnModeExclusif>(m, t, false));
    // The fourth count stays 0, since any other value would read back as 0 and make the comparison
    // fail.
    v.push_back(std::make_unique<EErreurArretMiseEnServiceClientsConnectes>(
        m, t, true, QStringLiteral("Lycée"), TypeDecompteSessions{1, 2, 3, 0, 5, 6}));
    return v;
}

} // namespace

TEST(ExceptionsAdministration, EveryStartAndStopRefusalRoundTripsFieldByField)
{
    const std::vector<std::unique_ptr<EExceptionSerialisable>> refus = DixSeptRefus();
    // An assertion that stops the test, because the loop below uses the same index in both lists.
    ASSERT_EQ(refus.size(), size_t(NomsErreursMiseEnService().size()));
    for (size_t i = 0; i < refus.size(); ++i) {
        EXPECT_EQ(QString::fromLatin1(refus[i]->ClassName()), NomsErreursMiseEnService()[qsizetype(i)]);
        const std::unique_ptr<EExceptionSerialisable> relue = DecodeException(EncodeException(*refus[i]));
        EXPECT_EQ(ChampsRefus(*relue), ChampsRefus(*refus[i]));
    }
    // the data server's own kind reads back as itself
    const auto md = EErreurArretMiseEnServiceClientsConnectesServeurMD::Construire(QStringLiteral("Lycée"), {});
    EXPECT_STREQ(DecodeException(EncodeException(md))->ClassName(), "EErreurArretMiseEnServiceClientsConnectesServeurMD");
}

// The connected-users record: message, caption, recoverable, name, then five counts; the
// data-exchange clients do not travel. Cut anywhere, or with a negative count, it is refused.
TEST(ExceptionsAdministration, ConnectedUsersRecordOnTheWire)
{
    // The 9 is the data-exchange count; it must be absent from the bytes and read back as 0.
    const EErreurArretMiseEnServiceClientsConnectes e(QStringLiteral("M"), QStringLiteral("T"), true,
                                                      QStringLiteral("Lycée"), TypeDecompteSessions{1, 2, 3, 9, 5, 6});
    const QByteArray octets = EncodeException(e);
    QByteArray attendu = ChaineAdmin("EERREURARRETMISEENSERVICECLIENTSCONNECTES") + ChaineAdmin("M") + ChaineAdmin("T") +
                         QByteArray(1, 1) + ChaineAdmin("Lycée");
    // Each count takes four bytes, low byte first, so 5 gives 05 00 00 00.
    for (const char n : {1, 2, 3, 5, 6}) attendu += QByteArray(1, n) + QByteArray(3, 0);
    EXPECT_EQ(octets.toHex(), attendu.toHex());
    const auto relue = RelireAdmin<EErreurArretMiseEnServiceClientsConnectes>(e);
    EXPECT_EQ(relue->DecompteSessions().NbClientsEchangeData, 0);
    EXPECT_EQ(relue->DecompteSessions().NbServeurs, 6);

    // Removes 1 to 24 bytes from the end. The five counts fill the last 20, so the longest cuts
    // reach into the six bytes of the name; a cut of exactly 20 leaves a whole name and no count.
    for (qsizetype n = octets.size() - 1; n > octets.size() - 25; --n)
        EXPECT_THROW(DecodeException(octets.left(n)), Exception) << n;
    QByteArray negatif = octets;
    // The last byte is the high byte of the final count: 06 00 00 80 has its sign bit set and
    // reads as a negative number.
    negatif[negatif.size() - 1] = char(0x80);
    EXPECT_THROW(DecodeException(negatif), Exception);
    // an unknown class name is refused
    QByteArray inconnue = octets;
    // The replacement has the same length, so the length prefix stays right and only the lookup of
    // the class name can fail.
    inconnue.replace("CLIENTSCONNECTES", "CLIENTSCONNECTEX");
    EXPECT_THROW(DecodeException(inconnue), Exception);
}

TEST(ExceptionsAdministration, TheDataServerBuildsTheStopQuestion)
{
    // Starts with a line break of its own. As each sentence above it also ends with one, a blank
    // line separates them from the question.
    const QString fin = QStringLiteral("\r\nConfirmez-vous l'arrêt de la mise en service ?");
    struct Cas
    {
        TypeDecompteSessions Decompte;
        QString Texte;
    };
    // Counts are in the order users, HTTP servers, web services, data exchange, relays, servers.
    // Two web services still give one sentence, the 4 relays and 4 servers add none, and with
    // nothing connected only the question remains.
    const Cas cas[] = {
        {{0, 0, 2, 0, 0, 0}, QStringLiteral("Le planning est publié par le service web\r\n") + fin},
        {{1, 0, 0, 0, 4, 4}, QStringLiteral("Un utilisateur est connecté au planning\r\n") + fin},
        {{3, 0, 0, 0, 0, 0}, QStringLiteral("3 utilisateurs sont connectés au planning\r\n") + fin},
        {{2, 1, 1, 1, 0, 0},
         QStringLiteral("2 utilisateurs sont connectés au planning\r\nLe planning est publié par MERIDAL.net\r\n"
                        "Le planning est publié par le service web\r\nMERIDAL.Data est connecté\r\n") + fin},
        {{0, 0, 0, 0, 0, 0}, fin},
    };
    for (const Cas& c : cas) {
        // The name goes into the caption only, so the caption is the same for each case whatever
        // the counts.
        const auto e = EErreurArretMiseEnServiceClientsConnectesServeurMD::Construire(QStringLiteral("Collège"), c.Decompte);
        EXPECT_EQ(e.Message(), c.Texte);
        EXPECT_EQ(e.Titre(), QStringLiteral("Arrêt du planning Collège"));
    }
}
