/*
 * Turns the host messages into XML bytes and back, and weighs an announced application against a
 * version and a country. Serialiser goes through EnOctets, which hands a new root to the virtual
 * EcrireXML; Deserialiser looks at the first bytes, then DepuisOctets parses them and calls the
 * virtual LireXML. The client and server classes extend both directions by calling the base method
 * first. Reading goes on after a missing element and just turns the result false, so a refused
 * message can leave its object partly filled. The country check hangs on one process-wide switch,
 * which EvaluerCompatibilite reads and passes on.
 */
#include "sessions/types/EnvoiHost.h"
#include "application/identite/InformationsSession.h"
#include "core/text/UtilitairesChaines.h"
#include "serialisation/xml/XMLUtils.h"
#include "platform/HostInfo.h"
#include <QFile>
#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace {

const QString Racine = QStringLiteral("Root");

// A required or optional child element; nil when absent.
TNoeudDOM Fils(const TNoeudDOM& AElement, const QString& ANom)
{
    return AElement.SelectNode(ANom);
}

QString Texte(const TNoeudDOM& AElement, const QString& ANom, const QString& ADefaut = {})
{
    return TXMLUtils::ValeurTexte(AElement, ANom, ADefaut);
}

// ADefaut serves only for an absent element. One that is present with any text but "true" or "1"
// reads as false, even where the default is true; case counts, so "True" is false.
bool Booleen(const TNoeudDOM& AElement, const QString& ANom, bool ADefaut)
{
    if (!Fils(AElement, ANom)) return ADefaut;
    const QString t = Texte(AElement, ANom);
    return t == QLatin1String("true") || t == QLatin1String("1");
}

// A decimal integer within [AMin, AMax]; ADefaut for anything else.
int64_t Entier(const QString& ATexte, int64_t AMin, int64_t AMax, int64_t ADefaut)
{
    int64_t v = 0;
    // A value out of range is replaced, not clamped: "70000" read as a port (0 to 65535, default
    // 0) gives 0. The callers rely on this range when they cast the result to a narrower type.
    if (!TryStrToInt64(ATexte, v) || v < AMin || v > AMax) return ADefaut;
    return v;
}

void AjouterBool(TNoeudDOM AElement, const QString& ANom, bool AValeur)
{
    TXMLUtils::AjouterNoeudTexte(AElement, ANom, AValeur ? QStringLiteral("true") : QStringLiteral("false"));
}

// Atomic, so that one thread may switch the check while another evaluates a message.
std::atomic<bool> GControleDistribution{true};

} // namespace

// --- Options and kinds ---

QString TexteOptionsLancement(TypeOptionsLancement AOptions)
{
    // The leading ";" gives the first option a separator on both sides, which
    // OptionsLancementDepuisTexte needs to find it. An update that restores a connection gives
    // ";MAJ;RCNX;"; no option gives ";" alone.
    QString r = QStringLiteral(";");
    if (AOptions.Contient(TypeOptionLancement::OL_MiseAJour)) r += QStringLiteral("MAJ;");
    if (AOptions.Contient(TypeOptionLancement::OL_AccesParTokenVOR)) r += QStringLiteral("VOR;");
    if (AOptions.Contient(TypeOptionLancement::OL_RetablissementConnexion)) r += QStringLiteral("RCNX;");
    return r;
}

TypeOptionsLancement OptionsLancementDepuisTexte(const QString& ATexte)
{
    TypeOptionsLancement r;
    // Searching with both separators keeps an option from matching inside a longer word: ";XMAJ;"
    // is not "MAJ". Neighbours may share one ";", as each search covers the whole text. Unknown
    // words are ignored.
    if (ATexte.contains(QStringLiteral(";MAJ;"))) r.Inclure(TypeOptionLancement::OL_MiseAJour);
    if (ATexte.contains(QStringLiteral(";VOR;"))) r.Inclure(TypeOptionLancement::OL_AccesParTokenVOR);
    if (ATexte.contains(QStringLiteral(";RCNX;"))) r.Inclure(TypeOptionLancement::OL_RetablissementConnexion);
    return r;
}

