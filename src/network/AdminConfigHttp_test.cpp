/*
 * Exercises the HTTP reservation and certificate binding administration against a store file in a
 * temporary directory, so the system's own configuration is not touched. Each fixture test builds
 * its TAdminConfigHttp on that file, changes it through the public methods, then reads the result
 * back through the listing or lookup methods. Refusals arrive as exceptions, which a helper turns
 * into text to compare with the French messages. The certificate tests must fill the redirected
 * stores before asking for a binding's subject or validity. The SDDL test is pure text conversion
 * and needs no fixture.
 */
#include "network/AdminConfigHttp.h"
#include "network/CertificatsEssai_testsupport.h"
#include "core/Exception.h"
#include "platform/HttpConfigStore.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace EssaiAdminConfigHttp {

class AdminConfigHttp : public ::testing::Test
{
protected:
    // The store folders are redirected before a test opens any of them. MY is created for every
    // test; the one test that needs ROOT creates that folder itself.
    void SetUp() override
    {
        DefinirDossiersMagasinsCertificats(FDossier.filePath(QStringLiteral("utilisateur")), FDossier.filePath(QStringLiteral("machine")));
        QDir().mkpath(FDossier.filePath(QStringLiteral("machine/MY")));
        FFichier = FDossier.filePath(QStringLiteral("http-config.json"));
    }
    // The folder setting is made through a free function and outlives the fixture object, so it is
    // reset here, before FDossier's destructor deletes the directories it names.
    void TearDown() override { DefinirDossiersMagasinsCertificats(QString(), QString()); }

