#pragma once
// IP addresses as bytes in network order, their text forms, sorted sets of address ranges,
// CIDR blocks, TCP port numbers, and the address records of the communication layers.
// Everything here is stateless.
#include "core/Exception.h"
#include "core/EnumSet.h"
#include "core/Interface.h"
#include "core/containers/BufferDynamique.h"
#include "network/UtilitairesWinsock.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

using TypeIpv4 = std::array<uint8_t, 4>;
using TypeIpv6 = std::array<uint8_t, 16>;

struct TypePlageIpv4
{
    TypeIpv4 Debut{};
    TypeIpv4 Fin{};   // included
    bool operator==(const TypePlageIpv4&) const = default;
};

struct TypePlageIpv6
{
    TypeIpv6 Debut{};
    TypeIpv6 Fin{};
    bool operator==(const TypePlageIpv6&) const = default;
};

// Sorted by Debut, no overlap, no two adjacent ranges (kept by Ajouter/Retirer).
using TypeTableauPlagesIpv4 = std::vector<TypePlageIpv4>;
using TypeTableauPlagesIpv6 = std::vector<TypePlageIpv6>;

struct TypePlagesIp
{
    TypeTableauPlagesIpv4 PlagesIpv4;
    TypeTableauPlagesIpv6 PlagesIpv6;
};

struct TypeBlocIpv4
{
    TypePlageIpv4 Plage;   // first and last address of the block
    int NombreBits = 0;    // prefix length
    bool operator==(const TypeBlocIpv4&) const = default;
};

struct TypeBlocIpv6
{
    TypePlageIpv6 Plage;
    int NombreBits = 0;
    bool operator==(const TypeBlocIpv6&) const = default;
};

struct TypeBlocsIp
{
    std::vector<TypeBlocIpv4> BlocsIpv4;
    std::vector<TypeBlocIpv6> BlocsIpv6;
};

VW_ENUM(TypeGenreChangementTableCommunication, uint8_t, GCTC_Initialisation, GCTC_Finalisation, GCTC_Creation,
        GCTC_Suppression);
VW_ENUM(TypeCompatibiliteApplications, uint8_t, CA_MiseAJourInutile, CA_MiseAJourPossible, CA_MiseAJourObligatoire,
        CA_InstallationMillesimeObligatoire, CA_VersionsCompatibles, CA_VersionsIncompatibles,
        CA_ApplicationsIncompatibles);
VW_ENUM(TypeCauseIncompatibiliteApplication, uint8_t, CIA_AucuneIncompatibilite, CIA_ProduitsIncompatibles,
        CIA_ApplicationsIncompatibles, CIA_DistributionsIncompatibles, CIA_VersionsIncompatibles);
VW_ENUM(TypeClassePortTcp, uint8_t, CPT_ServiceInconnu, CPT_NumeroInvalide, CPT_Aucun, CPT_Reserve, CPT_Enregistre,
        CPT_Dynamique);

// The client-server security settings hold one set of ranges per kind of address.
VW_ENUM(TypeParametreSecuriteClientServeur, uint8_t, ParametreSecurite_AdresseControlee,
        ParametreSecurite_AdressePrivilegiee, ParametreSecurite_AdresseInterdite, ParametreSecurite_AdresseServeur,
        ParametreSecurite_AdresseServeurHttp, ParametreSecurite_AdresseRelais, ParametreSecurite_AdresseServiceWeb,
        ParametreSecurite_AdresseClient, ParametreSecurite_AdresseClientEchangeData);
using TypePlagesIpBlacklistage = std::array<TypePlagesIp, TraitsEnum<TypeParametreSecuriteClientServeur>::Nombre>;

class QTcpSocket;

struct TypeInfosConnexionTcp
{
    QString FNomCanal;
    TypeAdresseWinsockIpv4 FAdresseIP{};
    int32_t FTailleBufferReception = 0;   // bytes; 0: the system's
    int32_t FTailleBufferEmission = 0;

    static TypeInfosConnexionTcp Create(const QString& ANomCanal, const TypeAdresseWinsockIpv4& AAdresseIP,
                                        int32_t ATailleBufferReception, int32_t ATailleBufferEmission)
    {
        return {ANomCanal, AAdresseIP, ATailleBufferReception, ATailleBufferEmission};
    }
    static TypeInfosConnexionTcp CreateReflet(const QString& ANomCanal, const TypeAdresseWinsockIpv4& AAdresseIP)
    {
        return {ANomCanal, AAdresseIP, 0, 0};
    }
};