// Several application kinds share one process kind, so the way back loses detail: GAV_AdminRelais
// becomes GP_AdminClientControleur, which GenreApplicationDeProcess turns into
// GAV_AdminControleur.
TypeGenreProcess GenreProcessDeApplication(TypeGenreApplicationVelloria AGenre)
{
    using A = TypeGenreApplicationVelloria;
    using P = TypeGenreProcess;
    switch (AGenre) {
    case A::GAV_Client: return P::GP_Client;
    case A::GAV_ServeurDonnees: return P::GP_Serveur;
    case A::GAV_Relais: return P::GP_Relais;
    case A::GAV_ServeurHttp: return P::GP_ServeurHttp;
    case A::GAV_Controleur: return P::GP_Controleur;
    case A::GAV_ServiceWeb: return P::GP_ServiceWeb;
    case A::GAV_AdminServeurDonnees:
    case A::GAV_AdminRelais:
    case A::GAV_AdminServeurHttp:
    case A::GAV_AdminControleur:
    case A::GAV_AdminServiceWeb:
    case A::GAV_AdminClientEchangeData: return P::GP_AdminClientControleur;
    case A::GAV_ClientEchangeData: return P::GP_ClientEchangeData;
    // GAV_Monoposte, the kind a new TEnvoiHost starts with, ends here too.
    default: return P::GP_Inconnu;
    }
}

TypeGenreApplicationVelloria GenreApplicationDeProcess(TypeGenreProcess AGenre)
{
    using A = TypeGenreApplicationVelloria;
    using P = TypeGenreProcess;
    switch (AGenre) {
    case P::GP_Controleur: return A::GAV_Controleur;
    case P::GP_Serveur: return A::GAV_ServeurDonnees;
    case P::GP_Client: return A::GAV_Client;
    case P::GP_ServeurHttp: return A::GAV_ServeurHttp;
    case P::GP_Relais: return A::GAV_Relais;
    case P::GP_ServiceWeb: return A::GAV_ServiceWeb;
    case P::GP_AdminClientControleur: return A::GAV_AdminControleur;
    case P::GP_ClientEchangeData: return A::GAV_ClientEchangeData;
    default: return A::GAV_Indefini;
    }
}

QString NomHoteComplet()
{
    return HostInfo::CanonicalHostName(HostInfo::HostName());
}

QString VersionSysteme()
{
    // The first file that exists decides, even when it yields no name; the second is read only if
    // the first is absent.
    for (const char* chemin : {"/etc/os-release", "/usr/lib/os-release"})
        if (QFile::exists(QString::fromLatin1(chemin))) return VersionSystemeDepuis(QString::fromLatin1(chemin));
    return {};
}

QString VersionSystemeDepuis(const QString& AFichier)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // a small file: anything beyond is not what we look for
    const QList<QByteArray> lignes = f.read(64 * 1024).split('\n');
    for (const QByteArray& ligne : lignes) {
        // The key must open the line, so a commented line does not match; the first match wins.
        if (!ligne.startsWith("PRETTY_NAME=")) continue;
        // 12 is the length of "PRETTY_NAME=". Trimming comes before the quote test, as a trailing
        // space or carriage return would hide the closing quote.
        QByteArray v = ligne.mid(12).trimmed();
        // Quotes go only as a matching pair. The size test keeps a lone quote from counting as
        // both the opening and the closing one, which would make the length passed to mid
        // negative.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
        return QString::fromUtf8(v);
    }
    return {};
}

bool ControleDistributionActif()
{
    return GControleDistribution;
}

void DefinirControleDistributionActif(bool AActif)
{
    GControleDistribution = AActif;
}

// --- TEnvoiHost ---

void TEnvoiHost::EcrireXML(TNoeudDOM AElement) const
{
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("GenreProduit"), NomValeur(FGenreProduit));
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("GenreApplication"), NomValeur(FGenreApplication));
    // Derived from the application kind, not stored. LireXML turns to it only when
    // GenreApplication is absent.
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("GenreProcess"),
                                 NomValeur(GenreProcessDeApplication(FGenreApplication)));
    for (uint32_t n : FVersion.Numeros) TXMLUtils::AjouterNoeudCard(AElement, QStringLiteral("NumeroVersion"), n);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("StrVersion"), FStrVersion);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("PaysDistribution"), NomValeur(FPaysDeDistribution));
    TXMLUtils::AjouterNoeudCard(AElement, QStringLiteral("VersionFormatPaquet"), FVersionFormatPaquet);
    // The element keeps this name whatever the system: RemplirPourConsole fills it from
    // os-release.
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("VersionWindows"), FVersionWindows);
}

