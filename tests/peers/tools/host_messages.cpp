// Writes and reads the host messages of a TCP connection for the peer check that parses them
// with Python's XML libraries. One request per line on standard input, one answer line each:
//   write-client | write-server   a sample message in its format, in hexadecimal
//   read-client <hex> | read-server <hex>   "ok" or "refus", then name=value fields, tab-separated
#include "sessions/types/EnvoiHost.h"
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Sample client message. The texts hold accents and the characters <, > and &, which XML text has
// to escape or encode, and several numbers sit at a limit: 65535 is the highest TCP port and
// 4294967295 the highest unsigned 32-bit value.
TEnvoiHostClient Client()
{
    TEnvoiHostClient c;
    c.SetGenreProduit(TypeProduitVelloriaWorks::PVW_SCRIVO);
    c.SetGenreApplication(TypeGenreApplicationVelloria::GAV_AdminServeurHttp);
    // The numeric version and its text are set separately, so a change to one must be repeated in
    // the next line.
    c.SetVersion({2026, 3, 1, 12});
    c.SetStrVersion(QStringLiteral("2026.3.1.12"));
    c.SetPaysDeDistribution(TypePaysDistribution::SUISSE);
    c.SetVersionWindows(QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    c.SetHost(QStringLiteral("poste-é.lycée.example"));
    c.SetIdPoste(QStringLiteral("poste <12> & co"));
    c.SetOptions(TypeOptionsLancement{TypeOptionLancement::OL_AccesParTokenVOR, TypeOptionLancement::OL_RetablissementConnexion});
    c.SetIdSession(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
    c.SetTailleBufferReception(131072);
    // Negative on purpose of the format check: a reader that takes this size as unsigned would not
    // give -1 back.
    c.SetTailleBufferEmission(-1);
    c.SetAdresseServeurDistant(QStringLiteral("2001:db8::7"));
    c.SetPortServeurDistant(65535);
    c.SetConnexionInterne(false);
    // The u suffix keeps the literal unsigned; read back as a signed 32-bit number it would become
    // -1.
    c.SetProcessId(4294967295u);
    return c;
}

// Sample server message. It differs from the client one in shape as well as values: a version of
// three numbers with a zero in the middle, double quotes in the file name, an empty planning name,
// and a list of two URLs, the second with an & in its query.
TEnvoiHostServeur Serveur()
{
    TEnvoiHostServeur s;
    s.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    s.SetGenreApplication(TypeGenreApplicationVelloria::GAV_Relais);
    s.SetVersion({2026, 0, 9});
    s.SetStrVersion(QStringLiteral("2026.0.9"));
    s.SetNomFichier(QStringLiteral("/srv/bases/Collège \"Les Pins\".mdb"));
    s.SetHost(QStringLiteral("serveur.example"));
    s.SetPortTCP(49300);
    s.SetIdentServeurDonnees(7);
    s.SetNomPlanning(QString());
    s.SetIdentifiantBase(QStringLiteral("{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}"));
    s.SetEstUneBaseClient(false);
    s.SetUrlsEspaces({QStringLiteral("https://a.example/eleve.html"), QStringLiteral("https://a.example/prof.html?x=1&y=2")});
    return s;
}

// Fields common to both message kinds, read through the base class. They come back as one string
// already joined by tabs, which Lire inserts as a single list element; the final join then gives a
// flat row of fields. Values are not escaped, so a tab inside one would shift the fields after it.
QString Champs(const TEnvoiHost& M)
{
    QStringList v;
    v << QStringLiteral("produit=") + NomValeur(M.GenreProduit()) << QStringLiteral("genre=") + NomValeur(M.GenreApplication())
      << QStringLiteral("version=") + M.Version().EnChaine() << QStringLiteral("strversion=") + M.StrVersion()
      << QStringLiteral("pays=") + NomValeur(M.PaysDeDistribution())
      << QStringLiteral("formatpaquet=") + QString::number(M.VersionFormatPaquet())
      << QStringLiteral("systeme=") + M.VersionWindows();
    return v.join(u'\t');
}

// Decodes one message into a fresh object and lists its fields. The result of Deserialiser only
// chooses the first word: the fields follow after "refus" too, and then show what the object held
// when reading stopped. Any kind other than "read-client" takes the server branch.
QString Lire(const QString& AGenre, const QByteArray& AOctets)
{
    if (AGenre == u"read-client") {
        TEnvoiHostClient c;
        // Set before reading, and different from the SUISSE of the sample: if Deserialiser leaves
        // the country alone, the "pays" field shows this value.
        c.SetPaysDeDistribution(TypePaysDistribution::ITALIE);
        const bool ok = c.Deserialiser(AOctets);
        QStringList v{ok ? QStringLiteral("ok") : QStringLiteral("refus"), Champs(c)};
        v << QStringLiteral("host=") + c.Host() << QStringLiteral("idposte=") + c.IdPoste()
          << QStringLiteral("options=") + TexteOptionsLancement(c.Options()) << QStringLiteral("idsession=") + c.IdSession()
          << QStringLiteral("reception=") + QString::number(c.TailleBufferReception())
          << QStringLiteral("emission=") + QString::number(c.TailleBufferEmission())
          << QStringLiteral("adresse=") + c.AdresseServeurDistant()
          << QStringLiteral("port=") + QString::number(c.PortServeurDistant())
          << QStringLiteral("interne=") + (c.ConnexionInterne() ? QStringLiteral("1") : QStringLiteral("0"))
          << QStringLiteral("pid=") + QString::number(c.ProcessId());
        return v.join(u'\t');
    }
    TEnvoiHostServeur s;
    s.SetPaysDeDistribution(TypePaysDistribution::ITALIE);
    // Marker for the list: "avant" in the "urls" field means that reading kept the earlier entries
    // instead of replacing them.
    s.SetUrlsEspaces({QStringLiteral("avant")});
    const bool ok = s.Deserialiser(AOctets);
    QStringList v{ok ? QStringLiteral("ok") : QStringLiteral("refus"), Champs(s)};
    // The URLs are joined by '|' so that the whole list stays one tab-separated field, as in
    // "urls=a|b".
    v << QStringLiteral("fichier=") + s.NomFichier() << QStringLiteral("host=") + s.Host()
      << QStringLiteral("port=") + QString::number(s.PortTCP())
      << QStringLiteral("ident=") + QString::number(s.IdentServeurDonnees()) << QStringLiteral("planning=") + s.NomPlanning()
      << QStringLiteral("base=") + s.IdentifiantBase()
      << QStringLiteral("client=") + (s.EstUneBaseClient() ? QStringLiteral("1") : QStringLiteral("0"))
      << QStringLiteral("urls=") + s.UrlsEspaces().join(u'|');
    return v.join(u'\t');
}

} // namespace

// Answers requests until the input ends. A write request fills b and is answered in hexadecimal;
// for the others b stays empty, and that emptiness is what sends the line to Lire.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    entree.setEncoding(QStringConverter::Utf8);
    // Answers to read requests carry decoded text such as "Collège", not only hexadecimal digits.
    sortie.setEncoding(QStringConverter::Utf8);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        // value() gives an empty string for a part that is absent, so a line without a tab does
        // not index past the list.
        const QStringList l = ligne.split(u'\t');
        QByteArray b;
        if (l.value(0) == u"write-client")
            Client().Serialiser(TypeVersionHostClient::VHC_HostClient, b);
        else if (l.value(0) == u"write-server")
            Serveur().Serialiser(TypeVersionHostServeur::VHS_HostServeur, b);
        if (!b.isEmpty()) {
            sortie << QString::fromLatin1(b.toHex()) << '\n';
        } else {
            sortie << Lire(l.value(0), QByteArray::fromHex(l.value(1).toLatin1())) << '\n';
        }
        // The stream buffers its output; without the flush, a caller that waits for each answer
        // before sending the next request would block.
        sortie.flush();
    }
    return 0;
}
