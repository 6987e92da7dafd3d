/*
 * Lists, creates and deletes the URL reservations and certificate bindings of the HTTP server
 * configuration, which an HttpConfigStore holds. Store records are converted to the program's own
 * types on the way out, where the fields meant for display are computed, and back on the way in.
 * The store answers with Windows error codes, zero for success; the methods that change or list
 * turn another code into an exception with a translated message. A separate part reads the access
 * list of an SDDL text and words it as sentences, refusing the whole text rather than showing part
 * of the rights.
 */
#include "network/AdminConfigHttp.h"
#include "core/ErreursWindows.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "network/ContexteSecuriteTLS.h"
#include "platform/HttpConfigStore.h"
#include "platform/InternetSockets.h"
#include "platform/WindowsErrors.h"
#include "security/Certificat.h"
#include <cstring>
#include <map>
#include <sys/socket.h>
#include <unistd.h>

// The creation and deletion failures share one order of arguments, object, code, system message,
// because Lever fills them all. The query failure has no object and starts at the code.
VW_RESOURCESTRING(SReservationPrefixeEchec, "La réservation du préfixe d'URL %0:s a échoué (0x%1:.8x) : %2:s");
VW_RESOURCESTRING(SPrefixeDejaReserve, "Le préfixe d'URL %s est déjà réservé.");
VW_RESOURCESTRING(SPrefixeJumeauReserve,
                  "Le prefixe d'URL %0:s ne peut pas être réservé car le préfixe %1:s est déjà réservé.");