bool TEnvoiHost::LireXML(const TNoeudDOM& AElement)
{
    bool r = true;
    // A name that is no value of ours: no product, an undefined kind; an unknown country makes
    // the message unreadable, as no comparison of countries could hold then.
    if (Fils(AElement, QStringLiteral("GenreProduit"))) {
        if (!ValeurParNom(Texte(AElement, QStringLiteral("GenreProduit")), FGenreProduit))
            FGenreProduit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    } else {
        // Only absence refuses the message; an unknown name has merely reset the product above.
        r = false;
    }
    if (Fils(AElement, QStringLiteral("GenreApplication"))) {
        if (!ValeurParNom(Texte(AElement, QStringLiteral("GenreApplication")), FGenreApplication))
            FGenreApplication = TypeGenreApplicationVelloria::GAV_Indefini;
    } else if (Fils(AElement, QStringLiteral("GenreProcess"))) {
        // For a message that gives only the process kind. GP_Inconnu falls to the default of the
        // mapping and becomes GAV_Indefini.
        TypeGenreProcess p = TypeGenreProcess::GP_Inconnu;
        ValeurParNom(Texte(AElement, QStringLiteral("GenreProcess")), p);
        FGenreApplication = GenreApplicationDeProcess(p);
    } else {
        r = false;
    }
    QList<uint32_t> numeros;
    const TListeNoeudsDOM textes = AElement.SelectNodes(QStringLiteral("NumeroVersion/text()"));
    for (int32_t i = 0; i < textes.Length(); ++i) {
        // -1 lies outside the accepted range, so it can only mean unreadable text; int64_t holds
        // both it and the whole uint32_t range.
        const int64_t n = Entier(textes.Item(i).NodeValue(), 0, UINT32_MAX, -1);
        if (n < 0) r = false;
        // A 0 holds the place of a bad number so that the later ones keep their rank: "19", "x",
        // "4" gives 19.0.4, and the message is refused.
        numeros.append(n < 0 ? 0 : uint32_t(n));
    }
    FVersion = TypeVersion(numeros);
    if (Fils(AElement, QStringLiteral("StrVersion"))) FStrVersion = Texte(AElement, QStringLiteral("StrVersion"));
    // An absent country is accepted and leaves the field as it was, FRANCE in a new object.
    if (Fils(AElement, QStringLiteral("PaysDistribution"))
        && !ValeurParNom(Texte(AElement, QStringLiteral("PaysDistribution")), FPaysDeDistribution))
        r = false;
    // The range is checked before the cast: "300" gives the default 1, where a bare cast would
    // give 44.
    FVersionFormatPaquet = uint8_t(Entier(Texte(AElement, QStringLiteral("VersionFormatPaquet")), 0, 255, 1));
    FVersionWindows = Texte(AElement, QStringLiteral("VersionWindows"));
    return r;
}

void TEnvoiHost::RemplirDepuisApplication(IInformationApplication* AInformation)
{
    FGenreProduit = AInformation->GetProduit();
    FNomApplication = AInformation->GetNomApplication();
    FGenreApplication = AInformation->GetGenre();
    FVersion = AInformation->GetVersion();
    // Derived from FVersion, so it must follow the line that sets it.
    FStrVersion = FVersion.EnChaine();
    FPaysDeDistribution = AInformation->GetPaysDistribution();
}

QByteArray TEnvoiHost::EnOctets() const
{
    TDocumentDOM document = TXMLUtils::NouveauDocumentAvecRacine(Racine);
    // The call is virtual: a client or server message adds its own elements to the same root.
    EcrireXML(document.DocumentElement());
    return TXMLUtils::DocumentEnOctets(document);
}

bool TEnvoiHost::DepuisOctets(const QByteArray& AOctets)
{
    // A message of exactly the limit still passes. Until LireXML runs, a refusal leaves the fields
    // written by LireXML untouched.
    if (AOctets.size() > MaxOctetsEnvoiHost) return false;
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(AOctets);
    } catch (const Exception&) {
        // not a document we can read
        return false;
    }
    const TNoeudDOM racine = document.DocumentElement();
    return racine && LireXML(racine);
}

TypeCompatibiliteApplications TEnvoiHost::EvaluerCompatibilite(int32_t ANombreNumeros, int32_t AToleranceSuperieure,
                                                               int32_t AToleranceInferieure, uint32_t AProduitsAcceptes,
                                                               uint32_t AGenresAcceptes,
                                                               TypeCauseIncompatibiliteApplication& ACause) const
{
    const RefPtr<IInformationApplication> application = GetInformationApplication();
    return EvaluerCompatibiliteAvec(application->GetVersion(), application->GetPaysDistribution(),
                                    ControleDistributionActif(), ANombreNumeros, AToleranceSuperieure,
                                    AToleranceInferieure, AProduitsAcceptes, AGenresAcceptes, ACause);
}

