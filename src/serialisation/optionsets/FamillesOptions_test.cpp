#include "serialisation/optionsets/FamillesOptions.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>
#include <QUrl>
#include <vector>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;

// One row per option in declaration order: name, type (B Boolean, I Integer, C Cardinal,
// S string, E enumeration, T set), default ("*": an address under the reserved ".test"
// domain; a set's members joined with "+"), marks (t meant for tests, s secret).
struct Ligne
{
    const char* nom;
    const char* type;
    const char* defaut;
    const char* marques;
};

std::string Type(const TTypeInfo* AType)
{
    if (AType == TypeInfo<bool>()) return "B";
    if (AType == TypeInfo<int32_t>()) return "I";
    if (AType == TypeInfo<uint32_t>()) return "C";
    if (AType == TypeInfo<int64_t>()) return "L";
    if (AType == TypeInfo<QString>()) return "S";
    if (AType->Kind == TTypeKind::tkEnumeration) return "E";
    if (AType->Kind == TTypeKind::tkSet) return "T";
    return "?";
}

// The default as the tree of defaults holds it (secrets are read from the record: they are
// never in the trees).
std::string Defaut(const TOptionsWrapper& AJeu, const TypeInfoOpt& AOption, const void* ADefauts)
{
    if (AOption.Secrete) {
        EXPECT_FALSE(AJeu.FValeursParDefaut.ProprieteExiste(AOption.Name)) << AOption.Name.toStdString();
        return reinterpret_cast<const QString*>(static_cast<const char*>(ADefauts) + AOption.Offset)->toStdString();
    }
    const TypeValeurProp v = AJeu.FValeursParDefaut.GetAvecException(AOption.Name);
    const TTypeInfo* t = AOption.TypeInf;
    switch (v.TypeProp) {
    case TProprietes::TypeTypeProp::tvBoolean: return v.VBoolean ? "1" : "0";
    case TProprietes::TypeTypeProp::tvCardinal: return std::to_string(v.VCardinal);
    case TProprietes::TypeTypeProp::tvInt64: return std::to_string(v.VInt64);
    case TProprietes::TypeTypeProp::tvString: {
        const QString s = v.VersString();
        const QUrl url(s.contains(u"://") ? s : QStringLiteral("https://") + s);
        if (!s.contains(u'@') && url.host().endsWith(u".test")) return "*";
        return s.toStdString();
    }
    case TProprietes::TypeTypeProp::tvInteger:
        return t->Kind == TTypeKind::tkEnumeration ? t->Enum->Nom(v.VInteger).toStdString() : std::to_string(v.VInteger);
    case TProprietes::TypeTypeProp::tvSet: {
        QStringList membres;
        const TInfoEnum* e = t->CompType->Enum;
        for (int32_t o = e->Min; o <= e->Max(); ++o)
            if (v.VSet[size_t(o / 8)] >> (o % 8) & 1) membres.append(e->Nom(o));
        return membres.join(u'+').toStdString();
    }
    default: return "?";
    }
}

int32_t NumeroDe(const TOptionsWrapper& AJeu, const char* AChemin)
{
    for (int32_t i = 0; i < AJeu.NombreOptions(); ++i)
        if (AJeu.GetStrIdentifiant(i) == QString::fromUtf8(AChemin)) return i;
    ADD_FAILURE() << AChemin;
    return 0;
}

