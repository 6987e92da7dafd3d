// The update service's error results, written and re-created by name through the binary
// formatter as they arrive inside the service's exceptions, with their French messages.
#include "application/update/ErreursSvcMaj.h"
#include "serialisation/BinaryFormatter.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// The static_cast is unchecked. It relies on a default-constructed TBinaryFormatter writing to a
// TMemoryStream; with another stream type, reading Bytes() here would be undefined behaviour.
QByteArray Ecrire(IResultat* AResultat)
{
    TBinaryFormatter w;
    // Writer and reader are both given TFSTout::Classe() as the class argument, so Ecrire and
    // Relire have to change together.
    w.SerialiserInterface(AResultat, TFSTout::Classe());
    return static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
}

RefPtr<IResultat> Relire(const QByteArray& AOctets)
{
    // The stream is declared before the formatter that holds its address, so it is destroyed after
    // it.
    TBytesStream flux(AOctets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux, false);
    return r.DeserialiserInterfaceDe<IResultat>(TFSTout::Classe());
}

} // namespace

// Each error goes through Ecrire and Relire and must come back as its own class with the same
// sentence, which shows that the values inside the message survived the trip.
TEST(ErreursSvcMaj, ChaqueClasseRevientParSonNomAvecSonMessage)
{
    // Creer is a factory, so an error is built only when the loop reaches its row. Classe keeps
    // the declared letter case, which the ClassName check needs.
    struct Cas { std::function<TErreur*()> Creer; const char* Classe; QString Message; };
    const Cas cas[] = {
        {[] { return NewObject<TSvcMajErreurVersionInexistante>(QStringLiteral("2027.1")); }, "TSvcMajErreurVersionInexistante",
         QStringLiteral("La version 2027.1 n'est pas disponible.")},
        {[] { return NewObject<TSvcMajErreurTypeMimeNonValide>(QStringLiteral("text/html"), QStringLiteral("<html/>")); },
         "TSvcMajErreurTypeMimeNonValide", QStringLiteral("Le Type Mime n'est pas valide : text/html")},
        {[] { return NewObject<TSvcMajErreurVersionEnCours>(QStringLiteral("2027.2")); }, "TSvcMajErreurVersionEnCours",
         QStringLiteral("La version 2027.2 est déjà en cours de téléchargement.")},
        {[] { return NewObject<TSvcMajErreurConnecWinHttp>(12029); }, "TSvcMajErreurConnecWinHttp",
         QStringLiteral("Connexion internet impossible. Erreur http 12029.")},
        // the drive first, then the megabytes
        {[] { return NewObject<TSvcMajErreurPlaceDisqueInsuffisante>(12, QStringLiteral("C:")); },
         "TSvcMajErreurPlaceDisqueInsuffisante",
         QStringLiteral("Le téléchargement a été annulé. La place disponible sur le lecteur C: est insuffisante (12 Mo restants).")},
        {[] { return NewObject<TSvcMajErreurFichierNonSigne>(QStringLiteral("0x800B0100")); }, "TSvcMajErreurFichierNonSigne",
         QStringLiteral("Le fichier reçu n'est pas correctement signé. Code Erreur : 0x800B0100")},
        {[] { return NewObject<TSvcMajErreurInstallation>(QStringLiteral("console-admin (4242)")); }, "TSvcMajErreurInstallation",
         QStringLiteral("Au moins un processus en exécution empêche le lancement de l'installation. console-admin (4242)")},
        {[] { return NewObject<TSvcMajErreurSignature>(); }, "TSvcMajErreurSignature",
         QStringLiteral("Le service de mise à jour ne peut pas vérifier les signatures numériques des exécutables qu'il "
                        "télécharge sur ce poste. Veuillez effectuer les mises à jour Windows.")},
    };
    for (const Cas& c : cas) {
        const RefPtr<IResultat> erreur(static_cast<IResultat*>(c.Creer()));
        const QByteArray octets = Ecrire(erreur.Get());
        // the class travels by its name (upper case)
        EXPECT_TRUE(octets.contains(QByteArray(c.Classe).toUpper())) << c.Classe;
        const RefPtr<IResultat> relue = Relire(octets);
        // A fatal assertion, because the next lines dereference the result.
        ASSERT_TRUE(relue) << c.Classe;
        // The stream holds the name in upper case, yet ClassName must give the declared spelling,
        // so this proves the real class was found and created.
        EXPECT_EQ(dynamic_cast<TObject*>(relue.Get())->ClassName(), QString::fromLatin1(c.Classe));
        EXPECT_EQ(relue->GetMessage(), c.Message) << c.Classe;
        EXPECT_TRUE(relue->EstErreur());
    }
}

// Compares the signature error with a plain TErreur, both built without arguments, so that only
// the class name may differ between the two streams.
TEST(ErreursSvcMaj, LaSignatureSEcritCommeUneErreurSimple)
{
    const RefPtr<IResultat> signature(static_cast<IResultat*>(NewObject<TSvcMajErreurSignature>()));
    const RefPtr<IResultat> erreur(static_cast<IResultat*>(NewObject<TErreur>()));
    const QByteArray s = Ecrire(signature.Get());
    const QByteArray e = Ecrire(erreur.Get());
    // after each class name, the same bytes: nothing of its own follows the error's
    const auto apresNom = [](const QByteArray& AOctets, const char* ANom) {
        const qsizetype i = AOctets.indexOf(QByteArray(ANom).toUpper());
        EXPECT_GE(i, 0) << ANom;
        // A name that was not found gives an empty array instead of a slice from a meaningless
        // position.
        return i < 0 ? QByteArray() : AOctets.mid(i + qsizetype(qstrlen(ANom)));
    };
    const QByteArray finSignature = apresNom(s, "TSvcMajErreurSignature");
    // Without this check, two empty tails would compare equal below and prove nothing.
    EXPECT_FALSE(finSignature.isEmpty());
    EXPECT_EQ(finSignature, apresNom(e, "TErreur"));
    // The names have 22 and 7 characters, so the streams must differ by exactly 15 bytes. This
    // also covers the bytes before the name, which the tail comparison leaves out.
    EXPECT_EQ(s.size() - e.size(), qsizetype(qstrlen("TSvcMajErreurSignature") - qstrlen("TErreur")));
}

// The error's message quotes the MIME type but not the response body, so the body is checked
// through IErreurTypeMimeNonValide after a round trip.
TEST(ErreursSvcMaj, LeContenuDeLaReponseParSonInterface)
{
    const RefPtr<IResultat> erreur(
        static_cast<IResultat*>(NewObject<TSvcMajErreurTypeMimeNonValide>(QStringLiteral("text/html"), QStringLiteral("<p>proxy</p>"))));
    const RefPtr<IResultat> relue = Relire(Ecrire(erreur.Get()));
    const RefPtr<IErreurTypeMimeNonValide> mime = Interroger<IErreurTypeMimeNonValide>(relue);
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->GetContenuReponse(), QStringLiteral("<p>proxy</p>"));
}
