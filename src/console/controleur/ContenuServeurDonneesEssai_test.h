#pragma once
// The content of the list of plannings over the test base: the controller's data-server and
// assignment services as fakes that apply each change to the base and write it in one journal,
// the elevated mode as a fake that applies the requests to the in-memory services and writes
// them in the same journal, the boxes answered as told, and the product's folders under a
// temporary root.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/ApplicationGraphique.h"
#include "application/identite/DossiersApplication.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "console/controleur/ContenuServeurDonnees.h"
#include "console/controleur/ServeurDonneesEssai_test.h"
#include "core/DictionnaireExtensions.h"

#include <QTemporaryDir>
#include <deque>

VW_BU_SERVICE_BOUCHONNE(IServiceAffectationUtilisateur, VW_SERVICE_IServiceAffectationUtilisateur)

namespace EssaiPlannings {

// Both switches hold until the test turns them off: they are read at each call and not reset by
// it.
struct TJournal
{
    QStringList Appels;
    bool RefuserSuppression = false;
    bool EchecDuplication = false;
};

// Each method writes its journal line before it acts, so a refused call is still seen as
// attempted. The changes go straight to the bench's base, where the content's table can find them.
// The bench and the journal are held as plain pointers and must outlive the service.
class TServicePlannings : public IServiceServeurDonneesBouchonne
{
    VW_CLASS(TServicePlannings, IServiceServeurDonneesBouchonne)
public:
    TServicePlannings(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournalFactice, TBancPlannings* ABanc,
                      TJournal* AJournal)
        : inherited(AListe, AJournalFactice), FBanc(ABanc), FJournal(AJournal)
    {
    }
    void Creer(const QString& ANomSysteme, bool, TSortie<uint32_t> ANumeroCree) override
    {
        FJournal->Appels << QStringLiteral("Creer ") + ANomSysteme;
        ANumeroCree = FBanc->Planning(ANomSysteme, {});
    }
    // The copy is a new planning given only a name: "Ventes" gives "Ventes (copie)". AUtilisateurs
    // shows in the journal alone, as in "Dupliquer 3 avec", and no assignment is copied here. On
    // EchecDuplication the throw comes before the base is touched and ANumeroCree is left unset.
    void Dupliquer(uint32_t ANumero, bool AUtilisateurs, TSortie<uint32_t> ANumeroCree) override
    {
        FJournal->Appels << QStringLiteral("Dupliquer %1 %2").arg(ANumero).arg(AUtilisateurs ? "avec" : "sans");
        if (FJournal->EchecDuplication) throw Exception(QStringLiteral("refusé"));
        ANumeroCree = FBanc->Planning(FBanc->B->XiServeurDonnees()->Valeurs(ANumero).NomSysteme + QStringLiteral(" (copie)"), {});
    }
    void ModifierNomSysteme(uint32_t ANumero, const QString& ANom) override
    {
        FJournal->Appels << QStringLiteral("ModifierNomSysteme ") + ANom;
        FBanc->ModifierServeur(ANumero, [&](TypeServeurDonnees& s) { s.NomSysteme = ANom; });
    }
    void ModifierAdresseIpEcoute(uint32_t ANumero, const QString& AAdresse) override
    {
        // The quotes keep an address that was emptied visible in the journal, as ''.
        FJournal->Appels << QStringLiteral("ModifierAdresseIpEcoute '%1'").arg(AAdresse);
        FBanc->ModifierServeur(ANumero, [&](TypeServeurDonnees& s) { s.ParametresPublication.AdresseIPEcoute = AAdresse; });
    }
    // Clears the machine name and its addresses together, since both tie the planning to a host.
    // The listening address is left as it is and has its own call.
    void SupprimerAssociationPosteHote(uint32_t ANumero) override
    {
        FJournal->Appels << QStringLiteral("SupprimerAssociationPosteHote");
        FBanc->ModifierServeur(ANumero, [](TypeServeurDonnees& s) {
            s.ParametresPublication.NomMachineLocal.clear();
            s.ParametresPublication.AdressesIPLocale.clear();
        });
    }
    void Supprimer(uint32_t ANumero) override
    {
        FJournal->Appels << QStringLiteral("Supprimer planning");
        // Raised after the journal line and before the deletion, so the planning is still in the
        // base when the content handles the error.
        if (FJournal->RefuserSuppression) throw EOperationImpossibleCS(QStringLiteral("Ce planning est ouvert par un utilisateur."));
        FBanc->B->XiServeurDonnees()->SupprimerAvecControle(std::span<const uint32_t>(&ANumero, 1));
    }

private:
    TBancPlannings* FBanc;
    TJournal* FJournal;
};

class TServiceAffectations : public IServiceAffectationUtilisateurBouchonne
{
    VW_CLASS(TServiceAffectations, IServiceAffectationUtilisateurBouchonne)
public:
    TServiceAffectations(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournalFactice, TBancPlannings* ABanc,
                         TJournal* AJournal)
        : inherited(AListe, AJournalFactice), FBanc(ABanc), FJournal(AJournal)
    {
    }
    void AffecterUtilisateurAuGroupe(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe, TSortie<uint32_t> ANumero) override
    {
        // The user comes first, then the group; the planning's number is not written. User 5 put
        // in group 2 reads "AffecterUtilisateurAuGroupe 5 2".
        FJournal->Appels << QStringLiteral("AffecterUtilisateurAuGroupe %1 %2").arg(AUtilisateur).arg(AGroupe);
        ANumero = FBanc->B.Affectation(AServeur, AUtilisateur, AGroupe);
    }

private:
    TBancPlannings* FBanc;
    TJournal* FJournal;
};

// Records each box; answers from the queue (then No), and may uncheck the box of the panel.
class TMessagesPlannings : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesPlannings, TObjetInterfacable)
public:
    TMessagesPlannings() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        return Repondre(AMessage, ATitre);
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        // Filled by delayed boxes only, so an index in Delais does not match the same index in
        // Messages once a plain box has been shown.
        Delais << ADelai;
        return Repondre(AMessage, ATitre);
    }
    int32_t GetParametre() override { return 0; }
    int32_t Repondre(const QString& AMessage, const QString& ATitre)
    {
        Messages << AMessage;
        Titres << ATitre;
        // Places the box among the service calls, so a test can tell that a question came before
        // the request it guards.
        if (Journal) Journal->Appels << QStringLiteral("message");
        // Runs while the box counts as open, before the answer is taken: it may change the base
        // under the question, or still add to Reponses.
        if (AvantReponse) AvantReponse();
        if (Reponses.empty()) return mrNo;
        const int32_t r = Reponses.front();
        Reponses.pop_front();
        return r;
    }
    QStringList Messages;
    QStringList Titres;
    QList<int32_t> Delais;
    std::deque<int32_t> Reponses;
    std::function<void()> AvantReponse;
    TJournal* Journal = nullptr;
};

} // namespace EssaiPlannings

