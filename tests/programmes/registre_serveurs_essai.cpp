// A console without windows for the tests of the announcement sockets: the registry of
// administered servers in local mode over a given folder of the list, with the console of this
// build's identity (or another version). It says on its output, one line each:
//   "pret"                      once it runs;
//   "role serveur|client|aucun" when its role on the announcement sockets changes;
//   "ajout <id> <µs>"           when a server comes in (the monotonic clock, in microseconds);
//   "suppression <id>"          when one goes;
//   "connecte <id>"             when a server's connection is up, "deconnecte <id>" when it goes;
//   "dialogue"                  (option dialogue) when the first server that came in opens a
//                               dialog that stays open: a deferred job runs a loop of its own until
//                               the end, as a login or a message box nobody answers does.
// It ends when its standard input closes.
//
// Usage: registre_serveurs_essai <sockets folder> <list folder> [version=A.B.C.D] [journal=<socket>] [dialogue]
// (journal: the system journal's socket where refused announcements are logged)
#include "application/identite/InformationsSession.h"
#include "application/identite/SignalementServeurs.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/SignalementServeursAdministrables.h"
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QSet>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <limits>
#include <thread>
#include <unistd.h>

namespace {

int64_t MicrosecondesMonotones()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void Dire(const QString& ALigne)
{
    std::printf("%s\n", ALigne.toUtf8().constData());
    std::fflush(stdout);
}

std::atomic<bool> GFin{false};   // the standard input closed

// The program's loop is a wait that stands for the GUI's main loop: nobody's call waits in it.
class TAttenteBoucleEssai : public TAttenteServicesEssai
{
    VW_CLASS(TAttenteBoucleEssai, TAttenteServicesEssai)
public:
    bool EnAttente() override { return false; }
};

// Holds the deferred queue in a loop of its own until the end, as a modal dialog does: the GUI
// loop's steps go on (the services, the queue's refused turns), no blocking wait runs.
class TTraitementDialogueOuvert : public TTraitementDiffere
{
    VW_CLASS(TTraitementDialogueOuvert, TTraitementDiffere)
public:
    explicit TTraitementDialogueOuvert(TAttenteServicesEssai* AAttente) : FAttente(AAttente) {}
    bool Executer() override
    {
        Dire(QStringLiteral("dialogue"));
        QEventLoop boucle;
        QTimer pas;
        QObject::connect(&pas, &QTimer::timeout, &boucle, [&] {
            if (GFin) {
                boucle.quit();
                return;
            }
            if (FAttente->Action) FAttente->Action();
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
        });
        pas.start(20);
        boucle.exec();
        return true;
    }

private:
    RefPtr<TAttenteServicesEssai> FAttente;
};

class TAbonneRegistre : public TAvecInterfaces<TObjetInterfacable, IAbonneGestionServeursAdministres>
{
    VW_CLASS(TAbonneRegistre, TObjetInterfacable)
public:
    TAbonneRegistre(IGestionTraitementDiffere* ADialogue, TAttenteServicesEssai* AAttente)
        : inherited(true), FDialogue(ADialogue), FAttente(AAttente) {}
    void SurAjoutServeur(TGestionServeurAdministreSignale* AGestion) override
    {
        Dire(QStringLiteral("ajout %1 %2").arg(AGestion->IdentifiantUnique).arg(MicrosecondesMonotones()));
        if (const RefPtr<IGestionTraitementDiffere> queue = std::exchange(FDialogue, nullptr))
            queue->Ajouter(RefPtr<ITraitementDiffere>(NewObject<TTraitementDialogueOuvert>(FAttente.Get())).Get(), false);
    }
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion) override
    {
        Dire(QStringLiteral("suppression ") + AGestion->IdentifiantUnique);
    }
    void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable*, bool) override {}

private:
    RefPtr<IGestionTraitementDiffere> FDialogue;   // until the first server came in
    RefPtr<TAttenteServicesEssai> FAttente;
};

} // namespace

// A data server's model without pages: this console shows none.
class TServeurRegistreEssai : public TGestionServeurAdministreSignale
{
    VW_CLASS(TServeurRegistreEssai, TGestionServeurAdministreSignale)
public:
    using inherited::inherited;
    TCollectionAffichage* CreerCollectionAffichage() override { return new TCollectionAffichage(); }
};

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : registre_serveurs_essai <dossier des sockets> <dossier de la liste> [version=A.B.C.D]\n");
        return 2;
    }
    QApplication app(argc, argv);
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    RefPtr<IInformationApplication> console(NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    bool dialogue = false;
    for (int i = 3; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        dialogue = dialogue || option == QLatin1String("dialogue");
        TypeVersion v;
        if (option.startsWith(QLatin1String("version=")) && TypeVersion::TryDepuisChaine(option.mid(8), v))
            console = NewObject<TInformationApplication>(console->GetNom(), console->GetProduit(), console->GetGenre(), v,
                                                         console->GetPlateforme(), console->GetPaysDistribution(),
                                                         SourceEnvironnement::Aucune);
        if (option.startsWith(QLatin1String("journal="))) DefinirSocketJournalSignalement(option.mid(8));
    }
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(console.Get());
    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteBoucleEssai>());
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TDossierFixe> dossier(NewObject<TDossierFixe>(QString::fromLocal8Bit(argv[2]) + u'/'));
    int r = 0;
    {
        const RefPtr<TGestionServeursAdministres> registre(NewObject<TGestionServeursAdministres>(
            [&](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurRegistreEssai>(
                    AInstanciateur, 0, QString(), nullptr, queue.Get(), console.Get(), nullptr, false, QString(), QString(),
                    TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
            },
            NomBaseTubeSignalement(console.Get()), TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{}, nullptr, queue.Get(),
            console.Get(), attente.Get(), dossier.Get()));
        registre->GetInvocateurAbonnes()->Abonner(
            RefPtr<IAbonneGestionServeursAdministres>(NewObject<TAbonneRegistre>(dialogue ? queue.Get() : nullptr, attente.Get())).Get(),
            false);
        registre->InitialiserServeurs(nullptr);
        QString role = QStringLiteral("aucun");
        QSet<QString> connectes;
        // the GUI loop's step, which runs the deferred queue's main list, at each round of the wait
        attente->Action = [&] {
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvBouclePrincApp);
            TGestionSignalementServeursAdministrables* s = registre->GetSignalement();
            const QString nouveau = s->EstRoleServeur() ? QStringLiteral("serveur")
                                    : s->EstRoleClient() ? QStringLiteral("client")
                                                         : QStringLiteral("aucun");
            if (nouveau != role) Dire(QStringLiteral("role ") + (role = nouveau));
            for (TGestionServeurAdministreSignale* m : registre->GetServeurs()) {
                if (m->EstConnecte() == connectes.contains(m->IdentifiantUnique)) continue;
                if (m->EstConnecte()) connectes.insert(m->IdentifiantUnique);
                else connectes.remove(m->IdentifiantUnique);
                Dire((m->EstConnecte() ? QStringLiteral("connecte ") : QStringLiteral("deconnecte ")) + m->IdentifiantUnique);
            }
        };
        Dire(QStringLiteral("pret"));
        std::thread entree([&] {
            char c;
            while (read(0, &c, 1) > 0) {}
            GFin = true;
            attente->Reveiller(nullptr);
        });
        AttendreQue(attente.Get(), [] { return GFin.load(); }, std::numeric_limits<int32_t>::max());
        entree.join();
        attente->Action = nullptr;
        registre->LibererServeurs();
    }
    queue->Vider();
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IInformationApplication>());
    return r;
}