    // Gives the message of the Exception raised by the action, or an empty string when nothing is
    // raised. Tests therefore read an empty result as success. An exception of another type is not
    // caught and fails the test through gtest.
    static QString Message(const std::function<void()>& AAction)
    {
        try {
            AAction();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
    // Builds a binding with just the fields a caller would type. NomMagasin stays empty, which
    // means "MY", the store where the tests put their certificates.
    static TypeLiaisonCertificat Liaison(const QString& AAdresse, const QString& AHote, const TypeEmpreinteSha1& AEmpreinte)
    {
        TypeLiaisonCertificat l;
        l.MasqueReseau = ChaineEnAdresseWinsock(AAdresse.startsWith(u'[') ? AF_INET6 : AF_INET, AAdresse);
        l.Hote = AHote;
        l.Sha1Certificat = AEmpreinte;
        return l;
    }

    QTemporaryDir FDossier;
    QString FFichier;
};

TEST_F(AdminConfigHttp, ReservingAnExistingPrefixOrItsTwinIsRefusedByName)
{
    TAdminConfigHttp config(FFichier);
    EXPECT_FALSE(config.FAccesRefuse);
    EXPECT_FALSE(config.FSansSupportHttpApi);
    EXPECT_TRUE(config.FSupporteSni);
    EXPECT_TRUE(config.FIpV4Actif);
    config.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:8080/planning/"), QStringLiteral("D:(A;;GX;;;BU)")));
    // The missing final slash does not make another prefix: "/planning" collides with
    // "/planning/", and the message quotes the form with the slash.
    EXPECT_EQ(Message([&] { config.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:8080/planning"), {})); }),
              QStringLiteral("Le préfixe d'URL http://+:8080/planning/ est déjà réservé."));
    // The same host, port and path under the other scheme is refused too, with a different message
    // that names both the requested prefix and the one already reserved.
    EXPECT_EQ(Message([&] { config.CreerReservation(TypeReservationUrl::Create(QStringLiteral("https://+:8080/planning/"), {})); }),
              QStringLiteral("Le prefixe d'URL https://+:8080/planning/ ne peut pas être réservé car le préfixe "
                             "http://+:8080/planning/ est déjà réservé."));
    // The lookup ignores case in both the scheme and the path.
    EXPECT_TRUE(config.PrefixeUrlDejaReserve(QStringLiteral("HTTP://+:8080/Planning/")));
    TypeReservationUrl r;
    // The prefix alone is the search key; the lookup fills in the SDDL and the decomposed parts.
    r.PrefixeUrl = QStringLiteral("http://+:8080/planning/");
    ASSERT_TRUE(config.ChercherReservationParPrefixe(r));
    EXPECT_EQ(r.Sddl, QStringLiteral("D:(A;;GX;;;BU)"));
    EXPECT_EQ(r.PrefixeUrlDecompose.PortTcp, 8080);
    config.SupprimerReservation(r);
    EXPECT_FALSE(config.PrefixeUrlDejaReserve(r.PrefixeUrl));
    // Removing a reservation that is gone is an error, not a silent success: code 2 is
    // ERROR_FILE_NOT_FOUND.
    EXPECT_TRUE(Message([&] { config.SupprimerReservation(r); })
                    .startsWith(QStringLiteral("La suppression de la réservation du préfixe d'URL http://+:8080/planning/ a échoué (0x00000002)")));
}

TEST_F(AdminConfigHttp, ReservationsSortInTheOrderOfPrecedence)
{
    QList<TypeReservationUrl> l;
    // The input is shuffled so that each criterion decides at least once: https wins although its
    // host is "*", "+" on port 81 still precedes a named host on port 80, and "/" precedes "/a/"
    // on the same host and port.
    for (const char* p : {"http://*:80/", "http://machine.exemple:80/", "http://+:80/", "http://+:80/a/", "https://*:443/",
                          "http://+:81/"})
        l.append(TypeReservationUrl::Create(QString::fromLatin1(p), {}));
    TAdminConfigHttp::TrierListeReservationsUrl(l);
    QStringList ordre;
    for (const TypeReservationUrl& r : l) ordre << r.PrefixeUrl;
    EXPECT_EQ(ordre, (QStringList{"https://*:443/", "http://+:80/", "http://+:80/a/", "http://+:81/", "http://machine.exemple:80/",
                                  "http://*:80/"}));
}

TEST_F(AdminConfigHttp, BindingsShowTheirHostPortAndCertificate)
{
    TypeCertificatEssai type;
    const RefPtr<ICertificat> certificat = FabriquerCertificatEssai(type, nullptr);
    OuvrirMagasinCertificats(QStringLiteral("MY"), true)->AjouterCertificat(certificat.Get(), QString());
    TypeEmpreinteSha1 absente;
    // Twenty bytes of 0xAB, matching no certificate in the store; the subject column must then
    // show "AB" twenty times after the not-found text.
    absente.Valeur.fill(0xAB);
    TAdminConfigHttp config(FFichier);
    config.CreerLiaisonCertificat(Liaison(QStringLiteral("0.0.0.0:443"), {}, certificat->GetEmpreinteSha1()));
    config.CreerLiaisonCertificat(Liaison(QStringLiteral("10.1.2.3:8443"), {}, absente));
    config.CreerLiaisonCertificat(Liaison(QStringLiteral("[::]:443"), {}, absente));
    // Same address and port as the first binding, but accepted because the host name makes it an
    // SNI binding, kept apart from the bindings by address.
    config.CreerLiaisonCertificat(Liaison(QStringLiteral("0.0.0.0:443"), QStringLiteral("www.exemple.fr"), absente));
    EXPECT_FALSE(Message([&] { config.CreerLiaisonCertificat(Liaison(QStringLiteral("0.0.0.0:443"), {}, absente)); }).isEmpty());
    const QList<TypeLiaisonCertificat> l = config.ListerLiaisonsCertificats();
    ASSERT_EQ(l.size(), 4);
    // the SNI binding first
    EXPECT_EQ(l[0].StrHote, QStringLiteral("www.exemple.fr"));
    EXPECT_EQ(l[1].StrHote, QStringLiteral("Hôte par défaut pour IP v4"));
    EXPECT_EQ(l[1].StrPortTcp, QStringLiteral("443"));
    EXPECT_FALSE(l[1].ObjetCertificat.startsWith(QStringLiteral("Certificat introuvable")));
    EXPECT_EQ(l[2].StrHote, QStringLiteral("Masque réseau IP v4 : 10.1.2.3"));
    EXPECT_EQ(l[2].StrPortTcp, QStringLiteral("8443"));
    EXPECT_EQ(l[2].ObjetCertificat, QStringLiteral("Certificat introuvable ") + QStringLiteral("AB").repeated(20));
    EXPECT_EQ(l[3].StrHote, QStringLiteral("Hôte par défaut pour IP v6"));
    config.SupprimerLiaisonCertificat(l[0]);
    EXPECT_EQ(config.ListerLiaisonsCertificats().size(), 3);
}

TEST_F(AdminConfigHttp, APortIsCheckedOnItsBindingsCertificates)
{
    TypeCertificatEssai valide;
    TypeCertificatEssai perime;
    // Offsets in seconds, 86400 to a day: the validity runs from minus 20 days to minus one day,
    // so it has already ended.
    perime.DebutSecondes = -20 * 86400;
    perime.FinSecondes = -86400;
    // the valid one's chain verifies: its authority is in the machine's roots
    const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    QDir().mkpath(FDossier.filePath(QStringLiteral("machine/ROOT")));
    OuvrirMagasinCertificats(QStringLiteral("ROOT"), true)->AjouterCertificat(autorite.Get(), QString());
    const RefPtr<ICertificat> bon = FabriquerCertificatEssai(valide, autorite.Get());
    const RefPtr<ICertificat> mauvais = FabriquerCertificatEssai(perime, nullptr);
    const RefPtr<IMagasinCertificats> my = OuvrirMagasinCertificats(QStringLiteral("MY"), true);
    my->AjouterCertificat(bon.Get(), QString());
    my->AjouterCertificat(mauvais.Get(), QString());
    TAdminConfigHttp config(FFichier);
    config.CreerLiaisonCertificat(Liaison(QStringLiteral("0.0.0.0:8443"), {}, mauvais->GetEmpreinteSha1()));
    // Only port 8443 is bound at this point, so 9443 gives the message for a port without any
    // binding.
    EXPECT_EQ(Message([&] { config.VerifierLiaisonsCertificatsAveclePort(9443); }),
              QStringLiteral("Aucune liaison avec un certificat n'a été définie pour le port 9443."));
    const QString m = Message([&] { config.VerifierLiaisonsCertificatsAveclePort(8443); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("La liaison pour Hôte par défaut pour IP v4:8443 est invalide : "))) << m.toStdString();
    // The prefix checked above is 63 characters long, so this requires a reason of at least two
    // characters after it without fixing its wording.
    EXPECT_GT(m.size(), 64);
    TypeEmpreinteSha1 absente;
    absente.Valeur.fill(1);
    config.CreerLiaisonCertificat(Liaison(QStringLiteral("0.0.0.0:7443"), {}, absente));
    EXPECT_EQ(Message([&] { config.VerifierLiaisonsCertificatsAveclePort(7443); }),
              QStringLiteral("La liaison pour Hôte par défaut pour IP v4:7443 est invalide : Le certificat est introuvable."));
    config.CreerLiaisonCertificat(Liaison(QStringLiteral("0.0.0.0:6443"), {}, bon->GetEmpreinteSha1()));
    const QString valide6443 = Message([&] { config.VerifierLiaisonsCertificatsAveclePort(6443); });
    EXPECT_TRUE(valide6443.isEmpty()) << valide6443.toStdString();
}

TEST(SddlEnClair, RightsOfAReservationInFrench)
{
    struct Cas
    {
        const char* Sddl;
        const char* Texte;
    };
    // GX reads as listening, GW as delegating, GA as both and GR as reading; 0x20000000 is the
    // numeric form of GX. The owner, group and SACL parts are skipped. No DACL gives "Aucun
    // droit", whereas an empty one, "D:", gives no text. A single unreadable ACE blanks the whole
    // result, even after a good one, so partial rights are not shown as complete.
    const Cas cas[] = {
        {"D:(A;;GX;;;BU)", "BUILTIN\\Utilisateurs peut écouter"},
        {"D:(A;;GA;;;WD)(D;;GW;;;S-1-5-21-1-2-3-1001)", "Tout le monde peut écouter et déléguer\r\nS-1-5-21-1-2-3-1001 ne peut pas déléguer"},
        {"O:BAG:BAD:P(A;;GR;;;SY)S:(AU;SA;GX;;;WD)", "AUTORITE NT\\Système peut lire"},
        {"D:(D;;GA;;;S-1-5-32-544)(D;;GX;;;NS)(D;;GR;;;AU)", "BUILTIN\\Administrateurs ne peut ni écouter, ni déléguer\r\n"
                                                            "AUTORITE NT\\SERVICE RÉSEAU ne peut pas écouter\r\n"
                                                            "AUTORITE NT\\Utilisateurs authentifiés ne peut pas lire"},
        {"D:(A;;0x20000000;;;BU)", "BUILTIN\\Utilisateurs peut écouter"},
        {"O:BA", "Aucun droit"},
        {"", "Aucun droit"},
        {"D:NO_ACCESS_CONTROL", "Droits illimités"},
        {"D:", ""},
        // an ACE of another type, another mask, an unknown account, a malformed text: no text
        {"D:(AU;SA;GX;;;BU)", ""},
        {"D:(A;;GX;;;BU)(AU;SA;GX;;;BU)", ""},
        {"D:(A;;0x1;;;BU)", ""},
        {"D:(A;;GXGR;;;BU)", ""},
        {"D:(A;;GX;;;ZZ)", ""},
        {"D:(A;;GX;;BU)", ""},
        {"D:(A;;GX;;;BU", ""},
        {"D:((A;;GX;;;BU))", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TAdminConfigHttp::SddlEnClair(QString::fromUtf8(c.Sddl), false), QString::fromUtf8(c.Texte)) << c.Sddl;
    EXPECT_EQ(TAdminConfigHttp::SddlEnClair(QStringLiteral("D:(A;;GX;;;BU)"), true),
              QStringLiteral("BUILTIN\\Utilisateurs peut écouter\r\n\r\nSDDL : D:(A;;GX;;;BU)"));
    // The SDDL is appended even when no French text could be made, so the reader still sees the
    // raw rights.
    EXPECT_EQ(TAdminConfigHttp::SddlEnClair(QStringLiteral("D:(AU;SA;GX;;;BU)"), true),
              QStringLiteral("\r\n\r\nSDDL : D:(AU;SA;GX;;;BU)"));
    EXPECT_EQ(TAdminConfigHttp::DroitsEnClair({TypeReservationUrl::Create(QStringLiteral("http://+:80/"), QStringLiteral("D:(A;;GX;;;BU)")),
                                               TypeReservationUrl::Create(QStringLiteral("http://+:81/"), QStringLiteral("D:NO_ACCESS_CONTROL"))},
                                              false),
              (QStringList{QStringLiteral("BUILTIN\\Utilisateurs peut écouter"), QStringLiteral("Droits illimités")}));
}

// A process that cannot write the store is told so and still reads the lists; a file that is not
// the store's is never rewritten.
TEST_F(AdminConfigHttp, AStoreUpToItsBoundIsReadWholeAndALargerOneRefused)
{
    // the bound is 4 MiB; the reservation lies at the end, after the padding
    const QByteArray fin = R"j("reservations":[{"prefix":"http://+:80/a/","sddl":"D:(A;;GX;;;BU)"}],"bindings":[]})j";
    for (const auto& [taille, attendu] : {std::pair{qsizetype(4 << 20), uint32_t(0)}, std::pair{qsizetype((4 << 20) + 1), WinErr::ERROR_INVALID_DATA}}) {
        // One brace, then taille - 1 - fin.size() spaces, then the tail, add up to exactly taille
        // bytes. JSON ignores the spaces, so size is the sole difference between the two cases.
        QByteArray octets = "{" + QByteArray(taille - 1 - fin.size(), ' ') + fin;
        QFile f(FFichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(octets), taille);
        f.close();
        QList<UrlReservationRecord> reservations;
        QList<CertificateBindingRecord> liaisons;
        EXPECT_EQ(HttpConfigStore(FFichier).Load(reservations, liaisons), attendu) << taille;
        // A refused file must leave the list empty; at the bound, finding the last entry proves
        // the read was not cut short.
        EXPECT_EQ(reservations.size(), attendu == 0 ? 1 : 0) << taille;
    }
}

TEST_F(AdminConfigHttp, WithoutTheRightToWriteTheListsStayReadable)
{
    {
        TAdminConfigHttp config(FFichier);
        config.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:80/"), QStringLiteral("D:(A;;GX;;;BU)")));
    }
    // The file stays readable by others because the check may run under another user id.
    QFile::setPermissions(FFichier, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The directory loses its write right too, since a read-only file could otherwise be replaced
    // through it. The execute bits stay, as they are needed to reach the file.
    QFile::setPermissions(FDossier.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    // Returns a bool instead of using EXPECT, because a failure recorded in a forked child would
    // not reach the parent; only the exit status does.
    const auto verifier = [&] {
        TAdminConfigHttp config(FFichier);
        bool ok = config.FAccesRefuse && config.ListerReservationsUrl().size() == 1;
        const QString m = Message([&] { config.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:81/"), {})); });
        ok = ok && m.startsWith(QStringLiteral("La réservation du préfixe d'URL http://+:81/ a échoué (0x00000005)"));
        return ok;
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(verifier());
    } else {
        // root writes anything: the check runs as nobody
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            // The group ids go first: once the user id is dropped, the process no longer has the
            // right to change them. Status 2 separates a failed switch from a failed check, which
            // gives 1.
            if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(2);
            // _exit skips the destructors and exit handlers, so the child does not delete the
            // parent's temporary directory or finish the gtest run.
            _exit(verifier() ? 0 : 1);
        }
        int statut = 0;
        waitpid(enfant, &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    }
    // Gives the owner the write right back, without which the directory could not be emptied at
    // the end.
    QFile::setPermissions(FDossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // a damaged file is never replaced with less
    QFile f(FFichier);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ pas du json");
    f.close();
    TAdminConfigHttp config(FFichier);
    // Constructing on a damaged file does not raise; listing and creating do. An empty list here
    // would hide the damage, and a creation starting from it would overwrite the old content.
    EXPECT_FALSE(Message([&] { config.ListerReservationsUrl(); }).isEmpty());
    EXPECT_FALSE(Message([&] { config.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:82/"), {})); }).isEmpty());
    QFile lu(FFichier);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), QByteArray("{ pas du json"));
}

} // namespace EssaiAdminConfigHttp