// The checks run from the broadest to the finest: product, kind, country, first two version
// numbers, then the full versions. The first that fails sets both verdict and cause, so their
// order decides what a message with several mismatches reports. ACause keeps its old value for the
// three results that carry no cause.
TypeCompatibiliteApplications TEnvoiHost::EvaluerCompatibiliteAvec(
    const TypeVersion& AVersionApplication, TypePaysDistribution APaysApplication, bool AControleDistribution,
    int32_t ANombreNumeros, int32_t AToleranceSuperieure, int32_t AToleranceInferieure, uint32_t AProduitsAcceptes,
    uint32_t AGenresAcceptes, TypeCauseIncompatibiliteApplication& ACause) const
{
    using C = TypeCompatibiliteApplications;
    using Cause = TypeCauseIncompatibiliteApplication;
    const TypeVersion& a = AVersionApplication;
    const TypeVersion& h = FVersion;

    // beyond the longer version every number is 0 on both sides
    const int32_t k = int32_t(std::min<int64_t>(ANombreNumeros, std::max(a.Numeros.size(), h.Numeros.size())));
    bool compatible = TypeVersion(a, k) == TypeVersion(h, k);
    // The tolerances bear on the fourth number alone, so the first three must be equal. A
    // tolerance of 0 allows no gap on its side.
    if (!compatible && (AToleranceSuperieure > 0 || AToleranceInferieure > 0)
        && TypeVersion(a, 3) == TypeVersion(h, 3)) {
        // both read with four numbers: a shorter version has 0 for its missing ones
        const int64_t d = int64_t(TypeVersion(h, 4).Numeros[3]) - int64_t(TypeVersion(a, 4).Numeros[3]);
        if (d > 0)
            compatible = AToleranceSuperieure > 0 && d <= AToleranceSuperieure;
        else
            compatible = AToleranceInferieure > 0 && -d <= AToleranceInferieure;
    }
    // Tested apart from compatible, because no tolerance can make up for a difference in the first
    // two numbers.
    const bool memeMillesime = TypeVersion(a, 2) == TypeVersion(h, 2);
    const uint8_t produit = uint8_t(Ordinal(FGenreProduit));
    // AProduitsAcceptes has one bit per product ordinal: ordinal 3 needs the bit of value 8. The
    // bound must be tested first, since shifting a 32-bit value by 32 or more is undefined.
    const bool produitOk = produit <= 31 && (AProduitsAcceptes & (1u << produit));
    const uint8_t genre = uint8_t(Ordinal(FGenreApplication));
    // 0x2C has bits 2, 3 and 5 set, so only kinds with these ordinals can pass, whatever the
    // caller's mask allows. A mask of 0x0C leaves 2 and 3; a mask of 0x10 leaves none. A change in
    // the order of the enumeration would change which kinds these are.
    const bool genreOk = genre <= 7 && (0x2Cu & (1u << genre)) && (AGenresAcceptes & (1u << genre));
    const bool distributionOk = !AControleDistribution || APaysApplication == FPaysDeDistribution;

    if (!produitOk) {
        ACause = Cause::CIA_ProduitsIncompatibles;
        return C::CA_ApplicationsIncompatibles;
    }
    if (!genreOk) {
        ACause = Cause::CIA_ApplicationsIncompatibles;
        return C::CA_ApplicationsIncompatibles;
    }
    if (!distributionOk) {
        ACause = Cause::CIA_DistributionsIncompatibles;
        return C::CA_ApplicationsIncompatibles;
    }
    // Applies in both directions: 19.0 against 20.0 asks for an installation whichever side is the
    // newer.
    if (!memeMillesime) {
        ACause = Cause::CIA_VersionsIncompatibles;
        return C::CA_InstallationMillesimeObligatoire;
    }
    if (a == h) return C::CA_MiseAJourInutile;
    if (a < h) {
        if (compatible) return C::CA_MiseAJourPossible;
        ACause = Cause::CIA_VersionsIncompatibles;
        return C::CA_MiseAJourObligatoire;
    }
    // Here the announced application is the older one, so no update is proposed: the two versions
    // either work together or do not.
    if (compatible) return C::CA_VersionsCompatibles;
    ACause = Cause::CIA_VersionsIncompatibles;
    return C::CA_VersionsIncompatibles;
}

// --- TEnvoiHostServeur ---

