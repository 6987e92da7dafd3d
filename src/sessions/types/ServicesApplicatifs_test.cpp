// The remote interfaces as the servers number them: a method out of place, a parameter of
// another passing mode or serialiser, or another GUID breaks the calls without any error, so
// each interface is pinned here from its one declaration.
#include "sessions/types/IPPosteConnecte.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "serialisation/invocation/SerialisateurParametre.h"
#include "security/SecretChiffrementAsym.h"
#include "communication/ServiceGestionProxies.h"
#include "database/base/CommandesModifications.h"
#include <gtest/gtest.h>

namespace {

QString Mode(const TypeModesParametre& AModes)
{
    const bool e = AModes.Contient(TypeModeParametre::mpEntrant);
    const bool s = AModes.Contient(TypeModeParametre::mpSortant);
    const bool r = AModes.Contient(TypeModeParametre::mpParReference);
    if (e && s) return QStringLiteral("var");
    if (s) return QStringLiteral("out");
    if (r) return QStringLiteral("const");
    return QStringLiteral("val");
}

// "Nom" then its parameters "ANom mode Serialiseur" (Raw with its size), the result first.
QString Signature(TInfoMethodeServiceInvocable* AMethode)
{
    QStringList parametres;
    for (int32_t i = 0; i < AMethode->GetNombreParametres(); ++i) {
        TInfoParametreServiceInvocable* p = AMethode->GetParametre(i);
        auto* s = dynamic_cast<TSerialisateurParametre*>(p->Serialisateur());
        QString nom = s ? s->ClassName() : QStringLiteral("?");
        nom.remove(QStringLiteral("TSerialisateurParametre"));
        if (nom == QLatin1String("Raw")) nom += QString::number(p->GetTaille());
        parametres << p->Nom + u' ' + Mode(p->ModesAPriori) + u' ' + nom;
    }
    return AMethode->Nom + u'(' + parametres.join(QStringLiteral(", ")) + u')';
}

// The GUID of every interface of the table, with its name.
std::vector<std::pair<QString, const char*>>& Guids()
{
    static std::vector<std::pair<QString, const char*>> g;
    return g;
}

void Verifier(const char* ANom, const RefPtr<TInfoServiceInvocable>& ADescription, const char* AGuid,
              const std::vector<const char*>& AMethodes)
{
    EXPECT_EQ(ADescription->GetGuid().ToString(), QString::fromLatin1(AGuid));
    EXPECT_EQ(ADescription->GetNom(), QString::fromLatin1(ANom));
    QStringList obtenues;
    for (int32_t i = 3; i < ADescription->GetNombreMethodes(); ++i) obtenues << Signature(ADescription->GetMethode(i));
    QStringList attendues;
    for (const char* m : AMethodes) attendues << QString::fromUtf8(m);
    EXPECT_EQ(obtenues.join(u'\n').toStdString(), attendues.join(u'\n').toStdString());
}

} // namespace

