// Peer-check tool for the user-base stream.
//   ecrire <path>: writes the transfer stream of a base with one golden article in several
//          tables and two data servers with their running state, then the same values as JSON
//          on stdout.
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>

namespace {

// Fills a small user base in memory, writes its stream to a file and describes the city, country,
// family and data servers as JSON, so that another reader of the stream can be compared with known
// values. Each article is prepared as a plain structure and handed to its table's
// CreerAvecControle. The servers need a second pass through their table, because their running
// state is set on the article read back after creation. The JSON is printed only once the file
// could be opened.
int Ecrire(const QString& AChemin)
{
    // The base keeps working with the address of this object, so it is declared first and
    // therefore destroyed last.
    TSecretEssai secret;
    TBaseUTIPersistee<> b(&secret);
    TBaseXiUTI* t = b.T();
    TypeVilleBU ville{};
    ville.Nom = QStringLiteral("Saint-Étienne");
    t->XiVilleBU()->CreerAvecControle(ville);
    TypePaysBU pays{};
    pays.Code = QStringLiteral("FR");
    pays.Nom = QStringLiteral("France");
    pays.Nationalite = QStringLiteral("française");
    t->XiPaysBU()->CreerAvecControle(pays);
    TypeFamilleBU fam{};
    fam.GUID = TGUID::Parse("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    fam.Nom = QStringLiteral("Personnels");
    fam.GenresFamilles = {TypeGenreFamilleBU::GFBU_GroupeUtilisateurs};
    t->XiFamilleBU()->CreerAvecControle(fam);
    const TGUID poste = TGUID::Parse("{11223344-5566-7788-99AA-BBCCDDEEFF00}");
    QJsonArray serveurs;
    int32_t i = 0;
    // The two passes differ on purpose: the first server gets port 49300, ES_EnService and the
    // workstation's GUID, the second 49301, ES_Lance and a default GUID.
    for (const char* nom : {"Collège", "Lycée"}) {
        TypeServeurDonnees s{};
        // Defaults come first so that the assignments below have the last word.
        t->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = TGUID::Creer().ToString();
        s.NomSysteme = QString::fromUtf8(nom);
        s.NomPublie = s.NomSysteme;
        s.FichierBase = QStringLiteral("/bases/") + s.NomSysteme;
        s.ParametresPublication.PortTcpEcoute = uint16_t(49300 + i);
        s.ParametresPublication.AdressesIPLocale = {QStringLiteral("10.0.0.1"), QStringLiteral("::1")};
        s.ParametresPublication.DateDerniereUtilisation = 45000.25;
        const uint32_t n = t->XiServeurDonnees()->CreerAvecControle(s);
        // Reads the article back under the number creation returned, so that the state is added to
        // what the table holds and the JSON reports those same values.
        t->XiServeurDonnees()->TryGetArticle(n, s);
        s.Etat = i == 0 ? TypeEtatServeur::ES_EnService : TypeEtatServeur::ES_Lance;
        s.UtilisePar = i == 0 ? poste : TGUID();
        // The qualified name calls the TCustomXi version directly, bypassing any override in the
        // server table's class.
        t->XiServeurDonnees()->TCustomXi::Modifier(n, &s);
        serveurs.append(QJsonObject{{"ident", int(s.Ident)}, {"guid", s.GUID}, {"nom", s.NomSysteme}, {"fichier", s.FichierBase},
                                    {"port", int(s.ParametresPublication.PortTcpEcoute)}, {"etat", int(s.Etat)},
                                    {"utilisePar", s.UtilisePar.ToString()}});
        ++i;
    }
    TypeUtilisateur u{};
    t->XiUtilisateur()->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Durand");
    u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("durand"));
    t->XiUtilisateur()->CreerAvecControle(u);

    QFile f(AChemin);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(b.Flux());
    const QJsonObject o{{"ville", ville.Nom},
                        {"pays", QJsonArray{pays.Code, pays.Nom, pays.Nationalite}},
                        {"famille", QJsonArray{fam.GUID.ToString(), fam.Nom, 2}},
                        {"serveurs", serveurs}};
    std::cout << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "ecrire") return Ecrire(QString::fromLocal8Bit(argv[2]));
    std::cerr << "usage: profils ecrire <chemin>" << std::endl;
    return 2;
}
