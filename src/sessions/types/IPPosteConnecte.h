#pragma once
// The stations that connect to a server over TCP, as the console shows them: the table of their
// addresses with its four orders, the pairs of application kinds a server may forbid to reach
// each other, and the server's security service that the console reads and sets.
#include "database/Xi.h"
#include "network/AdressesIp.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_RECORD_INVOCABLE(TypeIPPosteConnecte, IP, IdentifiantMachine, EnBlackListe, NombreSuspension, PointBlackList,
                    TickcountDernierEvenement)

// The order kinds of the table: 2 is the main order (unique keys).
namespace OrdreIPPosteConnecte {
inline constexpr int32_t Tickcount = 1;
inline constexpr int32_t Principal = 2;
inline constexpr int32_t BlackListe = 3;
inline constexpr int32_t NombreSuspension = 4;
} // namespace OrdreIPPosteConnecte

class TXiIPPosteConnecte : public TXi<TypeIPPosteConnecte>
{
    VW_CLASS(TXiIPPosteConnecte, TCustomXi)
public:
    // Empty, with its four orders (made in the order 2, 1, 3, 4).
    TXiIPPosteConnecte();

    // The order of a kind 1 to 4; nil for another. A search at depth 1 compares the first key
    // only, at depth 2 the first two.
    TIndexComparaison<TypeIPPosteConnecte>* GetOrdre(int32_t AGenre) const;

    // Addresses: the shorter first, then byte by byte.
    static int32_t ComparerIP(const QByteArray& A, const QByteArray& B);
    // The system locale's comparison, case counting.
    static int32_t ComparerIdentifiantMachine(const QString& A, const QString& B);
    // The same order where the first level of two printable ASCII texts tells them apart (-1 or
    // 1), read from weights taken once per order instead of a collator call; 0 where it does not
    // tell (equal there, another character, an empty text).
    static int32_t ComparerPremierNiveau(const QString& A, const QString& B);

private:
    TIndexComparaison<TypeIPPosteConnecte>* FOrdres[4] = {};
};

// Bits that forbid an application kind (A) to reach, or be reached at, another (B).
struct TypeParametreInterdictionApplication
{
    uint32_t FValeur = 0;

    // The pair's bit; 0 for a pair without one. A of kind 0 to 2 counts as a server.
    static uint32_t Bit(TypeParametreSecuriteClientServeur A, TypeParametreSecuriteClientServeur B);
    bool EstInterdit(TypeParametreSecuriteClientServeur A, TypeParametreSecuriteClientServeur B) const;
    void SetInterdit(TypeParametreSecuriteClientServeur A, TypeParametreSecuriteClientServeur B, bool AValeur);
};
VW_RECORD_INVOCABLE(TypeParametreInterdictionApplication, FValeur)

using TArrayDatesSaturation = QList<TDateTime>;
using TArrayIPPosteConnecte = QList<TypeIPPosteConnecte>;

#define VW_SERVICE_IServiceSecuriteServeurTCP(METHODE)                                                  \
    METHODE(bool, GetModePasDeBlackListage)                                                             \
    METHODE(bool, GetModeBlackListageMachine)                                                           \
    METHODE(TArrayIPPosteConnecte, GetListePostesConnectes)                                             \
    METHODE(TArrayDatesSaturation, GetDatesSaturation)                                                  \
    METHODE(int32_t, GetNiveauSecurite)                                                                 \
    METHODE(void, GetParametres, (TSortie<int32_t>, ANiveauSecurite), (TSortie<bool>, AFiltrageDesApplications), \
            (TSortie<bool>, AGererParInterdiction),                                                     \
            (TSortie<TypeParametreInterdictionApplication>, AInterdictionApplication),                  \
            (TSortie<TypePlagesIpBlacklistage>, APlagesIpBlacklistage))                                 \
    METHODE(void, SetModePasDeBlackListage, (bool, AValeur))                                            \
    METHODE(void, SetModeBlackListageMachine, (bool, AValeur))                                          \
    METHODE(void, SetNiveauSecurite, (int32_t, ANiveauSecurite))                                        \
    METHODE(void, SetOptionsSecurite, (bool, AFiltrageDesApplications), (bool, AGererParInterdiction))  \
    METHODE(void, SetInterdictionApplication, (const TypeParametreInterdictionApplication&, AInterdictionApplication)) \
    METHODE(void, SetPlagesIpBlacklistage, (const TypePlagesIpBlacklistage&, APlagesIpBlacklistage))    \
    METHODE(void, EffacerBlackList)
VW_SERVICE_INVOCABLE(IServiceSecuriteServeurTCP, ConstantesSessions::GuidIServiceSecuriteServeurTCP,
                     VW_SERVICE_IServiceSecuriteServeurTCP)
