/*
 * Declares the user base and gives typed access to its contents through getters that return raw
 * pointers. Those pointers are filled by the overridden creation methods and are null until then.
 * Calls to the server take another path: Service<I>() finds the proxy by interface identifier, has
 * it protected if needed and returns it under its own type, and the named service getters are
 * shortcuts to that template.
 */
#pragma once
// The user base in memory: its 21 tables in a fixed order, the associations of the kinds with
// their tables, its query objects and its password-entry parameters.
#include "baseutilisateurs/AffectationUtilisateur.h"
#include "baseutilisateurs/Expediteur.h"
#include "baseutilisateurs/FamilleBU.h"
#include "baseutilisateurs/IdSourceIdentifiant.h"
#include "baseutilisateurs/NotificationApplicative.h"
#include "baseutilisateurs/RequetesUtilisateur.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "database/base/BaseXiAvecSession.h"
#include "sessions/types/ParametresSaisieMotsDePasse.h"

// The mode of the console's replica of a server's user base.
constexpr int32_t GenreBaseUtilisateurs = 1;
// Bit 0 of the options: one administrator group, recorded by the initial articles.
constexpr uint8_t OptionBaseUTIGroupeAdministrateurUnique = 1;

// Keeps each table, query object and parameter set twice: in the lists of the base, which own it
// and allow access by index or class, and in a typed field for direct use. A new table needs a
// field, a getter, a creation line in CreerTables and a name in NomsStockes.
class TBaseXiUTI : public TBaseXiAvecSession
{
    VW_CLASS(TBaseXiUTI, TBaseXiAvecSession)
public:
    // Stores the options and passes the rest to the parent. No table exists yet when this returns
    // from its own body; the creation methods below supply them.
    TBaseXiUTI(int32_t AValeurGenre, IInterface* AFournisseurSession, IInterface* AFournisseurSecondaire, uint8_t AOptions)
        : inherited(AValeurGenre, AFournisseurSession, AFournisseurSecondaire), FOptions(AOptions)
    {
    }

    // CreerTables has to come before the three methods that follow it here, because they pass the
    // table fields on as they stand at that moment.
    void CreerParametres() override;
    void CreerTables() override;
    void DeclarerAssociations() override;
    void CreerRequetes() override;
    void CreerRequetesVisu() override;
    // Every base read or created starts from the default password-entry parameters.
    void PreparerChargement() override;

    // A bit set, to be tested with a mask: for the value 3, Options() &
    // OptionBaseUTIGroupeAdministrateurUnique gives 1, and for the value 2 it gives 0.
    uint8_t Options() const { return FOptions; }

    // The table getters return the field as it is, null before CreerTables. The caller borrows the
    // pointer and must not delete it or keep it longer than the base.
    TXiCompteExpediteur* XiCompteExpediteur() const { return FCompteExpediteur; }
    TXiFamilleBU* XiFamilleBU() const { return FFamilleBU; }
    TXiGroupeUtilisateurs* XiGroupeUtilisateurs() const { return FGroupeUtilisateurs; }
    TXiModeleServeurDonnees* XiModeleServeurDonnees() const { return FModeleServeurDonnees; }
    TXiNotificationApplicative* XiNotificationApplicative() const { return FNotificationApplicative; }
    TXiPaysBU* XiPaysBU() const { return FPaysBU; }
    TXiRegionBU* XiRegionBU() const { return FRegionBU; }
    TXiServeurDonnees* XiServeurDonnees() const { return FServeurDonnees; }
    TXiServeurSecondaire* XiServeurSecondaire() const { return FServeurSecondaire; }
    TXiSousFamilleBU* XiSousFamilleBU() const { return FSousFamilleBU; }
    TXiUtilisateurServeurDonnees* XiUtilisateurServeurDonnees() const { return FUtilisateurServeurDonnees; }
    TXiVilleBU* XiVilleBU() const { return FVilleBU; }
    TXiUtilisateur* XiUtilisateur() const { return FUtilisateur; }
    TXiAffectationUtilisateur* XiAffectationUtilisateur() const { return FAffectationUtilisateur; }
    TXiCibleNotificationApplicative* XiCibleNotificationApplicative() const { return FCibleNotificationApplicative; }
    TXiContexteNotificationApplicative* XiContexteNotificationApplicative() const { return FContexteNotificationApplicative; }
    TXiIdSourceIdentifiant* XiIdSourceIdentifiant() const { return FIdSourceIdentifiant; }
    TXiInformationsExpediteur* XiInformationsExpediteur() const { return FInformationsExpediteur; }
    TXiModeleAffectationUtilisateur* XiModeleAffectationUtilisateur() const { return FModeleAffectationUtilisateur; }
    TXiRelationFamilleBU* XiRelationFamilleBU() const { return FRelationFamilleBU; }
    TXiSourceConnexionConnue* XiSourceConnexionConnue() const { return FSourceConnexionConnue; }

