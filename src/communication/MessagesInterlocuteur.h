#pragma once
// The byte blocks that interlocutors hand to intermediaries: requests, responses, session keys,
// closing requests and route declarations. Integers are 32-bit little-endian, GUIDs their 16
// bytes in the Windows layout. Blocks come from peers: every reader checks the lengths before
// it takes anything, and refuses with the error of its kind.
#include "communication/InterfacesInterlocuteur.h"
#include "core/ResourceString.h"

struct TypeBlocRequete
{
    TGUID GuidService;
    int32_t IndiceMethode = 0;
    QByteArray Parametres;
    QByteArray DonneesAnnexes;
};

struct TypeBlocReponse
{
    uint8_t Statut = 0;                       // 0 result, otherwise an exception
    QByteArray Payload;
};

struct TypeBlocCleSession
{
    TGUID IdInterlocuteur;                    // whose channel receives the key
    QByteArray Cle;
};

VW_RESOURCESTRING_EXTERNE(SRequeteFormatIncorrect);

// The attribute bit of an interlocutor that announces its application at connection: the
// reserved block of its declared entries carries its application's identification document
// (empty for every other interlocutor).
inline constexpr int32_t AttributInformationApplication = 0x200;
// A longer document is not kept whole: its readers refuse it.
inline constexpr int32_t TailleMaxDocumentApplication = 4096;

namespace MessagesInterlocuteur {

constexpr int32_t TailleEnteteRequete = 28;
constexpr int32_t TailleEnteteReponse = 5;
constexpr int32_t TailleEnteteCleSession = 20;
constexpr int32_t TailleBlocFermeture = 16;
constexpr int32_t VersionDeclaration = 2;

QByteArray EcrireRequete(const TGUID& AGuidService, int32_t AIndiceMethode, const QByteArray& AParametres,
                         const QByteArray& ADonneesAnnexes);
// Raises EExceptionSerialisable "La requête a un format incorrect.".
TypeBlocRequete LireRequete(const QByteArray& ABloc);

// In the payload's own block when it is its holder's alone with room before its bytes (an
// answer's stream, TFormateurAppel); otherwise in a new block, with room past the bytes for what
// the channel adds to its frame.
QByteArray EcrireReponse(uint8_t AStatut, QByteArray APayload);
// What a channel adds past a message's bytes in the same block: its two identifiers and the
// cipher's padding.
constexpr qsizetype ReserveFinMessage = 32 + 16;
// The three below raise EExceptionSerialisable "La réponse a un format incorrect.".
TypeBlocReponse LireReponse(const QByteArray& ABloc);

QByteArray EcrireCleSession(const TGUID& AIdInterlocuteur, const QByteArray& ACle);
TypeBlocCleSession LireCleSession(const QByteArray& ABloc);

QByteArray EcrireFermeture(const TGUID& AIdInterlocuteur);
TGUID LireFermeture(const QByteArray& ABloc);

QByteArray EcrireDeclaration(const TypeInfoInterlocuteursConnectesPortableEtDeclarant& ADeclaration);
// Raises EExceptionMauvaisFormatInfoRoutage "Les informations de routage ont un format
// incorrect" for another version, a count the block cannot hold, or a block cut short.
TypeInfoInterlocuteursConnectesPortableEtDeclarant LireDeclaration(const QByteArray& ABloc);

} // namespace MessagesInterlocuteur
