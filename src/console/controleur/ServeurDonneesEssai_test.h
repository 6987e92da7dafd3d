/*
 * Wires a user base, a registry, in-memory services and an operator to a TTableAffServeurDonnees,
 * so that its rows can be checked without real servers. A test adds servers with Planning, gives
 * them a state through the registry or InstallerService, calls Ouvrir, then reads Lignes or Ligne.
 * Table stays null until Ouvrir or the test sets it, so reading comes after. The bench installs
 * its service manager for the whole process, so two benches must not live at once.
 */
#pragma once
// The list of plannings over a test user base: data servers made directly in the base, the
// services of this machine in memory, a registry of administered servers that holds the states
// the test gives, and a super-administrator operator unless the test gives another.
#include "application/parametres/InstanciateursCommuns.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "console/controleur/TableAffServeurDonnees.h"
#include "platform/ServiceManager.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace EssaiPlannings {

// Answers true without consulting the base, so the operator's standing does not depend on the user
// data a test creates.
class TQuiSuper : public TQuiUTI
{
    VW_CLASS(TQuiSuper, TQuiUTI)
public:
    explicit TQuiSuper(IGestionBaseUtilisateurs* ABase) : TQuiUTI(ABase, 1) {}
    bool EstSuperAdministrateur() override { return true; }
};

// Knows the servers whose state the test set; records the removals asked.
class TRegistreEssai : public TAvecInterfaces<TObjetInterfacable, IGestionServeursAdministres>
{
    VW_CLASS(TRegistreEssai, TObjetInterfacable)
public:
    TRegistreEssai() : inherited(true) {}
    RefPtr<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() override { return {}; }
    QList<TGestionServeurAdministreSignale*> GetServeurs() override { return {}; }
    // Presence follows Etats alone, while GetServeur reads Serveurs: a server given only a state
    // is contained, yet its entity comes back null.
    bool ContientServeur(const QString& AIdentifiant) override { return Etats.contains(AIdentifiant); }
    TGestionServeurAdministreSignale* GetServeur(const QString& AIdentifiant) override { return Serveurs.value(AIdentifiant); }
    void InitialiserServeurs(TEntiteAdministrable*) override {}
    void LibererServeurs() override {}
    void SupprimerServeur(TGestionServeurAdministre*, bool) override {}
    void AjouterNouveauServeur(const QString&) override {}
    QString GetTitreMenuAjoutServeur() override { return {}; }
    QString GetCheminExecutableServeur() override { return {}; }
    TypeEtatServeurAdministre GetEtatServeur(const QString& AIdentifiant) override
    {
        // An unknown identifier reads as ESA_EteintSansService, the same as one set to that state;
        // only ContientServeur tells them apart.
        return Etats.value(AIdentifiant, TypeEtatServeurAdministre::ESA_EteintSansService);
    }
    TEntiteAdministrable* GetEntiteAccueil() override { return nullptr; }

    QHash<QString, TypeEtatServeurAdministre> Etats;
    QHash<QString, TGestionServeurAdministreSignale*> Serveurs;   // not owned
};

} // namespace EssaiPlannings