struct TBancContenuPlannings : TBancPlannings
{
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices JournalFactice;
    EssaiPlannings::TJournal Journal;
    RefPtr<EssaiPlannings::TServicePlannings> Service;
    RefPtr<EssaiPlannings::TServiceAffectations> Affectations;
    RefPtr<EssaiPlannings::TMessagesPlannings> Messages{NewObject<EssaiPlannings::TMessagesPlannings>()};
    // Built from Messages, which therefore has to be declared above it.
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Messages.Get())};
    RefPtr<IInformationApplication> Console{InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminControleur)};
    QTemporaryDir Racine;
    // Keeps the whole request, with its identifier, title and command line, where the journal has
    // only a short word for the action.
    QList<TypeParamConfigAdminWindows> Requetes;
    QList<RefPtr<ITraitementDiffere>> File;
    std::unique_ptr<TContenuServeurDonnees, FreeObjectDeleter> Contenu;
    QStringList Locales{QStringLiteral("192.168.1.20")};
    // how the services reach the controller, as the console keeps it
    RefPtr<TPersistanceParametresApplicatif> FichierConsole;
    RefPtr<IParametresConnexionServiceNTClient> Connexion;

    TBancContenuPlannings()
    {
        Service = NewObject<EssaiPlannings::TServicePlannings>(Interlocuteur->GetListeProxies(), &JournalFactice, this, &Journal);
        Affectations = NewObject<EssaiPlannings::TServiceAffectations>(Interlocuteur->GetListeProxies(), &JournalFactice, this, &Journal);
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), Interlocuteur.Get(), nullptr);
        Messages->Journal = &Journal;
        auto* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
        d->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        d->Ajouter<IInformationApplication>(Console.Get());
        // Set before any content exists, so that the parameter files of plannings are written
        // under the temporary folder. The subfolder keeps them apart from console.xcfg.
        TDossierSpecial::DefinirRacine(Racine.path() + QStringLiteral("/machine"));
        FichierConsole = TPersistanceParametresApplicatif::CreateSurFichierVersion(Racine.filePath(QStringLiteral("console.xcfg")),
                                                                                  nullptr, QStringLiteral("8.0.12.0"));
        Connexion = RefPtr<IParametresConnexionServiceNTClient>(NewObject<TParametresConnexionServiceNTClient>(FichierConsole.Get()));
        Connexion->SetAdresseIPServeur(QStringLiteral("192.168.1.2"));
        Connexion->SetPortTCPServeur(21200);
        // the elevated mode: each request done on the in-memory services
        DefinirLanceurConfigAdminWindows([this](QWidget*, const TypeParamConfigAdminWindows& P, ISessionsClientsHttp*) {
            // Recorded ahead of the switch, so an action that falls to the default case still
            // appears here, though not in the journal.
            Requetes << P;
            const TypeParamGestionServiceWindows& s = P.ServiceWindows;
            using A = TypeGenreActionServiceWindows;
            switch (s.Action) {
            case A::GASW_Creation:
            case A::GASW_CreationDemarrage: {
                Journal.Appels << QStringLiteral("creer service");
                ServiceDefinition d;
                d.Name = s.Identifiant;
                d.DisplayName = s.Titre;
                d.Executable = s.Executable;
                d.Arguments = SplitCommandLine(s.LigneDeCommande);
                Services->Install(d);
                // A combined request journals "creer service" alone; "demarrer service" stands for
                // a separate start request. The service has to be installed before it can be
                // started by name.
                if (s.Action == A::GASW_CreationDemarrage) Services->Start(d.Name);
                break;
            }
            case A::GASW_Suppression:
                Journal.Appels << QStringLiteral("supprimer service");
                Services->Remove(s.Identifiant);
                break;
            case A::GASW_Demarrage:
                Journal.Appels << QStringLiteral("demarrer service");
                Services->Start(s.Identifiant);
                break;
            case A::GASW_Arret:
                Journal.Appels << QStringLiteral("arreter service");
                Services->Stop(s.Identifiant);
                break;
            default: break;
            }
        });
    }
    ~TBancContenuPlannings()
    {
        // The content goes first, while the base, the connection and the hooks it uses are still
        // in place.
        Contenu.reset();
        // The launcher captures this bench and is held outside it, so it must be dropped before
        // the bench is gone.
        DefinirLanceurConfigAdminWindows({});
        TDossierSpecial::DefinirRacine(QString());
        auto* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
        d->SupprimerExtensionObjet(Console.Get());
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
        // The base is detached before the proxy list is emptied, as the fakes behind it point to
        // this bench and its journal.
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }

    // The content over a table of its own, rebuilt.
    void OuvrirContenu()
    {
        // The content owns its table, so the previous Table dies here; rows and pointers taken
        // from it are void after a second call. Jobs already in File stay there.
        Contenu.reset();
        auto* table = NouvelleTable();
        Table = table;
        Contenu.reset(NewObject<TContenuServeurDonnees>(table, nullptr, Gestion.Get(), Connexion.Get(), Instanciateur.Get(),
                                                        QStringLiteral("/opt/velloria/bin/ServeurMD"), nullptr));
        // Reads Locales at each call, so a test may change the addresses after the content is
        // open.
        Contenu->AdressesIPv4Locales = [this] { return Locales; };
        // Needed because the content is given no entity, whose queue would otherwise take the
        // jobs. The line is written when the job is queued; what the job does is journaled later,
        // when it runs. A job of another type than the installation is written as "file supprimer
        // serveur".
        Contenu->MettreEnFile = [this](ITraitementDiffere* T) {
            Journal.Appels << (dynamic_cast<TTraitementDiffereInstallerServiceServeurDonnees*>(T) ? QStringLiteral("file installer")
                                                                                                  : QStringLiteral("file supprimer serveur"));
            File << RefPtr<ITraitementDiffere>(T);
        };
        table->Configurer();
    }
    // Runs the queued jobs through the program's queue, which hands a job's error to the job.
    void ExecuterFile()
    {
        const RefPtr<TGestionTraitementDiffere> gestion(NewObject<TGestionTraitementDiffere>());
        for (const auto& t : File) gestion->Ajouter(t.Get(), true);
        // Stops as soon as Traiter returns true, and after at most one call for each job counted
        // at the start: two jobs give two calls at most. File keeps its references until the loop
        // is over.
        for (qsizetype n = File.size(); n > 0 && !gestion->Traiter(true); --n) {
        }
        File.clear();
    }
    // The content's planning operations take a row of the table, not the planning's number in the
    // base; this converts one to the other for the current table.
    uint32_t Article(uint32_t AServeur) { return Table->ArticleDeServeurDonnees(AServeur); }
    // Replaces the answers still waiting instead of adding to them. After Repondre({mrYes}), the
    // first box gets mrYes and the next ones mrNo.
    void Repondre(std::initializer_list<int32_t> AReponses) { Messages->Reponses.assign(AReponses.begin(), AReponses.end()); }
};