// A process-wide set starts at its defaults; an "AS" set starts zeroed (ADuServeur).
template <typename J>
void VerifierFamille(const char* ANom, const std::vector<Ligne>& ATable, bool ADuServeur = false)
{
    J jeu;
    jeu.Initialiser();
    EXPECT_EQ(jeu.FNomOptions.toStdString(), ANom);
    ASSERT_EQ(jeu.FOpts.size(), qsizetype(ATable.size())) << ANom;
    int32_t secretes = 0;
    for (size_t i = 0; i < ATable.size(); ++i) {
        const TypeInfoOpt& o = jeu.FOpts[qsizetype(i)];
        const Ligne& l = ATable[i];
        EXPECT_EQ(o.Name.toStdString(), l.nom) << ANom << " #" << i;
        EXPECT_EQ(Type(o.TypeInf), l.type) << l.nom;
        EXPECT_EQ(Defaut(jeu, o, &jeu.FOptionsDef), l.defaut) << l.nom;
        std::string marques = o.Genre == TypeGenreOption::goTest ? "t" : "";
        if (o.Secrete) marques += "s";
        EXPECT_EQ(marques, l.marques) << l.nom;
        EXPECT_FALSE(o.Descr.isEmpty()) << l.nom;
        secretes += o.Secrete ? 1 : 0;
    }
    // Every option but the secrets is in the editor.
    ASSERT_EQ(jeu.NombreOptions(), int32_t(ATable.size()) - secretes) << ANom;
    for (int32_t i = 0; i < jeu.NombreOptions(); ++i) {
        QString chemin;
        TypeValeurProp v;
        jeu.LireOptionNumero(i, chemin, v);
        if (ADuServeur) EXPECT_TRUE(v == TypeValeurProp::CreateSet(0, nullptr) || v == TypeValeurProp(false) || v == TypeValeurProp(0) ||
                                    v == TypeValeurProp(uint32_t(0)) || v == TypeValeurProp(int64_t(0)) || v == TypeValeurProp(QString()))
            << chemin.toStdString();
        else EXPECT_TRUE(jeu.GetEstValeurParDefaut(i)) << chemin.toStdString();
    }
}

} // namespace

TEST(FamillesOptions, Librairies)
{
    const std::vector<Ligne> table = {
        {"debug", "B", "0", ""},
        {"trace.actif", "B", "0", ""},
        {"trace.tracerblocs", "C", "0", ""},
        {"xi.debugxi", "B", "0", ""},
        {"xi.decalagenumeros", "E", "cDecalageAucun", ""},
        {"xi.verifximodifie", "B", "0", ""},
        {"xi.verifindexes", "B", "0", ""},
        {"xi.IgnoreCheckCurrent", "B", "1", ""},
        {"xi.autoriseZeroDansMasqueRecherche", "B", "1", ""},
        {"xi.SeuilSuppressionMultiple", "I", "20", ""},
        {"assertions.OptionAssertThreadPrincipal", "E", "cAssertStd", ""},
        {"assertions.OptionAssertAutreThread", "E", "cAssertStd", ""},
        {"netbase.affichageTrace", "B", "0", ""},
        {"netbase.verificationpostlecture", "B", "0", ""},
        {"netbase.boitechecktransactionclient", "B", "0", ""},
        {"netbase.NouvelleBaseCommeExemple", "B", "0", ""},
        {"netbase.VerifierDechiffrementALaLecture", "B", "0", ""},
        {"database.coutVerificateurs", "B", "0", ""},
        {"resultatbase.tracer", "B", "0", ""},
        {"resultatbase.tracerpileappel", "B", "0", ""},
        {"resultatbase.profondeurpileappels", "I", "-1", ""},
        {"serveurhttp.ActiverKeepAlive", "B", "1", ""},
        {"reseau.TaillePaquetsFlux", "C", "64", ""},
        {"reseau.TraceChargementBase", "C", "0", ""},
        {"reseau.TraceFormatEchangeServeur", "C", "0", ""},
        {"reseau.TraceFormatEchangeClient", "C", "0", ""},
        {"Interlocuteur.DelaiAttenteMax", "I", "300000", ""},
        {"Interlocuteur.MaxOctetsEnAttenteEcriture", "L", "4194304", ""},
        {"Interlocuteur.MaxNotificationsEnAttente", "I", "10000", ""},
        {"Interlocuteur.CleConnexion", "S", "", ""},
        {"Interlocuteur.CleAuthenticiteServeurs", "S", "", ""},
        {"GestionTransfertFlux.CalculEmpreinteFluxComplet", "B", "0", ""},
        {"GestionTransfertFlux.OptimisationCacheActivee", "B", "1", ""},
        {"GestionTransfertFlux.TraceCalculFluxMinimal", "B", "0", ""},
        {"GuiVelloria.DelaiEditabiliteDoubleClicMultilignes", "C", "160", ""},
        {"ServiceWeb.ValiderRequetes", "B", "0", ""},
        {"ServiceWeb.ValiderReponses", "B", "0", ""},
        {"ComparaisonsParIcu", "B", "1", ""},
        {"TolererInenxistenceJetonLogin", "B", "0", "t"},
        {"AffichagesToujoursVisibles", "B", "0", ""},
        {"EspionStructureVelloria", "B", "0", ""},
        {"TempsRalentissementArretServiceWindows", "I", "0", ""},
        {"GestionThemesVCL.themeactif", "B", "1", ""},
        {"GestionThemesVCL.chargementdepuisfichier", "B", "0", ""},
        {"GestionThemesVCL.fichier", "S", "C:\\Projets\\Produits\\MERIDAL_2024_0\\CommunProduits\\Affichage\\ImplGestionSkin_Theme.vsf", ""},
        {"GestionThemesVCL.ModeSombre", "B", "0", ""},
        {"SuggestionSaisieFormatRNVP.Afficher", "B", "1", ""},
        {"AutoriserParseurListeAutomatique", "B", "1", ""},
        {"ForcerParseurListeAutomatique", "B", "0", ""},
    };
    VerifierFamille<TOptionsWrapperLibrairies>("Options Librairies", table);
    VerifierFamille<TOptionsWrapperLibrairiesAS>("Options Librairies", table, true);
    TOptionsWrapperLibrairies jeu;
    jeu.Initialiser();
    const int32_t assertion = NumeroDe(jeu, "assertions.OptionAssertThreadPrincipal");
    EXPECT_EQ(jeu.GetStrDescription(assertion).toStdString(), "Point d'arrêt automatique sur assertion fausse (thread principal)");
    EXPECT_EQ(jeu.GetStrType(assertion).toStdString(), "TypeOptionAssert");
    EXPECT_EQ(jeu.GetStrValeur(assertion).toStdString(), "cAssertStd");
}

