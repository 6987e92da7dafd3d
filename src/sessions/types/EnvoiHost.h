#pragma once
// The "host" messages by which the two ends of a TCP connection introduce themselves: the client
// says which product, kind, version, station and session it is; the server answers with what it
// runs, its base, host, port and the addresses of its web spaces. Both are small UTF-8 XML
// documents that come from any peer of the network: they are read with no network access, no
// document type and no entity, and refused above MaxOctetsEnvoiHost before any parsing. The
// announced application is then weighed against the console (EvaluerCompatibilite).
#include "application/identite/InformationApplication.h"
#include "communication/ConstantesCommunicationTcp.h"
#include "core/EnumSet.h"
#include "network/AdressesIp.h"
#include "serialisation/xml/DOM.h"
#include "sessions/types/TypesLogin.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

// Formats of the two messages; only the last of each is written and read here.
VW_ENUM(TypeVersionHostServeur, uint8_t, VHS_Ancien0, VHS_Ancien1, VHS_Ancien2, VHS_Ancien3, VHS_Ancien4,
        VHS_HostServeur);
VW_ENUM(TypeVersionHostClient, uint8_t, VHC_Ancien0, VHC_Ancien1, VHC_Ancien2, VHC_HostClient);
VW_ENUM(TypeOptionLancement, uint8_t, OL_MiseAJour, OL_AccesParTokenVOR, OL_RetablissementConnexion);
using TypeOptionsLancement = EnumSet<TypeOptionLancement>;

// The packet-format version of the framed TCP layer, which every message announces.
inline constexpr uint8_t VersionFormatPaquetTcp = ConstantesTcp::VersionPaquet;
// The size limits of a message, as the framed TCP layer checks them.
inline constexpr int32_t MinOctetsEnvoiHost = ConstantesTcp::MinOctetsHost;
inline constexpr int32_t MaxOctetsEnvoiHost = ConstantesTcp::MaxOctetsHost;

// ";" then each option's text and ";" ("MAJ", "VOR", "RCNX", in that order).
QString TexteOptionsLancement(TypeOptionsLancement AOptions);
// Each option whose ";text;" occurs (case counts).
TypeOptionsLancement OptionsLancementDepuisTexte(const QString& ATexte);

TypeGenreProcess GenreProcessDeApplication(TypeGenreApplicationVelloria AGenre);
TypeGenreApplicationVelloria GenreApplicationDeProcess(TypeGenreProcess AGenre);

// The machine's fully qualified name (the host name when the resolver knows no other).
QString NomHoteComplet();
// The system's name and version for people ("PRETTY_NAME" of os-release; empty when unknown).
QString VersionSysteme();
// The same from one os-release file.
QString VersionSystemeDepuis(const QString& AFichier);

// Whether EvaluerCompatibilite refuses an application of another distribution country. On
// unless switched off.
bool ControleDistributionActif();
void DefinirControleDistributionActif(bool AActif);

class TEnvoiHost
{
public:
    TEnvoiHost() = default;
    virtual ~TEnvoiHost() = default;
    TEnvoiHost(const TEnvoiHost&) = default;
    TEnvoiHost& operator=(const TEnvoiHost&) = default;

    virtual void EcrireXML(TNoeudDOM AElement) const;
    // Whether every required element was there; the others take their defaults.
    virtual bool LireXML(const TNoeudDOM& AElement);

    // How the announced application stands against the running console (its version and
    // country from the process's application information). ACause is written only when a cause
    // is found.
    TypeCompatibiliteApplications EvaluerCompatibilite(int32_t ANombreNumeros, int32_t AToleranceSuperieure,
                                                       int32_t AToleranceInferieure, uint32_t AProduitsAcceptes,
                                                       uint32_t AGenresAcceptes,
                                                       TypeCauseIncompatibiliteApplication& ACause) const;
    // The same against a given version and country.
    TypeCompatibiliteApplications EvaluerCompatibiliteAvec(const TypeVersion& AVersionApplication,
                                                           TypePaysDistribution APaysApplication,
                                                           bool AControleDistribution, int32_t ANombreNumeros,
                                                           int32_t AToleranceSuperieure, int32_t AToleranceInferieure,
                                                           uint32_t AProduitsAcceptes, uint32_t AGenresAcceptes,
                                                           TypeCauseIncompatibiliteApplication& ACause) const;

