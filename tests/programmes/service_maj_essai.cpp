// The test update service: it serves the update service's socket with the program's own
// declarations of the protocol, so that the update client is tested against a real peer. It
// writes "pret" once it listens and serves until its standard input closes. Every call it
// receives, and every answer of its client, is one line of "<folder>/service_maj.journal".
//
// Usage: service_maj_essai <sockets folder> [option...]
//   sans-pret            never sends PretAServir
//   delai-pret=<ms>      sends PretAServir that long after the client's connection (0)
//   sans-majeure         does not offer the major-version interface
//   derniere=<a.b.c.d>   the latest version it knows (ChercherDerniereVersionEx)
//   disponible=<0|1>     its answer to VersionDisponible (0)
//   inscriptible=<0|1>   its answer to DroitDEcrireDans (1)
//   annoncer=<a.b.c.d>   sends NouvelleVersionDisponible with it once the client is ready
//   journal=<file>       the text GetJournal answers
//   installee=<text>     the answer of LaVersionEstInstallee
//   majeure=<text>       the answer of InstallerVersionMajeure (empty)
//   autres=<n>           its answer to NombreAutresClientsDeMemeExecutable (2)
//   internet=<0|1>       its answer to ServiceTelechargementAccessible (1)
//   arret-apres=<ms>     that long after PretAServir, asks its client ArretPossiblePourMaj as for
//                        an installation of its own
//   arret-fichier=<file> the same each time that file appears (it is removed)
//   mesure-info=<n>      after greeting a client, asks it GetInfoMaj n times more and writes
//                        "mesure-info <microseconds per call>" on its standard output
// InstallerVersion asks its client ArretPossiblePourMaj and, on True, ArretPourMaj, as the
// real service stops the programs it updates.
#include "application/update/ProtocoleSvcMaj.h"
#include "communication/Interlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "core/TempsUtc.h"
#include "network/PointDAttacheTubesNommes.h"
#include "serialisation/Serialisation.h"
#include <QFile>
#include <QMap>
#include <chrono>
#include <cstdio>

