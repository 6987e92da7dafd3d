/*
 * Builds the parts of the user base in steps: parameters, tables, then the associations and query
 * objects that are handed pointers to those tables. Each object created goes both into a typed
 * field and into a list of the base. The table fields start out null, so a step that ran before
 * CreerTables would pass null pointers on without any compile error. Besides the construction, the
 * code resets the password-entry parameters before a load and puts the proxy of a service under
 * protection when that service has operations in clear.
 */
#include "baseutilisateurs/BaseXiUTI.h"

// Built on the first call and shared afterwards, so the returned reference stays valid between
// calls. Position ties a name to its table: index 7 is ServeurDonnees because FServeurDonnees is
// the eighth table added by CreerTables. A table inserted or moved there has to be inserted or
// moved here too.
const QStringList& TBaseXiUTI::NomsStockes()
{
    static const QStringList noms{
        QStringLiteral("CompteExpediteur"),
        QStringLiteral("FAMILLEBU"),
        QStringLiteral("GroupeUtilisateurs"),
        QStringLiteral("ModeleServeurDonnees"),
        QStringLiteral("NOTIFICATIONAPPLICATIVE"),
        QStringLiteral("PAYSBU"),
        QStringLiteral("REGIONBU"),
        QStringLiteral("ServeurDonnees"),
        QStringLiteral("ServeurSecondaire"),
        QStringLiteral("SOUSFAMILLEBU"),
        QStringLiteral("UTILISATEURSERVEURDONNEES"),
        QStringLiteral("VILLEBU"),
        QStringLiteral("Utilisateur"),
        QStringLiteral("AffectationUtilisateur"),
        QStringLiteral("CIBLENOTIFICATIONAPPLICATIVE"),
        QStringLiteral("CONTEXTENOTIFICATIONAPPLICATIVE"),
        QStringLiteral("IdSourceIdentifiant"),
        QStringLiteral("InformationsExpediteur"),
        QStringLiteral("ModeleAffectationUtilisateur"),
        QStringLiteral("RELATIONFAMILLEBU"),
        QStringLiteral("SOURCECONNEXIONCONNUE"),
    };
    return noms;
}

void TBaseXiUTI::CreerParametres()
{
    inherited::CreerParametres();
    FParametresSaisieMotsDePasse = NewObject<TParametresSaisieMotsDePasse>();
    AjouterParametres(FParametresSaisieMotsDePasse);
}

// The order counts twice: it fixes the index of each table, and a table passed to a constructor
// must already exist. FServeurDonnees is therefore created before FServeurSecondaire, and FPaysBU,
// FRegionBU and FVilleBU before FUtilisateur.
void TBaseXiUTI::CreerTables()
{
    // Returns the pointer with its concrete type, so one expression registers the table and fills
    // its typed field.
    const auto ajouter = [this](auto* ATable) {
        AjouterTable(ATable);
        return ATable;
    };
    FCompteExpediteur = ajouter(NewObject<TXiCompteExpediteur>());
    FFamilleBU = ajouter(NewObject<TXiFamilleBU>());
    FGroupeUtilisateurs = ajouter(NewObject<TXiGroupeUtilisateurs>(FOptions));
    FModeleServeurDonnees = ajouter(NewObject<TXiModeleServeurDonnees>());
    FNotificationApplicative = ajouter(NewObject<TXiNotificationApplicative>());
    FPaysBU = ajouter(NewObject<TXiPaysBU>());
    FRegionBU = ajouter(NewObject<TXiRegionBU>());
    FServeurDonnees = ajouter(NewObject<TXiServeurDonnees>());
    FServeurSecondaire = ajouter(NewObject<TXiServeurSecondaire>(FServeurDonnees));
    FSousFamilleBU = ajouter(NewObject<TXiSousFamilleBU>(FFamilleBU));
    FUtilisateurServeurDonnees = ajouter(NewObject<TXiUtilisateurServeurDonnees>(FServeurDonnees));
    FVilleBU = ajouter(NewObject<TXiVilleBU>());
    FUtilisateur = ajouter(NewObject<TXiUtilisateur>(FPaysBU, FRegionBU, FVilleBU));
    FAffectationUtilisateur =
        ajouter(NewObject<TXiAffectationUtilisateur>(FGroupeUtilisateurs, FServeurDonnees, FUtilisateur));
    FCibleNotificationApplicative = ajouter(NewObject<TXiCibleNotificationApplicative>(FNotificationApplicative, FUtilisateur));
    FContexteNotificationApplicative =
        ajouter(NewObject<TXiContexteNotificationApplicative>(FNotificationApplicative, FUtilisateur));
    FIdSourceIdentifiant = ajouter(NewObject<TXiIdSourceIdentifiant>(FUtilisateur));
    // Takes both user tables because the sender may be a user of this base or a user of a data
    // server; the kind stored with the number tells which one is meant.
    FInformationsExpediteur = ajouter(
        NewObject<TXiInformationsExpediteur>(FCompteExpediteur, FServeurDonnees, FUtilisateur, FUtilisateurServeurDonnees));
    FModeleAffectationUtilisateur =
        ajouter(NewObject<TXiModeleAffectationUtilisateur>(FGroupeUtilisateurs, FModeleServeurDonnees, FUtilisateur));
    FRelationFamilleBU =
        ajouter(NewObject<TXiRelationFamilleBU>(FFamilleBU, FGroupeUtilisateurs, FSousFamilleBU, FUtilisateur));
    FSourceConnexionConnue = ajouter(NewObject<TXiSourceConnexionConnue>(FUtilisateur));
}