void TEnvoiHostServeur::EcrireXML(TNoeudDOM AElement) const
{
    TEnvoiHost::EcrireXML(AElement);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("NomFichier"), FNomFichier);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("Host"), FHost);
    TXMLUtils::AjouterNoeudCard(AElement, QStringLiteral("PortTcp"), FPortTCP);
    TXMLUtils::AjouterNoeudCard(AElement, QStringLiteral("IdentServeurDonnees"), FIdentServeurDonnees);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("NomPlanning"), FNomPlanning);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("IdentifiantBase"), FIdentifiantBase);
    AjouterBool(AElement, QStringLiteral("EstUneBaseClient"), FEstUneBaseClient);
    // An empty list writes no element, and a reader then keeps the list it already had.
    for (const QString& url : FUrlsEspaces) TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("UrlEspace"), url);
}

bool TEnvoiHostServeur::LireXML(const TNoeudDOM& AElement)
{
    bool r = TEnvoiHost::LireXML(AElement);
    // Notes a missing element without stopping, so the elements after it are still read; the field
    // concerned keeps its earlier value.
    const auto requis = [&](const QString& ANom) {
        if (Fils(AElement, ANom)) return true;
        r = false;
        return false;
    };
    if (requis(QStringLiteral("NomFichier"))) FNomFichier = Texte(AElement, QStringLiteral("NomFichier"));
    if (requis(QStringLiteral("Host"))) FHost = Texte(AElement, QStringLiteral("Host"));
    // Only a missing element refuses the message: a port that is no number from 0 to 65535 reads
    // as 0.
    if (requis(QStringLiteral("PortTcp"))) FPortTCP = uint16_t(Entier(Texte(AElement, QStringLiteral("PortTcp")), 0, 0xFFFF, 0));
    if (requis(QStringLiteral("IdentServeurDonnees")))
        FIdentServeurDonnees = uint32_t(Entier(Texte(AElement, QStringLiteral("IdentServeurDonnees")), 0, UINT32_MAX, 0));
    if (requis(QStringLiteral("IdentifiantBase"))) FIdentifiantBase = Texte(AElement, QStringLiteral("IdentifiantBase"));
    FNomPlanning = Fils(AElement, QStringLiteral("NomPlanning")) ? Texte(AElement, QStringLiteral("NomPlanning"))
                                                                  : QStringLiteral("???");
    FEstUneBaseClient = Booleen(AElement, QStringLiteral("EstUneBaseClient"), false);
    const TListeNoeudsDOM urls = AElement.SelectNodes(QStringLiteral("UrlEspace"));
    if (urls.Length() > 0) {
        // Cleared so that an object read twice does not gather the addresses of both messages.
        FUrlsEspaces.clear();
        for (int32_t i = 0; i < urls.Length(); ++i) FUrlsEspaces.append(TXMLUtils::ValeurTexte(urls.Item(i), {}, {}));
    }
    return r;
}

void TEnvoiHostServeur::Serialiser(TypeVersionHostServeur AVersion, QByteArray& ABuffer) const
{
    ABuffer = AVersion == TypeVersionHostServeur::VHS_HostServeur ? EnOctets() : QByteArray();
}

bool TEnvoiHostServeur::Deserialiser(const QByteArray& ABuffer)
{
    // "<?" opens an XML declaration, which is thus required: a document that starts with its root,
    // a blank or a byte order mark is refused before parsing.
    if (ABuffer.size() <= 2 || !ABuffer.startsWith("<?")) return false;
    // Set before parsing, so it stays set when DepuisOctets fails; the return value alone tells
    // whether the message was read.
    FVersionDeserialisation = TypeVersionHostServeur::VHS_HostServeur;
    return DepuisOctets(ABuffer);
}

// Only the default result is a format that Serialiser writes: for the three older client formats
// the answer comes out as an empty buffer.
TypeVersionHostServeur TEnvoiHostServeur::GetVersionDepuisClient(TypeVersionHostClient AVersionClient)
{
    switch (AVersionClient) {
    case TypeVersionHostClient::VHC_Ancien0: return TypeVersionHostServeur::VHS_Ancien2;
    case TypeVersionHostClient::VHC_Ancien1:
    case TypeVersionHostClient::VHC_Ancien2: return TypeVersionHostServeur::VHS_Ancien3;
    default: return TypeVersionHostServeur::VHS_HostServeur;
    }
}

// --- TEnvoiHostClient ---

