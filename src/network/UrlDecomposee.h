#pragma once
// URLs as the HTTP client takes them (host, port, secure flag, path apart) and back, keeping a
// scheme other than http and https across the conversion; the Basic authorisation of a URL's
// user; and small network helpers: the machine's DNS name, the program owning a local TCP
// port, byte-order reversal, and the value kinds the console's JSON helpers read.
#include "core/TypeInfo.h"
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

struct TypeUrlDecomposee
{
    bool Https = false;
    QString Protocole;   // as written, empty without a scheme
    QString NomServeur;
    uint16_t PortTcp = 0;   // the scheme's default when the URL has none
    QString Identifiant;
    QString MotDePasse;
    QString ParamUrl;    // the path
    QString ExtraInfo;   // query and fragment, with their "?" or "#"

    static TypeUrlDecomposee Create(const QString& AUrlComplete);
    // False when the text is no http(s) URL once its scheme is set aside; the record is then
    // left as it was but for Protocole.
    bool TrySetUrlComplete(const QString& AUrl);
    // Raises EExceptionWinhttp "WinHttpCrackUrl".
    void SetUrlComplete(const QString& AUrl);
    bool TryGetUrlComplete(QString& AUrl) const;
    // Raises EExceptionWinhttp "WinHttpCreateUrl".
    QString GetUrlComplete() const;
    // "Authorization: Basic " and the Base64 of "user:password" (ANSI); empty without a user.
    QString AuthentificationBasique() const;
};

// Value kinds of the JSON helpers; ordinals fixed, unused ones included.
VW_ENUM(TypeHttpVariable, uint8_t, TypeHttpCategorie, TypeHttpCardinal, TypeHttpBoolean, TypeHttpString, TypeHttpColor,
        TypeHttpAlignment_Inutilise, TypeHttpFontStyles_Inutilise, TypeHttpDateTime, TypeHttpDomaine, TypeHttpTraduction,
        TypeHttpNote, TypeHttpEnsembleCardinal, _TypeHttpLongNote_Inutilise, TypeHttpDouble, TypeHttpArrondi, TypeHttpEnsemble,
        TypeHttpIP, TypeHttpUrl, TypeHttpSetOf_MrFiche, _TypeHttpDoubleNote_Inutilise, TypeHttpInteger, TypeHttpHtml,
        _TypeHttpJSON_Inutilise, TypeHttpChaineBrute, TypeHttpElement, TypeHttpFichierBase64, TypeHttpEnsembleNombre,
        TypeHttpHtmlSafe);

// Opens a web or mail address with the desktop's handler: only http, https and mailto addresses,
// parsed as URLs, never retried in another form. Anything else (a path, a program, a text
// without a scheme, another scheme from server data, a mail or a page) is not opened.
// Nothing is reported.
void OuvrirUrl(const QString& AUrl);
// The desktop's handler, given by the graphical application at start-up (none before).
using TOuvreurUrl = std::function<bool(const QUrl&)>;
void DefinirOuvreurUrl(TOuvreurUrl AOuvreur);
bool OuvreurUrlDefini();

// The host name, then "." and the DNS domain when there is one.
QString GetNomDNSCompletMachine();
void GetNomEtDomaineMachine(QString& ANomHote, QString& ADomaine);
// The program owning the IPv4 TCP socket bound to the port; empty when none is found or the
// process is not ours to look at.
QString GetNomModuleEcoutantPortTcp(uint16_t APortTcp);
// The first N bytes in reverse order.
QByteArray InverserOctets(const void* ATampon, int32_t ANombre);