// One connected client of the framed TCP server.
struct TypeClientIP
{
    TypeAdresseWinsockIpv4 Adresse{};
    QTcpSocket* SocketClient = nullptr;   // owned by the server's socket
    bool ConnexionPrete = false;
    bool ConnexionDirecte = false;
    int32_t IdentConnexion = 0;
    int32_t IdentConnexionParent = 0;
    int32_t IdentConnexionServeur = 0;
    QString NomCanal;
    std::array<RefPtr<TBufferDynamique>, 2> BuffersCommunication;   // emission, then reception
    int32_t CompteurActivite = 0;
};

// One client workstation address of the client-server security.
struct TypeIPPosteConnecte
{
    QByteArray IP;   // 4 or 16 bytes
    QString IdentifiantMachine;
    bool EnBlackListe = false;
    uint32_t NombreSuspension = 0;
    uint32_t PointBlackList = 0;
    int64_t TickcountDernierEvenement = 0;
};

// An IPv4 address as a 32-bit value: its bytes in memory order are the address in network
// order, so the lowest byte is the first number of the dotted text.
using TypeIpv4Valeur = uint32_t;

VW_EXCEPTION_CLASS(EMasqueNonContigu, EConvertError);

// -- Comparison and arithmetic on addresses of n bytes (4 or 16) ------------------------------
int ComparerAdressesIp(const uint8_t* A, const uint8_t* B, int N);
int ComparerIpv4(TypeIpv4Valeur A, TypeIpv4Valeur B);
int ComparerIpv6(const TypeIpv6& A, const TypeIpv6& B);
// -1 before ADebut, 0 within [ADebut, AFin], 1 after AFin.
int ComparerIpAPlage(const uint8_t* AIp, const uint8_t* ADebut, const uint8_t* AFin, int N);
int ComparerIpv4APlage(const TypePlageIpv4& APlage, const TypeIpv4& AIp);
// Big-endian +1 / -1; False when it wrapped around.
bool IncrementerIp(const uint8_t* ASource, uint8_t* ADest, int N);
bool DecrementerIp(const uint8_t* ASource, uint8_t* ADest, int N);
// Raises EConvertError when ABits is outside 0..8 N.
void CalculerBloc(const uint8_t* AIp, uint8_t* ADebut, uint8_t* AFin, int N, int ABits);
// The prefix length of a mask. A mask whose set bits do not all come first would give a
// prefix that matches other addresses than the mask: EMasqueNonContigu is raised instead.
int NombreBitsMasque(const uint8_t* AMasque, int N);
int NombreBitsMasqueIpv4(TypeIpv4Valeur AMasque);
int NombreBitsMasqueIpv6(const TypeIpv6& AMasque);
bool EstDansPlagesIpv4(const TypeTableauPlagesIpv4& APlages, const TypeIpv4& AIp);
bool EstAdresseIpv4Privee(const TypeIpv4& AIp);
bool EstAdresseIpv4Bouclage(const TypeIpv4& AIp);

// -- Text forms ------------------------------------------------------------------------------
TypeIpv4Valeur Ipv4EnValeur(const TypeIpv4& AIp);
TypeIpv4 ValeurEnIpv4(TypeIpv4Valeur AValeur);
QString AdresseIpv4EnChaine(TypeIpv4Valeur AValeur);
// Decimal digits only, 0 to 255: "$FF", "0xFF", signs and spaces are refused.
bool TryChaineEnOctet(const QString& ATexte, uint8_t& AOctet);
bool TryChaineEnAdresseIpv4(const QString& ATexte, TypeIpv4& AIp);
// AForme 0: eight groups of four digits; 1: leading zeros removed; 2: as 1 with the longest
// run of two or more zero groups written "::".
QString AdresseIpv6EnChaine(const TypeIpv6& AIp, int AForme);
// Hexadecimal groups with at most one "::"; no embedded IPv4 address, no zone.
bool TryChaineEnAdresseIpv6(const QString& ATexte, TypeIpv6& AIp);
// Empty bytes give an empty text; 4 or 16 bytes an address; any other length False.
bool TryAdresseIpEnChaine(const QByteArray& AOctets, QString& ATexte);
QString AdresseIpEnChaine(const QByteArray& AOctets);   // raises EConvertError
QString BlocIpv4EnChaine(const TypeBlocIpv4& ABloc);
QString BlocIpv6EnChaine(const TypeBlocIpv6& ABloc, int AForme);
QByteArray Ipv4EnOctets(TypeIpv4Valeur AValeur);
QByteArray OctetsDe(const void* ATampon, int N);
bool TryOctetsEnIpv4(const QByteArray& AOctets, TypeIpv4& AIp);
bool TryOctetsEnIpv6(const QByteArray& AOctets, TypeIpv6& AIp);

