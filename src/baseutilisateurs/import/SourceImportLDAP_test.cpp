#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port of the loopback address that nothing listens on.
uint16_t PortFermeLDAP()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), n) != 0 || getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (s >= 0) close(s);
        return 1;
    }
    close(s);
    return ntohs(a.sin_port);
}

} // namespace

TEST(SourceImportLDAP, FiltreDesClassesEchappe)
{
    struct Cas
    {
        QStringList classes;
        const char* filtre;
        const char* attendu;
    };
    const Cas cas[] = {
        {{}, "", "(objectClass=*)"},
        {{}, "uid=a*", "(uid=a*)"},
        {{"person"}, "", "(objectClass=person)"},
        {{"person", "vwCompte"}, "(ou=eleves)", "(&(|(objectClass=person)(objectClass=vwCompte))(ou=eleves))"},
        {{"*"}, "", "(objectClass=\\2a)"},
        {{"person)(uid=*"}, "", "(objectClass=person\\29\\28uid=\\2a)"},
        {{"a\\b", " ", "c"}, "", "(|(objectClass=a\\5cb)(objectClass=c))"},
        {{QString(QChar(u'\0'))}, "", "(objectClass=\\00)"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TSourceImportLDAP::FiltreDesClasses(c.classes, QString::fromUtf8(c.filtre)), QString::fromUtf8(c.attendu))
            << c.attendu;
}

TEST(SourceImportLDAP, AdressesEtServeursInjoignables)
{
    // a wrong address fails before any connection, a closed port at the connection
    const uint16_t port = PortFermeLDAP();
    struct Cas
    {
        QString url;
        const char* message;
    };
    const Cas cas[] = {
        {QStringLiteral("http://127.0.0.1/dc=x"), "doit commencer par LDAP:// ou LDAPS://"},
        {QStringLiteral("LDAP://"), "doit commencer par LDAP:// ou LDAPS://"},
        {QStringLiteral("LDAP://hôte mal formé/dc=x"), "doit commencer par LDAP:// ou LDAPS://"},
        {QStringLiteral("LDAP://127.0.0.1:%1/").arg(port), "Connexion impossible, vérifier les informations saisies."},
        {QStringLiteral("ldaps://127.0.0.1:%1").arg(port), "Connexion impossible, vérifier les informations saisies."},
    };
    for (const Cas& c : cas) {
        TSourceImportLDAP source(QStringLiteral("cn=admin"), QStringLiteral("secret"), c.url, QStringLiteral("dc=x"), QString());
        QStringList classes;
        try {
            source.ListerObjectClasses(classes);
            ADD_FAILURE() << c.url.toStdString();
        } catch (const EErreurRechercheLDAP& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
        // a source that never connected has no row and reads nothing
        EXPECT_FALSE(source.ProchainTupleImport());
        QStringList entree;
        source.GetEntreeCourante(entree);
        EXPECT_EQ(entree, QStringList());
    }
}

TEST(SourceImportLDAP, SourceCreeeDesReglages)
{
    std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter> vue(NewObject<TViewImportSimulationLDAP>());
    TViewSourceImportLDAP* s = vue->ViewSourceLDAP();
    s->SetURLServeur(QStringLiteral("LDAP://127.0.0.1:1"));
    s->SetClasseObjet({QStringLiteral("person")});
    s->SetFiltre(QStringLiteral("uid=a*"));
    vue->InitSourceImport(true);
    TSourceImportLDAP* source = s->SourceLDAP();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetOptionsFormat()->TypeFormat(), TypeFormatImportExport::ieFormatString);
    EXPECT_EQ(source->GetNumeroEntreeCourante(), 1);
}
