#include "sessions_publication_essai.h"

#include "baseutilisateurs/BaseXiUTI.h"

#include <QFile>

#include <algorithm>
#include <random>

namespace {

TGUID GuidSessionEssai(uint32_t N)
{
    return TGUID(N, 0x4A37, 0x4E11, 0x80, 0, 0, 0, 0, 0, 0, 0x07);
}

TAffUtilisateurConnecteDynArray SessionsInitiales()
{
    struct Ligne
    {
        uint32_t Id;
        const char* Poste;
        const char* Nom;
        uint8_t Mode;
        TypeGenreApplicationVelloria Genre;
        uint32_t Relais;   // the relay's session, 0 for a direct one
        TypeStatutConnexion Statut;
    };
    using G = TypeGenreApplicationVelloria;
    using S = TypeStatutConnexion;
    const Ligne lignes[] = {
        {1, "PC-SALLE12", "Martin Paul", 1, G::GAV_Client, 0, S::AutoriseModif},
        {2, "PC-CDI", "Durand Anne", 1, G::GAV_Client, 0, S::AutoriseConsult},
        {3, "PC-VS01", "Petit Léa", 2, G::GAV_Client, 0, S::DemandeModif},
        {4, "RELAIS-ANNEXE", "", 0, G::GAV_Relais, 4, S::AutoriseModif},
        {5, "PC-ANNEXE1:1", "Bernard Luc", 0, G::GAV_Client, 4, S::AutoriseModif},
        {6, "PC-ANNEXE2", "Moreau Jean", 1, G::GAV_Client, 4, S::AutoriseModif},
        {7, "SRV-WEB", "", 0, G::GAV_ServiceWeb, 0, S::AutoriseModif},
    };
    TAffUtilisateurConnecteDynArray r;
    for (const Ligne& l : lignes) {
        TypeAffUtilisateurConnecte s;
        s.IdSession = GuidSessionEssai(l.Id);
        s.Poste = QString::fromUtf8(l.Poste);
        s.StrIdentite = QString::fromUtf8(l.Nom);
        s.GenreUtilisateur = l.Mode;
        s.GenreClient = l.Genre;
        s.Statut = uint8_t(l.Statut);
        s.ConnexionDirecte = l.Relais == 0 || l.Relais == l.Id;
        s.IdentifiantPasserelle = l.Relais ? GuidSessionEssai(1000 + l.Relais) : TGUID();
        s.Produit = TypeProduitVelloriaWorks::PVW_MD;
        s.StrBase = QStringLiteral("Lycée Victor Hugo");
        s.GenreBaseDemandee = uint8_t(TypeGenreBaseDemandee::GBD_BasePubliee);
        // connected an hour and a quarter ago, the first one two days earlier
        s.HeureConnexion = MaintenantLocal() - (l.Id == 1 ? 2.0 : 0.0) - 1.25 / 24;
        s.StrVersion = QStringLiteral("MERIDAL 2024.1.0.0-64");
        r << s;
    }
    return r;
}

TAffUtilisateurConnecteDynArray& Sessions()
{
    static TAffUtilisateurConnecteDynArray s = SessionsInitiales();
    return s;
}

} // namespace

bool TServiceInfosServeurEssai::LireOption(const QString& AOption)
{
    if (AOption == QLatin1String("sessions")) return AvecSessions = true;
    if (AOption == QLatin1String("publication")) return AvecPublication = true;
    return false;
}

void TServiceInfosServeurEssai::GetInfosClientsConnectes(TypeFiltresAffSession AFiltres, TSortie<bool> AServeurModeExclusif,
                                                         TSortie<TAffUtilisateurConnecteDynArray> ATableau)
{
    inherited::GetInfosClientsConnectes(AFiltres, AServeurModeExclusif, ATableau);
    if (!AvecSessions || ScriptServeurEssai().Valeur(QStringLiteral("IServiceInfosServeur"),
                                                     QStringLiteral("GetInfosClientsConnectes"), QStringLiteral("ATableau")))
        return;
    // another order at each question, as a real server's list changes
    static std::mt19937 alea(2024);
    TAffUtilisateurConnecteDynArray l = Sessions();
    std::shuffle(l.begin(), l.end(), alea);
    ATableau = l;
}

void TServiceInfosServeurEssai::DeconnecterClientConnecte(const TypeIdSession& AIdSession, TypeModeDeconnexionApplicatif AMode)
{
    inherited::DeconnecterClientConnecte(AIdSession, AMode);
    Sessions().removeIf([&](const TypeAffUtilisateurConnecte& s) { return s.IdSession == AIdSession; });
}