    TypeProduitVelloriaWorks GenreProduit() const { return FGenreProduit; }
    void SetGenreProduit(TypeProduitVelloriaWorks A) { FGenreProduit = A; }
    const QString& NomApplication() const { return FNomApplication; }
    void SetNomApplication(const QString& A) { FNomApplication = A; }
    TypeGenreApplicationVelloria GenreApplication() const { return FGenreApplication; }
    void SetGenreApplication(TypeGenreApplicationVelloria A) { FGenreApplication = A; }
    const TypeVersion& Version() const { return FVersion; }
    void SetVersion(const TypeVersion& A) { FVersion = A; }
    const QString& StrVersion() const { return FStrVersion; }
    void SetStrVersion(const QString& A) { FStrVersion = A; }
    TypePaysDistribution PaysDeDistribution() const { return FPaysDeDistribution; }
    void SetPaysDeDistribution(TypePaysDistribution A) { FPaysDeDistribution = A; }
    uint8_t VersionFormatPaquet() const { return FVersionFormatPaquet; }
    void SetVersionFormatPaquet(uint8_t A) { FVersionFormatPaquet = A; }
    const QString& VersionWindows() const { return FVersionWindows; }
    void SetVersionWindows(const QString& A) { FVersionWindows = A; }

    // Product, kind, version, its text and country of a running application.
    void RemplirDepuisApplication(IInformationApplication* AInformation);

protected:
    // The document of a message in bytes (declaration, then "Root" written by EcrireXML).
    QByteArray EnOctets() const;
    // AFormat becomes the message's reading format when the bytes look like XML; false for
    // anything else, for a document that does not load and for one over the size limit.
    bool DepuisOctets(const QByteArray& AOctets);

    TypeProduitVelloriaWorks FGenreProduit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    QString FNomApplication;
    TypeGenreApplicationVelloria FGenreApplication = TypeGenreApplicationVelloria::GAV_Monoposte;
    TypeVersion FVersion;
    QString FStrVersion;
    TypePaysDistribution FPaysDeDistribution = TypePaysDistribution::FRANCE;
    uint8_t FVersionFormatPaquet = VersionFormatPaquetTcp;
    QString FVersionWindows;
};

class TEnvoiHostServeur : public TEnvoiHost
{
public:
    void EcrireXML(TNoeudDOM AElement) const override;
    bool LireXML(const TNoeudDOM& AElement) override;

    // Empty for any format but VHS_HostServeur.
    void Serialiser(TypeVersionHostServeur AVersion, QByteArray& ABuffer) const;
    bool Deserialiser(const QByteArray& ABuffer);
    // The format of the answer to a client message of format AVersionClient.
    static TypeVersionHostServeur GetVersionDepuisClient(TypeVersionHostClient AVersionClient);

    TypeVersionHostServeur VersionDeserialisation() const { return FVersionDeserialisation; }
    const QString& NomFichier() const { return FNomFichier; }
    void SetNomFichier(const QString& A) { FNomFichier = A; }
    const QString& Host() const { return FHost; }
    void SetHost(const QString& A) { FHost = A; }
    uint16_t PortTCP() const { return FPortTCP; }
    void SetPortTCP(uint16_t A) { FPortTCP = A; }
    uint32_t IdentServeurDonnees() const { return FIdentServeurDonnees; }
    void SetIdentServeurDonnees(uint32_t A) { FIdentServeurDonnees = A; }
    const QString& NomPlanning() const { return FNomPlanning; }
    void SetNomPlanning(const QString& A) { FNomPlanning = A; }
    const QString& IdentifiantBase() const { return FIdentifiantBase; }
    void SetIdentifiantBase(const QString& A) { FIdentifiantBase = A; }
    bool EstUneBaseClient() const { return FEstUneBaseClient; }
    void SetEstUneBaseClient(bool A) { FEstUneBaseClient = A; }
    const QStringList& UrlsEspaces() const { return FUrlsEspaces; }
    void SetUrlsEspaces(const QStringList& A) { FUrlsEspaces = A; }

private:
    TypeVersionHostServeur FVersionDeserialisation = TypeVersionHostServeur::VHS_Ancien0;
    QString FNomFichier;
    QString FHost;
    uint16_t FPortTCP = 0;
    uint32_t FIdentServeurDonnees = 0;
    QString FNomPlanning;
    QString FIdentifiantBase;
    bool FEstUneBaseClient = false;
    QStringList FUrlsEspaces;
};