// One test per interface: its GUID, then each method with its parameters in order, the result
// first ("Result"), each with its passing mode (val, const, var, out) and its serialiser (Raw
// with its size).
#define VW_TEST_CATALOGUE(I, GUID, ...)                                                               \
    [[maybe_unused]] static const bool VwGuidCatalogue_##I = (Guids().emplace_back(QStringLiteral(#I), GUID), true); \
    TEST(CatalogueServices, I) { Verifier(#I, DescriptionDe<I>(), GUID, {__VA_ARGS__}); }

VW_TEST_CATALOGUE(IServiceVerificationContraintesApplicatives, "{2B4A0BFE-B59B-4C21-BDD7-CF45DED5021E}",
                  "VerifierContraintesApplicatives()")

VW_TEST_CATALOGUE(IAbonneExecutionCommandesSurClient, "{3B6E9A15-8D27-4C40-B1F3-56A0E2D7C918}",
                  "SurAvantExecutionCommandes(AEstEmetteur val Raw1)",
                  "SurApresExecutionCommandes(AEstEmetteur val Raw1)")

VW_TEST_CATALOGUE(INotifieurCSAdministrationApplicatifServeur, "{8CFD7C80-73CF-43DB-AEF4-5FA976B79266}",
                  "SurChangementsLibelles(ANom const String, ADescriptif const String)")

VW_TEST_CATALOGUE(INotifieurASEvenementBase, "{33B7CE97-2BBD-4E44-A3F1-A45D8453A25D}",
                  "SurErreurArchiveSauvegardeSurMiseEnService()")

VW_TEST_CATALOGUE(IServiceAdministrationApplicatifServeur, "{FC1D84A2-E778-405E-9634-58BD2834E883}",
                  "StopperApplication()",
                  "AffecterLibelles(ANom const String, ADescriptif const String)",
                  "GetConfigRapportErreur(Result out Raw1)",
                  "SetConfigRapportErreur(ActiveAuto val Raw1)",
                  "GenererException()")

VW_TEST_CATALOGUE(ICallbackFinFabricationFlux, "{39E23D1A-CB80-4114-A944-4D86A67AE2D3}",
                  "SurFinTraitementServeur()")

VW_TEST_CATALOGUE(ICallbackRaisonDeconnexion, "{46F9390B-08DF-4A71-9C63-614D06D18A59}",
                  "SurDeconnexionParLeServeur(AMode val Raw1)")

VW_TEST_CATALOGUE(IServiceLoginClientsServeursSecondaires, "{6C243461-FF71-44ED-90D1-83B05A89994E}",
                  "PartagerJetonLogin(ANouvelIdInterlocuteurLogin const Raw16, AJetonLogin const Raw16)",
                  "FermerSessionUtilisateurDId(AJetonLogin const Raw16)")

VW_TEST_CATALOGUE(IServiceSignalementCallbackRaisonDeconnexion, "{AAAAF087-42EB-4B92-91B0-DF43E91A7EAA}",
                  "FournirCallback(ACallback val Callback)")

VW_TEST_CATALOGUE(IServiceModeleServeurDonnees, "{3108EDBA-CA85-4D45-BB11-67E21C18FD82}",
                  "Creer(ANom const String, ANumeroCree out Raw4)",
                  "CreerDepuisServeurDonnees(ANumeroServeurDonnees val Raw4, ANumeroCree out Raw4)",
                  "CreerDepuisServeurDonneesEtNom(ANumeroServeurDonnees val Raw4, ANom const String, ANumeroCree out Raw4)",
                  "Supprimer(ANumeroModeleServeurDonnees val Raw4)")

VW_TEST_CATALOGUE(IServiceServeurSecondaire, "{F8ACB6FC-5761-41FD-ABA9-C9E725C5EE16}",
                  "Creer(ANumeroServeurDonnees val Raw4, AGenre val Raw1, ANomPublie const String, ARacine const String, ANumeroCree out Raw4)",
                  "CreerAvecGUID(ANumeroServeurDonnees val Raw4, AGUID const String, AGenre val Raw1, ANomPublie const String, ARacine const String, ANumeroCree out Raw4)",
                  "ModifierNomPublie(ANumeroServeurSecondaire val Raw4, ANomPublie const String)",
                  "ModifierAdresseIpEcouteDonnees(ANumeroServeurSecondaire val Raw4, AAdresseIp const String)",
                  "ModifierPortTcpEcouteDonnees(ANumeroServeurSecondaire val Raw4, APort val Raw2)",
                  "ModifierAdresseIpEcouteAdminDonnees(ANumeroServeurSecondaire val Raw4, AAdresseIp const String)",
                  "ModifierPortTcpEcouteAdminDonnees(ANumeroServeurSecondaire val Raw4, APort val Raw2)",
                  "ModifierChiffre(ANumeroServeurSecondaire val Raw4, AChiffre val Raw1)",
                  "ModifierRacine(ANumeroServeurSecondaire val Raw4, ARacine const String)",
                  "ModifierAdressesIpLocalesDonnees(ANumeroServeurSecondaire val Raw4, AAdressesIp const TableauDynamique)",
                  "ModifierNomMachineLocaleDonnees(ANumeroServeurSecondaire val Raw4, ANomMachine const String)",
                  "ModifierUrlPubliqueDonnees(ANumeroServeurSecondaire val Raw4, AUrl const String)",
                  "ModifierPortTcpPublicDonnees(ANumeroServeurSecondaire val Raw4, APort val Raw2)",
                  "SupprimerAssociationPosteHote(ANumeroServeurSecondaire val Raw4)",
                  "Supprimer(ANumeroServeurSecondaire val Raw4)",
                  "SupprimerTableau(ATableauServeursSecondaires val TableauOuvert)")

VW_TEST_CATALOGUE(IServiceSignalementNetBaseDistante, "{A8E907F0-6EBA-4FFC-9111-545F741AFFE7}",
                  "SignalerFermeture()")

VW_TEST_CATALOGUE(INotificationCSConfirmationConnexionPosteDifferent, "{01CB12FF-7D01-4EF6-9D36-D6C39B7AEDE5}",
                  "SurDemandeConfirmationPosteOuAdressesIP(AChangementPoste val Raw1, AAncienNomMachine const String, ANouveauNomMachine const String, AChangementAdressesIP val Raw1, AListeAnciennesAdressesIP const String, AListeNouvellesAdressesIP const String)",
                  "SurDemandeConfirmationReInitialisationAdresseEcoute(AAncienneAdresseIPEcoute const String, APlusieursAdressesIPEcoutePossibles val Raw1)")

VW_TEST_CATALOGUE(IServiceASPublicationServeurMD, "{C125F692-EE05-4B12-8EAA-49411DC34D55}",
                  "MettreEnService(AContexte const Record)",
                  "ArreterMiseEnService(AContexte const Record)",
                  "GetInfosEtatServeur(Result out Record)",
                  "GetTexteClientsConnectes(Result out String)")

VW_TEST_CATALOGUE(INotifieurCSCommandesModifications, "{A6C3E0F4-2B71-4D98-8E15-7F04B9D2C361}",
                  "SurNotificationCommandes(AFluxCommandes const TableauDynamique, AIdProxiesSource const Raw16)")

VW_TEST_CATALOGUE(IServiceRecupBaseUtilisateurs, "{36EB0F29-70FF-42FF-953B-CBBAC0981170}",
                  "RecupererBaseUtilisateurs(Result out TableauDynamique, AIdCibleCommandesModification const Raw16, ACallbackFinFabricationFlux val Callback)",
                  "RecupererFichierProfils(Result out TableauDynamique, ANomFichier out String)")

VW_TEST_CATALOGUE(INotifieurCSBesoinSynchroUTIBaseProduit, "{A5C667AC-11B4-4EF1-B5A0-5E3848A376A7}",
                  "SurBesoinSynchroUtilisateurs()",
                  "SurBesoinSynchroGroupeUtilisateurs()",
                  "SurBesoinSynchroAffectationUtilisateur()",
                  "SurBesoinSynchroFamille()",
                  "SurBesoinSynchroSousFamille()",
                  "SurBesoinSynchroRelationFamille()")

VW_TEST_CATALOGUE(INotifieurCSGestionJetonsUTI, "{9CF34FC7-80A9-48EF-A5EE-0F6978DC75BE}",
                  "Reserve()",
                  "SurChangementEtatServeurDonnees(AIdInterlocuteurLocal const Raw16, AIdInterlocuteurDistant const Raw16, AGUIDServeurDonnees const String, AEtat val Raw1)",
                  "SurChangementEtatServeurSecondaire(AIdInterlocuteurLocal const Raw16, AIdInterlocuteurDistant const Raw16, AEtat val Raw1)")

VW_TEST_CATALOGUE(INotifieurCSModificationDonneesRAMUTI, "{19377E74-92C2-40A7-B3DA-888B60F2C1B6}",
                  "SurModificationEtatServeurDonnees(ANumeroServeurDonnees val Raw4, AEtat val Raw1, AUtilisePar const TableauDynamique)",
                  "SurModificationEtatServeurSecondaire(ANumeroServeurSecondaire val Raw4, AEtat val Raw1, AUtilisePar const TableauDynamique)")

VW_TEST_CATALOGUE(INotifieurCSChangementEtatServeursUTI, "{644D1094-C425-4B1F-9CE5-715FDBD9D72F}",
                  "SurChangementEtatServeursUTI()")

VW_TEST_CATALOGUE(IServiceASArchivageEtSauvegarde, "{480B501E-4896-46EC-8E40-656196ED1BA8}",
                  "GetInfos(AParametresArchivage out Record, AParametresSauvegarde out Record, AContexteVORBaseClient out Raw1)",
                  "GetListe(Result out TableauDynamique)",
                  "GetArticleBaseCourante(Result out Record)",
                  "MettreEnServiceBase(ACheminComplet const String, AFormat val Raw1, ATypeArchi val Raw1, ADateArchi val Flottant, AContexte const Record)",
                  "VerifierRepertoireArchivage(Result out String)",
                  "VerifierRepertoireSauvegarde(Result out String)",
                  "RepertoireArchivageOK(Result out Raw1)",
                  "RepertoireSauvegardeOK(Result out Raw1)",
                  "Initialiser(ARAJDateArchivage val Raw1)",
                  "InitialiserArchivage(ARAJDateArchivage val Raw1)",
                  "InitialiserSauvegarde()",
                  "ModifierParametresArchivage(AParametres const Record)",
                  "ModifierParametresSauvegarde(AParametres const Record)",
                  "SauvegarderManuellement()",
                  "ArchiverManuellement()",
                  "LancerArchivageSpecial()")

VW_TEST_CATALOGUE(IServiceASAdministrationDistance, "{4CEA81F9-F8FC-43DB-8CB4-2288F56B4762}",
                  "InitialiserParametres()",
                  "GetParametresAdministration(AAdministrationDistance out Record, APlagesIpAutorisees out Record, AMessage out String)",
                  "SetParametresAdministration(AActiver val Raw1, AAdresseEcoute const String, APortTCP val Raw2)",
                  "AffecterPlagesIpAutorisees(APlagesIpAutorisees const Record)")

VW_TEST_CATALOGUE(IServiceChiffrementAsymSecretChiffrementSymetrique, "{B7D04E6A-2C39-4F85-A1E2-5F9C8D3B6A07}",
                  "DechiffrerBlocClient(AVersion val Raw4, AEmpreinteSecret const TableauTailleFixe, AContenuChiffre const TableauDynamique, ATailleCles const TableauTailleFixe, ATailleIV val Raw4, AEmpreinteSha1CertificatLu out TableauTailleFixe, ADateGenerationClesSym out Flottant, AChiffreursSymetrique out TableauTailleFixe)",
                  "ChiffrerBlocVORDureeLimitee(Result out TableauDynamique, AContenuChiffreClient const TableauDynamique, ATailleCles const TableauTailleFixe, ATailleIV val Raw4, ADateFinValidite val Flottant)",
                  "ChiffrerBlocClient(Result out TableauDynamique, AStrategieCertificatChiffrement val Raw1, AContenuChiffreClient const TableauDynamique, ATailleCles const TableauTailleFixe, ATailleIV val Raw4, AEmpreinteSha1CertificatUtilise var TableauTailleFixe)",
                  "GenererSecretChiffrementSymetrique(Result out TableauDynamique, ATailleCles const TableauTailleFixe, ATailleIV val Raw4, AStrategieCertificatChiffrement val Raw1, AEmpreinteSha1CertificatUtilise out TableauTailleFixe, AChiffreursSymetrique out TableauTailleFixe, ABlocClient out TableauDynamique, ABlocVOR out TableauDynamique)",
                  "StrategieNecessiteRechiffrement(Result out Raw1, AEmpreinteSha1CertificatActuelle const TableauTailleFixe, AStrategieCertificatChiffrement val Raw1)",
                  "EstDansUnContexteEmploye(Result out Raw1)",
                  "DechiffrerBlocVOR(AVersion val Raw4, AContenuChiffre const TableauDynamique, ATailleCles const TableauTailleFixe, ATailleIV val Raw4, AChiffreursSymetrique out TableauTailleFixe)")

VW_TEST_CATALOGUE(IServiceConfigurationSMTPServeur, "{5400FB27-6D37-4465-AAFE-06A16B6F376A}",
                  "SetConfiguration(AConfig const Record)",
                  "GetConfiguration(Result out Record)",
                  "SetEnvoiServeurPossible(APossible val Raw1)",
                  "GetEnvoiServeurPossible(Result out Raw1)",
                  "SetEnvoiServeurParApi(AValeur val Raw1)",
                  "GetActivationEnvoiNotifications(Result out Raw1)",
                  "SetActivationEnvoiNotifications(AValeur val Raw1)",
                  "GetInfosEnvoiMailServeur(Result out Record)",
                  "SetNomExpediteurEnvoiMailServeur(ANom const String)",
                  "SetAdresseExpediteurApiEnvoiMailServeur(AAdresse const String)",
                  "SetAdresseExpediteurSmtpEnvoiMailServeur(AAdresse const String)",
                  "SetListeDomainesAutorises(AListe const String)",
                  "SetDesactivationProtectionDomainesNonAutorises(ADesactiver val Raw1)",
                  "Tester(AAdresseExpediteur const String, ACallback val Callback)",
                  "GetAdressesIncorrectes(Result out TableauDynamique)",
                  "SetEmplacementArchivesBEE(AEmplacement const String)",
                  "GetEmplacementArchivesBEE(Result out String)",
                  "SetEmplacementMonofichierPrecedent(AEmplacement const String)",
                  "GetEmplacementMonofichierPrecedent(Result out String)",
                  "LaBEEEstVide(Result out Raw1)",
                  "InitialiserBEE(AChemin const String)")

VW_TEST_CATALOGUE(IServiceProfilsMessagerie, "{532B1DDB-B3B2-4C6F-B663-DFC348B4C073}",
                  "RecupererListe(Result out TableauDynamique)",
                  "AjouterProfil(AProfil const Record)",
                  "ModifierProfil(AIdentifiant const String, AProfil const Record)",
                  "SupprimerProfil(AIdentifiant const String)")

VW_TEST_CATALOGUE(IServiceEnvoiMailServeur, "{4C089FA3-E44A-4C0C-96B7-2F9BD17719EE}",
                  "GetInfosEnvoiMailServeur(Result out Record)",
                  "PermetEnvoi(Result out Raw1)",
                  "GetJournal(Result out String, ACategories const String, AIndiceJournal val Raw4)")

VW_TEST_CATALOGUE(IServiceInfosServeur, "{515466C2-8F10-4456-A893-DC85B95C1558}",
                  "GetInfosClientsConnectes(AFiltres val Raw1, AServeurModeExclusif out Raw1, ATableau out TableauDynamique)",
                  "DeconnecterClientConnecte(AIdSessionUtilisateur const Raw16, AMode val Raw1)",
                  "DemanderInfosClients(AClientsSuspects const TableauDynamique)",
                  "NombreClientsConnectes(ANbClients out Raw4, ANbRelais out Raw4)",
                  "GetModeExclusifServeur(AServeurModeExclusif out Raw1)",
                  "SetNotifInfosClients(ANotifInfosClients val Callback)")

VW_TEST_CATALOGUE(IServiceSecuriteServeurTCP, "{40F51CBA-5ED6-4DF6-8A5E-F9C779446FA2}",
                  "GetModePasDeBlackListage(Result out Raw1)",
                  "GetModeBlackListageMachine(Result out Raw1)",
                  "GetListePostesConnectes(Result out TableauDynamique)",
                  "GetDatesSaturation(Result out TableauDynamique)",
                  "GetNiveauSecurite(Result out Raw4)",
                  "GetParametres(ANiveauSecurite out Raw4, AFiltrageDesApplications out Raw1, AGererParInterdiction out Raw1, AInterdictionApplication out Record, APlagesIpBlacklistage out TableauTailleFixe)",
                  "SetModePasDeBlackListage(AValeur val Raw1)",
                  "SetModeBlackListageMachine(AValeur val Raw1)",
                  "SetNiveauSecurite(ANiveauSecurite val Raw4)",
                  "SetOptionsSecurite(AFiltrageDesApplications val Raw1, AGererParInterdiction val Raw1)",
                  "SetInterdictionApplication(AInterdictionApplication const Record)",
                  "SetPlagesIpBlacklistage(APlagesIpBlacklistage const TableauTailleFixe)",
                  "EffacerBlackList()")

VW_TEST_CATALOGUE(INotifInfosClients, "{4D023177-8672-4030-852E-747636B962EB}")

VW_TEST_CATALOGUE(IServiceASAuthentification, "{35143BFD-4BAD-4E23-8AD2-11427289EE97}",
                  "AuthentificationNecessaire(Result out TableauDynamique, ACasHeberge val Raw1, ADonneesOpaques out TableauDynamique)",
                  "InitialiserLogin(Result out TableauDynamique)",
                  "IdentifierUtilisateur(Result out Record, ADonneesOpaquesLogin var TableauDynamique, AReponseDefiIdentification const TableauDynamique)",
                  "AuthentifierUtilisateur(Result out TableauDynamique, ADonneesOpaquesLogin var TableauDynamique, AReponseDefiAuthentification const TableauDynamique)",
                  "SeLoguer(Result out Raw1, ADonneesOpaquesLogin const TableauDynamique, AJetonObtenu out Raw16, AMessageRefus out String)",
                  "GetModeDeverrouillageSpecialHebergement(Result out Raw1)",
                  "BaseUtilisateursPrete(Result out Raw1)")

VW_TEST_CATALOGUE(IServiceASAuthentificationAsync, "{034C78DA-0657-49EB-A164-FBD8377FE47E}",
                  "SeDeloguer()")

VW_TEST_CATALOGUE(IServiceASConfigMaj, "{142AC0E3-9632-46A9-A82F-A212121C106A}",
                  "GetInformations(AParam out Record, AConnecte out Raw1, AMeilleureVersion out Record)",
                  "SetParam(AParam const Record)",
                  "SetMeilleureVersion(AVersion const Record)",
                  "ChercherDerniereVersionEx(AForcerInterrogation val Raw1, AVersion out Record)",
                  "VersionDisponible(Result out Raw1, AVersion const Record)",
                  "TelechargerVersion(AVersion const Record)",
                  "NombreAutresClientsDeMemeExecutable(Result out Raw4)",
                  "InstallerVersion(AVersion const Record)",
                  "ServiceTelechargementAccessible(Result out Raw1)",
                  "DroitDEcrireDans(Result out Raw1, ACheminUnc const String)",
                  "GetJournal(Result out String, ACategories val TableauOuvert, AIndiceJournal val Raw4)",
                  "ArretPossiblePourDemandeMaj(Result out Raw1, ARaisonRefus out String)",
                  "Demarrer()",
                  "AttendreConnexionServiceMaj()",
                  "MajProgrammee(Result out Raw1, AProduit out Raw1, AGenreApp out Raw1, AVersion out Record, "
                  "ANbSecondesAvantMaj out Raw4, ANatureDelai out Raw1)")

VW_TEST_CATALOGUE(IServiceASFichierBase, "{C7714E31-2762-4C78-8365-C2D92EA53273}",
                  "GetInfos(AInfosBaseChargee out Record, AInfosDerniereBaseOuvertes out Record)",
                  "GetNomEtablissement(Result out String)",
                  "GetRneEtablissement(Result out String)",
                  "ChargerBase(ANomFichier const String, ANomFichierEnregistrerSous const String, "
                  "AModeConversionForcee val Raw1, AContexteBaseExemple val Raw1, ATracesDebugNetBase out String)",
                  "FabriquerArchiveBase(Result out TableauDynamique, ANomFichierBase const String, "
                  "AFormatFichierArchiveSouhaite val Raw1, ANomFichierArchive const String, ATypeFichiersSuppl const Raw4, "
                  "ANbJoursValiditeBase val Raw4)",
                  "FermerBase()",
                  "EnregistrerBase()",
                  "EnregistrerBaseSous(ANomFichierBase const String)",
                  "CreerEtChangerDeBaseEnService(ANomFichier const String, AParametrage const Record)",
                  "GetParametresGrilleNouvelleBase(Result out Record)",
                  "GetParametresGrilleBase(Result out Record, ANomFichier const String)",
                  "DecompacterArchiveBase(Result out Raw1, ANomFichierArchive const String, "
                  "ANomFichierBaseDecompactee const String, AExtensionBase const String)",
                  "ConvertirEtChangerDeBaseEnService(ANomFichierOrigine const String, ANomFichierDestinataire const String, "
                  "AParametrage const Record, AParametreConversion val Raw1)",
                  "CreerCopieDeLaBase(Result out TableauDynamique)",
                  "SetMaxDernieresBasesOuvertesVisibles(AMax val Raw4)",
                  "NomBase(Result out String, AComplet val Raw1)",
                  "InfosFichierBase(ANomBase out String, ATailleFichier out Raw8, ADateDerniereModification out Flottant, "
                  "AVersion out Record)",
                  "GetIdentiteBase(Result out Record)",
                  "NumerosInfosBase(Result out TableauDynamique)",
                  "GetAffOperationBase(Result out Record, ANumero val Raw4)",
                  "GetDateOperationCreationBase(ADate out Flottant)",
                  "EnregistrerFichierPreparerAnneeSuivante(ANomFichier const String)",
                  "RecupererFichierPreparerAnneeSuivante(Result out TableauDynamique)",
                  "DechiffrerArchiveBase(ANomArchiveChiffree const String, ANomBaseDechiffree const String)")

VW_TEST_CATALOGUE(IServiceASGestionHebergement, "{28B68E71-B61B-456E-B286-548CD706C904}",
                  "GenererFichiers(Result out Raw1, AChemin const String, ANumeroHebergement const String, "
                  "AEcraseFichiersExistants val Raw1, AArrayDetailFichiersGeneres out TableauTailleFixe)")

VW_TEST_CATALOGUE(IServiceASRapportImport, "{C5D6FFF6-8DF7-43D9-B601-197865BF442A}",
                  "ListeDerniersRapportImports(Result out TableauDynamique)",
                  "GetRapportDImportNumero(Result out Raw1, ANumeroRapport val Raw4, ARapportImport out Record)")

VW_TEST_CATALOGUE(IServiceFournisseurJournalEvenements, "{5631F680-77E0-45A2-BD3A-6F8AC326EC38}",
                  "GetJournal(Result out String, ACategories val TableauOuvert, AIndiceJournal val Raw4)",
                  "GetExtractionJournal(Result out String, ADescripteur const TableauDynamique)")

VW_TEST_CATALOGUE(IServiceNotifSystemeFichierADistance, "{A0E23607-E647-4CBA-A67B-DAA75F29A560}",
                  "GetInfosServeurAsync(ACible const String, AIdentifiantAppel const Raw16)",
                  "SurReponseInfosServeurAsync(AIdentifiantAppel const Raw16, ANomUtilisateur const String, "
                  "ANomDomaine const String, ANomMachineServeur const String, ADisquesLocaux const TableauDynamique, "
                  "APartagesMemorises const TableauDynamique)",
                  "GetPartageMemorisesAsync(ACible const String, AIdentifiantAppel const Raw16)",
                  "SurReponsePartageMemorisesAsync(AIdentifiantAppel const Raw16, ADisqueOuPartageDynArray const TableauDynamique)",
                  "EstUnCheminAccessibleAsync(ACible const String, AIdentifiantAppel const Raw16, AChemin const String, "
                  "ACheminEstUnFichier val Raw1, AVerifierDroitEcrire val Raw1)",
                  "SurReponseEstUnCheminAccessibleAsync(AIdentifiantAppel const Raw16, ACheminAccessible val Raw1)",
                  "TesterDroitEcritureFichierAsync(ACible const String, AIdentifiantAppel const Raw16, ACheminComplet const String)",
                  "SurReponseTestDroitEcritureFichierAsync(AIdentifiantAppel const Raw16, ADroitEcritureOK val Raw1, "
                  "ATexteErreur const String)",
                  "GetRepertoiresFilsAsync(ACible const String, AIdentifiantAppel const Raw16, ARepertoirePere const String, "
                  "AFichiersCaches val Raw1)",
                  "SurReponseRepertoiresFilsAsync(AIdentifiantAppel const Raw16, ARepertoiresFils const TableauDynamique)",
                  "GetRepertoiresEtFichiersAsync(ACible const String, AIdentifiantAppel const Raw16, "
                  "ARepertoirePere const String, AFiltres val TableauOuvert, AFichiersCaches val Raw1)",
                  "SurReponseRepertoiresEtFichiersAsync(AIdentifiantAppel const Raw16, ARepertoiresEtFichiers const TableauDynamique)",
                  "CreerDossierAsync(ACible const String, AIdentifiantAppel const Raw16, ADossierPere const String, "
                  "ANouveauRepertoire const String)",
                  "SurReponseCreerDossierAsync(AIdentifiantAppel const Raw16)",
                  "RenommerDossierAsync(ACible const String, AIdentifiantAppel const Raw16, ADossierPere const String, "
                  "AAncienNom const String, ANouveauNom const String)",
                  "SurReponseRenommerDossierAsync(AIdentifiantAppel const Raw16)",
                  "DeclarerPartageAsync(ACible const String, AIdentifiantAppel const Raw16, APartage const String)",
                  "SurReponseDeclarerPartageAsync(AIdentifiantAppel const Raw16)",
                  "SupprimerDeclarationPartageAsync(ACible const String, AIdentifiantAppel const Raw16, APartage const String)",
                  "SurReponseSupprimerDeclarationPartageAsync(AIdentifiantAppel const Raw16)",
                  "RecupererContenuFichierAsync(ACible const String, AIdentifiantAppel const Raw16, AChemin const String)",
                  "SurReponseRecupererContenuFichierAsync(AIdentifiantAppel const Raw16, AContenu const TableauDynamique)",
                  "EnregistrerContenuFichierAsync(ACible const String, AIdentifiantAppel const Raw16, AChemin const String, "
                  "AContenu const TableauDynamique)",
                  "SurReponseEnregistrerContenuFichierAsync(AIdentifiantAppel const Raw16, AEstEnregistre val Raw1)",
                  "SurException(AIdentifiantAppel const Raw16, AMessage const String)")

// Every GUID of the table names one interface only.
TEST(CatalogueServices, GuidsAreDistinct)
{
    QHash<QString, QString> vus;
    for (const auto& [nom, guid] : Guids()) {
        EXPECT_FALSE(vus.contains(QString::fromLatin1(guid))) << nom.toStdString() << " et " << vus.value(QString::fromLatin1(guid)).toStdString();
        vus.insert(QString::fromLatin1(guid), nom);
    }
    EXPECT_FALSE(vus.isEmpty());
}
