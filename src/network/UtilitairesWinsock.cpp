/*
 * Converts socket addresses between text, raw system storage and typed IPv4 or IPv6 views,
 * resolves host names and builds the exceptions for failures. Typed reads and port writes go
 * through Comme, which checks the family before copying bytes, so a mismatch raises instead of
 * misreading the storage. Parsing and printing delegate to the platform layer and turn a nonzero
 * result into an exception carrying the last error, so nothing may disturb that error in between.
 * Name resolution instead reports the code its resolver returned.
 */
#include "network/UtilitairesWinsock.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "platform/WindowsErrors.h"
#include <cstring>

VW_RESOURCESTRING(SAdresseInvalideLecture, "Adresse invalide (WSAStringToAddress, %0:d) : %1:s");
VW_RESOURCESTRING(SAdresseInvalideEcriture, "Adresse invalide (WSAAddressToString, %0:d) : %1:s");
VW_RESOURCESTRING(SAdresseHorsProtocole, "L'adresse n'est pas une adresse valide pour ce protocole.");
// The host is argument 0 and appears twice, which the numbered placeholders allow; the code is 1
// and its system text 2.
VW_RESOURCESTRING(SEchecResolutionDns, "Échec de la résolution DNS du nom \"%0:s\" (GetAddrInfoW, %1:d) : %2:s.\r\nVeuillez vérifier que l'adresse saisie \"%0:s\" est correcte.");
VW_RESOURCESTRING(SActivationImpossibleApplication, "Impossible d'activer l'application sur le port %s %d car l'application %s utilise ce port.");
VW_RESOURCESTRING(SActivationImpossible, "Impossible d'activer l'application sur le port %s %d. Vérifiez qu'il n'est pas déjà utilisé par une autre application.");