class TEnvoiHostClient : public TEnvoiHost
{
public:
    void EcrireXML(TNoeudDOM AElement) const override;
    bool LireXML(const TNoeudDOM& AElement) override;

    // Empty for any format but VHC_HostClient.
    void Serialiser(TypeVersionHostClient AVersion, QByteArray& ABuffer) const;
    bool Deserialiser(const QByteArray& ABuffer);

    // The running console as a client: its identity, this machine's name and system, this
    // process, a new session.
    void RemplirPourConsole(IInformationApplication* AInformation);

    TypeVersionHostClient VersionDeserialisation() const { return FVersionDeserialisation; }
    const QString& IdSession() const { return FIdSession; }
    void SetIdSession(const QString& A) { FIdSession = A; }
    int32_t TailleBufferReception() const { return FTailleBufferReception; }
    void SetTailleBufferReception(int32_t A) { FTailleBufferReception = A; }
    int32_t TailleBufferEmission() const { return FTailleBufferEmission; }
    void SetTailleBufferEmission(int32_t A) { FTailleBufferEmission = A; }
    const QString& Host() const { return FHost; }
    void SetHost(const QString& A) { FHost = A; }
    const QString& IdPoste() const { return FIdPoste; }
    void SetIdPoste(const QString& A) { FIdPoste = A; }
    TypeOptionsLancement Options() const { return FOptions; }
    void SetOptions(TypeOptionsLancement A) { FOptions = A; }
    const QString& AdresseServeurDistant() const { return FAdresseServeurDistant; }
    void SetAdresseServeurDistant(const QString& A) { FAdresseServeurDistant = A; }
    uint16_t PortServeurDistant() const { return FPortServeurDistant; }
    void SetPortServeurDistant(uint16_t A) { FPortServeurDistant = A; }
    bool ViaRelais() const { return FViaRelais; }
    void SetViaRelais(bool A) { FViaRelais = A; }
    bool ConnexionInterne() const { return FConnexionInterne; }
    void SetConnexionInterne(bool A) { FConnexionInterne = A; }
    uint32_t ProcessId() const { return FProcessId; }
    void SetProcessId(uint32_t A) { FProcessId = A; }
    // The user of the client's session and the client's context text: written only when set,
    // so that a record without them reads as the format always was.
    const QString& NomUtilisateur() const { return FNomUtilisateur; }
    void SetNomUtilisateur(const QString& A) { FNomUtilisateur = A; }
    const QString& Contexte() const { return FContexte; }
    void SetContexte(const QString& A) { FContexte = A; }

private:
    TypeVersionHostClient FVersionDeserialisation = TypeVersionHostClient::VHC_Ancien0;
    QString FIdSession;
    int32_t FTailleBufferReception = 0;
    int32_t FTailleBufferEmission = 0;
    QString FHost;
    QString FIdPoste;
    TypeOptionsLancement FOptions;
    QString FAdresseServeurDistant;
    uint16_t FPortServeurDistant = 0;
    bool FViaRelais = false;
    bool FConnexionInterne = false;
    uint32_t FProcessId = 0;
    QString FNomUtilisateur;
    QString FContexte;
};