void PreparerPublicationEssai(TBaseXiUTI* ABase, uint32_t AIdentServeurDonnees)
{
    if (!ABase) return;
    TypeServeurDonnees s{};
    ABase->XiServeurDonnees()->ValeursParDefaut(s);
    // the identifier the publication announces, taken as it is
    s.Ident = AIdentServeurDonnees;
    s.GUID = QStringLiteral("{6A1C3F52-8B0E-4D27-9A44-2F3B5C7D9E10}");
    s.NomSysteme = QStringLiteral("SRV-PLANNING");
    s.NomPublie = QStringLiteral("Lycée Victor Hugo");
    s.ParametresPublication.AdressesIPLocale = {QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")};
    s.ParametresPublication.AdresseIPEcoute = QStringLiteral("192.168.1.20");
    s.ParametresPublication.PortTcpEcoute = 49300;
    s.ParametresPublication.NomMachineLocal = QStringLiteral("SRV-PLANNING");
    s.ParametresPublication.AdressePublique = QStringLiteral("planning.lycee-hugo.fr");
    s.ParametresPublication.PortTcpPublic = 443;
    ABase->XiServeurDonnees()->Creer(s);
}

void TServiceServeurDonneesPublicationEssai::Modifier(uint32_t ANumero, const std::function<void(TypeServeurDonnees&)>& AChangement)
{
    TypeServeurDonnees s;
    if (!Base || !Base->XiServeurDonnees()->TryGetArticle(ANumero, s)) return;
    AChangement(s);
    Base->XiServeurDonnees()->ModifierAvecControle(ANumero, s);
    EcrireFichier();
    if (ApresModification) ApresModification();
}

void TServiceServeurDonneesPublicationEssai::ModifierNomPublie(uint32_t ANumeroServeurDonnees, const QString& ANomPublie)
{
    inherited::ModifierNomPublie(ANumeroServeurDonnees, ANomPublie);
    Modifier(ANumeroServeurDonnees, [&](TypeServeurDonnees& s) { s.NomPublie = ANomPublie; });
}

void TServiceServeurDonneesPublicationEssai::ModifierAdresseIpEcoute(uint32_t ANumeroServeurDonnees, const QString& AAdresseIp)
{
    inherited::ModifierAdresseIpEcoute(ANumeroServeurDonnees, AAdresseIp);
    Modifier(ANumeroServeurDonnees, [&](TypeServeurDonnees& s) { s.ParametresPublication.AdresseIPEcoute = AAdresseIp; });
}

void TServiceServeurDonneesPublicationEssai::ModifierPortTcpEcoute(uint32_t ANumeroServeurDonnees, uint16_t APort)
{
    inherited::ModifierPortTcpEcoute(ANumeroServeurDonnees, APort);
    Modifier(ANumeroServeurDonnees, [&](TypeServeurDonnees& s) { s.ParametresPublication.PortTcpEcoute = APort; });
}

void TServiceServeurDonneesPublicationEssai::ModifierAdressesIpLocales(uint32_t ANumeroServeurDonnees, const QList<QString>& AAdressesIp)
{
    inherited::ModifierAdressesIpLocales(ANumeroServeurDonnees, AAdressesIp);
    Modifier(ANumeroServeurDonnees, [&](TypeServeurDonnees& s) { s.ParametresPublication.AdressesIPLocale = AAdressesIp; });
}

void TServiceServeurDonneesPublicationEssai::ModifierNomMachineLocale(uint32_t ANumeroServeurDonnees, const QString& ANomMachine)
{
    inherited::ModifierNomMachineLocale(ANumeroServeurDonnees, ANomMachine);
    Modifier(ANumeroServeurDonnees, [&](TypeServeurDonnees& s) { s.ParametresPublication.NomMachineLocal = ANomMachine; });
}

void TServiceServeurDonneesPublicationEssai::ModifierAdressePublique(uint32_t ANumeroServeurDonnees, const QString& AAdresse)
{
    inherited::ModifierAdressePublique(ANumeroServeurDonnees, AAdresse);
    Modifier(ANumeroServeurDonnees, [&](TypeServeurDonnees& s) { s.ParametresPublication.AdressePublique = AAdresse; });
}

void TServiceServeurDonneesPublicationEssai::ModifierPortTcpPublic(uint32_t ANumeroServeurDonnees, uint16_t APort)
{
    inherited::ModifierPortTcpPublic(ANumeroServeurDonnees, APort);
    Modifier(ANumeroServeurDonnees, [&](TypeServeurDonnees& s) { s.ParametresPublication.PortTcpPublic = APort; });
}

void TServiceServeurDonneesPublicationEssai::EcrireFichier()
{
    if (!Base || FichierPublication.isEmpty()) return;
    QString texte;
    for (uint32_t n : Base->XiServeurDonnees()->GetNumerosArticles()) {
        const TypeServeurDonnees& s = Base->XiServeurDonnees()->Valeurs(n);
        const TypeParametresPublication& p = s.ParametresPublication;
        texte += QStringLiteral("Numero=%1\nNomSysteme=%2\nNomPublie=%3\nAdressePublique=%4\nPortTcpPublic=%5\n"
                                "PortTcpEcoute=%6\nAdresseIPEcoute=%7\nAdressesIPLocale=%8\nNomMachineLocal=%9\n")
                     .arg(QString::number(n), s.NomSysteme, s.NomPublie, p.AdressePublique, QString::number(p.PortTcpPublic),
                          QString::number(p.PortTcpEcoute), p.AdresseIPEcoute, QStringList(p.AdressesIPLocale).join(u','),
                          p.NomMachineLocal);
    }
    // whole or not at all: the scenario reads it while the server writes
    QFile f(FichierPublication + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(texte.toUtf8());
    f.close();
    QFile::remove(FichierPublication);
    QFile::rename(FichierPublication + QStringLiteral(".tmp"), FichierPublication);
}