namespace {

QMap<QString, QString> GOptions;
QFile GJournal;

void Noter(const QString& ALigne)
{
    GJournal.write(ALigne.toUtf8() + '\n');
    GJournal.flush();
}

QString Option(const char* ANom, const QString& ADefaut = {})
{
    return GOptions.value(QString::fromLatin1(ANom), ADefaut);
}

TypeVersion VersionOption(const char* ANom)
{
    TypeVersion v;
    TypeVersion::TryDepuisChaine(Option(ANom), v);
    return v;
}

QString Texte(const TypeVersionV1& AOctets)
{
    return TypeVersion::DepuisOctets(AOctets).EnChaine();
}

bool GInstallationDemandee = false;

// Every call travels on the connection's cipher, as the client's own services say.
RefPtr<TProxyGeneriqueServiceInvocable> ProxyChiffre(const RefPtr<TInfoServiceInvocable>& ADescription)
{
    for (int32_t i = 3; i < ADescription->GetNombreMethodes(); ++i) ADescription->GetMethode(i)->AutorisationsSpeciales = 256;
    return NewObject<TProxyGeneriqueServiceInvocable>(ADescription.Get(), 0xFFFFFFFFu, false);
}

class TServiceSvcMajEssai : public TAvecInterfaces<TServiceInvocable, IServiceSvcMaj>
{
    VW_CLASS(TServiceSvcMajEssai, TServiceInvocable)
public:
    using inherited::inherited;
    void ChangerOptionsMaj(uint32_t, const TypeOptionsSvcMaj& AOptionsMaj, int32_t AHeureMaj) override
    {
        Noter(QStringLiteral("ChangerOptionsMaj %1 %2").arg(int(AOptionsMaj.Octets()[0])).arg(AHeureMaj));
    }
    int32_t ChercherDerniereVersion(uint32_t, bool, TSortie<TypeVersionV1> AVersion) override
    {
        AVersion = QByteArray(VersionOption("derniere"));
        return 0;
    }
    bool VersionDisponible(uint32_t, const TypeVersionV1& AVersion) override
    {
        Noter(QStringLiteral("VersionDisponible ") + Texte(AVersion));
        return Option("disponible") == u"1";
    }
    void TelechargerVersion(uint32_t, const TypeVersionV1& AVersion) override
    {
        Noter(QStringLiteral("TelechargerVersion ") + Texte(AVersion));
    }
    int32_t NombreAutresClientsDeMemeExecutable(uint32_t) override { return Option("autres", QStringLiteral("2")).toInt(); }
    void InstallerVersion(uint32_t, const TypeVersionV1& AVersion) override
    {
        Noter(QStringLiteral("InstallerVersion ") + Texte(AVersion));
        GInstallationDemandee = true;
    }
    void ValiderParametresWinhttp() override { Noter(QStringLiteral("ValiderParametresWinhttp")); }
    bool ServiceTelechargementAccessible() override { return Option("internet", QStringLiteral("1")) == u"1"; }
    bool DroitDEcrireDans(const QString& ACheminUnc) override
    {
        Noter(QStringLiteral("DroitDEcrireDans ") + ACheminUnc);
        return Option("inscriptible", QStringLiteral("1")) == u"1";
    }
    QString GetJournal(const TTableauOuvert<QString>& ACategories, int32_t AIndiceJournal) override
    {
        Noter(QStringLiteral("GetJournal %1 %2").arg(QStringList(ACategories.begin(), ACategories.end()).join(u','), QString::number(AIndiceJournal)));
        QFile f(Option("journal"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool InstallerVersionAEchoue(uint32_t, const TypeVersionV1& AVersion, int32_t AIntervalle) override
    {
        Noter(QStringLiteral("InstallerVersionAEchoue %1 %2").arg(Texte(AVersion)).arg(AIntervalle));
        return false;
    }
    void ChercherDerniereVersionEx(uint32_t, bool AForcerInterrogation, TSortie<TypeVersionV1> AVersion) override
    {
        Noter(QStringLiteral("ChercherDerniereVersionEx %1").arg(AForcerInterrogation ? 1 : 0));
        AVersion = QByteArray(VersionOption("derniere"));
    }

protected:
    void DeclarerProxies() override
    {
        AjouterProxy(ProxyChiffre(DescriptionDe<IServiceSvcMaj>()).Get());
    }
};

class TServiceSvcMajMajeureEssai : public TAvecInterfaces<TServiceInvocable, IServiceSvcMajMajeure>
{
    VW_CLASS(TServiceSvcMajMajeureEssai, TServiceInvocable)
public:
    using inherited::inherited;
    QString LaVersionEstInstallee(const QList<QString>& AIDsProduit, const QString& AMeilleurIDProduit,
                                  const QString& AIDComposante, const QString& AIDPaysDistribution,
                                  const TypeVersion& AVersion) override
    {
        Noter(QStringLiteral("LaVersionEstInstallee %1 %2 %3 %4 %5")
                  .arg(QStringList(AIDsProduit).join(u','), AMeilleurIDProduit, AIDComposante, AIDPaysDistribution,
                       AVersion.EnChaine()));
        return Option("installee");
    }
    QString InstallerVersionMajeure(uint32_t, const QString& AMeilleurIDProduit, const QString& ANomCommercial,
                                    const TypeVersion& AVersion) override
    {
        Noter(QStringLiteral("InstallerVersionMajeure %1 %2 %3").arg(AMeilleurIDProduit, ANomCommercial, AVersion.EnChaine()));
        return Option("majeure");
    }

protected:
    void DeclarerProxies() override
    {
        AjouterProxy(ProxyChiffre(DescriptionDe<IServiceSvcMajMajeure>()).Get());
    }
};

// The client, as the service sees it after its connection.
struct TClientVu
{
    RefPtr<IInterlocuteur> Image;
    RefPtr<IServiceClientSvcMaj> Service;
    RefPtr<INotifClientSvcMaj> Notif;
    int64_t TickPret = -1;
    int64_t TickArret = -1;
    bool Annonce = false;
};

RefPtr<IInterlocuteur> ImageClient(IInterlocuteur* AInterlocuteur)
{
    for (const RefPtr<IInterlocuteur>& i : AInterlocuteur->GetInterlocuteursConnectes())
        if (i->EstImage()) return i;
    return {};
}

// One round of the service's loop: greets a new client, sends what is due, stops for an install.
void Servir(IInterlocuteur* AInterlocuteur, TClientVu& AClient)
{
    const RefPtr<IInterlocuteur> image = ImageClient(AInterlocuteur);
    if (image.Get() != AClient.Image.Get()) {
        AClient = TClientVu{};
        AClient.Image = image;
        if (!image) return;
        image->RecupererProxiesDistants(nullptr);
        AClient.Service = image->GetListeProxies()->GetService<IServiceClientSvcMaj>();
        AClient.Notif = image->GetListeProxies()->GetService<INotifClientSvcMaj>();
        const TypeInfoMajSvcMaj info = AClient.Service->GetInfoMaj();
        Noter(QStringLiteral("GetInfoMaj %1|%2|%3|%4|%5|%6|%7|%8|%9")
                  .arg(QString::number(info.IdProcessus), info.NomProduit, info.NomComposant, info.PaysDistrib,
                       info.NomCommercial, info.NomExecutable, info.NomServiceNT, Texte(info.Version),
                       QStringLiteral("%1 %2").arg(int(info.OptionsMaj.Octets()[0])).arg(info.HeureMaj)));
        if (GOptions.contains(QStringLiteral("mesure-info"))) {
            const int n = qMax(1, Option("mesure-info").toInt());
            const auto debut = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) AClient.Service->GetInfoMaj();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
            std::printf("mesure-info %.2f\n", us / n);
            std::fflush(stdout);
        }
        if (!GOptions.contains(QStringLiteral("sans-pret")))
            AClient.TickPret = int64_t(TickCourantMs()) + Option("delai-pret", QStringLiteral("0")).toLongLong();
    }
    if (!AClient.Image) return;
    if (AClient.TickPret >= 0 && int64_t(TickCourantMs()) >= AClient.TickPret) {
        AClient.TickPret = -1;
        AClient.Notif->PretAServir();
        Noter(QStringLiteral("PretAServir"));
        if (GOptions.contains(QStringLiteral("arret-apres")))
            AClient.TickArret = int64_t(TickCourantMs()) + Option("arret-apres").toLongLong();
        if (GOptions.contains(QStringLiteral("annoncer")) && !AClient.Annonce) {
            AClient.Annonce = true;
            AClient.Notif->NouvelleVersionDisponible(QByteArray(VersionOption("annoncer")));
            Noter(QStringLiteral("NouvelleVersionDisponible ") + Option("annoncer"));
        }
    }
    if (GOptions.contains(QStringLiteral("arret-fichier")) && QFile::exists(Option("arret-fichier"))) {
        QFile::remove(Option("arret-fichier"));
        GInstallationDemandee = true;
    }
    if (AClient.TickArret >= 0 && int64_t(TickCourantMs()) >= AClient.TickArret) {
        AClient.TickArret = -1;
        GInstallationDemandee = true;
    }
    if (GInstallationDemandee) {
        GInstallationDemandee = false;
        QString raison;
        const bool possible = AClient.Service->ArretPossiblePourMaj(raison);
        Noter(QStringLiteral("ArretPossiblePourMaj %1 %2").arg(possible ? 1 : 0).arg(raison));
        if (possible) {
            bool relancer = false;
            AClient.Service->ArretPourMaj(relancer);
            Noter(QStringLiteral("ArretPourMaj %1").arg(relancer ? 1 : 0));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage : service_maj_essai <dossier> [option...]\n");
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const qsizetype egal = a.indexOf(u'=');
        GOptions.insert(egal < 0 ? a : a.left(egal), egal < 0 ? QString() : a.mid(egal + 1));
    }
    DefinirDossierSocketsLocaux(dossier);
    PreparerCanalEssai();
    GJournal.setFileName(dossier + QStringLiteral("/service_maj.journal"));
    if (!GJournal.open(QIODevice::WriteOnly | QIODevice::Append)) return 1;

    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
    const RefPtr<IPointDAttacheCanauxCommunication> point(NewObject<TPointDAttacheServeurTubesNommes>(
        QString::fromLatin1(ConstantesSvcMaj::NomTube), 0x40080003u, PipeTypeMessage, 255u, 65536u, 65536u, 50u,
        QStringLiteral("D:(D;;GA;;;NU)(A;;GA;;;WD)")));
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(64u, attente.Get(), nullptr));   // the clients publish for 64
    const RefPtr<TConnecteurServiceCommunication> connecteur(NewObject<TConnecteurServiceCommunication>(
        point.Get(), attente.Get(), fabrique.Get(), GenreProtocole::ServiceMiseAJour));
    RefPtr<TInterlocuteurServiceCommunication> interlocuteur(NewObject<TInterlocuteurServiceCommunication>(
        32, connecteur.Get(), false, nullptr, TFSSerialisationGeneriqueV1::Classe()));
    RefPtr<TServiceSvcMajEssai> service(NewObject<TServiceSvcMajEssai>(interlocuteur->GetListeProxies()));
    RefPtr<TServiceSvcMajMajeureEssai> majeur;
    if (!GOptions.contains(QStringLiteral("sans-majeure")))
        majeur = NewObject<TServiceSvcMajMajeureEssai>(interlocuteur->GetListeProxies());
    TClientVu client;
    attente->Action = [&] {
        try {
            Servir(interlocuteur.Get(), client);
        } catch (const std::exception& E) {
            Noter(QStringLiteral("Erreur ") + QString::fromUtf8(E.what()));
            client = TClientVu{};
        }
    };
    int code = 0;
    try {
        interlocuteur->Activer(true);
        code = AttendreFinDeLEntree(attente.Get());
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        code = 1;
    }
    attente->Action = nullptr;
    client = TClientVu{};
    service = nullptr;
    majeur = nullptr;
    interlocuteur->Activer(false);
    interlocuteur->SetConnecte(false);
    return code;
}