void TBaseXiUTI::DeclarerAssociations()
{
    inherited::DeclarerAssociations();
    // A number alone does not say which table it belongs to; the kind does, through these lists.
    // The table pointers are read here, so the tables must exist by now. A kind without a table is
    // left unchecked when an article is created.
    Associations()->Associer(TypeInfo<TypeGenreFamilleBU>(), {FUtilisateur, FGroupeUtilisateurs});
    Associations()->Associer(TypeInfo<TypeGenreUtilisateur>(), {FUtilisateur, FUtilisateurServeurDonnees});
    Associations()->Associer(TypeInfo<TypeGenreContexteNotifApp>(), {FUtilisateur});
}

void TBaseXiUTI::CreerRequetes()
{
    inherited::CreerRequetes();
    // Takes position 0 among the query objects, ahead of the four added by CreerRequetesVisu,
    // provided this method runs first.
    FRequetesUtilisateur =
        NewObject<TRequetesUtilisateur>(FUtilisateur, FGroupeUtilisateurs, FAffectationUtilisateur, FServeurDonnees);
    AjouterRequetes(FRequetesUtilisateur);
}

void TBaseXiUTI::CreerRequetesVisu()
{
    inherited::CreerRequetesVisu();
    // The order of the four additions gives them positions 1 to 4 after FRequetesUtilisateur.
    FRequetesVisuFamilleBU = NewObject<TRequetesVisuFamilleBU>(FFamilleBU, FSousFamilleBU, FRelationFamilleBU);
    AjouterRequetes(FRequetesVisuFamilleBU);
    FRequetesVisuServeurDonnees = NewObject<TRequetesVisuServeurDonnees>(FServeurDonnees);
    AjouterRequetes(FRequetesVisuServeurDonnees);
    FRequetesVisuServeurSecondaire = NewObject<TRequetesVisuServeurSecondaire>(FServeurDonnees, FServeurSecondaire);
    AjouterRequetes(FRequetesVisuServeurSecondaire);
    FRequetesVisuUtilisateur =
        NewObject<TRequetesVisuUtilisateur>(FUtilisateur, FVilleBU, FRegionBU, FPaysBU, FIdSourceIdentifiant);
    AjouterRequetes(FRequetesVisuUtilisateur);
}

void TBaseXiUTI::PreparerChargement()
{
    inherited::PreparerChargement();
    // Discards whatever the parameters held: a minimum password length set to 14 is back to 10
    // after this call. CreerParametres must have run, since the pointer is used without a test.
    FParametresSaisieMotsDePasse->InitialiserValeursParDefaut();
}

// Called by Service<I>() for each proxy it hands out, so the protection is applied again at every
// request and not just once per connection.
void TBaseXiUTI::ProtegerOperationsEnClairDe(const TGUID& AService) const
{
    // asked at every service call: the services without such operations need no proxy lookup
    if (!ServiceAvecOperationsEnClair(AService)) return;
    // The base may have no interlocutor; there is then no proxy list and the method ends without
    // doing anything.
    TListeProxiesServicesInvocables* proxies = Interlocuteur() ? Interlocuteur()->GetListeProxies() : nullptr;
    // ProxyRecense is asked first so that GetProxy is called only for a service the list knows.
    if (proxies && proxies->ProxyRecense(AService)) ProtegerOperationsEnClair(proxies->GetProxy(AService).Get());
}