struct TBancPlannings
{
    // The order of these members matters: Gestion is built on B, Instanciateur on Information and
    // Operateur on Gestion, and destruction runs the other way.
    TBaseUTIEssai B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    RefPtr<EssaiPlannings::TRegistreEssai> Registre{NewObject<EssaiPlannings::TRegistreEssai>()};
    RefPtr<IInformationApplication> Information{
        InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_ServeurDonnees)};
    RefPtr<IInstanciateurParametresServiceNT> Instanciateur{NewObject<TInstanciateurParametresServiceNTServeurMD>(
        Information.Get(), nullptr, nullptr, QStringLiteral("/opt/velloria/bin/ServeurMD"))};
    InProcessServiceManager* Services = nullptr;   // the process's, while the bench lives
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> Operateur{NewObject<EssaiPlannings::TQuiSuper>(Gestion.Get())};
    std::unique_ptr<TTableAffServeurDonnees, FreeObjectDeleter> TableSeule;   // when no content owns it
    TTableAffServeurDonnees* Table = nullptr;

    TBancPlannings()
    {
        auto services = std::make_unique<InProcessServiceManager>();
        // The plain pointer is taken before the move, which hands ownership to the process;
        // Services is only a view for the tests.
        Services = services.get();
        SetServiceManager(std::move(services));
    }
    ~TBancPlannings()
    {
        // Members are destroyed after this body, so the table is freed by hand while the service
        // manager is still in place.
        TableSeule.reset();
        SetServiceManager(nullptr);
    }

    // Defaults are filled in first, then overwritten. A new GUID is drawn on each call, so two
    // plannings with the same name and machine remain distinct servers.
    uint32_t Planning(const QString& ANom, const QString& AMachine, TypeEtatServeur AEtat = TypeEtatServeur::ES_Arrete)
    {
        TypeServeurDonnees s{};
        B->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = TGUID::Creer().ToString();
        s.NomSysteme = ANom;
        s.ParametresPublication.NomMachineLocal = AMachine;
        s.Etat = AEtat;
        return B->XiServeurDonnees()->CreerAvecControle(s);
    }
    template <typename F>
    void ModifierServeur(uint32_t ANumero, F&& AChange)
    {
        // Works on a copy: AChange must take it by reference, and the base changes only with the
        // final write.
        TypeServeurDonnees s = B->XiServeurDonnees()->Valeurs(ANumero);
        AChange(s);
        B->XiServeurDonnees()->ModifierAvecControle(ANumero, s);
    }
    QString GUID(uint32_t ANumero) const { return B->XiServeurDonnees()->Valeurs(ANumero).GUID; }
    // The service name derives from the server's GUID, not from the planning's name, so renaming a
    // planning keeps its service.
    QString IdentifiantService(uint32_t ANumero) const { return Instanciateur->Instancier(GUID(ANumero)).NomService(); }
    void InstallerService(uint32_t ANumero, uint32_t AEtat = ServiceState::Stopped)
    {
        ServiceDefinition d;
        d.Name = IdentifiantService(ANumero);
        d.Executable = QStringLiteral("/opt/velloria/bin/ServeurMD");
        Services->Install(d);
        Services->Services[d.Name].Status.State = AEtat;
        // Clears the whole call log, so later checks see only what the table asked for; install
        // services before the action under test.
        Services->Calls.clear();
    }

    // A table of its own, rebuilt.
    TTableAffServeurDonnees* NouvelleTable()
    {
        auto* t = NewObject<TTableAffServeurDonnees>(Gestion.Get(), Instanciateur.Get(), Registre.Get(),
                                                     QStringLiteral("console.lycee.fr"));
        // The operator is looked up at each call, so a test may replace Operateur after the table
        // is made. The lambda holds the bench's address and must not be called once the bench is
        // gone.
        t->FournisseurOperateur = [this] { return Operateur.get(); };
        return t;
    }
    void Ouvrir()
    {
        // A Table already set by the test is kept, and a second call configures the same table
        // again instead of making another.
        if (!Table) {
            TableSeule.reset(NouvelleTable());
            Table = TableSeule.get();
        }
        Table->Configurer();
    }
    // The rows in the table's order; planning rows indented.
    QStringList Lignes()
    {
        // Visibility and sort are refreshed first, so changes made to the table since the last
        // reading count.
        Table->MajVisibilitesEtTri();
        QStringList r;
        for (int32_t l = 0; l < Table->IndexTri()->Nombre(); ++l) {
            // Two steps: the sorted position l gives an article number, which gives the content. A
            // planning row named Printemps is returned with two leading spaces, other rows with
            // their bare name.
            const TypeAffServeurDonnees c = Table->Xi()->GetContenu(Table->LigneEnNumero(l));
            r << (c.FNiveau == TypeLigneServeurDonnees::LigneServeur ? QStringLiteral("  ") + c.Nom : c.Nom);
        }
        return r;
    }
    TypeAffServeurDonnees Ligne(uint32_t AServeur)
    {
        // Finds the row by server number rather than by position, so sorting plays no part.
        return Table->Xi()->GetContenu(Table->ArticleDeServeurDonnees(AServeur));
    }
};