namespace {

bool EstChiffre(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// Leading zeros dropped from every run of digits, so that no reader takes 010 for octal.
QString SansZerosDeTete(const QString& ATexte)
{
    QString texte;
    texte.reserve(ATexte.size());
    for (qsizetype i = 0; i < ATexte.size();) {
        if (!EstChiffre(ATexte[i])) {
            texte += ATexte[i++];
            continue;
        }
        // The digit run is [i, fin). Zeros are skipped only up to fin - 1, so one digit always
        // stays: "010" gives "10" and "000" gives "0".
        qsizetype fin = i;
        while (fin < ATexte.size() && EstChiffre(ATexte[fin])) ++fin;
        while (i < fin - 1 && ATexte[i] == u'0') ++i;
        texte += QStringView(ATexte).mid(i, fin - i);
        i = fin;
    }
    return texte;
}

// Copies the bytes out instead of casting the storage, which avoids alignment and aliasing
// trouble. The result is a detached copy: changing it does not touch AAdresse.
template <typename TAdresse>
TAdresse Comme(const TypeAdresseWinsock& AAdresse, int AFamille)
{
    if (SocketAddressFamily(AAdresse) != AFamille) throw EExceptionReseau(LoadResString(SAdresseHorsProtocole));
    TAdresse a;
    std::memcpy(&a, AAdresse.Bytes, sizeof a);
    return a;
}

template <typename TAdresse>
void AffecterPort(TypeAdresseWinsock& AAdresse, int AFamille, uint16_t APort)
{
    // Edits a copy and writes it back whole, so the address bytes survive and a wrong family
    // raises before AAdresse changes. High byte first: 21200 is stored as 82, 208.
    TAdresse a = Comme<TAdresse>(AAdresse, AFamille);
    a.Port[0] = uint8_t(APort >> 8);
    a.Port[1] = uint8_t(APort);
    std::memcpy(AAdresse.Bytes, &a, sizeof a);
}

template <typename TAdresse>
uint16_t Port(const TypeAdresseWinsock& AAdresse, int AFamille)
{
    const TAdresse a = Comme<TAdresse>(AAdresse, AFamille);
    // Network order back to host order: bytes 31 and 144 give 31 * 256 + 144 = 8080.
    return uint16_t(a.Port[0] << 8 | a.Port[1]);
}

} // namespace

EActivationImpossible::EActivationImpossible(int32_t APortNum) : FPortNum(APortNum)
{
    SetMessage(GetTexte());
}

QString EActivationImpossible::GetTexte() const
{
    // The range is tested before the narrowing cast; 65537 would otherwise be looked up as port 1.
    // A port out of range or without a known owner leaves the name empty and picks the general
    // message.
    const QString nom = FPortNum > 0 && FPortNum <= 65535 ? QString::fromStdString(TcpPortOwnerName(uint16_t(FPortNum))) : QString();
    if (!nom.isEmpty())
        return Format(LoadResString(SActivationImpossibleApplication), QStringLiteral("TCP"), FPortNum, nom);
    return Format(LoadResString(SActivationImpossible), QStringLiteral("TCP"), FPortNum);
}

bool TryChaineEnAdresseWinsock(int AFamille, const QString& ATexte, TypeAdresseWinsock& AAdresse)
{
    const QString texte = AFamille == AddressFamily::Ipv4 ? SansZerosDeTete(ATexte) : ATexte;
    return StringToSocketAddress(AFamille, texte.toStdString(), AAdresse) == 0;
}

TypeAdresseWinsock ChaineEnAdresseWinsock(int AFamille, const QString& ATexte)
{
    TypeAdresseWinsock adresse;
    if (!TryChaineEnAdresseWinsock(AFamille, ATexte, adresse))
        throw ExceptionDerniereErreurWinsock(SAdresseInvalideLecture, QString());
    return adresse;
}

QString AdresseWinsockEnChaine(const TypeAdresseWinsock& AAdresse)
{
    std::string texte;
    if (SocketAddressToString(AAdresse, texte) != 0)
        throw ExceptionDerniereErreurWinsock(SAdresseInvalideEcriture, QString());
    return QString::fromStdString(texte);
}

TypeAdresseWinsockIpv4 AdresseWinsockCommeIpv4(const TypeAdresseWinsock& AAdresse)
{
    return Comme<TypeAdresseWinsockIpv4>(AAdresse, AddressFamily::Ipv4);
}

TypeAdresseWinsockIpv6 AdresseWinsockCommeIpv6(const TypeAdresseWinsock& AAdresse)
{
    return Comme<TypeAdresseWinsockIpv6>(AAdresse, AddressFamily::Ipv6);
}

uint16_t AdresseWinsockPortIpv4(const TypeAdresseWinsock& AAdresse)
{
    return Port<TypeAdresseWinsockIpv4>(AAdresse, AddressFamily::Ipv4);
}

uint16_t AdresseWinsockPortIpv6(const TypeAdresseWinsock& AAdresse)
{
    return Port<TypeAdresseWinsockIpv6>(AAdresse, AddressFamily::Ipv6);
}

void AdresseWinsockAffecterPortIpv4(TypeAdresseWinsock& AAdresse, uint16_t APort)
{
    AffecterPort<TypeAdresseWinsockIpv4>(AAdresse, AddressFamily::Ipv4, APort);
}

void AdresseWinsockAffecterPortIpv6(TypeAdresseWinsock& AAdresse, uint16_t APort)
{
    AffecterPort<TypeAdresseWinsockIpv6>(AAdresse, AddressFamily::Ipv6, APort);
}

uint32_t AdresseWinsockIpv4(const TypeAdresseWinsock& AAdresse)
{
    const TypeAdresseWinsockIpv4 a = AdresseWinsockCommeIpv4(AAdresse);
    uint32_t valeur;
    std::memcpy(&valeur, a.Address, sizeof valeur);
    return valeur;
}

TypeTableauAdressesWinsock ResoudreNomDNS(const QString& AHote, const QString& AService, int AFlags, int AFamille,
                                          int ATypeSocket, int AProtocole)
{
    std::vector<SocketAddress> adresses;
    if (const uint32_t code = ResolveName(AHote.toStdString(), AService.toStdString(), AFlags, AFamille, ATypeSocket,
                                          AProtocole, adresses))
        throw EExceptionReseau(Format(LoadResString(SEchecResolutionDns), AHote, int32_t(code),
                                      MessageSystemeErreurWindows(int32_t(code))));
    return TypeTableauAdressesWinsock(adresses.begin(), adresses.end());
}

TypeAdresseWinsock PremiereAdresseIpv4(const TypeTableauAdressesWinsock& AAdresses)
{
    for (const TypeAdresseWinsock& a : AAdresses)
        if (SocketAddressFamily(a) == AddressFamily::Ipv4) return a;
    return AAdresses.first();
}

Exception ExceptionDerniereErreurWinsock(const TResourceString& AFormat, const QString& AContexte)
{
    return ExceptionDerniereErreurWindows(AFormat, AContexte);
}
