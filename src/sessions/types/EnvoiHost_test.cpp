// The host messages of a TCP connection: what each side writes, the defaults a reader takes for
// what an older or sparser peer leaves out, the formats, and how the announced application
// stands against the console.
#include "sessions/types/EnvoiHost.h"
#include "serialisation/xml/XMLUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using A = TypeGenreApplicationVelloria;

// Every field that has a reader default gets a different value here: 131072 and 32768 against the
// default 65536, false against true for the internal connection, 4242 against 0 for the process. A
// field lost on the way therefore shows up as its default instead of passing unnoticed, and the
// two unequal buffer sizes also reveal a swap.
TEnvoiHostClient ClientExemple()
{
    TEnvoiHostClient c;
    c.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    c.SetGenreApplication(A::GAV_AdminControleur);
    c.SetVersion({2026, 1, 0, 7});
    c.SetStrVersion(QStringLiteral("2026.1.0.7"));
    c.SetPaysDeDistribution(TypePaysDistribution::BELGIQUE);
    c.SetVersionWindows(QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    c.SetHost(QStringLiteral("poste-12.lycee.example"));
    c.SetIdPoste(QStringLiteral("{0B1C2D3E-0000-4000-8000-000000000001}"));
    // Two of the three options are set, so reading back none or all of them would both fail the
    // comparison.
    c.SetOptions(TypeOptionsLancement{TypeOptionLancement::OL_MiseAJour, TypeOptionLancement::OL_RetablissementConnexion});
    c.SetIdSession(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
    c.SetTailleBufferReception(131072);
    c.SetTailleBufferEmission(32768);
    c.SetAdresseServeurDistant(QStringLiteral("192.0.2.7"));
    // The port lies above 32767: held in a signed 16-bit number, 49300 would come back as -16236.
    c.SetPortServeurDistant(49300);
    c.SetConnexionInterne(false);
    c.SetProcessId(4242);
    return c;
}

// The server counterpart of the client sample. The tests build a new one each time they need
// expected values, so nothing a reader does to its own object can alter what it is compared with.
TEnvoiHostServeur ServeurExemple()
{
    TEnvoiHostServeur s;
    s.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    s.SetGenreApplication(A::GAV_ServeurDonnees);
    s.SetVersion({2026, 1, 0, 9});
    s.SetPaysDeDistribution(TypePaysDistribution::FRANCE);
    // The accented letter takes two bytes in UTF-8, so the round trip also covers the encoding of
    // the text.
    s.SetNomFichier(QStringLiteral("/srv/bases/Lycée.mdb"));
    s.SetHost(QStringLiteral("serveur.lycee.example"));
    s.SetPortTCP(49300);
    // This number exceeds 2147483647, the largest signed 32-bit value, and survives only if writer
    // and reader both treat it as unsigned.
    s.SetIdentServeurDonnees(3000000000u);
    s.SetNomPlanning(QStringLiteral("Planning 2026"));
    s.SetIdentifiantBase(QStringLiteral("{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}"));
    s.SetEstUneBaseClient(true);
    // Two addresses are needed to see that the list is written as one UrlEspace element per entry
    // and gathered again in the same order.
    s.SetUrlsEspaces({QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/")});
    return s;
}

// Parses the bytes again and returns the names of the root's direct children in document order.
// Repeated names stay repeated, so a caller can check order and number of occurrences as well as
// presence.
QStringList NomsEnfants(const QByteArray& AOctets)
{
    const TDocumentDOM d = TDocumentDOM::Charger(AOctets);
    QStringList r;
    const TListeNoeudsDOM l = d.DocumentElement().ChildNodes();
    for (int32_t i = 0; i < l.Length(); ++i) r << l.Item(i).NodeName();
    return r;
}

// Wraps a fragment in the XML declaration and the Root element. The declaration has to be there,
// because the reader refuses a document that starts directly with its root, and the bytes are
// UTF-8 to agree with the encoding it announces.
QByteArray Document(const QString& ACorps)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root>") + ACorps + QStringLiteral("</Root>")).toUtf8();
}

} // namespace

TEST(EnvoiHost, EachSideWritesOnlyItsOwnFormat)
{
    QByteArray b;
    const TEnvoiHostClient c = ClientExemple();
    for (TypeVersionHostClient v : {TypeVersionHostClient::VHC_Ancien0, TypeVersionHostClient::VHC_Ancien1,
                                    TypeVersionHostClient::VHC_Ancien2}) {
        // The buffer starts with a byte in it, so finding it empty afterwards proves that
        // Serialiser cleared it for a format it does not write, and did not merely leave it alone.
        b = "x";
        c.Serialiser(v, b);
        EXPECT_TRUE(b.isEmpty()) << Ordinal(v);
    }
    c.Serialiser(TypeVersionHostClient::VHC_HostClient, b);
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << b.left(60).constData();
    // The comparison is exact, order included. NumeroVersion comes four times because the sample
    // version has four numbers, one element each. GenreProcess and VersionFormatPaquet appear
    // although the sample never sets them: the writer supplies both.
    EXPECT_EQ(NomsEnfants(b),
              QStringList({"GenreProduit", "GenreApplication", "GenreProcess", "NumeroVersion", "NumeroVersion",
                           "NumeroVersion", "NumeroVersion", "StrVersion", "PaysDistribution", "VersionFormatPaquet",
                           "VersionWindows", "Host", "IdPoste", "Options", "IdSession", "TailleBufferReception",
                           "TailleBufferEmission", "AdresseDistant", "PortDistant", "ConnexionInterne", "ProcessId"}));

    const TEnvoiHostServeur s = ServeurExemple();
    // The loop covers ordinals 0 to 4, and each must leave the buffer empty. VHS_HostServeur
    // therefore has to keep an ordinal outside that range, or the loop fails.
    for (int v = 0; v < 5; ++v) {
        b = "x";
        s.Serialiser(static_cast<TypeVersionHostServeur>(v), b);
        EXPECT_TRUE(b.isEmpty()) << v;
    }
    s.Serialiser(TypeVersionHostServeur::VHS_HostServeur, b);
    // The first eleven names are skipped and only the server's part from NomFichier onwards is
    // compared. An element added before NomFichier shifts the list and breaks this check, even if
    // the server's own part is unchanged.
    EXPECT_EQ(NomsEnfants(b).mid(11),
              QStringList({"NomFichier", "Host", "PortTcp", "IdentServeurDonnees", "NomPlanning", "IdentifiantBase",
                           "EstUneBaseClient", "UrlEspace", "UrlEspace"}));

    // The format of the reply follows from the format of the request. The numbering of the two
    // sides does not line up: client format 0 is answered with server format 2, and client formats
    // 1 and 2 both with server format 3.
    const struct { TypeVersionHostClient Client; TypeVersionHostServeur Serveur; } reponses[] = {
        {TypeVersionHostClient::VHC_Ancien0, TypeVersionHostServeur::VHS_Ancien2},
        {TypeVersionHostClient::VHC_Ancien1, TypeVersionHostServeur::VHS_Ancien3},
        {TypeVersionHostClient::VHC_Ancien2, TypeVersionHostServeur::VHS_Ancien3},
        {TypeVersionHostClient::VHC_HostClient, TypeVersionHostServeur::VHS_HostServeur},
    };
    for (const auto& r : reponses)
        EXPECT_EQ(TEnvoiHostServeur::GetVersionDepuisClient(r.Client), r.Serveur) << Ordinal(r.Client);
}

TEST(EnvoiHost, WhatOneSideWritesTheOtherReadsBack)
{
    QByteArray b;
    ClientExemple().Serialiser(TypeVersionHostClient::VHC_HostClient, b);
    TEnvoiHostClient c;
    // ASSERT ends the test here on failure, since comparing the fields of a message that was not
    // read would only add noise.
    ASSERT_TRUE(c.Deserialiser(b));
    const TEnvoiHostClient e = ClientExemple();
    EXPECT_EQ(c.VersionDeserialisation(), TypeVersionHostClient::VHC_HostClient);
    EXPECT_EQ(c.GenreProduit(), e.GenreProduit());
    EXPECT_EQ(c.GenreApplication(), e.GenreApplication());
    EXPECT_EQ(c.Version(), e.Version());
    EXPECT_EQ(c.StrVersion(), e.StrVersion());
    EXPECT_EQ(c.PaysDeDistribution(), e.PaysDeDistribution());
    // The sample never sets the packet format, so this value comes from the writer, which
    // announces the constant of the running program.
    EXPECT_EQ(c.VersionFormatPaquet(), VersionFormatPaquetTcp);
    EXPECT_EQ(c.VersionWindows(), e.VersionWindows());
    EXPECT_EQ(c.Host(), e.Host());
    EXPECT_EQ(c.IdPoste(), e.IdPoste());
    EXPECT_EQ(c.Options(), e.Options());
    EXPECT_EQ(c.IdSession(), e.IdSession());
    EXPECT_EQ(c.TailleBufferReception(), 131072);
    EXPECT_EQ(c.TailleBufferEmission(), 32768);
    EXPECT_EQ(c.AdresseServeurDistant(), e.AdresseServeurDistant());
    EXPECT_EQ(c.PortServeurDistant(), 49300);
    EXPECT_FALSE(c.ConnexionInterne());
    EXPECT_EQ(c.ProcessId(), 4242u);

    // The buffer still holds the client's document. Serialiser must replace it and not append to
    // it, as two documents in a row are not well-formed XML and the read below would fail.
    ServeurExemple().Serialiser(TypeVersionHostServeur::VHS_HostServeur, b);
    TEnvoiHostServeur s;
    ASSERT_TRUE(s.Deserialiser(b));
    const TEnvoiHostServeur f = ServeurExemple();
    EXPECT_EQ(s.VersionDeserialisation(), TypeVersionHostServeur::VHS_HostServeur);
    EXPECT_EQ(s.GenreApplication(), A::GAV_ServeurDonnees);
    EXPECT_EQ(s.NomFichier(), f.NomFichier());
    EXPECT_EQ(s.Host(), f.Host());
    EXPECT_EQ(s.PortTCP(), 49300);
    EXPECT_EQ(s.IdentServeurDonnees(), 3000000000u);
    EXPECT_EQ(s.NomPlanning(), f.NomPlanning());
    EXPECT_EQ(s.IdentifiantBase(), f.IdentifiantBase());
    EXPECT_TRUE(s.EstUneBaseClient());
    EXPECT_EQ(s.UrlsEspaces(), f.UrlsEspaces());
}

// A sparse client message: the kind from the process kind, then each default of the reader.
TEST(EnvoiHost, ASparseClientMessageReadsWithTheDefaults)
{
    TEnvoiHostClient c;
    ASSERT_TRUE(c.Deserialiser(Document(QStringLiteral("<GenreProduit>PVW_MD</GenreProduit>"
                                                        "<GenreProcess>GP_AdminClientControleur</GenreProcess>"
                                                        "<Host>poste</Host>"))));
    // GenreApplication is absent, so the kind is deduced from GenreProcess. Several applications
    // share this process kind, among them GAV_AdminRelais, and the deduction settles on
    // GAV_AdminControleur.
    EXPECT_EQ(c.GenreApplication(), A::GAV_AdminControleur);
    EXPECT_TRUE(c.Version().EstVide());
    // A peer that does not announce a packet format is taken to use format 1.
    EXPECT_EQ(c.VersionFormatPaquet(), 1);
    EXPECT_TRUE(c.VersionWindows().isEmpty());
    // With no IdSession element the reader makes up an identifier. QUuid turns malformed text into
    // a null identifier, so this one check covers both presence and form; the next covers the
    // braces.
    EXPECT_FALSE(QUuid(c.IdSession()).isNull()) << qPrintable(c.IdSession());
    EXPECT_TRUE(c.IdSession().startsWith(u'{'));
    TEnvoiHostClient autre;
    ASSERT_TRUE(autre.Deserialiser(Document(QStringLiteral("<GenreProduit>PVW_MD</GenreProduit>"
                                                            "<GenreApplication>GAV_Client</GenreApplication>"
                                                            "<Host>poste</Host>"))));
    EXPECT_NE(autre.IdSession(), c.IdSession());   // a fresh one each time
    // Silence means an internal connection. A peer connecting from outside must say so with an
    // explicit element, as the client sample does.
    EXPECT_TRUE(c.ConnexionInterne());
    EXPECT_EQ(c.TailleBufferReception(), 65536);
    EXPECT_EQ(c.TailleBufferEmission(), 65536);
    EXPECT_EQ(c.ProcessId(), 0u);
    EXPECT_EQ(c.PortServeurDistant(), 0);
    EXPECT_TRUE(c.Options().EstVide());

    // All the required elements are present, but two numbers cannot be used: a port in letters and
    // an identifier below zero. Both read as 0 and the message is still accepted, unlike a version
    // number in letters, which makes the read fail. The -1 must not wrap round to 4294967295.
    TEnvoiHostServeur s;
    EXPECT_TRUE(s.Deserialiser(Document(QStringLiteral(
        "<GenreProduit>PVW_MD</GenreProduit><GenreApplication>GAV_ServeurDonnees</GenreApplication>"
        "<NumeroVersion>1</NumeroVersion><NumeroVersion>2</NumeroVersion><NomFichier>f</NomFichier><Host>h</Host>"
        "<PortTcp>x</PortTcp><IdentServeurDonnees>-1</IdentServeurDonnees><IdentifiantBase>b</IdentifiantBase>"))));
    // The planning name is optional, and its absence is marked by this text, not by an empty
    // string.
    EXPECT_EQ(s.NomPlanning(), QStringLiteral("???"));
    EXPECT_FALSE(s.EstUneBaseClient());
    EXPECT_EQ(s.PortTCP(), 0);
    EXPECT_EQ(s.IdentServeurDonnees(), 0u);
    EXPECT_EQ(s.Version(), TypeVersion({1, 2}));
}

// What the reader refuses: it says so, reads the rest, and keeps what it could not read.
TEST(EnvoiHost, MissingOrUnreadableElementsAreRefused)
{
    // Each row spoils one thing in a message that would otherwise be accepted: the first three
    // leave out a required element, the last two give an unreadable value to an optional one. The
    // second column only labels a failure.
    const struct { const char* Corps; const char* Pourquoi; } clients[] = {
        {"<GenreApplication>GAV_Client</GenreApplication><Host>h</Host>", "no product"},
        {"<GenreProduit>PVW_MD</GenreProduit><Host>h</Host>", "no kind"},
        {"<GenreProduit>PVW_MD</GenreProduit><GenreApplication>GAV_Client</GenreApplication>", "no host"},
        {"<GenreProduit>PVW_MD</GenreProduit><GenreApplication>GAV_Client</GenreApplication><Host>h</Host>"
         "<NumeroVersion>1</NumeroVersion><NumeroVersion>deux</NumeroVersion>", "a version number in letters"},
        {"<GenreProduit>PVW_MD</GenreProduit><GenreApplication>GAV_Client</GenreApplication><Host>h</Host>"
         "<PaysDistribution>ATLANTIDE</PaysDistribution>", "a country of no distribution"},
    };
    for (const auto& c : clients) {
        TEnvoiHostClient m;
        EXPECT_FALSE(m.Deserialiser(Document(QString::fromUtf8(c.Corps)))) << c.Pourquoi;
    }
    // The unreadable number sits between two good ones. Dropping it would give 1.3 and stopping at
    // it would give 1, so the expected 1.0.3 shows that it keeps its position and that reading
    // goes on after it.
    TEnvoiHostClient m;
    EXPECT_FALSE(m.Deserialiser(Document(QStringLiteral("<GenreProduit>PVW_MD</GenreProduit><GenreApplication>GAV_Client"
                                                         "</GenreApplication><Host>h</Host><NumeroVersion>1</NumeroVersion>"
                                                         "<NumeroVersion>x</NumeroVersion><NumeroVersion>3</NumeroVersion>"))));
    EXPECT_EQ(m.Version(), TypeVersion({1, 0, 3}));   // the unreadable number is 0, the others read

    TEnvoiHostServeur s;
    // The port is set to a non-zero value beforehand to tell a field left alone from one reset to
    // 0. An absent PortTcp leaves 7 in place, whereas a PortTcp present but unreadable gives 0.
    s.SetPortTCP(7);
    EXPECT_FALSE(s.Deserialiser(Document(QStringLiteral("<GenreProduit>PVW_MD</GenreProduit><GenreApplication>"
                                                        "GAV_ServeurDonnees</GenreApplication><Host>h</Host>"))));
    EXPECT_EQ(s.PortTCP(), 7);   // a required element missing leaves its field
    EXPECT_EQ(s.Host(), QStringLiteral("h"));

    // an unknown name keeps no valid value: no product, an undefined kind
    TEnvoiHostClient inconnu;
    // The read succeeds even though neither name is known, so a newer peer can announce a product
    // or kind this program has never heard of. An unknown country, by contrast, makes the read
    // fail.
    EXPECT_TRUE(inconnu.Deserialiser(Document(QStringLiteral("<GenreProduit>PVW_FUTUR</GenreProduit><GenreApplication>"
                                                             "GAV_Futur</GenreApplication><Host>h</Host>"))));
    EXPECT_EQ(inconnu.GenreProduit(), TypeProduitVelloriaWorks::PVW_NONASSIGNE);
    EXPECT_EQ(inconnu.GenreApplication(), A::GAV_Indefini);
}

TEST(EnvoiHost, OnlyAnXmlDocumentWithinTheSizeLimitIsRead)
{
    TEnvoiHostServeur modele = ServeurExemple();
    QByteArray valide;
    modele.Serialiser(TypeVersionHostServeur::VHS_HostServeur, valide);
    const QByteArray entite =
        "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY e \"x\">]><Root><GenreProduit>&e;</GenreProduit></Root>";
    const QByteArray externe = "<?xml version=\"1.0\"?><!DOCTYPE Root SYSTEM \"http://192.0.2.1/h.dtd\"><Root/>";
    QByteArray grand = valide;
    // The comment goes in right after the six characters of the root tag. Its body alone is as
    // long as the limit, so the document is certain to exceed it while staying well formed: only
    // its size differs from the valid one.
    grand.insert(grand.indexOf("<Root>") + 6, "<!--" + QByteArray(MaxOctetsEnvoiHost, 'c') + "-->");
    const struct { QByteArray Octets; const char* Pourquoi; } refus[] = {
        {"<?", "exactly two bytes"},
        {"", "nothing"},
        {"<Root/>", "no declaration"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><Root/>", "a byte-order mark first"},
        {"<?xml version=\"1.0\"?><Root><GenreProduit>", "not well formed"},
        {entite, "a document type with an entity"},
        {externe, "an outside document type"},
        {grand, "over the size limit"},
    };
    for (const auto& r : refus) {
        // The object is filled before the read, so the host name tells whether a refused document
        // touched it. These documents are turned down as a whole, unlike one that merely lacks
        // elements, whose other fields are still read.
        TEnvoiHostServeur s = ServeurExemple();
        EXPECT_FALSE(s.Deserialiser(r.Octets)) << r.Pourquoi;
        EXPECT_EQ(s.Host(), modele.Host()) << r.Pourquoi;
    }
    // The unaltered document passes, which shows that the oversized one above was refused for its
    // padding and not for its content.
    TEnvoiHostServeur s;
    EXPECT_TRUE(s.Deserialiser(valide));
}

TEST(EnvoiHost, LaunchOptionsText)
{
    using O = TypeOptionLancement;
    // No option at all is written as a single semicolon, not as an empty text. With options, each
    // code has a semicolon on both sides, and the order of the codes is fixed.
    EXPECT_EQ(TexteOptionsLancement({}), QStringLiteral(";"));
    EXPECT_EQ(TexteOptionsLancement(TypeOptionsLancement::Tous()), QStringLiteral(";MAJ;VOR;RCNX;"));
    // A code counts only in capitals and between two semicolons, so a bare MAJ or a lower-case one
    // yields no option and no error. Order does not matter on reading: VOR before MAJ gives the
    // same set as the reverse.
    const struct { const char* Texte; TypeOptionsLancement Options; } lectures[] = {
        {";RCNX;", TypeOptionsLancement{O::OL_RetablissementConnexion}},
        {"MAJ", {}},
        {";maj;", {}},
        {"", {}},
        {";VOR;MAJ;", TypeOptionsLancement{O::OL_MiseAJour, O::OL_AccesParTokenVOR}},
    };
    for (const auto& l : lectures) EXPECT_EQ(OptionsLancementDepuisTexte(QString::fromLatin1(l.Texte)), l.Options) << l.Texte;
}

TEST(EnvoiHost, ProcessKindsBothWays)
{
    using P = TypeGenreProcess;
    // Several applications share one process kind, and those without a kind of their own, such as
    // GAV_Monoposte, become GP_Inconnu. The way back therefore cannot restore every application,
    // which the two checks after the loop pin down.
    const struct { A Application; P Process; } aller[] = {
        {A::GAV_Client, P::GP_Client}, {A::GAV_ServeurDonnees, P::GP_Serveur}, {A::GAV_Relais, P::GP_Relais},
        {A::GAV_ServeurHttp, P::GP_ServeurHttp}, {A::GAV_Controleur, P::GP_Controleur},
        {A::GAV_ServiceWeb, P::GP_ServiceWeb}, {A::GAV_AdminRelais, P::GP_AdminClientControleur},
        {A::GAV_AdminClientEchangeData, P::GP_AdminClientControleur},
        {A::GAV_ClientEchangeData, P::GP_ClientEchangeData}, {A::GAV_Monoposte, P::GP_Inconnu},
        {A::GAV_Surveillant, P::GP_Inconnu},
    };
    for (const auto& a : aller) EXPECT_EQ(GenreProcessDeApplication(a.Application), a.Process) << NomValeur(a.Application).toStdString();
    EXPECT_EQ(GenreApplicationDeProcess(P::GP_AdminClientControleur), A::GAV_AdminControleur);
    EXPECT_EQ(GenreApplicationDeProcess(P::GP_Inconnu), A::GAV_Indefini);
}

// --- compatibility of the announced application ---

namespace {

// One row of the verdict table: the arguments of the evaluation, the state of the announcing
// message, and the verdict and cause expected from them.
struct CasCompatibilite
{
    const char* Nom;
    // The version on the evaluating side, passed as an argument; the next one is put in the
    // message. The direction matters: an announced version that is newer leads to an update
    // verdict, an older one to a plain compatible or incompatible verdict.
    TypeVersion Console;
    TypeVersion Annonce;
    int32_t Numeros;
    int32_t Sup;
    int32_t Inf;
    TypeProduitVelloriaWorks Produit;
    A Genre;
    // A mask with one bit per product, at the position of its ordinal. The next field does the
    // same for application kinds, so an ordinal of 32 or more has no bit in either.
    uint32_t Produits;
    uint32_t Genres;
    TypeCompatibiliteApplications Attendu;
    TypeCauseIncompatibiliteApplication Cause;
};

} // namespace

TEST(EnvoiHost, CompatibilityVerdicts)
{
    using C = TypeCompatibiliteApplications;
    using Cause = TypeCauseIncompatibiliteApplication;
    const auto MD = TypeProduitVelloriaWorks::PVW_MD;
    const uint32_t produits = 1u << Ordinal(MD);
    // Every kind that has a bit is accepted. The last two rows show what is still refused under
    // this mask: a client, and a kind whose ordinal lies beyond the 32 bits.
    const uint32_t genres = 0xFFFFFFFFu;
    const CasCompatibilite cas[] = {
        {"same version", {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0, 0, MD, A::GAV_ServeurDonnees, produits, genres,
         C::CA_MiseAJourInutile, Cause::CIA_AucuneIncompatibilite},
        {"newer, no tolerance", {1, 2, 3, 4}, {1, 2, 3, 6}, 4, 0, 0, MD, A::GAV_ServeurDonnees, produits, genres,
         C::CA_MiseAJourObligatoire, Cause::CIA_VersionsIncompatibles},
        {"newer within 2", {1, 2, 3, 4}, {1, 2, 3, 6}, 4, 2, 0, MD, A::GAV_ServeurDonnees, produits, genres,
         C::CA_MiseAJourPossible, Cause::CIA_AucuneIncompatibilite},
        {"newer beyond 1", {1, 2, 3, 4}, {1, 2, 3, 6}, 4, 1, 0, MD, A::GAV_ServeurDonnees, produits, genres,
         C::CA_MiseAJourObligatoire, Cause::CIA_VersionsIncompatibles},
        {"older within 2", {1, 2, 3, 6}, {1, 2, 3, 4}, 4, 0, 2, MD, A::GAV_Relais, produits, genres,
         C::CA_VersionsCompatibles, Cause::CIA_AucuneIncompatibilite},
        {"older, only the upper tolerance", {1, 2, 3, 6}, {1, 2, 3, 4}, 4, 5, 0, MD, A::GAV_Relais, produits, genres,
         C::CA_VersionsIncompatibles, Cause::CIA_VersionsIncompatibles},
        {"three numbers agree", {1, 2, 3, 4}, {1, 2, 3, 9}, 3, 0, 0, MD, A::GAV_Controleur, produits, genres,
         C::CA_MiseAJourPossible, Cause::CIA_AucuneIncompatibilite},
        {"another year", {1, 2}, {1, 3}, 4, 0, 0, MD, A::GAV_ServeurDonnees, produits, genres,
         C::CA_InstallationMillesimeObligatoire, Cause::CIA_VersionsIncompatibles},
        {"short announced version read as padded", {1, 2, 3, 1}, {1, 2, 3}, 4, 0, 2, MD, A::GAV_ServeurDonnees,
         produits, genres, C::CA_VersionsCompatibles, Cause::CIA_AucuneIncompatibilite},
        {"short console version read as padded", {1, 2, 3}, {1, 2, 3, 2}, 4, 2, 0, MD, A::GAV_ServeurDonnees,
         produits, genres, C::CA_MiseAJourPossible, Cause::CIA_AucuneIncompatibilite},
        {"product and kind refused at once", {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0, 0, TypeProduitVelloriaWorks::PVW_OKT,
         A::GAV_ServeurDonnees, produits, 0, C::CA_ApplicationsIncompatibles, Cause::CIA_ProduitsIncompatibles},
        {"kind refused", {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0, 0, MD, A::GAV_Relais, produits,
         1u << Ordinal(A::GAV_ServeurDonnees), C::CA_ApplicationsIncompatibles, Cause::CIA_ApplicationsIncompatibles},
        {"a client whatever the accepted kinds", {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0, 0, MD, A::GAV_Client, produits,
         genres, C::CA_ApplicationsIncompatibles, Cause::CIA_ApplicationsIncompatibles},
        {"a kind beyond the mask", {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0, 0, MD, A::GAV_AdminControleur, produits, genres,
         C::CA_ApplicationsIncompatibles, Cause::CIA_ApplicationsIncompatibles},
    };
    for (const CasCompatibilite& c : cas) {
        TEnvoiHostServeur h;
        h.SetVersion(c.Annonce);
        h.SetGenreProduit(c.Produit);
        h.SetGenreApplication(c.Genre);
        // Both sides have the same country, so the distribution can never be the reason for a
        // verdict in this table.
        h.SetPaysDeDistribution(TypePaysDistribution::FRANCE);
        // The cause is reset for each row. A row that expects an incompatibility thus proves that
        // the evaluation wrote it, and no value carries over from the row before.
        Cause cause = Cause::CIA_AucuneIncompatibilite;
        EXPECT_EQ(h.EvaluerCompatibiliteAvec(c.Console, TypePaysDistribution::FRANCE, true, c.Numeros, c.Sup, c.Inf,
                                             c.Produits, c.Genres, cause),
                  c.Attendu)
            << c.Nom;
        EXPECT_EQ(cause, c.Cause) << c.Nom;
    }
}

TEST(EnvoiHost, ProductOrdinalAbove31AndDistribution)
{
    using Cause = TypeCauseIncompatibiliteApplication;
    // a product byte above 31 arrives only through a value out of the enumeration's numbering
    // of today; the test reads one through the reader, which then keeps no product
    TEnvoiHostServeur h;
    h.SetVersion({1, 2, 3, 4});
    h.SetGenreApplication(A::GAV_ServeurDonnees);
    // The cast puts ordinal 40 straight into the message. The mask has all 32 bits set, and 40
    // modulo 32 is 8, so a shift that wrapped round would find a set bit and accept the product.
    // It must be refused for having no bit of its own.
    h.SetGenreProduit(static_cast<TypeProduitVelloriaWorks>(40));
    Cause cause = Cause::CIA_AucuneIncompatibilite;
    EXPECT_EQ(h.EvaluerCompatibiliteAvec({1, 2, 3, 4}, TypePaysDistribution::FRANCE, true, 4, 0, 0, 0xFFFFFFFFu,
                                         0xFFFFFFFFu, cause),
              TypeCompatibiliteApplications::CA_ApplicationsIncompatibles);
    EXPECT_EQ(cause, Cause::CIA_ProduitsIncompatibles);

    h.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    // The product is valid again and the versions are equal, so the country is the only difference
    // left to explain the verdict.
    h.SetPaysDeDistribution(TypePaysDistribution::BELGIQUE);
    cause = Cause::CIA_AucuneIncompatibilite;
    EXPECT_EQ(h.EvaluerCompatibiliteAvec({1, 2, 3, 4}, TypePaysDistribution::FRANCE, true, 4, 0, 0, 0xFFFFFFFFu,
                                         0xFFFFFFFFu, cause),
              TypeCompatibiliteApplications::CA_ApplicationsIncompatibles);
    EXPECT_EQ(cause, Cause::CIA_DistributionsIncompatibles);
    cause = Cause::CIA_AucuneIncompatibilite;
    // The same two countries with the third argument false: the distribution is no longer
    // compared, and equal versions give the usual verdict.
    EXPECT_EQ(h.EvaluerCompatibiliteAvec({1, 2, 3, 4}, TypePaysDistribution::FRANCE, false, 4, 0, 0, 0xFFFFFFFFu,
                                         0xFFFFFFFFu, cause),
              TypeCompatibiliteApplications::CA_MiseAJourInutile);
}

TEST(EnvoiHost, SystemNameFromOsRelease)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The value may stand in double quotes, in single quotes or bare, and the quotes are removed.
    // The first case puts NAME ahead of PRETTY_NAME to check that the shorter key is not taken for
    // it; without PRETTY_NAME the result is empty.
    const struct { const char* Contenu; const char* Attendu; } cas[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Système à moi'\n", "Système à moi"},
        {"PRETTY_NAME=Nu\n", "Nu"},
        {"NAME=Sans\n", ""},
    };
    int n = 0;
    for (const auto& c : cas) {
        const QString chemin = dossier.filePath(QString::number(n++));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.Contenu);
        // Closing flushes what QFile still buffers; without it the function could open a file that
        // is still empty.
        f.close();
        EXPECT_EQ(VersionSystemeDepuis(chemin), QString::fromUtf8(c.Attendu)) << c.Contenu;
    }
    // A file that does not exist gives an empty name, the same result as a file without the key.
    EXPECT_TRUE(VersionSystemeDepuis(dossier.filePath(QStringLiteral("absent"))).isEmpty());

    // the console's own client message: this process, a new session, this machine
    TEnvoiHostClient c;
    // The RefPtr keeps the information object alive while the message is filled from the bare
    // pointer it hands out.
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, A::GAV_AdminControleur, TypeVersion{2026, 1, 0, 3},
        TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    c.RemplirPourConsole(info.Get());
    EXPECT_EQ(c.GenreApplication(), A::GAV_AdminControleur);
    // The text form is derived from the four numbers of the version given above, joined with dots.
    EXPECT_EQ(c.StrVersion(), QStringLiteral("2026.1.0.3"));
    EXPECT_EQ(c.ProcessId(), uint32_t(QCoreApplication::applicationPid()));
    EXPECT_FALSE(c.Host().isEmpty());
    EXPECT_FALSE(QUuid(c.IdSession()).isNull());
    EXPECT_EQ(c.TailleBufferReception(), 65536);
}