TEST(FamillesOptions, AdminServeur)
{
    VerifierFamille<TOptionsWrapperAdminServeur>("Options Admin Serveur",
                                                 {{"debug", "B", "0", ""}, {"ForcerVisibiliteBarre", "B", "0", ""}});
}

TEST(FamillesOptions, CommunProduits)
{
    const std::vector<Ligne> table = {
        {"debug", "B", "0", ""},
        {"autoriserlancementserveursansservicent", "B", "0", ""},
        {"tracetacheauto.compactagebase", "B", "0", ""},
        {"tracetacheauto.niveauarchivagebase", "I", "1", ""},
        {"tracetacheauto.niveausauvegardebase", "I", "1", ""},
        {"demandeexportsts.urltestactive", "B", "0", "t"},
        {"demandeexportsts.urltest", "S", "*", "t"},
        {"demandeexportent.urltestactive", "B", "0", "t"},
        {"demandeexportent.urltest", "S", "*", "t"},
        {"demandeAutorisationCommunication.urltestactive", "B", "0", "t"},
        {"demandeAutorisationCommunication.urltest", "S", "*", "t"},
        {"demandeactivationnotification.urltestactive", "B", "0", "t"},
        {"demandeactivationnotification.urltest", "S", "*", "t"},
        {"infosdynserviceweb.urltestactive", "B", "0", "t"},
        {"infosdynserviceweb.urltest", "S", "*", "t"},
        {"EspaceClientTest.urlactive", "B", "0", "t"},
        {"EspaceClientTest.url", "S", "*", "t"},
        {"DemandeRappelTelephoniqueTest.urlactive", "B", "0", "t"},
        {"DemandeRappelTelephoniqueTest.url", "S", "*", "t"},
        {"DemandeAccesSecurisePageProfil.urlactive", "B", "0", "t"},
        {"DemandeAccesSecurisePageProfil.url", "S", "*", "t"},
        {"PropositionAmeliorationTest.urlactive", "B", "0", "t"},
        {"PropositionAmeliorationTest.url", "S", "*", "t"},
        {"RapportErreurTest.urlactive", "B", "0", "t"},
        {"RapportErreurTest.url", "S", "*", "t"},
        {"IdentiteNumeroClientTest.urlactive", "B", "0", "t"},
        {"IdentiteNumeroClientTest.url", "S", "*", "t"},
        {"SMS.EnvoiServeur", "B", "1", ""},
        {"SMS.Envoyer", "B", "1", ""},
        {"SMS.TracerEnvoi", "B", "0", ""},
        {"SMS.TracerReponse", "B", "0", ""},
        {"SMS.ModeTest", "B", "0", "t"},
        {"SMS.NomServeurTest", "S", "*", "t"},
        {"SMS.PortServeurTest", "I", "443", "t"},
        {"SMS.RacineServeurTest", "S", "", "t"},
        {"SMS.NbSMSEnvoyesParPaquet", "I", "100", ""},
        {"SMS.NbSMSIDEnvoyesParPaquet", "I", "50", ""},
        {"SMS.RappelsParSMSSansVerifDate", "B", "0", ""},
        {"VerifRegistreMenuVelloria", "B", "1", ""},
        {"serveurhttp.TracesThreadEcoute", "B", "0", ""},
        {"serveurhttp.SddlListeReservationsUrl", "B", "0", ""},
        {"sauvegardeserveur.autorisermodenormalcontextesavbaseclient", "B", "0", ""},
        {"sauvegardeserveur.enminutes", "B", "0", ""},
        {"UrlExportAutoHebergement", "S", "", ""},
        {"BackupAutoActif", "B", "1", ""},
        {"MontrerErreurCalculMoyenne", "B", "0", ""},
        {"TestsCharge.SeuilValidationME", "I", "0", "t"},
        {"ApiMaileva.serveurAPIMaileva", "E", "osm_Production", "t"},
        {"ApiMaileva.urltest", "S", "*", "t"},
        {"ApiMaileva.Archivage", "B", "0", ""},
        {"ApiMaileva.AfficherFonctionnalite", "B", "1", ""},
        {"ApiMaileva.EnvoyerAMaileva", "B", "1", ""},
        {"ApiMaileva.NiveauTrace", "E", "ont_Mini", ""},
        {"Impression.TraceCadre", "B", "0", ""},
        {"Impression.TraceRectCanvas", "B", "0", ""},
        {"Impression.ExportMdPDebug", "B", "0", ""},
        {"Impression.ImportONDECorrection", "B", "0", ""},
        {"Impression.ImportExportTest", "B", "0", "t"},
        {"Impression.NbMaxEMails", "I", "50", ""},
        {"SiteWebStatistiquesHeberges.url", "S", "*", "t"},
        {"SiteWebStatistiquesHeberges.urlServiceClientCAS", "S", "", "t"},
        {"ModeDemoServeurHTTP", "B", "0", ""},
        {"ActiverDelegationsAuthentificationItalien", "B", "0", ""},
        {"KiosquesRessourcesNumeriques.RepertoirePersistanceXMLCatalogueClient", "S", "", ""},
        {"CreerUneCopieDesParamsUsrAuFormatXML", "B", "0", ""},
        {"CourrierAssistance.urltestactive", "B", "0", "t"},
        {"CourrierAssistance.urltest", "S", "*", "t"},
        {"CourrierAssistance.emaildestinataire", "S", "assistance@recette.test", "t"},
        {"CourrierAssistance.cleacces", "S", "", "s"},
        {"DemandeAccesETS.actif", "B", "1", ""},
        {"DemandeAccesETS.urlactive", "B", "0", "t"},
        {"DemandeAccesETS.url", "S", "*", "t"},
        {"DemandeAccesForum.actif", "B", "1", ""},
        {"DemandeAccesForum.urlactive", "B", "0", "t"},
        {"DemandeAccesForum.url", "S", "*", "t"},
        {"ServeurCAS.DureeVieTicketService", "I", "30", ""},
        {"ClientCASTest.declarationactive", "B", "0", "t"},
        {"ClientCASTest.urlservice", "S", "", "t"},
        {"ClientCASTest.nompartenaire", "S", "ClientCASTest", "t"},
        {"GestionAppelAideEnLigne.urldevactive", "B", "0", "t"},
        {"GestionAppelAideEnLigne.urldev", "S", "*", "t"},
        {"NotifAdressesServeursConstatees.active", "B", "1", ""},
        {"NotifAdressesServeursConstatees.urltestactive", "B", "0", "t"},
        {"NotifAdressesServeursConstatees.urltest", "S", "*", "t"},
        {"RechercheAdressesServeurs.active", "B", "1", ""},
        {"RechercheAdressesServeurs.urltestactive", "B", "0", "t"},
        {"RechercheAdressesServeurs.urltest", "S", "*", "t"},
        {"ApiPushMobile.active", "B", "1", ""},
        {"ApiPushMobile.urltestactive", "B", "0", "t"},
        {"ApiPushMobile.urltest", "S", "*", "t"},
        {"ApiNotifMail.active", "B", "1", ""},
        {"ApiNotifMail.urltestactive", "B", "0", "t"},
        {"ApiNotifMail.urltest", "S", "*", "t"},
        {"ApiNotifMail.urlunsubtestactive", "B", "0", "t"},
        {"ApiNotifMail.urlunsubtest", "S", "", "t"},
        {"ApiInfoClient.active", "B", "1", ""},
        {"ApiInfoClient.urltestactive", "B", "0", "t"},
        {"ApiInfoClient.urltest", "S", "*", "t"},
        {"NotifPushMobile.envoiRapide", "B", "0", ""},
        {"NotifPushMobile.frequence", "I", "1", ""},
        {"WebServiceRGPD.urltestactive", "B", "0", "t"},
        {"WebServiceRGPD.urltest", "S", "*", "t"},
        {"PublicationPhotoNonAutorise_Forcer", "B", "0", ""},
        {"RecuperationDonneesARD.Activer", "B", "1", ""},
        {"RecuperationDonneesARD.UtiliserPartenaireTest", "B", "0", "t"},
        {"TemporisationCourrierSmtpARetenter", "I", "15", ""},
        {"ConsulationEmailEnvoye.UtiliseHtmlViewerPourVisuEmailEnvoye", "B", "0", ""},
        {"ConsulationEmailEnvoye.UtiliseFauxStatutsPourVisuEmailEnvoye", "B", "0", "t"},
        {"ConsulationEmailEnvoye.AfficheBoutonListeDestUniquementSiNecessaire", "B", "1", ""},
        {"ConsulationEmailEnvoye.AfficheColonnePieceJointe", "B", "1", ""},
        {"SimulerMajDisponible", "B", "0", "t"},
        {"ActiverTraceBlacklistage", "B", "0", ""},
        {"IdentUtilisateurSimuleConsoleHebergement", "C", "0", "t"},
        {"NotificationsTest", "B", "0", "t"},
        {"AideEnLigneTest", "B", "0", "t"},
        {"Cloud.TraceDetailleeApi", "B", "0", ""},
        {"Cloud.SimulerAccident", "E", "cAccidentCloudAucun", "t"},
        {"TracesSessionsUtilisateurs", "B", "0", ""},
        {"TracesJetonWsFed", "B", "0", ""},
        {"HubDelegationAuthentification.serveurProduction", "B", "1", "t"},
        {"HubDelegationAuthentification.urltestactive", "B", "0", "t"},
        {"HubDelegationAuthentification.urltestconfiance", "S", "", "t"},
        {"UrlPasserelleNavigateur", "S", "*", "t"},
        {"AideContextuelleDyn.ProduitsActifs", "T", "PVW_OKT+PVW_SCRIVO+PVW_MD+PVW_SCRIVOPRIM", ""},
        {"AideContextuelleDyn.PaysDistributionActifs", "T", "FRANCE+ITALIE+BELGIQUE+SUISSE+PAYSBAS+CANADA+USA", ""},
        {"AideContextuelleDyn.urltestactive", "B", "0", "t"},
        {"AideContextuelleDyn.Url", "S", "*", "t"},
        {"AideContextuelleDyn.ApiKey", "S", "", "s"},
        {"VisioBigBlueButton.Active", "B", "0", ""},
        {"VisioBigBlueButton.UrlAPI", "S", "*", "t"},
        {"VisioBigBlueButton.Cle", "S", "", "s"},
        {"VisioBigBlueButton.TraceBasNiveauActive", "B", "0", ""},
        {"ApiCPRO.urlApiCPRO", "E", "urlcpro_Production", "t"},
        {"ToujoursAutoriserSuppressionArchSauvPourVMFormation", "B", "0", ""},
    };
    VerifierFamille<TOptionsWrapperCommunProduits>("Options CommunProduits", table);
    VerifierFamille<TOptionsWrapperCommunProduitsAS>("Options CommunProduits", table, true);
    // Sets take their storage size, rounded as sets are.
    const TOptionsWrapperCommunProduits jeu;
    for (const TypeInfoOpt& o : jeu.FOpts) {
        if (o.Name == u"AideContextuelleDyn.ProduitsActifs") {
            EXPECT_EQ(o.Taille, 4);
        } else if (o.Name == u"AideContextuelleDyn.PaysDistributionActifs") {
            EXPECT_EQ(o.Taille, 2);
        }
    }
}

