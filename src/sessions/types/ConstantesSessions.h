#pragma once
#include <cstdint>
// The identifiers of the remote interfaces through which the console and the servers talk: a
// proxy is found by them and a peer's description is matched against them, so a value never
// changes and is never given to another interface. Defined once; the declarations take them
// from here.
namespace ConstantesSessions {

// Login to an administered server.
inline constexpr char GuidIServiceASAuthentification[] = "{35143BFD-4BAD-4E23-8AD2-11427289EE97}";
inline constexpr char GuidIServiceASAuthentificationAsync[] = "{034C78DA-0657-49EB-A164-FBD8377FE47E}";

// Administration of a server's application.
inline constexpr char GuidINotifieurCSAdministrationApplicatifServeur[] = "{8CFD7C80-73CF-43DB-AEF4-5FA976B79266}";
inline constexpr char GuidINotifieurASEvenementBase[] = "{33B7CE97-2BBD-4E44-A3F1-A45D8453A25D}";
inline constexpr char GuidIServiceAdministrationApplicatifServeur[] = "{FC1D84A2-E778-405E-9634-58BD2834E883}";
inline constexpr char GuidICallbackRaisonDeconnexion[] = "{46F9390B-08DF-4A71-9C63-614D06D18A59}";
inline constexpr char GuidIServiceLoginClientsServeursSecondaires[] = "{6C243461-FF71-44ED-90D1-83B05A89994E}";
inline constexpr char GuidIServiceSignalementCallbackRaisonDeconnexion[] = "{AAAAF087-42EB-4B92-91B0-DF43E91A7EAA}";

// Data servers and secondary servers of the user base.
inline constexpr char GuidIServiceModeleServeurDonnees[] = "{3108EDBA-CA85-4D45-BB11-67E21C18FD82}";
inline constexpr char GuidIServiceServeurSecondaire[] = "{F8ACB6FC-5761-41FD-ABA9-C9E725C5EE16}";
inline constexpr char GuidIServiceSignalementNetBaseDistante[] = "{A8E907F0-6EBA-4FFC-9111-545F741AFFE7}";
inline constexpr char GuidINotificationCSConfirmationConnexionPosteDifferent[] = "{01CB12FF-7D01-4EF6-9D36-D6C39B7AEDE5}";
inline constexpr char GuidIServiceASConnexionServeurLicences[] = "{803A0CCF-6EED-4EBB-B4F8-CF18A0DE8010}";

// Publication, user base, archives and backups, remote administration.
inline constexpr char GuidIServiceASPublicationServeurMD[] = "{C125F692-EE05-4B12-8EAA-49411DC34D55}";
inline constexpr char GuidIServiceRecupBaseUtilisateurs[] = "{36EB0F29-70FF-42FF-953B-CBBAC0981170}";
inline constexpr char GuidINotifieurCSBesoinSynchroUTIBaseProduit[] = "{A5C667AC-11B4-4EF1-B5A0-5E3848A376A7}";
inline constexpr char GuidINotifieurCSGestionJetonsUTI[] = "{9CF34FC7-80A9-48EF-A5EE-0F6978DC75BE}";
inline constexpr char GuidINotifieurCSModificationDonneesRAMUTI[] = "{19377E74-92C2-40A7-B3DA-888B60F2C1B6}";
inline constexpr char GuidINotifieurCSChangementEtatServeursUTI[] = "{644D1094-C425-4B1F-9CE5-715FDBD9D72F}";
inline constexpr char GuidIServiceASArchivageEtSauvegarde[] = "{480B501E-4896-46EC-8E40-656196ED1BA8}";
inline constexpr char GuidIServiceASAdministrationDistance[] = "{4CEA81F9-F8FC-43DB-8CB4-2288F56B4762}";

// E-mail and server information.
inline constexpr char GuidIServiceConfigurationSMTPServeur[] = "{5400FB27-6D37-4465-AAFE-06A16B6F376A}";
inline constexpr char GuidIServiceProfilsMessagerie[] = "{532B1DDB-B3B2-4C6F-B663-DFC348B4C073}";
inline constexpr char GuidIServiceEnvoiMailServeur[] = "{4C089FA3-E44A-4C0C-96B7-2F9BD17719EE}";
inline constexpr char GuidIServiceInfosServeur[] = "{515466C2-8F10-4456-A893-DC85B95C1558}";
inline constexpr char GuidINotifInfosClients[] = "{4D023177-8672-4030-852E-747636B962EB}";

// Update settings, base files, hosting files, import reports, event journals and the remote
// file system of a data server.
inline constexpr char GuidIServiceASConfigMaj[] = "{142AC0E3-9632-46A9-A82F-A212121C106A}";
inline constexpr char GuidIServiceASFichierBase[] = "{C7714E31-2762-4C78-8365-C2D92EA53273}";
inline constexpr char GuidIServiceASGestionHebergement[] = "{28B68E71-B61B-456E-B286-548CD706C904}";
inline constexpr char GuidIServiceASRapportImport[] = "{C5D6FFF6-8DF7-43D9-B601-197865BF442A}";
inline constexpr char GuidIServiceFournisseurJournalEvenements[] = "{5631F680-77E0-45A2-BD3A-6F8AC326EC38}";
inline constexpr char GuidIServiceNotifSystemeFichierADistance[] = "{A0E23607-E647-4CBA-A67B-DAA75F29A560}";

// Security of the servers' TCP connections.
inline constexpr char GuidIServiceSecuriteServeurTCP[] = "{40F51CBA-5ED6-4DF6-8A5E-F9C779446FA2}";

// Subscribers of the controller connection's state machine.
inline constexpr char GuidIAbonneChangementEtatMachineAEtatsClientControleurMD[] = "{E53613EC-3296-4CD1-8EA5-72A9F2ADDE36}";

// The key texts of the login challenge: one delimiter at both ends, one separator between the
// login and the digest. The servers build the same texts.
inline constexpr char16_t DelimiteurCleLogin = u'$';
inline constexpr char16_t SeparateurCleLogin = u'-';

// The search for servers on the local network: the marker opens the request and every reply; the
// checksum of a reply is zlib's CRC-32 from 0xFFFFFFFF of its payload, exclusive-or this constant
// (the servers and the test programs take both from here).
inline constexpr uint8_t MarqueurDecouverte[8] = {0x50, 'V', 'l', 'r', 'O', 'r', 'n', 'a'};
inline constexpr uint32_t ConstanteControleDecouverte = 0x5A3C96E1u;

} // namespace ConstantesSessions
