/*
 * Builds the constant default options once, during static initialisation, then copies them into
 * the modifiable global. A lambda starts from a bare record and assigns the exceptions, so a new
 * option needs a line here only when its default is not zero or empty. Test addresses are filled
 * in, yet the lambda raises none of the flags that select them. The copy is defined after the
 * constant because objects of one source file are initialised in order of definition.
 */
#include "serialisation/optionsets/OptionsCommunProduits.h"

namespace {
// Test addresses lie under the reserved ".test" domain: they never reach a real host.
QString AdresseTest(const char* AChemin)
{
    // The argument carries host and path but no scheme; one that already had it would get it
    // twice.
    return QStringLiteral("https://") + QString::fromUtf8(AChemin);
}
} // namespace

// Every Boolean false, number 0, string empty, enumeration its first value, but these.
const TypeOptionsCommunProduits OptionsCommunProduitsParDefaut = [] {
    TypeOptionsCommunProduits o;
    // Level 1 is the normal trace; a bare record would hold 0.
    o.tracetacheauto.niveauarchivagebase = 1;
    o.tracetacheauto.niveausauvegardebase = 1;
    o.demandeexportsts.urltest = AdresseTest("exportsts.recette.test/");
    o.demandeexportent.urltest = AdresseTest("exportent.recette.test/");
    o.demandeAutorisationCommunication.urltest = AdresseTest("autorisation.recette.test/");
    o.demandeactivationnotification.urltest = AdresseTest("notifications.recette.test/");
    o.infosdynserviceweb.urltest = AdresseTest("infosdyn.recette.test/");
    o.EspaceClientTest.url = AdresseTest("espaceclient.recette.test/");
    o.DemandeRappelTelephoniqueTest.url = AdresseTest("rappel.recette.test/");
    o.DemandeAccesSecurisePageProfil.url = AdresseTest("profil.recette.test/");
    o.PropositionAmeliorationTest.url = AdresseTest("suggestions.recette.test/");
    o.RapportErreurTest.url = AdresseTest("rapports.recette.test/");
    o.IdentiteNumeroClientTest.url = AdresseTest("identite.recette.test/");
    o.SMS.EnvoiServeur = true;
    o.SMS.Envoyer = true;
    // A host name alone, so AdresseTest is not used: port and root have fields of their own.
    o.SMS.NomServeurTest = QStringLiteral("sms.recette.test");
    o.SMS.PortServeurTest = 443;
    o.SMS.NbSMSEnvoyesParPaquet = 100;
    o.SMS.NbSMSIDEnvoyesParPaquet = 50;
    o.VerifRegistreMenuVelloria = true;
    o.BackupAutoActif = true;
    o.ApiMaileva.urltest = AdresseTest("courrier.recette.test/");
    o.ApiMaileva.AfficherFonctionnalite = true;
    o.ApiMaileva.EnvoyerAMaileva = true;
    // Has to be assigned: left at zero the level would be ont_Tout, the first enumerator.
    o.ApiMaileva.NiveauTrace = typeNiveauTrace::ont_Mini;
    o.Impression.NbMaxEMails = 50;
    o.SiteWebStatistiquesHeberges.url = AdresseTest("statistiques.recette.test/");
    o.CourrierAssistance.urltest = AdresseTest("assistance.recette.test/");
    o.CourrierAssistance.emaildestinataire = QStringLiteral("assistance@recette.test");
    o.DemandeAccesETS.actif = true;
    o.DemandeAccesETS.url = AdresseTest("telechargement.recette.test/");
    o.DemandeAccesForum.actif = true;
    o.DemandeAccesForum.url = AdresseTest("forum.recette.test/");
    o.ServeurCAS.DureeVieTicketService = 30;
    o.ClientCASTest.nompartenaire = QStringLiteral("ClientCASTest");
    o.GestionAppelAideEnLigne.urldev = AdresseTest("aide.recette.test/");
    o.NotifAdressesServeursConstatees.active = true;
    o.NotifAdressesServeursConstatees.urltest = AdresseTest("adresses.recette.test/notification");
    o.RechercheAdressesServeurs.active = true;
    o.RechercheAdressesServeurs.urltest = AdresseTest("adresses.recette.test/recherche");
    o.ApiPushMobile.active = true;
    o.ApiPushMobile.urltest = AdresseTest("push.recette.test/");
    o.ApiNotifMail.active = true;
    o.ApiNotifMail.urltest = AdresseTest("mail.recette.test/");
    o.ApiInfoClient.active = true;
    o.ApiInfoClient.urltest = AdresseTest("infoclient.recette.test/");
    o.NotifPushMobile.frequence = 1;
    o.WebServiceRGPD.urltest = AdresseTest("rgpd.recette.test/");
    o.RecuperationDonneesARD.Activer = true;
    // Minutes, whereas the CAS ticket lifetime above is in seconds.
    o.TemporisationCourrierSmtpARetenter = 15;
    o.ConsulationEmailEnvoye.AfficheBoutonListeDestUniquementSiNecessaire = true;
    o.ConsulationEmailEnvoye.AfficheColonnePieceJointe = true;
    // Production has to be switched on here, unlike ApiMaileva and ApiCPRO, whose enumerations
    // start at their production value.
    o.HubDelegationAuthentification.serveurProduction = true;
    o.UrlPasserelleNavigateur = AdresseTest("passerelle.recette.test/");
    using enum TypeProduitVelloriaWorks;
    // The short names come from the using enum just above, which reaches only to the end of the
    // lambda. A name present in both enumerations would clash.
    o.AideContextuelleDyn.ProduitsActifs = {PVW_OKT, PVW_SCRIVO, PVW_MD, PVW_SCRIVOPRIM};
    using enum TypePaysDistribution;
    o.AideContextuelleDyn.PaysDistributionActifs = {FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, CANADA, USA};
    o.AideContextuelleDyn.Url = AdresseTest("aidecontextuelle.recette.test/");
    o.VisioBigBlueButton.UrlAPI = AdresseTest("visio.recette.test/api/");
    return o;
}();

// A separate value: changing it leaves the defaults intact, and assigning the defaults again
// resets the whole set.
TypeOptionsCommunProduits GOptionsCommunProduits = OptionsCommunProduitsParDefaut;