TEST(FamillesOptions, CommunProduitsFichiersInternet)
{
    const std::vector<Ligne> table = {
        {"ActiverPolling", "B", "1", ""},
        {"DureeVieMaxPolling", "I", "120", ""},
        {"ActiverRegroupementJS", "B", "1", ""},
        {"ActiverRegroupementCss", "B", "1", ""},
        {"ActiverLectureRessource", "B", "1", ""},
        {"InclureFichiersDebug", "B", "0", ""},
        {"ActualisationProjetSurRechargement", "B", "0", ""},
        {"GenererCodeProtege", "B", "0", ""},
        {"CompilationTSDemarrage", "B", "0", ""},
        {"AvecNumeroRepertoireUrlJS", "B", "0", ""},
        {"DebugMappingTS", "B", "0", ""},
        {"DesactiverDeconnexionSurFermetureNav", "B", "0", ""},
        {"Offuscateur.ActiverOffuscateurJs", "B", "0", ""},
        {"Offuscateur.ActiverOffuscateurCss", "B", "0", ""},
        {"Offuscateur.SupprimerCommentaires", "B", "0", ""},
        {"Offuscateur.SupprimerCaracteresInutile", "B", "0", ""},
        {"Offuscateur.SupprimerAssert", "B", "0", ""},
        {"Offuscateur.SupprimerZonesDebug", "B", "0", ""},
        {"TelechargementRessources.ConfigurationTestLocal", "B", "0", "t"},
        {"TelechargementRessources.UrlTelechargementServeurLocal", "S", "", "t"},
        {"TelechargementRessources.RepertoireImagesServeurLocal", "S", "images", ""},
        {"TelechargementRessources.FichierDeclaratifDev", "B", "0", ""},
    };
    VerifierFamille<TOptionsWrapperCommunProduitsFichiersInternet>("Options CommunProduits Fichiers Internet", table);
    VerifierFamille<TOptionsWrapperCommunProduitsFichiersInternetAS>("Options CommunProduits Fichiers Internet", table, true);
}

