/*
 * Checks the directory source without any directory server. The filter builder is a static
 * function and is compared with expected strings; addresses and protection settings are driven
 * through ListerObjectClasses, which must raise before any entry is read. Another test has the
 * simulation view build the source from its settings. The last feeds schema definitions straight
 * into a source, and the columns and value texts it then checks depend on that load coming first.
 */
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include "testing/EcouteLocale.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port of the loopback address that nothing listens on.
uint16_t PortFermeLDAP()
{
    uint16_t port = 1;
    // A descriptor of 0 is valid, hence the test on >= 0. Only the port number outlives the call,
    // so the descriptor is closed here rather than left to leak at each use.
    if (const int s = PortLocalRefuse(port); s >= 0) close(s);
    return port;
}

} // namespace

TEST(SourceImportLDAP, FiltreDesClassesEchappe)
{
    struct Cas
    {
        // A QStringList rather than a C string, because one row holds a NUL character, which would
        // end a literal.
        QStringList classes;
        const char* filtre;
        const char* attendu;
    };
    // Class names are escaped but the user's filter is not: "*" as a class becomes \2a, while
    // "uid=a*" keeps its wildcard and only gains parentheses. The (| ) group appears from two
    // classes on, and (& ) when a filter joins them. In the row "a\b", " ", "c" the blank name is
    // dropped, leaving two classes; "\\5cb" there is the escape \5c followed by the letter b.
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
        // These defaults apply to the rows that give only an address and a message: StartTLS,
        // nothing confirmed, base dc=x.
        TypeChiffrementLDAP chiffrement = TypeChiffrementLDAP::StartTLS;
        bool enClairConfirme = false;
        QString racine = QStringLiteral("dc=x");
    };
    // The unencrypted rows share one closed port: unconfirmed, the refusal is about the
    // confirmation, so that check comes before the connection; confirmed, the same address gets as
    // far as the connection error.
    const Cas cas[] = {
        // no address: the root alone is the searched object, an address itself
        {QString(), "doit commencer par LDAP:// ou LDAPS://"},
        {QString(), "Connexion impossible, vérifier les informations saisies.", TypeChiffrementLDAP::StartTLS, false,
         QStringLiteral("LDAP://127.0.0.1:%1/dc=x").arg(port)},
        // without encryption nothing goes out until the administrator agreed
        {QStringLiteral("LDAP://127.0.0.1:%1/").arg(port), "n'a pas été confirmée", TypeChiffrementLDAP::Aucun},
        {QStringLiteral("LDAP://127.0.0.1:%1/").arg(port), "Connexion impossible, vérifier les informations saisies.",
         TypeChiffrementLDAP::Aucun, true},
        {QStringLiteral("LDAP://127.0.0.1:%1/").arg(port), "Connexion impossible, vérifier les informations saisies.",
         TypeChiffrementLDAP::LDAPS},
        {QStringLiteral("http://127.0.0.1/dc=x"), "doit commencer par LDAP:// ou LDAPS://"},
        {QStringLiteral("LDAP://"), "doit commencer par LDAP:// ou LDAPS://"},
        {QStringLiteral("LDAP://hôte mal formé/dc=x"), "doit commencer par LDAP:// ou LDAPS://"},
        {QStringLiteral("LDAP://127.0.0.1:%1/").arg(port), "Connexion impossible, vérifier les informations saisies."},
        {QStringLiteral("ldaps://127.0.0.1:%1").arg(port), "Connexion impossible, vérifier les informations saisies."},
    };
    for (const Cas& c : cas) {
        // A new source for each row, so that no setting or failed connection carries over to the
        // next.
        TSourceImportLDAP source(QStringLiteral("cn=admin"), QStringLiteral("secret"), c.url, c.racine, QString());
        source.SetChiffrement(c.chiffrement);
        source.SetLiaisonEnClairConfirmee(c.enClairConfirme);
        QStringList classes;
        try {
            source.ListerObjectClasses(classes);
            // Reached only when nothing was raised. The failure is not fatal, so the remaining
            // checks and rows still run.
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
    // Fatal, unlike the other checks, since the next lines dereference the pointer.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetOptionsFormat()->TypeFormat(), TypeFormatImportExport::ieFormatString);
    // The number is the row index plus one, so it is already 1 before any row has been read.
    EXPECT_EQ(source->GetNumeroEntreeCourante(), 1);
}

TEST(SourceImportLDAP, SchemaColonnesEtValeurs)
{
    TSourceImportLDAP source(QString(), QString(), QStringLiteral("LDAP://127.0.0.1:1"), QString(), QString());
    const QByteArray s = "1.3.6.1.4.1.1466.115.121.1.";
    // The superior "absente" is defined nowhere and one string is no definition; neither may stop
    // the load. "cn" has no syntax of its own and takes that of "name".
    source.ChargerSchema(
        {"( 2.5.6.0 NAME 'top' ABSTRACT MUST objectClass )",
         "( 2.5.6.6 NAME 'person' SUP top STRUCTURAL MUST ( sn $ cn ) MAY ( description $ vwModifie ) )",
         "( 1.2.3.1 NAME ( 'vwCompte' 'vwAlias' ) SUP ( person $ absente ) MUST uid MAY ( cn $ vwActif $ vwTaille ) )",
         "pas une définition"},
        {"( 2.5.4.41 NAME 'name' SYNTAX " + s + "15 )", "( 2.5.4.3 NAME 'cn' SUP name )",
         "( 1.2.3.2 NAME 'vwModifie' SYNTAX " + s + "24 )", "( 1.2.3.3 NAME 'vwExpire' SYNTAX " + s + "53 )",
         "( 1.2.3.4 NAME 'vwActif' SYNTAX " + s + "7 )", "( 1.2.3.5 NAME 'vwTaille' SYNTAX 1.2.840.113556.1.4.906 )",
         "( 1.2.3.6 NAME 'vwPhoto' SYNTAX " + s + "28 )", "( 1.2.3.7 NAME 'vwModifieSuite' SUP vwModifie )",
         // malformed, once leaked by the schema parser
         "( 2.16.840.1.133730.3.1.3 NAME 'n' SYNTAX 1.3.6.1.'t' SAX1 TYN.2.8401.4 )"});
    // mandatory ones of the class and its superiors first, then the optional ones, each once
    source.ChoisirChampsDesClasses({QStringLiteral("VWALIAS")});
    // The alias finds vwCompte whatever its case. Mandatory: uid, then sn and cn from person, then
    // objectClass from top. Optional: cn is already listed and skipped, then vwActif and vwTaille,
    // then person's description and vwModifie.
    EXPECT_EQ(source.GetListeChamps(), (QStringList{"uid", "sn", "cn", "objectClass", "vwActif", "vwTaille",
                                                    "description", "vwModifie"}));
    // A class asked for by name must exist, whereas an unknown superior is passed over.
    EXPECT_THROW(source.ChoisirChampsDesClasses({QStringLiteral("inconnue")}), EErreurRechercheLDAP);

    // The text depends on the locale, so the expected value is computed, not written out. The
    // check below proves it was really converted, since the later time rows compare with it.
    const QString midi = source.TexteValeurAttribut("20261231120000Z", QStringLiteral("vwModifie"));
    EXPECT_NE(midi, QStringLiteral("20261231120000Z"));
    struct Cas
    {
        const char* valeur;
        const char* attribut;
        QString attendu;
    };
    // 13:00 at +0100 is 12:00 UTC, hence the text of midi. A value that does not parse comes back
    // as received: month 13, a zone with a letter, "12x". A boolean differs: "oui" reads as FAUX.
    // The large integer does not fit in 32 bits and must keep all its digits.
    const Cas cas[] = {
        {"TRUE", "vwActif", QStringLiteral("VRAI")},
        {" true ", "VWACTIF", QStringLiteral("VRAI")},
        {"oui", "vwActif", QStringLiteral("FAUX")},
        {"132537600000000000", "vwTaille", QStringLiteral("132537600000000000")},
        {"12x", "vwTaille", QStringLiteral("12x")},
        {"\xff\xd8", "vwPhoto", QStringLiteral("Chaine d'octets.")},
        {"Marie", "cn;lang-fr", QStringLiteral("Marie")},
        // the same instant in each form and zone; a sub-attribute keeps its superior's syntax
        {"20261231130000+0100", "vwModifie", midi},
        {"202612311200.5Z", "vwModifie", midi},
        {"20261231120000Z", "vwModifieSuite", midi},
        {"261231120000Z", "vwExpire", midi},
        {"20261331120000Z", "vwModifie", QStringLiteral("20261331120000Z")},
        {"2026123112000+01x0", "vwModifie", QStringLiteral("2026123112000+01x0")},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(source.TexteValeurAttribut(c.valeur, QString::fromUtf8(c.attribut)), c.attendu) << c.valeur;
}