VW_RESOURCESTRING(SSuppressionReservationEchec, "La suppression de la réservation du préfixe d'URL %0:s a échoué (0x%1:.8x) : %2:s");
VW_RESOURCESTRING(SInterrogationConfigHttpEchec,
                  "L'interrogation du service de configuration du serveur HTTP a échoué (0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SCreationLiaisonEchec, "La création de la liaison avec le certificat %0:s a échoué (0x%1:.8x) : %2:s");
VW_RESOURCESTRING(SSuppressionLiaisonEchec, "La suppression de la liaison avec le certificat %0:s a échoué (0x%1:.8x) : %2:s");
VW_RESOURCESTRING(SHoteParDefautIpV4, "Hôte par défaut pour IP v4");
VW_RESOURCESTRING(SHoteParDefautIpV6, "Hôte par défaut pour IP v6");
VW_RESOURCESTRING(SMasqueReseauIpV4, "Masque réseau IP v4 :");
VW_RESOURCESTRING(SMasqueReseauIpV6, "Masque réseau IP v6 :");
VW_RESOURCESTRING(SMasqueReseau, "Masque réseau :");
VW_RESOURCESTRING(SMasqueReseauInvalide, "Masque réseau invalide");
VW_RESOURCESTRING(SCertificatIntrouvableEmpreinte, "Certificat introuvable %s");
VW_RESOURCESTRING(SLiaisonInvalide, "La liaison pour %0:s:%1:s est invalide : %2:s");
VW_RESOURCESTRING(SAucuneLiaisonPort, "Aucune liaison avec un certificat n'a été définie pour le port %d.");
VW_RESOURCESTRING(SAucunDroit, "Aucun droit");
VW_RESOURCESTRING(SDroitsIllimites, "Droits illimités");
// From here to the last refusal, each sentence takes the account as its one argument; SddlEnClair
// picks it by mask and by allow or deny.
VW_RESOURCESTRING(SPeutLire, "%s peut lire");
VW_RESOURCESTRING(SPeutEcouterEtDeleguer, "%s peut écouter et déléguer");
VW_RESOURCESTRING(SPeutEcouter, "%s peut écouter");
VW_RESOURCESTRING(SPeutDeleguer, "%s peut déléguer");
VW_RESOURCESTRING(SNePeutPasLire, "%s ne peut pas lire");
VW_RESOURCESTRING(SNePeutNiEcouterNiDeleguer, "%s ne peut ni écouter, ni déléguer");
VW_RESOURCESTRING(SNePeutPasEcouter, "%s ne peut pas écouter");
VW_RESOURCESTRING(SNePeutPasDeleguer, "%s ne peut pas déléguer");
VW_RESOURCESTRING(SSddlEnClair, "SDDL : %s");

namespace {

// One bit each, so MasqueDe can combine them with OR. For a URL reservation, SddlEnClair words
// execute as listening, write as delegating and all as both.
constexpr uint32_t GenericRead = 0x80000000u;
constexpr uint32_t GenericWrite = 0x40000000u;
constexpr uint32_t GenericExecute = 0x20000000u;
constexpr uint32_t GenericAll = 0x10000000u;

[[noreturn]] void Lever(const TResourceString& AFormat, const QString& AObjet, uint32_t ACode)
{
    // The code is printed as eight hexadecimal digits, so 5 reads 0x00000005, followed by the
    // system's text for it.
    throw Exception(Format(LoadResString(AFormat), {AObjet, ACode, MessageSystemeErreurWindows(int32_t(ACode))}));
}

[[noreturn]] void LeverInterrogation(uint32_t ACode)
{
    throw ExceptionErreurWindows(SInterrogationConfigHttpEchec, int32_t(ACode), QString());
}

// Opens a TCP socket of the family and closes it at once. Success shows that the system supports
// the family, not that an address is configured for it.
bool FamillePossible(int AFamille)
{
    const int s = socket(AFamille, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    close(s);
    return true;
}

QByteArray OctetsAdresse(const TypeAdresseWinsock& AAdresse)
{
    // Takes the length that goes with the address's family, not the whole buffer. Creation stores
    // these bytes and deletion looks a binding up by them, so both must go through here.
    const size_t n = SocketAddressLength(AAdresse);
    return QByteArray(reinterpret_cast<const char*>(AAdresse.Bytes), qsizetype(n));
}

TypeAdresseWinsock AdresseDOctets(const QByteArray& AOctets)
{
    TypeAdresseWinsock a;
    // Bounded by the buffer: longer input is cut, shorter input fills just the beginning.
    std::memcpy(a.Bytes, AOctets.constData(), size_t(std::min<qsizetype>(AOctets.size(), sizeof a.Bytes)));
    return a;
}

TypeLiaisonCertificat LiaisonDe(const CertificateBindingRecord& R)
{
    // Fills the stored fields alone; the caller runs MajChampsCalcules afterwards to get the
    // display texts.
    TypeLiaisonCertificat l;
    l.MasqueReseau = AdresseDOctets(R.Address);
    l.Hote = R.Host;
    // a thumbprint of another length is taken as zeros
    if (R.Thumbprint.size() == qsizetype(sizeof l.Sha1Certificat.Valeur))
        std::memcpy(l.Sha1Certificat.Valeur.data(), R.Thumbprint.constData(), sizeof l.Sha1Certificat.Valeur);
    // An identifier of another length is ignored and the field keeps its initial value.
    if (R.AppId.size() == 16) std::memcpy(&l.AppId, R.AppId.constData(), 16);
    l.NomMagasin = R.StoreName;
    return l;
}

CertificateBindingRecord EnregistrementDe(const TypeLiaisonCertificat& L)
{
    // The reverse of LiaisonDe. The port, host and certificate texts are not written, since they
    // are computed again at each listing.
    CertificateBindingRecord r;
    r.Address = OctetsAdresse(L.MasqueReseau);
    r.Host = L.Hote;
    r.Thumbprint = QByteArray(reinterpret_cast<const char*>(L.Sha1Certificat.Valeur.data()), qsizetype(sizeof L.Sha1Certificat.Valeur));
    r.AppId = QByteArray(reinterpret_cast<const char*>(&L.AppId), 16);
    r.StoreName = L.NomMagasin;
    return r;
}

// Null means that the certificate is not in the store or that the store could not be opened;
// callers cannot tell the two apart. A binding without a store name is looked up in "MY".
RefPtr<ICertificat> CertificatDeLiaison(const TypeLiaisonCertificat& L)
{
    try {
        const RefPtr<IMagasinCertificats> magasin =
            OuvrirMagasinCertificats(L.NomMagasin.isEmpty() ? QStringLiteral("MY") : L.NomMagasin, true);
        return magasin ? magasin->ChercherParEmpreinte(L.Sha1Certificat) : RefPtr<ICertificat>();
    } catch (const std::exception&) {
        return {};
    }
}

// The well-known accounts of SDDL texts, by alias and by SID.
struct TypeCompteConnu
{
    const char* Alias;
    const char* Sid;
    const char* Nom;
};
// The names hold accented letters in UTF-8, hence the fromUtf8 where they are read.
constexpr TypeCompteConnu ComptesConnus[] = {
    {"WD", "S-1-1-0", "Tout le monde"},
    {"CO", "S-1-3-0", "CREATEUR PROPRIETAIRE"},
    {"NU", "S-1-5-2", "AUTORITE NT\\RESEAU"},
    {"IU", "S-1-5-4", "AUTORITE NT\\INTERACTIF"},
    {"SU", "S-1-5-6", "AUTORITE NT\\SERVICE"},
    {"AN", "S-1-5-7", "AUTORITE NT\\ANONYMOUS LOGON"},
    {"AU", "S-1-5-11", "AUTORITE NT\\Utilisateurs authentifiés"},
    {"SY", "S-1-5-18", "AUTORITE NT\\Système"},
    {"LS", "S-1-5-19", "AUTORITE NT\\SERVICE LOCAL"},
    {"NS", "S-1-5-20", "AUTORITE NT\\SERVICE RÉSEAU"},
    {"BA", "S-1-5-32-544", "BUILTIN\\Administrateurs"},
    {"BU", "S-1-5-32-545", "BUILTIN\\Utilisateurs"},
    {"BG", "S-1-5-32-546", "BUILTIN\\Invités"},
    {"PU", "S-1-5-32-547", "BUILTIN\\Utilisateurs avec pouvoir"},
};

bool NomDeCompte(const QString& ATexte, QString& ANom)
{
    // Aliases must match in case, SIDs need not: "WD" and "s-1-1-0" both give "Tout le monde",
    // "wd" gives nothing.
    for (const TypeCompteConnu& c : ComptesConnus)
        if (ATexte == QLatin1String(c.Alias) || ATexte.compare(QLatin1String(c.Sid), Qt::CaseInsensitive) == 0) {
            ANom = QString::fromUtf8(c.Nom);
            return true;
        }
    // another SID: its text, the Part's fallback when the account cannot be looked up
    if (!ATexte.startsWith(QLatin1String("S-1-"), Qt::CaseInsensitive) || ATexte.size() > 200) return false;
    // After "S-1-" come digits and single dashes, with a digit at the end: "s-1-5-21-7" is
    // accepted and returned in capitals, while "S-1-" and "S-1-5--7" are refused.
    for (const QChar ch : ATexte.mid(4))
        if (!(ch.isDigit() || ch == u'-')) return false;
    if (ATexte.endsWith(u'-') || ATexte.contains(QLatin1String("--"))) return false;
    ANom = ATexte.toUpper();
    return true;
}

// Reads a mask written as a hexadecimal number or as a run of two-letter rights. "0x" without
// digits or a number beyond 32 bits is refused.
bool MasqueDe(const QString& ATexte, uint32_t& AMasque)
{
    if (ATexte.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        bool ok = false;
        AMasque = ATexte.mid(2).toUInt(&ok, 16);
        return ok;
    }
    static const std::map<QString, uint32_t> droits = {{QStringLiteral("GA"), GenericAll},
                                                       {QStringLiteral("GR"), GenericRead},
                                                       {QStringLiteral("GW"), GenericWrite},
                                                       {QStringLiteral("GX"), GenericExecute}};
    AMasque = 0;
    if (ATexte.size() % 2 != 0) return false;
    // "GRGX" gives 0x80000000 | 0x20000000 = 0xA0000000. One unknown pair refuses the whole text;
    // an empty text gives mask 0 and succeeds.
    for (qsizetype i = 0; i < ATexte.size(); i += 2) {
        const auto it = droits.find(ATexte.mid(i, 2));
        if (it == droits.end()) return false;
        AMasque |= it->second;
    }
    return true;
}

} // namespace

// ---- records ---------------------------------------------------------------------------------

TypeReservationUrl TypeReservationUrl::Create(const QString& APrefixeUrl, const QString& ASddl)
{
    // The prefix and the SDDL are kept as given even when the URL cannot be parsed, so a listing
    // still shows such an entry.
    TypeReservationUrl r;
    r.PrefixeUrl = APrefixeUrl;
    r.Sddl = ASddl;
    // http.sys's wildcards "+" and "*" stand where a URL has its host: read with a name in their place
    QString texte = APrefixeUrl;
    QString joker;
    const qsizetype hote = texte.indexOf(QLatin1String("://"));
    if (hote >= 0 && hote + 3 < texte.size() && (texte.at(hote + 3) == u'+' || texte.at(hote + 3) == u'*') &&
        (hote + 4 == texte.size() || texte.at(hote + 4) == u':' || texte.at(hote + 4) == u'/')) {
        joker = texte.at(hote + 3);
        texte.replace(hote + 3, 1, QStringLiteral("joker"));
    }
    TypeUrlDecomposee d;
    if (d.TrySetUrlComplete(texte)) {
        if (!joker.isEmpty()) d.NomServeur = joker;
        r.PrefixeUrlDecompose = d;
    }
    return r;
}

// Computes the port, host and certificate texts from the stored fields. It must run again after
// one of those changes; VerifierLiaisonsCertificatsAveclePort selects bindings by the port text.
void TypeLiaisonCertificat::MajChampsCalcules()
{
    const int famille = SocketAddressFamily(MasqueReseau);
    StrPortTcp.clear();
    if (famille == AF_INET) StrPortTcp = QString::number(AdresseWinsockPortIpv4(MasqueReseau));
    else if (famille == AF_INET6) StrPortTcp = QString::number(AdresseWinsockPortIpv6(MasqueReseau));
    // An address that cannot be put into words gives the "invalid" text here instead of an
    // exception, so one bad binding does not stop a whole listing.
    try {
        if (!Hote.isEmpty()) {
            StrHote = Hote;
        } else if (famille == AF_INET) {
            const TypeAdresseWinsockIpv4 a = AdresseWinsockCommeIpv4(MasqueReseau);
            const bool nulle = a.Address[0] == 0 && a.Address[1] == 0 && a.Address[2] == 0 && a.Address[3] == 0;
            // The port is zeroed in a copy because it has its own field; MasqueReseau itself must
            // keep it, being part of the key that deletes the binding.
            TypeAdresseWinsock sansPort = MasqueReseau;
            AdresseWinsockAffecterPortIpv4(sansPort, 0);
            StrHote = nulle ? LoadResString(SHoteParDefautIpV4)
                            : LoadResString(SMasqueReseauIpV4) + u' ' + AdresseWinsockEnChaine(sansPort);
        } else if (famille == AF_INET6) {
            const TypeAdresseWinsockIpv6 a = AdresseWinsockCommeIpv6(MasqueReseau);
            bool nulle = true;
            for (const uint8_t o : a.Address) nulle = nulle && o == 0;
            TypeAdresseWinsock sansPort = MasqueReseau;
            AdresseWinsockAffecterPortIpv6(sansPort, 0);
            StrHote = nulle ? LoadResString(SHoteParDefautIpV6)
                            : LoadResString(SMasqueReseauIpV6) + u' ' + AdresseWinsockEnChaine(sansPort);
        } else {
            StrHote = LoadResString(SMasqueReseau) + u' ' + AdresseWinsockEnChaine(MasqueReseau);
        }
    } catch (const std::exception&) {
        StrHote = LoadResString(SMasqueReseauInvalide);
    }
    const RefPtr<ICertificat> certificat = CertificatDeLiaison(*this);
    if (certificat) {
        // Friendly name first, then the subject; when no certificate is found, the text carries
        // the thumbprint so that the binding can still be identified.
        const QString convivial = certificat->GetNomConvivial();
        ObjetCertificat = convivial.isEmpty() ? certificat->GetNomSujet(TypesNomCertificat::CERT_SIMPLE_NAME_STR) : convivial;
    } else {
        ObjetCertificat = Format(LoadResString(SCertificatIntrouvableEmpreinte), {Sha1Certificat.EnHexa().toUpper()});
    }
}

// ---- the DACL of an SDDL text -----------------------------------------------------------------

bool LireDaclSddl(const QString& ASddl, bool& APresente, bool& ANulle, QList<TypeAceSddl>& AAces)
{
    // The result says whether the text could be read. True with APresente false means no DACL;
    // true with ANulle means a DACL that restricts nothing. After false, AAces may hold the
    // entries read before the failure and must not be used.
    APresente = ANulle = false;
    AAces.clear();
    if (ASddl.size() > 65536) return false;
    // the sections "O:", "G:", "D:" and "S:" outside the ACEs' parentheses; only the DACL is read
    qsizetype debut = -1, fin = ASddl.size();
    int profondeur = 0;
    for (qsizetype i = 0; i < ASddl.size(); ++i) {
        const QChar c = ASddl.at(i);
        if (c == u'(') ++profondeur;
        else if (c == u')') --profondeur;
        // Parentheses may not nest, which also refuses ACEs with a condition in parentheses.
        if (profondeur < 0 || profondeur > 1) return false;
        if (profondeur != 0 || i + 1 >= ASddl.size() || ASddl.at(i + 1) != u':' || !QStringLiteral("OGDS").contains(c)) continue;
        // The next section ends the DACL: in "D:(A;;GX;;;WD)S:" it starts at 2 and ends at 14.
        // This test comes before the one that sets the start, or "D:" would end its own section.
        if (debut >= 0 && fin == ASddl.size()) fin = i;
        if (c == u'D' && debut < 0) debut = i + 2;
        // Skips the colon.
        ++i;
    }
    if (profondeur != 0) return false;
    if (debut < 0) return true;
    APresente = true;
    const QString dacl = ASddl.mid(debut, fin - debut);
    const qsizetype premier = dacl.indexOf(u'(');
    const QString drapeaux = premier < 0 ? dacl : dacl.left(premier);
    // Tested before the flag letters, which would refuse this word.
    if (drapeaux.contains(QLatin1String("NO_ACCESS_CONTROL"))) {
        ANulle = true;
        return true;
    }
    // The flags P, AI and AR use just these letters; their order and grouping are not checked.
    for (const QChar c : drapeaux)
        if (!QStringLiteral("PAIR").contains(c)) return false;
    // A DACL without any ACE is valid: the loop does not run and the list stays empty, which is
    // not the same as no DACL.
    qsizetype i = premier < 0 ? dacl.size() : premier;
    while (i < dacl.size()) {
        if (dacl.at(i) != u'(') return false;
        const qsizetype ferme = dacl.indexOf(u')', i);
        if (ferme < 0) return false;
        // "A;;GX;;;WD" splits into "A", "", "GX", "", "", "WD": type, flags, rights, two object
        // identifiers, account. The flags and the identifiers are not looked at.
        const QStringList champs = dacl.mid(i + 1, ferme - i - 1).split(u';');
        if (champs.size() != 6) return false;
        TypeAceSddl ace;
        if (champs.at(0) == QLatin1String("A")) ace.Autorise = true;
        else if (champs.at(0) != QLatin1String("D")) return false;   // another type of ACE
        if (!MasqueDe(champs.at(2), ace.Masque)) return false;
        if (!NomDeCompte(champs.at(5), ace.Compte)) return false;
        AAces.append(ace);
        i = ferme + 1;
    }
    return true;
}

// ---- the configuration -------------------------------------------------------------------------

TAdminConfigHttp::TAdminConfigHttp(const QString& AFichier) : FMagasin(std::make_unique<HttpConfigStore>(AFichier))
{
    // Both families are probed once, at construction.
    FIpV4Actif = FamillePossible(AF_INET);
    FIpV6Actif = FamillePossible(AF_INET6);
    // Just recorded here: the methods below do not consult it, and a refused write shows through
    // the code the store returns.
    FAccesRefuse = !FMagasin->CanWrite();
}

// Defined where HttpConfigStore is a complete type, which unique_ptr needs to delete it.
TAdminConfigHttp::~TAdminConfigHttp() = default;

void TAdminConfigHttp::CreerReservation(const TypeReservationUrl& AReservation)
{
    const uint32_t code = FMagasin->AddReservation({AReservation.PrefixeUrl, AReservation.Sddl});
    if (code == 0) return;
    // The store does not say which entry is in the way. The lookups find out whether it is this
    // prefix or its twin under the other scheme, to give a more precise message.
    if (code == WinErr::ERROR_ALREADY_EXISTS) {
        QString prefixe = AReservation.PrefixeUrl;
        if (!prefixe.endsWith(u'/')) prefixe += u'/';
        if (PrefixeUrlDejaReserve(prefixe)) throw Exception(Format(LoadResString(SPrefixeDejaReserve), {prefixe}));
        QString jumeau = prefixe;
        const qsizetype http = jumeau.indexOf(QLatin1String("http:"), 0, Qt::CaseInsensitive);
        const qsizetype https = jumeau.indexOf(QLatin1String("https:"), 0, Qt::CaseInsensitive);
        if (https >= 0 && (http < 0 || https <= http)) jumeau.replace(https, 6, QStringLiteral("http:"));
        else if (http >= 0) jumeau.replace(http, 5, QStringLiteral("https:"));
        // Without a scheme the twin equals the prefix and is not looked up.
        if (jumeau != prefixe && PrefixeUrlDejaReserve(jumeau))
            throw Exception(Format(LoadResString(SPrefixeJumeauReserve), {prefixe, jumeau}));
    }
    // Reached for other codes, and for an existing entry that neither lookup found.
    Lever(SReservationPrefixeEchec, AReservation.PrefixeUrl, code);
}

void TAdminConfigHttp::SupprimerReservation(const TypeReservationUrl& AReservation)
{
    // The prefix alone designates the reservation; the SDDL is not compared.
    const uint32_t code = FMagasin->DeleteReservation(AReservation.PrefixeUrl);
    if (code != 0) Lever(SSuppressionReservationEchec, AReservation.PrefixeUrl, code);
}

QList<TypeReservationUrl> TAdminConfigHttp::ListerReservationsUrl()
{
    QList<UrlReservationRecord> reservations;
    QList<CertificateBindingRecord> liaisons;
    // The store loads both kinds together; the bindings are dropped here. A failure throws, so an
    // empty list means that there are no reservations.
    if (const uint32_t code = FMagasin->Load(reservations, liaisons)) LeverInterrogation(code);
    QList<TypeReservationUrl> r;
    for (const UrlReservationRecord& e : std::as_const(reservations)) r.append(TypeReservationUrl::Create(e.Prefix, e.Sddl));
    return r;
}

int32_t ComparerReservationsUrl(const TypeReservationUrl& A, const TypeReservationUrl& B)
{
    const TypeUrlDecomposee& a = A.PrefixeUrlDecompose;
    const TypeUrlDecomposee& b = B.PrefixeUrlDecompose;
    if (a.Https != b.Https) return a.Https ? -1 : 1;
    // "+" first, named hosts next, "*" last. Names are compared with each other by the user's
    // collation; two equal wildcards go straight on to the port.
    const auto rang = [](const QString& AHote) { return AHote == u"+" ? 0 : AHote == u"*" ? 2 : 1; };
    if (rang(a.NomServeur) != rang(b.NomServeur)) return rang(a.NomServeur) - rang(b.NomServeur);
    if (rang(a.NomServeur) == 1)
        if (const int32_t c = ComparerChainesUtilisateur(a.NomServeur, b.NomServeur)) return c;
    if (a.PortTcp != b.PortTcp) return a.PortTcp < b.PortTcp ? -1 : 1;
    if (const int32_t c = ComparerChainesUtilisateur(a.ParamUrl, b.ParamUrl)) return c;
    return ComparerChainesUtilisateur(a.ExtraInfo, b.ExtraInfo);
}

void TAdminConfigHttp::TrierListeReservationsUrl(QList<TypeReservationUrl>& AReservations)
{
    // Stable: entries that compare equal keep the store's order.
    std::stable_sort(AReservations.begin(), AReservations.end(),
                     [](const TypeReservationUrl& A, const TypeReservationUrl& B) { return ComparerReservationsUrl(A, B) < 0; });
}

bool TAdminConfigHttp::ChercherReservationParPrefixe(TypeReservationUrl& AReservation)
{
    UrlReservationRecord r;
    // AReservation gives the prefix and receives the whole entry. It is left untouched on failure,
    // and any error of the store counts as not found.
    if (FMagasin->FindReservation(AReservation.PrefixeUrl, r) != 0) return false;
    AReservation = TypeReservationUrl::Create(r.Prefix, r.Sddl);
    return true;
}

bool TAdminConfigHttp::PrefixeUrlDejaReserve(const QString& APrefixe)
{
    // A temporary, because the search overwrites its argument.
    TypeReservationUrl r;
    r.PrefixeUrl = APrefixe;
    return ChercherReservationParPrefixe(r);
}

void TAdminConfigHttp::CreerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison)
{
    const uint32_t code = FMagasin->AddBinding(EnregistrementDe(ALiaison));
    // ObjetCertificat serves the message alone; it names the certificate there if
    // MajChampsCalcules has run on the binding.
    if (code != 0) Lever(SCreationLiaisonEchec, ALiaison.ObjetCertificat, code);
}

void TAdminConfigHttp::SupprimerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison)
{
    // Address with port, plus host, form the key: two host names on the same address and port are
    // separate bindings.
    const uint32_t code = FMagasin->DeleteBinding(OctetsAdresse(ALiaison.MasqueReseau), ALiaison.Hote);
    if (code != 0) Lever(SSuppressionLiaisonEchec, ALiaison.ObjetCertificat, code);
}

