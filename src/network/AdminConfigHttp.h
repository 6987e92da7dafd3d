#pragma once
// The URL reservations and certificate bindings of the product's web services (in place of the
// HTTP server API's configuration, kept by platform/HttpConfigStore.h): listed, created and
// removed, reservations sorted in the order of precedence, their rights told in French, and the
// check that a port has a valid certificate binding.
#include "core/Guid.h"
#include "network/UrlDecomposee.h"
#include "network/UtilitairesWinsock.h"
#include "security/Hachage.h"
#include <QList>
#include <QString>
#include <memory>

class HttpConfigStore;

struct TypeReservationUrl
{
    QString PrefixeUrl;
    QString Sddl;
    TypeUrlDecomposee PrefixeUrlDecompose;   // all empty when the prefix cannot be parsed

    static TypeReservationUrl Create(const QString& APrefixeUrl, const QString& ASddl);
};

struct TypeLiaisonCertificat
{
    TypeAdresseWinsock MasqueReseau;
    QString Hote;
    TypeEmpreinteSha1 Sha1Certificat;
    TGUID AppId;
    QString NomMagasin;   // "MY" when empty
    QString StrHote;
    QString StrPortTcp;
    QString ObjetCertificat;

    void MajChampsCalcules();
};

// One line per ACE of an SDDL text's DACL, for SddlEnClair.
struct TypeAceSddl
{
    bool Autorise = false;   // "A"; "D" otherwise
    uint32_t Masque = 0;
    QString Compte;          // the account's name, or its SID text
};
// False when the text cannot be read or holds an ACE of another type, mask or account form.
// APresente: a DACL is there; ANulle: "D:NO_ACCESS_CONTROL".
bool LireDaclSddl(const QString& ASddl, bool& APresente, bool& ANulle, QList<TypeAceSddl>& AAces);

class TAdminConfigHttp
{
public:
    // The store's file (empty: the system's).
    explicit TAdminConfigHttp(const QString& AFichier = {});
    ~TAdminConfigHttp();
    TAdminConfigHttp(const TAdminConfigHttp&) = delete;
    TAdminConfigHttp& operator=(const TAdminConfigHttp&) = delete;

    void CreerReservation(const TypeReservationUrl& AReservation);
    void SupprimerReservation(const TypeReservationUrl& AReservation);
    QList<TypeReservationUrl> ListerReservationsUrl();
    static void TrierListeReservationsUrl(QList<TypeReservationUrl>& AReservations);
    // Never raises.
    bool ChercherReservationParPrefixe(TypeReservationUrl& AReservation);
    bool PrefixeUrlDejaReserve(const QString& APrefixe);
    void CreerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison);
    void SupprimerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison);
    // The SNI bindings first, then the bindings by address, their display texts computed.
    QList<TypeLiaisonCertificat> ListerLiaisonsCertificats();
    void VerifierLiaisonsCertificatsAveclePort(uint16_t APortTcp);
    static QString SddlEnClair(const QString& ASddl, bool AInclureSddl);
    static QStringList DroitsEnClair(const QList<TypeReservationUrl>& AReservations, bool AInclureSddl);

    bool FSupporteSni = true;
    bool FIpV4Actif = false;
    bool FIpV6Actif = false;
    bool FAccesRefuse = false;   // this process cannot write the store
    bool FSansSupportHttpApi = false;

private:
    std::unique_ptr<HttpConfigStore> FMagasin;
};

// <0, 0, >0: the order of precedence (https first; host "+", then names, then "*"; port; path;
// the rest).
int32_t ComparerReservationsUrl(const TypeReservationUrl& A, const TypeReservationUrl& B);
