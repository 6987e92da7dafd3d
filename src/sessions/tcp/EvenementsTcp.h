#pragma once
// The events the framed TCP layer and its client/server object fire on their multicast event
// manager. Each event type has a signature of its own: one manager keeps one invoker per type.
#include "communication/DeclarationsInterlocuteur.h"
#include "core/Methode.h"
#include "core/TypeInfo.h"
#include "network/AdressesIp.h"
#include "sessions/types/EnvoiHost.h"
#include "sessions/types/TypesLogin.h"

// The socket error kinds.
VW_ENUM(TErrorEvent, uint8_t, eeGeneral, eeSend, eeReceive, eeConnect, eeDisconnect, eeAccept, eeLookup);

VW_ENUM(TypeGenreChangementActivation, uint8_t, ECA_Pre, ECA_Post);

// Communication object.
using TEvenementMauvaisFormatEchangeDonnees = TMethode<void(const QString& ANomCanal, const QString& ARaison)>;
using TEvenementDesactivationImminente = TMethode<void(TypeModeDeconnexionApplicatif AMode)>;
using TEvenementBlacklistageSurOuvertureCanal = TMethode<void(const TypeIpv4& AAdresse, bool& AAcceptee)>;
using TEvenementBlacklistageSurLectureDonnees =
    TMethode<void(const QString& ANomCanal, bool& AAcceptee, int32_t& ADureeRefusMs)>;
using TEvenementDeconnecteClient =
    TMethode<void(const TypeClientIP& AClient, TypeModeDeconnexionApplicatif AMode, int32_t ADureeRefusMs)>;

// Client/server object.
using TEvenementQueryActivation = TMethode<void(const TypeContexteActivation& AContexte)>;
using TEvenementQueryDesactivation = TMethode<void(const TypeContexteDesactivation& AContexte)>;
using TEvenementChangementActivation =
    TMethode<void(TypeGenreChangementActivation AGenre, bool AActifAvant, bool AActifApres)>;
using TEvenementChangementActivationTcp = TMethode<void(bool AActive)>;
using TEvenementConnexionServeur = TMethode<void(int32_t AIdentConnexion, int32_t AIdentConnexionServeur)>;
using TEvenementDeconnexionServeur = TMethode<void(const QString& ANomCanal)>;
using TEvenementIdentConnexionAttribueEtPropage = TMethode<void(int32_t AIdentConnexion, const QString& AInfoConnexion)>;
using TEvenementErreurSocketTCPBasNiveau =
    TMethode<void(TErrorEvent AErrorEvent, int32_t AErrorCode, const QString& ANomCanal, const QString& AAdresse)>;
using TEvenementErreurSocketTCP = TMethode<void(TErrorEvent AErrorEvent, int32_t AErrorCode)>;
using TEvenementDeconnexionDeForce =
    TMethode<void(TypeInformationsFermetureCanal AInformationsFermeture, const QString& AMessage)>;
using TEvenementMettreAJour = TMethode<void(const TEnvoiHostServeur& AHost, TypeCompatibiliteApplications ACompatibilite,
                                            bool& AMiseAJourReussie)>;
using TEvenementVersionServeurIncompatible =
    TMethode<void(const TEnvoiHostServeur& AHost, TypeCauseIncompatibiliteApplication ACause)>;