QList<TypeLiaisonCertificat> TAdminConfigHttp::ListerLiaisonsCertificats()
{
    QList<UrlReservationRecord> reservations;
    QList<CertificateBindingRecord> liaisons;
    if (const uint32_t code = FMagasin->Load(reservations, liaisons)) LeverInterrogation(code);
    QList<TypeLiaisonCertificat> sni, ip;
    for (const CertificateBindingRecord& e : std::as_const(liaisons)) {
        TypeLiaisonCertificat l = LiaisonDe(e);
        // Filled before the append, which stores a copy.
        l.MajChampsCalcules();
        (l.Hote.isEmpty() ? ip : sni).append(l);
    }
    // Bindings by host name come first; without SNI support they are left out, and so escape the
    // check by port too.
    return FSupporteSni ? sni + ip : ip;
}

void TAdminConfigHttp::VerifierLiaisonsCertificatsAveclePort(uint16_t APortTcp)
{
    bool trouvee = false;
    for (const TypeLiaisonCertificat& l : ListerLiaisonsCertificats()) {
        // The ports are compared as text, so a binding whose address family has no port, and thus
        // an empty text, does not match.
        if (l.StrPortTcp != QString::number(APortTcp)) continue;
        trouvee = true;
        try {
            const RefPtr<ICertificat> certificat = CertificatDeLiaison(l);
            VerifierCertificatServeurTLS(certificat.Get());
        } catch (const Exception& e) {
            // Stops at the first invalid binding and adds its host and port to the message; the
            // bindings before it have passed.
            throw Exception(Format(LoadResString(SLiaisonInvalide), {l.StrHote, l.StrPortTcp, e.Message()}));
        }
    }
    if (!trouvee) throw Exception(Format(LoadResString(SAucuneLiaisonPort), {int32_t(APortTcp)}));
}