    // The same borrowing rule holds for the query objects and the parameters, each null until its
    // own creation method has run.
    TRequetesUtilisateur* RequetesUtilisateur() const { return FRequetesUtilisateur; }
    TRequetesVisuFamilleBU* RequetesVisuFamilleBU() const { return FRequetesVisuFamilleBU; }
    TRequetesVisuServeurDonnees* RequetesVisuServeurDonnees() const { return FRequetesVisuServeurDonnees; }
    TRequetesVisuServeurSecondaire* RequetesVisuServeurSecondaire() const { return FRequetesVisuServeurSecondaire; }
    TRequetesVisuUtilisateur* RequetesVisuUtilisateur() const { return FRequetesVisuUtilisateur; }
    TParametresSaisieMotsDePasse* ParametresSaisieMotsDePasse() const { return FParametresSaisieMotsDePasse; }

    // The proxy of a service of the base's connection; raises "Service non recensé %s" when the
    // connection does not declare it. The operations whose values travel in clear go only
    // under the channel's session key.
    template <typename I>
    RefPtr<I> Service() const
    {
        // Comes first because it raises for an undeclared service, which ends the call before any
        // protection is attempted.
        const RefPtr<IInterface> s = GetServiceInvocable(I::IID);
        // Done before the proxy reaches the caller, so that no operation in clear can be started
        // through it beforehand.
        ProtegerOperationsEnClairDe(I::IID);
        // Turns the generic reference into one of type I; the identifier used for the lookup is
        // that of the same I, so the two agree.
        return Interroger<I>(s);
    }
    // Each call goes through the lookup and the protection again, since the result is not kept in
    // the base.
    RefPtr<IServiceServeurDonnees> ServiceServeurDonnees() const { return Service<IServiceServeurDonnees>(); }
    RefPtr<IServiceServeurSecondaire> ServiceServeurSecondaire() const { return Service<IServiceServeurSecondaire>(); }
    RefPtr<IServiceUtilisateur> ServiceUtilisateur() const { return Service<IServiceUtilisateur>(); }
    RefPtr<IServiceGroupeUtilisateurs> ServiceGroupeUtilisateurs() const { return Service<IServiceGroupeUtilisateurs>(); }
    RefPtr<IServiceAffectationUtilisateur> ServiceAffectationUtilisateur() const
    {
        return Service<IServiceAffectationUtilisateur>();
    }

    // The stored names of the tables, in the order of the tables.
    static const QStringList& NomsStockes();

private:
    // Const so that the const Service<I>() can call it: it changes no field of the base, only the
    // proxy.
    void ProtegerOperationsEnClairDe(const TGUID& AService) const;

    // Read by CreerTables, which passes it to the user group table, so a different value has to be
    // given at construction.
    uint8_t FOptions;
    // Owned by the base's lists.
    TXiCompteExpediteur* FCompteExpediteur = nullptr;
    // The null initial values matter: they make a getter called too early return null instead of
    // an undefined pointer.
    TXiFamilleBU* FFamilleBU = nullptr;
    TXiGroupeUtilisateurs* FGroupeUtilisateurs = nullptr;
    TXiModeleServeurDonnees* FModeleServeurDonnees = nullptr;
    TXiNotificationApplicative* FNotificationApplicative = nullptr;
    TXiPaysBU* FPaysBU = nullptr;
    TXiRegionBU* FRegionBU = nullptr;
    TXiServeurDonnees* FServeurDonnees = nullptr;
    TXiServeurSecondaire* FServeurSecondaire = nullptr;
    TXiSousFamilleBU* FSousFamilleBU = nullptr;
    TXiUtilisateurServeurDonnees* FUtilisateurServeurDonnees = nullptr;
    TXiVilleBU* FVilleBU = nullptr;
    TXiUtilisateur* FUtilisateur = nullptr;
    TXiAffectationUtilisateur* FAffectationUtilisateur = nullptr;
    TXiCibleNotificationApplicative* FCibleNotificationApplicative = nullptr;
    TXiContexteNotificationApplicative* FContexteNotificationApplicative = nullptr;
    TXiIdSourceIdentifiant* FIdSourceIdentifiant = nullptr;
    TXiInformationsExpediteur* FInformationsExpediteur = nullptr;
    TXiModeleAffectationUtilisateur* FModeleAffectationUtilisateur = nullptr;
    TXiRelationFamilleBU* FRelationFamilleBU = nullptr;
    TXiSourceConnexionConnue* FSourceConnexionConnue = nullptr;
    // The query objects work on the tables above through the pointers received at creation, so a
    // table must not be replaced afterwards without rebuilding them.
    TRequetesUtilisateur* FRequetesUtilisateur = nullptr;
    TRequetesVisuFamilleBU* FRequetesVisuFamilleBU = nullptr;
    TRequetesVisuServeurDonnees* FRequetesVisuServeurDonnees = nullptr;
    TRequetesVisuServeurSecondaire* FRequetesVisuServeurSecondaire = nullptr;
    TRequetesVisuUtilisateur* FRequetesVisuUtilisateur = nullptr;
    TParametresSaisieMotsDePasse* FParametresSaisieMotsDePasse = nullptr;
};