TEST(FamillesOptions, Debug)
{
    // name, type, default; the debug profile differs from the defaults where the fourth column is "p".
    const std::vector<Ligne> table = {
        {"NumeroCoursDansColonne", "B", "0", "p"},
        {"NumeroCoursDansBloc", "B", "0", "p"},
        {"NumeroCoursDansBlocImpression", "B", "0", ""},
        {"NumeroCoursDansFicheCours", "B", "0", "p"},
        {"DomainePresenceRessourceDansCoursDansBlocImpression", "B", "0", ""},
        {"AvecColonnesNbLiensEtNbTD", "B", "0", ""},
        {"PageDebogageServiceWeb", "B", "0", "p"},
        {"NumeroOrdrePeriodeVisible", "B", "0", "p"},
        {"AvecEspaceMobileAppariteur", "B", "0", "p"},
        {"TracerPoseCours", "B", "0", ""},
        {"DebugPlacesDontTracerValeurs", "S", "", ""},
        {"GenrationPourHebergementAvecMessage", "B", "0", "p"},
        {"GrillesHebdoSynchronisentGabarit", "B", "0", ""},
        {"TimeoutResoluteurIntegre", "I", "180", ""},
        {"MaxSemaineResoluteurExpress_Cumulables", "I", "1", ""},
        {"MaxSemaineResoluteurExpress_Variables", "I", "3", ""},
        {"NombreMaxEvaluationsFenetreSelectionCours", "I", "500000", ""},
        {"DebugOngletNotation", "B", "0", "p"},
        {"DebugNotationMultiAnnees", "B", "0", ""},
        {"InhiberChiffrementQCM", "B", "0", "p"},
        {"StopperMajMenus", "B", "0", ""},
        {"DebugOptimisationRepartitionSalle", "B", "0", ""},
        {"DebugAffichageSelectionCoursHint", "B", "0", "p"},
        {"repartiteur_salles.LimiteBacktrackingRepartitionSalles", "I", "1000", ""},
        {"repartiteur_salles.LimiteCombinatoireReaffectation", "I", "2000", ""},
        {"repartiteur_salles.MaxDeposeOptimiseur", "S", "4,3,2", ""},
        {"DebugOngletEvaluationsEtudiants", "B", "0", "p"},
        {"DesactiverVerificationSurChangementSousRelease", "B", "0", ""},
        {"PenaliteSemaineContrainteOrdonnancement", "I", "10", ""},
        {"TraceImportBaseAuxiliaire", "B", "0", ""},
        {"LogImportBaseAuxiliaire", "B", "0", ""},
        {"DebugAbsencesRetardsDispenses", "B", "0", "p"},
        {"ActiverVerificateurBaseAuDemarrage", "B", "1", ""},
        {"ActiverImportRNCP", "B", "1", ""},
        {"ActiverExportSIUF", "B", "1", ""},
    };
    std::vector<Ligne> sansProfil = table;
    for (Ligne& l : sansProfil) l.marques = "";
    VerifierFamille<TOptionsWrapperDebug>("Options MD Debug", sansProfil);
    VerifierFamille<TOptionsWrapperDebugAS>("Options MD Debug", sansProfil, true);

    // With the debug mode on at start-up the record starts from the profile, while the editor
    // keeps the first column as the defaults.
    const TypeOptionsDebug avant = GOptionsDebug;
    InitialiserOptionsDebug(true);
    TOptionsWrapperDebug jeu;
    jeu.Initialiser();
    for (const Ligne& l : table) {
        const int32_t numero = NumeroDe(jeu, l.nom);
        EXPECT_EQ(jeu.GetEstValeurParDefaut(numero), std::string(l.marques).empty()) << l.nom;
        if (!std::string(l.marques).empty()) {
            EXPECT_EQ(jeu.GetStrValeur(numero).toStdString(), "TRUE") << l.nom;
        }
    }
    InitialiserOptionsDebug(false);
    EXPECT_TRUE(GOptionsDebug.NumeroCoursDansColonne == false && GOptionsDebug.TimeoutResoluteurIntegre == 180);
    GOptionsDebug = avant;
}