QString TAdminConfigHttp::SddlEnClair(const QString& ASddl, bool AInclureSddl)
{
    // "D:(A;;GX;;;WD)" gives "Tout le monde peut écouter". Several ACEs give one line each, in
    // their order in the text.
    bool presente = false, nulle = false;
    QList<TypeAceSddl> aces;
    QString r;
    if (!LireDaclSddl(ASddl, presente, nulle, aces)) {
        r.clear();   // an ACE of another type, mask or account: no text at all
    } else if (!presente) {
        r = LoadResString(SAucunDroit);
    } else if (nulle) {
        r = LoadResString(SDroitsIllimites);
    } else {
        QStringList lignes;
        for (const TypeAceSddl& a : std::as_const(aces)) {
            const TResourceString* texte = nullptr;
            // The mask must equal one right exactly: "GRGX", 0xA0000000, matches no case and has
            // no sentence.
            switch (a.Masque) {
            case GenericRead: texte = a.Autorise ? &SPeutLire : &SNePeutPasLire; break;
            case GenericAll: texte = a.Autorise ? &SPeutEcouterEtDeleguer : &SNePeutNiEcouterNiDeleguer; break;
            case GenericExecute: texte = a.Autorise ? &SPeutEcouter : &SNePeutPasEcouter; break;
            case GenericWrite: texte = a.Autorise ? &SPeutDeleguer : &SNePeutPasDeleguer; break;
            default: break;
            }
            // One ACE without a sentence drops the lines already made, so a partial list is not
            // taken for the complete rights.
            if (!texte) {
                lignes.clear();
                break;
            }
            lignes << Format(LoadResString(*texte), {a.Compte});
        }
        r = lignes.join(QStringLiteral("\r\n"));
    }
    // The raw text is added even when no sentence could be made, so the rights can still be read
    // there.
    if (AInclureSddl) r += QStringLiteral("\r\n\r\n") + Format(LoadResString(SSddlEnClair), {ASddl});
    return r;
}

QStringList TAdminConfigHttp::DroitsEnClair(const QList<TypeReservationUrl>& AReservations, bool AInclureSddl)
{
    // One text per reservation, in the same order and empty where nothing could be worded, so the
    // indexes of both lists match.
    QStringList r;
    for (const TypeReservationUrl& e : AReservations) r << SddlEnClair(e.Sddl, AInclureSddl);
    return r;
}