void TEnvoiHostClient::EcrireXML(TNoeudDOM AElement) const
{
    TEnvoiHost::EcrireXML(AElement);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("Host"), FHost);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("IdPoste"), FIdPoste);
    // Written even without options, as ";".
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("Options"), TexteOptionsLancement(FOptions));
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("IdSession"), FIdSession);
    TXMLUtils::AjouterNoeudInt(AElement, QStringLiteral("TailleBufferReception"), FTailleBufferReception);
    TXMLUtils::AjouterNoeudInt(AElement, QStringLiteral("TailleBufferEmission"), FTailleBufferEmission);
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("AdresseDistant"), FAdresseServeurDistant);
    TXMLUtils::AjouterNoeudCard(AElement, QStringLiteral("PortDistant"), FPortServeurDistant);
    AjouterBool(AElement, QStringLiteral("ConnexionInterne"), FConnexionInterne);
    TXMLUtils::AjouterNoeudCard(AElement, QStringLiteral("ProcessId"), FProcessId);
    if (!FNomUtilisateur.isEmpty()) TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("NomUtilisateur"), FNomUtilisateur);
    if (!FContexte.isEmpty()) TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("Contexte"), FContexte);
}

bool TEnvoiHostClient::LireXML(const TNoeudDOM& AElement)
{
    // Of the elements added for a client, only Host is required; the others have a fallback.
    bool r = TEnvoiHost::LireXML(AElement);
    if (Fils(AElement, QStringLiteral("Host")))
        FHost = Texte(AElement, QStringLiteral("Host"));
    else
        r = false;
    FIdPoste = Texte(AElement, QStringLiteral("IdPoste"));
    FOptions = OptionsLancementDepuisTexte(Texte(AElement, QStringLiteral("Options")));
    // A client that names no session gets a new identifier at each reading, so the same bytes read
    // twice give two different sessions.
    FIdSession = Fils(AElement, QStringLiteral("IdSession")) ? Texte(AElement, QStringLiteral("IdSession"))
                                                              : TGUID::Creer().ToString();
    // Text that is no 32-bit integer gives 65536, the size RemplirPourConsole also announces.
    FTailleBufferReception =
        int32_t(Entier(Texte(AElement, QStringLiteral("TailleBufferReception")), INT32_MIN, INT32_MAX, 65536));
    FTailleBufferEmission =
        int32_t(Entier(Texte(AElement, QStringLiteral("TailleBufferEmission")), INT32_MIN, INT32_MAX, 65536));
    FAdresseServeurDistant = Texte(AElement, QStringLiteral("AdresseDistant"));
    FPortServeurDistant = uint16_t(Entier(Texte(AElement, QStringLiteral("PortDistant")), 0, 0xFFFF, 0));
    // An absent element means an internal connection, although the field of a new object starts as
    // false.
    FConnexionInterne = Booleen(AElement, QStringLiteral("ConnexionInterne"), true);
    FProcessId = uint32_t(Entier(Texte(AElement, QStringLiteral("ProcessId")), 0, UINT32_MAX, 0));
    // EcrireXML leaves these last two out when they are empty, so their absence does not affect
    // the result.
    FNomUtilisateur = Texte(AElement, QStringLiteral("NomUtilisateur"));
    FContexte = Texte(AElement, QStringLiteral("Contexte"));
    return r;
}

void TEnvoiHostClient::Serialiser(TypeVersionHostClient AVersion, QByteArray& ABuffer) const
{
    // ABuffer is replaced, not added to, whatever the format.
    ABuffer = AVersion == TypeVersionHostClient::VHC_HostClient ? EnOctets() : QByteArray();
}

bool TEnvoiHostClient::Deserialiser(const QByteArray& ABuffer)
{
    if (ABuffer.size() <= 2 || !ABuffer.startsWith("<?")) return false;
    // As for the server message, this tells which format was recognised, not that reading
    // succeeded.
    FVersionDeserialisation = TypeVersionHostClient::VHC_HostClient;
    return DepuisOctets(ABuffer);
}

// AInformation must not be null, as it is used at once. The station, options and distant address
// and port are left as they are, for the caller to set.
void TEnvoiHostClient::RemplirPourConsole(IInformationApplication* AInformation)
{
    RemplirDepuisApplication(AInformation);
    FVersionWindows = VersionSysteme();
    FHost = NomHoteComplet();
    // Each call opens a new session identity, so filling the same object again changes its
    // IdSession.
    FIdSession = TGUID::Creer().ToString();
    FTailleBufferReception = 65536;
    FTailleBufferEmission = 65536;
    FConnexionInterne = true;
    FProcessId = uint32_t(getpid());
}