namespace {
// A field that is no option may hold a record that has some; a set of 0..31 takes four bytes.
VW_ENUM(TypeTrenteDeux, uint8_t, t00, t01, t02, t03, t04, t05, t06, t07, t08, t09, t10, t11, t12, t13, t14, t15, t16, t17,
        t18, t19, t20, t21, t22, t23, t24, t25, t26, t27, t28, t29, t30, t31);
} // namespace

struct TypeEssaiInterne
{
    bool actif{};
    EnumSet<TypeTrenteDeux> membres;
};
VW_RECORD_OPTIONS(TypeEssaiInterne, (actif, DeclOption("actif")), (membres, DeclOption("membres")))

struct TypeEssaiOptions
{
    int32_t pasUneOption{};
    TypeEssaiInterne interne;
    double date{};
    int64_t grand{};
};
VW_RECORD_OPTIONS_NOMMEES(TypeEssaiOptions, "Essai", (pasUneOption), (interne), (date, DeclOption("une date")),
                          (grand, DeclOption("un grand nombre")))

TEST(FamillesOptions, ParcoursDesDeclarations)
{
    const QList<TypeInfoOpt> opts = DetailOptions::ParcourirOptions(TTraitsOptions<TypeEssaiOptions>::Declaration());
    ASSERT_EQ(opts.size(), 4);
    EXPECT_EQ(opts[0].Name.toStdString(), "interne.actif");
    EXPECT_EQ(opts[0].Offset, int32_t(offsetof(TypeEssaiOptions, interne) + offsetof(TypeEssaiInterne, actif)));
    EXPECT_EQ(opts[1].Name.toStdString(), "interne.membres");
    EXPECT_EQ(opts[1].Taille, 4);
    EXPECT_EQ(opts[2].Name.toStdString(), "date");
    EXPECT_EQ(opts[3].Name.toStdString(), "grand");

    TypeEssaiOptions valeurs{}, defauts{};
    defauts.grand = 5;
    valeurs.date = 45000.25;
    valeurs.interne.membres = {TypeTrenteDeux::t00, TypeTrenteDeux::t31};
    TOptionsWrapperRTTI<TypeEssaiOptions> jeu(&valeurs, defauts);
    EXPECT_EQ(jeu.FNomOptions.toStdString(), "Essai");
    jeu.Initialiser();
    EXPECT_EQ(jeu.FValeurOptions.GetAvecException("date").TypeProp, TProprietes::TypeTypeProp::tvTDateTime);
    EXPECT_EQ(jeu.FValeurOptions.GetAvecException("grand").TypeProp, TProprietes::TypeTypeProp::tvInt64);
    EXPECT_FALSE(jeu.FValeurOptions.ProprieteExiste("pasUneOption"));
    jeu.FValeurOptions.Affecter("grand", int64_t(1) << 40);
    jeu.Valider();
    EXPECT_EQ(valeurs.grand, int64_t(1) << 40);
    EXPECT_TRUE(valeurs.interne.membres.Contient(TypeTrenteDeux::t31));
}
