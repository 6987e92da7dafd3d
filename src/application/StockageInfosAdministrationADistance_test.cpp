// The remote-administration section as a server reads it back from the saved file: its elements
// in order, the optional TCP part, the blocks IPv4 first, and one section however often written.
#include "application/StockageInfosAdministrationADistance.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "platform/NamedLock.h"
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

TypePlageIpv4 V4(const char* ADebut, const char* AFin)
{
    TypePlageIpv4 p;
    TryChaineEnAdresseIpv4(QString::fromLatin1(ADebut), p.Debut);
    TryChaineEnAdresseIpv4(QString::fromLatin1(AFin), p.Fin);
    return p;
}

TypePlageIpv6 V6(const char* ADebut, const char* AFin)
{
    TypePlageIpv6 p;
    TryChaineEnAdresseIpv6(QString::fromLatin1(ADebut), p.Debut);
    TryChaineEnAdresseIpv6(QString::fromLatin1(AFin), p.Fin);
    return p;
}

// Every section's children, "name=text", as a reader of the saved file sees them.
QList<QStringList> Sections(const QString& AFichier)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader r(&f);
    QList<QStringList> sections;
    int profondeur = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profondeur;
            if (profondeur == 2 && r.name() == QLatin1String(TStockageInfosAdministrationADistance::NomNoeud)) {
                sections.append(QStringList{QStringLiteral("VERSION=") + r.attributes().value(QStringLiteral("VERSION")).toString()});
            } else if (profondeur == 3 && !sections.isEmpty()) {
                const QString nom = r.name().toString();
                sections.last() << nom + u'=' + r.readElementText();
                --profondeur;
            }
        } else if (r.isEndElement()) {
            --profondeur;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return sections;
}

} // namespace

TEST(StockageInfosAdministrationADistance, WritesTheSectionAServerReads)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    SetLockFolder(dossier.path() + QStringLiteral("/verrous"));
    TypePlagesIp plages;
    // given IPv6 first: the file still lists IPv4 first
    AjouterPlageIpv6(plages.PlagesIpv6, V6("2001:db8::", "2001:db8::ff"));
    AjouterPlageIpv4(plages.PlagesIpv4, V4("10.0.0.0", "10.0.0.255"));
    AjouterPlageIpv4(plages.PlagesIpv4, V4("192.168.1.1", "192.168.1.2"));
    struct Cas
    {
        const char* nom;
        bool tcp;
        TypePlagesIp plages;
        int fois;
        QStringList attendu;
    };
    const Cas cas[] = {
        {"tcp off: no TCP element, not even a port 0", false, plages, 1,
         {"VERSION=1", "NOM=Lycée Nord", "DESCRIPTIF=Salle B", "ADRESSESAUTORISEES=10.0.0.0/24",
          "ADRESSESAUTORISEES=192.168.1.1/32", "ADRESSESAUTORISEES=192.168.1.2/32", "ADRESSESAUTORISEES=2001:db8::/120"}},
        {"tcp on, nobody allowed", true, {}, 1,
         {"VERSION=1", "NOM=Lycée Nord", "DESCRIPTIF=Salle B", "TCPACTIF=true", "ADRESSEECOUTE=0.0.0.0", "PORTTCP=8291"}},
        {"written twice: the first replaced", true, plages, 2,
         {"VERSION=1", "NOM=Lycée Nord", "DESCRIPTIF=Salle B", "TCPACTIF=true", "ADRESSEECOUTE=0.0.0.0", "PORTTCP=8291",
          "ADRESSESAUTORISEES=10.0.0.0/24", "ADRESSESAUTORISEES=192.168.1.1/32", "ADRESSESAUTORISEES=192.168.1.2/32",
          "ADRESSESAUTORISEES=2001:db8::/120"}},
    };
    int i = 0;
    for (const Cas& c : cas) {
        const QString fichier = dossier.filePath(QStringLiteral("serveur%1.xml").arg(i++));
        const RefPtr<TPersistanceParametresApplicatif> p =
            TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("24.0.3"));
        for (int n = 0; n < c.fois; ++n)
            TStockageInfosAdministrationADistance::Ecrire(p.Get(), QStringLiteral("Lycée Nord"), QStringLiteral("Salle B"),
                                                          c.tcp, QStringLiteral("0.0.0.0"), 8291, c.plages);
        p->Enregistrer();
        const QList<QStringList> sections = Sections(fichier);
        ASSERT_EQ(sections.size(), 1) << c.nom;
        EXPECT_EQ(sections.first(), c.attendu) << c.nom;
    }
    SetLockFolder(QString());
}