// -- Ranges and blocks -----------------------------------------------------------------------
void AjouterPlageIpv4(TypeTableauPlagesIpv4& APlages, const TypePlageIpv4& APlage);
void AjouterPlageIpv6(TypeTableauPlagesIpv6& APlages, const TypePlageIpv6& APlage);
void RetirerPlageIpv4(TypeTableauPlagesIpv4& APlages, const TypePlageIpv4& APlage);
void RetirerPlageIpv6(TypeTableauPlagesIpv6& APlages, const TypePlageIpv6& APlage);
TypeBlocIpv4 CreerBlocIpv4(const TypeIpv4& AIp, int ABits);
TypeBlocIpv6 CreerBlocIpv6(const TypeIpv6& AIp, int ABits);
// The fewest CIDR blocks covering exactly the range, in address order. Raises EConvertError
// for a range that starts after its end.
std::vector<TypeBlocIpv4> PlageIpv4EnBlocs(const TypePlageIpv4& APlage);
std::vector<TypeBlocIpv6> PlageIpv6EnBlocs(const TypePlageIpv6& APlage);
std::vector<TypeBlocIpv4> PlagesIpv4EnBlocs(const TypeTableauPlagesIpv4& APlages);
std::vector<TypeBlocIpv6> PlagesIpv6EnBlocs(const TypeTableauPlagesIpv6& APlages);
TypeBlocsIp PlagesIpEnBlocs(const TypePlagesIp& APlages);
TypeTableauPlagesIpv4 BlocsIpv4EnPlages(const std::vector<TypeBlocIpv4>& ABlocs);
TypeTableauPlagesIpv6 BlocsIpv6EnPlages(const std::vector<TypeBlocIpv6>& ABlocs);

// -- Ports -----------------------------------------------------------------------------------
// The console's own ports, refused for anything else it serves.
inline const std::vector<uint16_t> PortsInterditsConsole = {21200, 21201};

TypeClassePortTcp ClassePortTcp(uint16_t APort);
// Decimal numbers, else a service name of the system's service database.
TypeClassePortTcp TryChaineEnPortTcp(const QString& ATexte, uint16_t& APort);
uint16_t ChaineEnPortTcp(const QString& ATexte);   // raises EConvertError
QString PortTcpEnChaine(uint16_t APort);
bool VerifierNumeroPortTcp(uint16_t APort, bool ASansAvertissement, const std::vector<uint16_t>& AInterdits,
                           QString& AMessage);
bool VerifierPortTcp(const QString& ATexte, bool ASansAvertissement, const std::vector<uint16_t>& AInterdits,
                     uint16_t& APort, QString& AMessage);

// -- Machine addresses and sockets --------------------------------------------------------------
// The IPv4 addresses this machine's host name resolves to, as texts or as values; empty when
// the name cannot be read or resolved.
void AdressesIpv4Locales(bool AEnTexte, QStringList& ATextes, std::vector<TypeIpv4Valeur>& AValeurs);
QStringList AdressesIpv4LocalesEnTexte();
QString AdressesIpv4LocalesEnChaine();   // joined with ", "
// An address of one of the machine's interfaces; a loop-back address gives ADefautBouclage.
bool EstAdresseIpv4DeCetteMachine(const QString& ATexte, bool ADefautBouclage);
// Every text is an address of the machine, loop-back ones not counting as such.
bool SontAdressesIpv4DeCetteMachine(const QStringList& ATextes);
// Each 0 when it cannot be read.
void LireTaillesTamponsSocket(int64_t ASocket, int32_t& AReception, int32_t& AEmission);
// Each only when above 0; failures are ignored.
void AffecterTaillesTamponsSocket(int64_t ASocket, int32_t AReception, int32_t AEmission);
