#pragma once
// What travels between a program and the machine's update service over its local socket: the
// record by which a client describes itself, the service's two interfaces, the two the client
// offers, the client's subscribers and the code tables that name products, platforms,
// components and countries in the service's vocabulary.
#include "application/identite/InformationApplication.h"
#include "application/update/TypesSvcMaj.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include "serialisation/types/PaysDistribution.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ConstantesSvcMaj {
// The service's name; its local socket is the one this name gives (CheminSocketLocal).
inline constexpr char NomTube[] = "\\\\.\\pipe\\VelloriaWorks\\ServiceMiseAJour\\v1.0";
inline constexpr uint32_t DelaiReconnexionMs = 30000;
inline constexpr uint32_t DelaiPretAServirMs = 3000;
inline constexpr int32_t IntervalleEchecInstallation = 5;
} // namespace ConstantesSvcMaj

// The byte form of a version (TypeVersion's QByteArray conversion).
using TypeVersionV1 = QByteArray;

struct TypeInfoMajSvcMaj
{
    uint32_t IdProcessus = 0;
    QString NomProduit;
    QString NomComposant;
    QString PaysDistrib;
    QString NomCommercial;
    QString NomExecutable;
    QString LigneDeCommande;
    QString CheminDemarrage;
    QString NomServiceNT;
    TypeVersionV1 Version;
    TypeOptionsSvcMaj OptionsMaj;
    int32_t HeureMaj = 0;
};
VW_RECORD_INVOCABLE(TypeInfoMajSvcMaj, IdProcessus, NomProduit, NomComposant, PaysDistrib, NomCommercial, NomExecutable,
                    LigneDeCommande, CheminDemarrage, NomServiceNT, Version, OptionsMaj, HeureMaj)

// --- The service's interfaces

#define VW_SERVICE_IServiceSvcMaj(METHODE)                                                                 \
    METHODE(void, ChangerOptionsMaj, (uint32_t, AIdProcessus), (const TypeOptionsSvcMaj&, AOptionsMaj),      \
            (int32_t, AHeureMaj))                                                                          \
    METHODE(int32_t, ChercherDerniereVersion, (uint32_t, AIdProcessus), (bool, AForcerInterrogation),        \
            (TSortie<TypeVersionV1>, AVersion))                                                            \
    METHODE(bool, VersionDisponible, (uint32_t, AIdProcessus), (const TypeVersionV1&, AVersion))             \
    METHODE(void, TelechargerVersion, (uint32_t, AIdProcessus), (const TypeVersionV1&, AVersion))            \
    METHODE(int32_t, NombreAutresClientsDeMemeExecutable, (uint32_t, AIdProcessus))                         \
    METHODE(void, InstallerVersion, (uint32_t, AIdProcessus), (const TypeVersionV1&, AVersion))              \
    METHODE(void, ValiderParametresWinhttp)                                                                \
    METHODE(bool, ServiceTelechargementAccessible)                                                         \
    METHODE(bool, DroitDEcrireDans, (const QString&, ACheminUnc))                                          \
    METHODE(QString, GetJournal, (const TTableauOuvert<QString>&, ACategories), (int32_t, AIndiceJournal))   \
    METHODE(bool, InstallerVersionAEchoue, (uint32_t, AIdProcessus), (const TypeVersionV1&, AVersion),       \
            (int32_t, AIntervalle))                                                                        \
    METHODE(void, ChercherDerniereVersionEx, (uint32_t, AIdProcessus), (bool, AForcerInterrogation),         \
            (TSortie<TypeVersionV1>, AVersion))
VW_SERVICE_INVOCABLE(IServiceSvcMaj, "{44F0177D-9EA7-4DDC-902B-84F9A4D52C33}", VW_SERVICE_IServiceSvcMaj)

// Offered only by services that install major versions.
#define VW_SERVICE_IServiceSvcMajMajeure(METHODE)                                                          \
    METHODE(QString, LaVersionEstInstallee, (const QList<QString>&, AIDsProduit),                           \
            (const QString&, AMeilleurIDProduit), (const QString&, AIDComposante),                         \
            (const QString&, AIDPaysDistribution), (const TypeVersion&, AVersion))                         \
    METHODE(QString, InstallerVersionMajeure, (uint32_t, AIdProcessus), (const QString&, AMeilleurIDProduit),  \
            (const QString&, ANomCommercial), (const TypeVersion&, AVersion))
VW_SERVICE_INVOCABLE(IServiceSvcMajMajeure, "{D179921C-2953-4D32-8E20-D160B605DCD0}", VW_SERVICE_IServiceSvcMajMajeure)

// --- What the client offers the service

#define VW_SERVICE_INotifClientSvcMaj(METHODE)                                                             \
    METHODE(void, PretAServir)                                                                             \
    METHODE(void, NouvelleVersionDisponible, (const TypeVersionV1&, AVersion))                             \
    METHODE(void, ProgressionTelechargement, (int32_t, ATelecharge), (int32_t, ATailleTotale))
VW_SERVICE_INVOCABLE(INotifClientSvcMaj, "{92180DCB-98DC-4A13-8AEB-40A137DC2289}", VW_SERVICE_INotifClientSvcMaj)

#define VW_SERVICE_IServiceClientSvcMaj(METHODE)                                                           \
    METHODE(TypeInfoMajSvcMaj, GetInfoMaj)                                                                 \
    METHODE(bool, ArretPossiblePourMaj, (TSortie<QString>, ARaisonRefus))                                  \
    METHODE(void, ArretPourMaj, (TSortie<bool>, ARelancer))
VW_SERVICE_INVOCABLE(IServiceClientSvcMaj, "{3EC83DB8-3C0A-48DB-9B3C-A7CC4DCE44B1}", VW_SERVICE_IServiceClientSvcMaj)

// --- The client's subscribers (also what an administered server relays to the console). The
// version travels in its byte form (TypeVersion::DepuisOctets), the window as its ordinal
// (TypeNatureDelaiAvantMaj).

#define VW_SERVICE_IAbonneClientSvcMaj(METHODE)                                                                 \
    METHODE(void, SurArretPourMaj)                                                                              \
    METHODE(void, SurMajProgrammee, (TypeProduitVelloriaWorks, AProduit), (TypeGenreApplicationVelloria, AGenre), \
            (const QByteArray&, AVersion), (int32_t, ASecondesAvantMaj), (uint8_t, ANatureDelai))              \
    METHODE(void, SurMajAnnulee)
VW_SERVICE_INVOCABLE(IAbonneClientSvcMaj, "{CC45B503-9B47-4A66-A91B-C60F3A3BB02F}", VW_SERVICE_IAbonneClientSvcMaj)

// --- The service's vocabulary

namespace CodesSvcMaj {
// The product's identifier (its code, upper case); empty for the unassigned value.
QString IdentifiantProduit(TypeProduitVelloriaWorks AProduit);
// "" for win32, "_win64", "_osx64".
QString SuffixePlateforme(TypePlateforme APlateforme);
// The component name of an application kind ("adminserveur"...; empty for GAV_Indefini).
QString NomComposant(TypeGenreApplicationVelloria AGenre);
// "FR", "IT"... ; empty outside the enumeration.
QString CodePays(TypePaysDistribution APays);
// The product's identifier with each platform's suffix, in the platforms' order.
QStringList IdentifiantsProduitToutesPlateformes(TypeProduitVelloriaWorks AProduit);
} // namespace CodesSvcMaj
